#pragma once
// The publisher's prototype-testing kit, as far as the game calls it. The game ships no outside
// kit and sends nothing anywhere: this stand-in writes each call to the log, with its
// arguments, and returns at once.

#include <map>
#include <string>

class Quillbrook {
public:
    using EventProperties = std::map<std::string, std::string>;

    static void OnGameStarted(const std::string& levelNumber);
    // `eventProperties` may be null, for none.
    static void OnGameFinished(bool levelComplete, float score,
                               const EventProperties* eventProperties);
};
