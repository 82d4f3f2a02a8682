#pragma once
// One offscreen GL context and renderer shared by the tests of a suite; tests skip when this
// machine can't make a GL ES 3.0 context.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/offscreen_context.h"
#include "engine/render/renderer.h"

namespace engine {

class OffscreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        try {
            context = OffscreenContext::Create({64, 64});
            renderer = std::make_unique<Renderer>();
        } catch (const std::exception& error) {
            whyNot = error.what();
            renderer.reset();
            context.reset();
        }
    }
    static void TearDownTestSuite() {
        renderer.reset();
        context.reset();
    }
    void SetUp() override {
        if (!context) GTEST_SKIP() << "no GL ES 3.0 context: " << whyNot;
        context->MakeCurrent();
    }

    // Draws `list` over `clear` in a frame of `size` and returns the pixels, top row first.
    std::vector<uint8_t> Render(const DrawList& list, glm::ivec2 size,
                                Colour clear = {0.0f, 0.0f, 0.0f, 1.0f}) {
        context->Resize(size);
        renderer->BeginFrame(size, clear);
        renderer->DrawUi(list);
        renderer->EndFrame();
        return renderer->ReadPixels();
    }

    static inline std::unique_ptr<OffscreenContext> context;
    static inline std::unique_ptr<Renderer> renderer;
    static inline std::string whyNot;
};

}  // namespace engine
