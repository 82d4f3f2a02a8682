#pragma once
// The world's light: the sun, the sky and ground fill, shadows and fog. The first one active in
// the hierarchy lights the world; with none, the renderer's defaults do (see WorldLight).

#include "engine/scene/behaviour.h"
#include "engine/world_draw_list.h"

namespace engine {

class LightSettings final : public Behaviour {
public:
    void Describe(Fields& fields) override;

    const WorldLight& light() const { return _light; }
    void light(const WorldLight& light) { _light = light; }

private:
    WorldLight _light;
};

}  // namespace engine
