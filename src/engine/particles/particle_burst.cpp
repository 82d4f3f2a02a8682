/*
 * Simulates short-lived pieces and hands them to the world's draw list. Play restarts the repeat
 * clock and calls Throw, which appends randomly aimed pieces to the shared list; Update adds the
 * repeats, moves the pieces and erases the expired ones; AddToWorld only reads what is left.
 * Pieces store world positions, so moving the object afterwards affects later throws and not
 * pieces in flight. Awake has to run before the first Play, since it seeds the generator and
 * reserves the list.
 */
#include "engine/particles/particle_burst.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/rotation.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265359f;

// Two unit vectors at right angles to `axis` and each other.
void Perpendiculars(glm::vec3 axis, glm::vec3& a, glm::vec3& b) {
    // A cross product with a nearly parallel vector is close to zero and cannot be normalised, so
    // a steep axis is crossed with X instead of Y. For the axis (0, 1, 0) this gives a = (0, 0,
    // -1) and b = (-1, 0, 0).
    const glm::vec3 other = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    a = glm::normalize(glm::cross(axis, other));
    // Needs no normalising, because the axis and a are unit vectors at right angles; the caller
    // must pass a unit axis.
    b = glm::cross(axis, a);
}

}  // namespace

void ParticleBurst::Tint::Describe(Fields& fields) {
    fields.Colour("colour", colour);
}

void ParticleBurst::Describe(Fields& fields) {
    Behaviour::Describe(fields);
    fields.Number("count", _count).Min(0).Max(10000);
    fields.Objects("colours", _colours);
    fields.Vector("size", _size).Min(0);
    fields.Vector("speed", _speed).Min(0);
    fields.Number("cone", _cone).Min(0).Max(180);
    fields.Vector("direction", _direction);
    fields.Number("spread", _spread).Min(0);
    fields.Number("gravity", _gravity);
    fields.Number("drag", _drag).Min(0);
    fields.Number("spin", _spin).Min(0);
    fields.Vector("lifetime", _lifetime).Min(0.01);
    fields.Number("fade", _fade).Min(0);
    fields.Number("roundShare", _roundShare).Min(0).Max(1);
    fields.Number("seed", _seed);
    fields.Bool("playOnStart", _playOnStart);
    fields.Number("repeat", _repeat).Min(0);
}

void ParticleBurst::Awake() {
    // Going through 32 bits keeps a negative seed from being sign-extended: -1 becomes 4294967295.
    _random.Seed(uint64_t(uint32_t(_seed != 0 ? _seed : object().hashCode())));
    // Room now, as the object is made, so that no play grows the pieces in a frame: a repeating
    // burst is played again while the last play's pieces fly on, so it keeps room for two.
    _pieces.reserve(_repeat > 0.0f ? 2 * Room() : Room());
}

void ParticleBurst::Start() {
    if (_playOnStart) Play();
}

void ParticleBurst::Play() {
    Play(_random);
}

void ParticleBurst::Play(Random& random) {
    Resume();
    _repeating = _repeat > 0.0f;
    // The first repeat comes a full interval after this play, without time carried over from an
    // earlier one.
    _sinceBurst = 0.0f;
    // Room for every burst that can be in the air at once, so the repeats never grow it.
    if (_repeating) _pieces.reserve(_pieces.size() + Room());
    Throw(random);
}

std::size_t ParticleBurst::Room() const {
    if (_repeat <= 0.0f) return std::size_t(_count);
    const float longest = std::max(_lifetime.x, _lifetime.y);
    // With lifetimes up to 1.8 s and a repeat of 0.5 s, ceil(3.6) + 2 makes 6 bursts, or 240
    // pieces at a count of 40. The cap of 64 limits the reservation for tiny intervals, not the
    // number of pieces thrown.
    const float bursts = std::min(std::ceil(longest / _repeat) + 2.0f, 64.0f);
    return std::size_t(bursts) * std::size_t(_count);
}

