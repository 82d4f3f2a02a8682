/*
 * Keeps a level event's values as an ordered list of keys and typed values, and converts single
 * values to text or to a whole number. The constructor and Dummy each replace the whole list with
 * the same twelve keys in the same order. Find searches that list, while Text and ToInt32 work on
 * the value they are given and touch no list.
 */
#include "services/analytics/analytics_service.h"

#include <charconv>

#include <fmt/format.h>

namespace Adapters {

EventGameLevelParameters::EventGameLevelParameters(
    int32_t gameLevelNumber, std::string gameLevelName, int32_t gameLevelCount,
    std::string gameLevelDiff, int32_t gameLevelLoop, bool gameLevelRandom,
    std::string gameLevelType, std::string gameLevelMode, std::string gameLevelResult,
    int32_t gameLevelTime, int32_t gameLevelProgress, int32_t gameLevelContinueForAd) {
    Parameters = {{"level_number", gameLevelNumber},
                  {"level_name", std::move(gameLevelName)},
                  {"level_count", gameLevelCount},
                  {"level_diff", std::move(gameLevelDiff)},
                  {"level_loop", gameLevelLoop},
                  {"level_random", gameLevelRandom},
                  {"level_type", std::move(gameLevelType)},
                  {"game_mode", std::move(gameLevelMode)},
                  {"result", std::move(gameLevelResult)},
                  {"time", gameLevelTime},
                  {"progress", gameLevelProgress},
                  {"continue", gameLevelContinueForAd}};
}

// The explicit int32_t and std::string fix which alternative of the variant is stored, and so
// which type std::get must ask for. The result refers to the member itself, so it changes when the
// list is filled again.
const std::vector<EventGameLevelParameters::Entry>& EventGameLevelParameters::Dummy() {
    // Time and progress are floats here, whole numbers in a real event; nothing reads these two.
    Parameters = {{"level_number", int32_t(1)},
                  {"level_name", std::string("dummy")},
                  {"level_count", int32_t(0)},
                  {"level_diff", std::string("normal")},
                  {"level_loop", int32_t(1)},
                  {"level_random", false},
                  {"level_type", std::string("normal")},
                  {"game_mode", std::string("classic")},
                  {"result", std::string("win")},
                  {"time", 0.0f},
                  {"progress", 100.0f},
                  {"continue", int32_t(0)}};
    return Parameters;
}

const EventGameLevelParameters::Value* EventGameLevelParameters::Find(
    const std::string& key) const {
    // The first match wins if a key occurs twice. The pointer leads into the list and must not be
    // kept once the list is refilled.
    for (const Entry& entry : Parameters)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

std::string EventGameLevelParameters::Text(const Value& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return fmt::format("{}", *number);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    // The other three alternatives are ruled out above, so this std::get cannot throw.
    return fmt::format("{}", std::get<float>(value));
}

int32_t EventGameLevelParameters::ToInt32(const Value& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return *number;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
    if (const auto* text = std::get_if<std::string>(&value)) {
        int32_t parsed = 0;
        const auto result = std::from_chars(text->data(), text->data() + text->size(), parsed);
        // The whole text must be a number: 12 and -7 are read as they stand, while 12a, an empty
        // text, a leading plus or space, and a value too large for int32_t all give 0.
        return result.ec == std::errc() && result.ptr == text->data() + text->size() ? parsed : 0;
    }
    const float real = std::get<float>(value);
    if (!(real > -2147483648.0f && real < 2147483648.0f)) return 0;  // out of range or not a number
    return int32_t(real);
}

}  // namespace Adapters
