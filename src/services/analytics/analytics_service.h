#pragma once
// What every analytics adapter offers, and the twelve values of a level event that it is given.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Adapters {

// The values of one level event under their keys, in the order they were put in.
class EventGameLevelParameters {
public:
    using Value = std::variant<int32_t, bool, std::string, float>;
    using Entry = std::pair<std::string, Value>;

    EventGameLevelParameters() = default;
    EventGameLevelParameters(int32_t gameLevelNumber, std::string gameLevelName,
                             int32_t gameLevelCount, std::string gameLevelDiff,
                             int32_t gameLevelLoop, bool gameLevelRandom, std::string gameLevelType,
                             std::string gameLevelMode, std::string gameLevelResult,
                             int32_t gameLevelTime, int32_t gameLevelProgress,
                             int32_t gameLevelContinueForAd);

    // Fills the default set, keeps it and returns it.
    const std::vector<Entry>& Dummy();

    // The value under `key`, or none.
    const Value* Find(const std::string& key) const;
    // The value in its plain text form: decimal numbers, "True" or "False", the text itself.
    static std::string Text(const Value& value);
    // The value as a whole number: numbers converted (floats truncated), booleans 1 or 0, text
    // read as decimal digits, or 0 when it is not a number.
    static int32_t ToInt32(const Value& value);

    std::vector<Entry> Parameters;
};

}  // namespace Adapters

namespace Core::Analytics {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual void Initialize(std::function<void()> complete,
                            std::function<void(const std::string& reason)> failed) = 0;
    virtual void ApplicationOnFocus(bool focus) = 0;
    virtual void ApplicationOnPause(bool pause) = 0;
    virtual void GameLevelStart(const Adapters::EventGameLevelParameters& parameters) = 0;
    virtual void GameLevelFinish(const Adapters::EventGameLevelParameters& parameters) = 0;
};

}  // namespace Core::Analytics