void ParticleBurst::Throw(Random& random) {
    const Transform& at = transform();
    const glm::vec3 origin = at.position();
    const glm::vec3 axis = SafeNormalize(at.rotation() * _direction, glm::vec3(0.0f, 1.0f, 0.0f));
    glm::vec3 across1, across2;
    Perpendiculars(axis, across1, across2);
    // The tilt is drawn evenly in its cosine, since equal steps of cosine cover equal areas of a
    // sphere. A 35 degree cone has a cosine of about 0.819, so a draw of 0.5 gives 0.910, a tilt
    // of about 25 degrees; a cone of 180 covers the whole sphere.
    const float cosCone = std::cos(glm::radians(_cone));
    for (int i = 0; i < _count; ++i) {
        Piece piece;
        // Even over the cone's cap, so pieces don't bunch along its axis.
        const float cosTilt = 1.0f - random.Value01() * (1.0f - cosCone);
        // Rounding can push the difference just below zero, and the square root would then be NaN.
        const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
        const float around = random.Value01() * 2.0f * kPi;
        const glm::vec3 heading =
            axis * cosTilt + (across1 * std::cos(around) + across2 * std::sin(around)) * sinTilt;
        // If the pair is given the wrong way round, the range shrinks to its first value: (4.5,
        // 2.5) throws at 4.5.
        piece.velocity = heading * random.Range(_speed.x, std::max(_speed.x, _speed.y));
        // The square root spreads the starts evenly over the disc instead of crowding its centre.
        // The half turns a width into a radius: a draw of 0.25 with a spread of 2 starts 0.5 m
        // out.
        const float reach = std::sqrt(random.Value01()) * _spread * 0.5f;
        const float where = random.Value01() * 2.0f * kPi;
        piece.position = origin + (across1 * std::cos(where) + across2 * std::sin(where)) * reach;
        piece.rotation = EulerDegrees(glm::vec3(
            random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)));
        piece.spinAxis =
            SafeNormalize(glm::vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                    random.Range(-1.0f, 1.0f)),
                          glm::vec3(0.0f, 1.0f, 0.0f));
        piece.spin = glm::radians(random.Range(-_spin, _spin));
        piece.life = random.Range(_lifetime.x, std::max(_lifetime.x, _lifetime.y));
        if (!_colours.empty())
            piece.colour = _colours[size_t(random.Range(0, int(_colours.size())))].colour;
        piece.round = random.Value01() < _roundShare;
        _pieces.push_back(piece);
    }
}

void ParticleBurst::Update(float seconds) {
    // With nothing in flight and nothing to throw, an update does nothing until the next play.
    if (_pieces.empty() && !_repeating) {
        Rest();
        return;
    }
    // Tested after the rest check, so a finished burst can rest even on a frame in which no time
    // passes.
    if (seconds <= 0.0f) return;
    if (_repeating) {
        _sinceBurst += seconds;
        while (_sinceBurst >= _repeat) {
            _sinceBurst -= _repeat;
            Throw(_random);
        }
    }
    if (_pieces.empty()) return;
    // Exponential decay gives the same slowdown however the time is divided: a drag of 1.2 keeps
    // about 0.887 of the speed over 0.1 s, in one update or two.
    const float keep = std::exp(-_drag * seconds);
    for (Piece& piece : _pieces) {
        piece.age += seconds;
        piece.velocity.y -= _gravity * seconds;
        piece.velocity *= keep;
        piece.position += piece.velocity * seconds;
        // The new turn is multiplied on the left, so spinAxis is an axis of the world and not of
        // the turning piece.
        piece.rotation = glm::angleAxis(piece.spin * seconds, piece.spinAxis) * piece.rotation;
    }
    // Erasing keeps the vector's capacity, so later bursts reuse the reserved room.
    _pieces.erase(std::remove_if(_pieces.begin(), _pieces.end(),
                                 [](const Piece& piece) { return piece.age >= piece.life; }),
                  _pieces.end());
}

void ParticleBurst::AddToWorld(WorldDrawList& list) const {
    for (const Piece& piece : _pieces) {
        const float left = piece.life - piece.age;
        // With a fade of 0.4 s, a piece with 0.1 s left is drawn at a quarter of its size. A fade
        // of 0 skips the division and keeps full size to the end.
        const float shown = _fade > 0.0f ? std::min(1.0f, left / _fade) : 1.0f;
        WorldParticle particle;
        particle.position = piece.position;
        particle.rotation = piece.rotation;
        particle.size = _size * shown;
        particle.colour = piece.colour;
        particle.round = piece.round;
        list.particles.push_back(particle);
    }
}

}  // namespace engine
