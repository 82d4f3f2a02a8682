#pragma once
// The root of a user-interface tree. Its children are laid out in canvas units, the pixels of
// an authored reference resolution (say 1080x1920), scaled to the window so the layout holds
// from 9:21 to 21:9: matchWidthOrHeight 0 scales by the width, 1 by the height, and values
// between blend the two (geometrically). The platform sets the safe area, the insets that
// notches and rounded corners take; the canvas's children are laid out inside it, while the
// canvas itself covers the whole window.
//
// A canvas below another canvas is laid out and drawn as a plain part of the outer one.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/draw_list.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Scene;
}

namespace engine::ui {

// Window pixels taken from each edge.
struct SafeArea {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

class Canvas final : public Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Describe(Fields& fields) override;

    // Works out every rect below the canvas for a window of this many pixels.
    void Layout(glm::vec2 windowPixels);
    // Whether a layout for this window and safe area would give what the last one gave: nothing
    // it reads has changed since (the window, the safe area, the canvas's fields, any rect's
    // values, the hierarchy and what is active in it).
    bool LaidOut(glm::vec2 windowPixels, SafeArea safeArea) const;

    glm::vec2 referenceResolution() const { return _referenceResolution; }
    void referenceResolution(glm::vec2 resolution) { _referenceResolution = resolution; }
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void matchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
    SafeArea safeArea() const { return _safeArea; }
    void safeArea(SafeArea area) { _safeArea = area; }

    // From the last layout: window pixels per canvas unit, and the canvas size in its units.
    float scaleFactor() const { return _scaleFactor; }
    glm::vec2 size() const { return _size; }

private:
    // Lays out `object` inside its parent's rect (in the parent's layout space), where that
    // space maps into the canvas as point * scale + offset; then its children.
    static void LayoutObject(SceneObject& object, PixelRect parentRect, glm::vec2 scale,
                             glm::vec2 offset, float canvasScale);

    // What the last layout was worked out from.
    struct Inputs {
        glm::vec2 window{0.0f};
        SafeArea safeArea;
        glm::vec2 referenceResolution{0.0f};
        float matchWidthOrHeight = 0.0f;
        uint64_t rectChanges = 0;
        uint64_t hierarchyChanges = 0;
    };
    Inputs Now(glm::vec2 windowPixels, SafeArea safeArea) const;

    glm::vec2 _referenceResolution{1080.0f, 1920.0f};
    float _matchWidthOrHeight = 0.5f;
    bool _laidOut = false;
    Inputs _laidOutFrom;
    SafeArea _safeArea;
    float _scaleFactor = 1.0f;
    glm::vec2 _size{0.0f};
};

// The canvases that are active and not below another canvas, in hierarchy order: the list the
// scene's canvases keep, good until a canvas is next enabled or disabled or objects are made,
// moved or freed.
const std::vector<Canvas*>& RootCanvases(Scene& scene);

// Sets the safe area of every root canvas and lays each out; once a frame, after the
// behaviours' Update and before drawing.
void Layout(Scene& scene, glm::vec2 windowPixels, SafeArea safeArea = {});

}  // namespace engine::ui
