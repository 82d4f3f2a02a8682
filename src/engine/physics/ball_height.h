// A ball's height over the floor. The physics world moves balls over the ground plane; this adds
// the third axis: gravity pulls the ball down and the floor (y = 0) bounces it back up, losing
// speed by the restitution. Each step follows the exact parabola, bounces included, so the result
// does not depend on the step length and a ball never gains height.
#pragma once

namespace engine {

class BallHeight {
public:
    // `radius` in metres (the centre rests at that height); `restitution` from 0 (no bounce) to
    // below 1; `gravity` in metres per second squared, pulling down. Throws WorldError otherwise.
    explicit BallHeight(float radius, float restitution = 0.6f, float gravity = 9.81f);

    // The centre's height over the floor, metres, and its upward speed, metres per second.
    float height() const { return _height; }
    float verticalSpeed() const { return _speed; }
    bool resting() const { return _resting; }
    // Floor contacts so far.
    int bounces() const { return _bounces; }

    // Places the ball's centre at `height` (not below its radius) with an upward speed.
    void Throw(float height, float upwardSpeed);
    void Step(float seconds);

private:
    float _radius;
    float _restitution;
    float _gravity;
    float _height;
    float _speed = 0.0f;
    bool _resting = true;
    int _bounces = 0;
};

}  // namespace engine
