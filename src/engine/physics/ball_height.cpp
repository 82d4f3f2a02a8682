#include "engine/physics/ball_height.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/slot_pool.h"

namespace engine {
namespace {

// A bounce slower than this (metres per second, about a millimetre high) ends the bouncing: the
// gaps between ever smaller bounces would otherwise shrink towards an endless series in a step.
constexpr float kRestSpeed = 0.15f;

}  // namespace

BallHeight::BallHeight(float radius, float restitution, float gravity)
    : _radius(radius), _restitution(restitution), _gravity(gravity), _height(radius) {
    if (!(radius > 0.0f) || !std::isfinite(radius)) throw WorldError("a ball's radius is positive");
    if (!(restitution >= 0.0f && restitution < 1.0f)) {
        throw WorldError("a ball's restitution is from 0 to below 1");
    }
    if (!(gravity > 0.0f) || !std::isfinite(gravity)) throw WorldError("gravity pulls down");
}

void BallHeight::Throw(float height, float upwardSpeed) {
    if (!std::isfinite(height) || !std::isfinite(upwardSpeed)) {
        throw WorldError("a ball is thrown from a finite height at a finite speed");
    }
    _height = std::max(height, _radius);
    _speed = upwardSpeed;
    _resting = _height == _radius && upwardSpeed <= 0.0f;
    if (_resting) _speed = 0.0f;
}

void BallHeight::Step(float seconds) {
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        throw WorldError("a ball steps by a finite, non-negative time");
    }
    float left = seconds;
    while (!_resting && left > 0.0f) {
        // Height above the resting height: h(t) = h + v t - g t^2 / 2. When does it reach 0?
        const float h = std::max(_height - _radius, 0.0f);
        const float v = _speed;
        const float g = _gravity;
        const float landing = (v + std::sqrt(v * v + 2.0f * g * h)) / g;
        if (landing > left) {
            _height = _radius + h + v * left - 0.5f * g * left * left;
            _speed = v - g * left;
            return;
        }
        left -= landing;
        ++_bounces;
        const float impact = g * landing - v;  // downward speed at the floor
        _height = _radius;
        _speed = impact * _restitution;
        if (_speed < kRestSpeed) {
            _speed = 0.0f;
            _resting = true;
        }
    }
}

}  // namespace engine
