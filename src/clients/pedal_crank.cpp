#include "clients/pedal_crank.h"

#include <cmath>
#include <stdexcept>

#include "engine/bindings/model_renderer.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER_BEHAVIOUR(Game::PedalCrank, "PedalCrank")

namespace Game {
namespace {

// A forward turn of the crank about the axle, which runs along the cycle's x axis: the front
// of a pedal goes down as the crank turns forward, as a positive pitch tips it.
glm::quat AboutAxle(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace

void PedalCrank::Describe(engine::Fields& fields) {
    Behaviour::Describe(fields);
    fields.Reference("model", model);
    fields.Text("crank", crank);
    fields.Text("pedalLeft", pedalLeft);
    fields.Text("pedalRight", pedalRight);
    fields.Number("offset", offset);
}

PedalCrank::Joint PedalCrank::Find(const std::string& name) const {
    engine::SceneObject* node = model->node(name);
    if (node == nullptr)
        throw std::runtime_error(object().path() + ": PedalCrank: the model has no node \"" + name +
                                 "\"");
    return Joint{engine::ObjectRef(*node), node->transform().localRotation()};
}

// The model makes its nodes on waking, so they are looked up on the first turn.
void PedalCrank::Bind() {
    _crank = Find(crank);
    _pedalLeft = Find(pedalLeft);
    _pedalRight = Find(pedalRight);
    _bound = true;
}

void PedalCrank::Turn(float turns) {
    if (!_bound) Bind();
    const float whole = turns - std::floor(turns);
    _angle = std::fmod(offset + 360.0f * whole, 360.0f);
    if (engine::SceneObject* node = _crank.object.get())
        node->transform().localRotation(_crank.rest * AboutAxle(_angle));
    // The pedals hang from the crank: they turn back as far as it turns on, and stay level.
    for (Joint* pedal : {&_pedalLeft, &_pedalRight})
        if (engine::SceneObject* node = pedal->object.get())
            node->transform().localRotation(pedal->rest * AboutAxle(-_angle));
}

}  // namespace Game
