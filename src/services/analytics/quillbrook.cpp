/*
 * Writes each call to the log as one line, with the arguments spelled out as text, and keeps no
 * state between calls.
 */
#include "services/analytics/quillbrook.h"

#include <fmt/format.h>

#include "engine/log/log.h"

void Quillbrook::OnGameStarted(const std::string& levelNumber) {
    engine::LogInfo(fmt::format("Quillbrook.OnGameStarted(levelNumber: \"{}\")", levelNumber));
}

void Quillbrook::OnGameFinished(bool levelComplete, float score,
                                const EventProperties* eventProperties) {
    std::string properties = "none";
    if (eventProperties) {
        properties = "{";
        // A size of 1 means only the brace is there, so the first pair gets no comma. Pairs come
        // in key order, and an empty map gives "{}" where null gives "none".
        for (const auto& [key, value] : *eventProperties)
            properties +=
                fmt::format("{}{}: \"{}\"", properties.size() > 1 ? ", " : "", key, value);
        properties += "}";
    }
    engine::LogInfo(
        fmt::format("Quillbrook.OnGameFinished(levelComplete: {}, score: {}, eventProperties: {})",
                    levelComplete, score, properties));
}
