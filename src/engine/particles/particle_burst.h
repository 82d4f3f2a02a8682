#pragma once
// A burst of small pieces: confetti over a bought machine, a splash of sweat. Play() throws
// `count` pieces from the object's world position into a cone around `direction` (the object's
// own axes; up by default); each piece then flies on by itself in the world, falling under
// `gravity`, slowed by `drag`, spinning, and shrinking away over the last `fade` seconds of its
// life. The pieces are simulated in Update and drawn as world particles.
//
// Pieces are drawn from the burst's own generator, seeded with `seed` (or, when that is 0, with
// its object's hash code, which the scene hands out in order), so a run repeats exactly;
// Play(random) draws from the one given instead.
//
// With `repeat` above 0, Play() keeps throwing a fresh burst every `repeat` seconds, as ripples
// spread round a swimmer for as long as they swim, until Stop().
//
// A burst with nothing in flight and nothing to throw rests (Behaviour::Rest) until it is
// played again, so the bursts standing ready over every machine cost a frame next to nothing.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/bindings/world_graphic.h"
#include "engine/scene/behaviour.h"
#include "engine/time/random.h"

namespace engine {

class ParticleBurst final : public Behaviour, public WorldGraphic {
public:
    struct Tint final : Describable {
        Colour colour{1.0f};
        void Describe(Fields& fields) override;
    };

    void Awake() override;
    void Start() override;
    void Update(float seconds) override;
    void Describe(Fields& fields) override;
    void AddToWorld(WorldDrawList& list) const override;

    // Throws `count` more pieces; those already flying fly on. A repeating burst goes on
    // throwing from its own generator.
    void Play();
    void Play(Random& random);
    // Takes every piece away at once and ends the repeats.
    void Stop() {
        _pieces.clear();
        _repeating = false;
    }

    // Pieces alive now.
    std::size_t alive() const { return _pieces.size(); }
    bool playing() const { return !_pieces.empty(); }
    // Between Play() and Stop() on a burst that repeats.
    bool repeating() const { return _repeating; }

    int count() const { return _count; }
    void count(int pieces) { _count = pieces < 0 ? 0 : pieces; }
    float repeat() const { return _repeat; }
    void repeat(float seconds) { _repeat = seconds > 0.0f ? seconds : 0.0f; }

private:
    void Throw(Random& random);
    // The most pieces one play has in the air at once: a burst, or every repeat of it that
    // flies together.
    std::size_t Room() const;

    struct Piece {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 spinAxis{0.0f, 1.0f, 0.0f};
        float spin = 0.0f;  // radians per second
        float age = 0.0f;
        float life = 1.0f;
        Colour colour{1.0f};
        bool round = false;
    };

    int _count = 40;
    std::vector<Tint> _colours;
    glm::vec2 _size{0.12f, 0.18f};
    glm::vec2 _speed{2.5f, 4.5f};  // metres per second, least and most
    float _cone = 35.0f;           // degrees from the direction
    glm::vec3 _direction{0.0f, 1.0f, 0.0f};
    float _spread = 0.0f;             // metres: pieces start anywhere on a disc this wide
    float _gravity = 9.8f;            // metres per second squared, down
    float _drag = 1.2f;               // per second: the share of speed lost, as paper loses it
    float _spin = 540.0f;             // degrees per second, at most
    glm::vec2 _lifetime{1.2f, 1.8f};  // seconds, least and most
    float _fade = 0.4f;               // seconds
    float _roundShare = 0.2f;         // of pieces that are discs
    int _seed = 0;
    bool _playOnStart = false;
    float _repeat = 0.0f;  // seconds between bursts while playing; 0 throws once
    bool _repeating = false;
    float _sinceBurst = 0.0f;  // seconds since the last repeated burst

    Random _random{1};
    std::vector<Piece> _pieces;
};

}  // namespace engine
