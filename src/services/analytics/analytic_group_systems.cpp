/*
 * Turns state transitions and application notifications into entities of the analytic context. A
 * reactive system wakes on its transition, picks the player's entity, builds a full parameter set
 * from the player's values and the defaults, and hands it to CreateEvent, which unpacks it by key
 * into components. Defaults must be filled with Dummy before a lookup, and the keys and value
 * types must agree between the parameter class and the readers here.
 */
#include "services/analytics/analytic_group_systems.h"

#include "core/configs/catalogs.h"
#include "core/entry/game_core.h"
#include "generated/analytic_cleanup_systems.h"
#include "generated/analytic_event_systems.h"
#include "services/analytics/zorvane.h"

namespace Core::Analytics {

namespace {

using Parameters = Adapters::EventGameLevelParameters;

// The lookup is dereferenced without a test, so the set must be filled and the key must be one of
// its twelve. The two helpers below also need the exact stored type, since std::get throws
// std::bad_variant_access for another one.
const Parameters::Value& Default(const Parameters& defaults, const char* key) {
    return *defaults.Find(key);
}
// This does not suit time and progress, which Dummy stores as floats.
int32_t DefaultInt(const Parameters& defaults, const char* key) {
    return std::get<int32_t>(Default(defaults, key));
}
std::string DefaultText(const Parameters& defaults, const char* key) {
    return std::get<std::string>(Default(defaults, key));
}

// Progress 0..1 as whole per cent, truncated: 0.999 is 99.
int32_t PerCent(float progress) {
    const float scaled = progress * 100.0f;
    // Converting a float that does not fit into int32_t is undefined, so such a value gives 0. NaN
    // gives 0 too, because its comparisons are false. A progress of 0.5 scales to 50 and passes.
    return scaled > -2147483648.0f && scaled < 2147483648.0f ? int32_t(scaled) : 0;
}

// The player's level and count of levels, or the defaults' where the record has none.
int32_t LevelNumber(const GameEntity& player, const Parameters& defaults) {
    // For a player with neither component, Dummy's values give level 1 here and a count of 0
    // below.
    return player.hasPlayerCurrentGameLevel() ? player.playerCurrentGameLevel().value
                                              : DefaultInt(defaults, "level_number");
}
int32_t LevelCount(const GameEntity& player, const Parameters& defaults) {
    return player.hasPlayerGameLevelCount() ? player.playerGameLevelCount().value
                                            : DefaultInt(defaults, "level_count");
}

// A finish event: the same defaults for both, with the player's level, count, loop, time and
// progress as each kind reads them. Time and progress count as 0 when the player has none.
Parameters FinishParameters(int32_t number, int32_t count, int32_t loop, const GameEntity& player,
                            const char* result) {
    Parameters defaults;
    defaults.Dummy();
    const int32_t time =
        player.hasPlayerGameLevelPlayTime() ? player.playerGameLevelPlayTime().value : 0;
    const int32_t progress =
        player.hasPlayerGameLevelProgress() ? PerCent(player.playerGameLevelProgress().value) : 0;
    // The order is that of the constructor, where several neighbours share a type, so swapped
    // arguments would still compile. For level 3 of 20, won with a play time of 45 and a progress
    // of 1, the set holds number 3, count 20, result win, time 45 and progress 100; the loop is
    // the caller's and the rest are defaults.
    return Parameters(number, DefaultText(defaults, "level_name"), count,
                      DefaultText(defaults, "level_diff"), loop,
                      std::get<bool>(Default(defaults, "level_random")),
                      DefaultText(defaults, "level_type"), DefaultText(defaults, "game_mode"),
                      result, time, progress, DefaultInt(defaults, "continue"));
}

}  // namespace

// The handlers capture nothing and ask for the shared contexts at each notification; one that
// comes while there are none makes no entity. Each notification gets its own entity, so losing and
// regaining focus gives two.
void InitializeAnalyticsSystem::Initialize() {
    GameCore::AppFocus.Subscribe([](bool focus) {
        if (Contexts::hasSharedInstance())
            Contexts::sharedInstance().analytic().CreateEntity().AddApplicationFocusEvent(focus);
    });
    GameCore::AppPause.Subscribe([](bool pause) {
        if (Contexts::hasSharedInstance())
            Contexts::sharedInstance().analytic().CreateEntity().AddApplicationPauseEvent(pause);
    });
}

// The trigger is watched in the state context, while the player's data comes from the game
// context. The group matches on any one of the five components, so the entity found may lack the
// others; this is why the start and win systems test for a component before reading it.
GameLevelEventReactSystem::GameLevelEventReactSystem(Contexts& contexts,
                                                     const ecs::Matcher& transition)
    : ReactiveSystem(contexts.state(), transition.Added()),
      _analytic(contexts.analytic()),
      _playerData(contexts.game().GetGroup(GameMatcher::AnyOf(
          {GameComponentsLookup::CurrentPlayerData, GameComponentsLookup::PlayerCurrentGameLevel,
           GameComponentsLookup::PlayerGameLevelCount,
           GameComponentsLookup::PlayerGameLevelProgress,
           GameComponentsLookup::PlayerGameLevelPlayTime}))) {}

GameEntity* GameLevelEventReactSystem::PlayerData() {
    // The member buffer is filled again on each call and its first entity is taken, so the code
    // counts on one player record. With no match the result is null, and the callers then make no
    // event.
    _playerData.GetEntities(_buffer);
    return _buffer.empty() ? nullptr : static_cast<GameEntity*>(_buffer.front());
}

void GameLevelEventReactSystem::CreateEvent(bool start, const Parameters& parameters) {
    // All twelve keys must be present, and each std::get below must name the type that the
    // twelve-argument constructor stored. A set straight from Dummy would throw at the time value,
    // which is a float there.
    auto value = [&](const char* key) -> const Parameters::Value& { return *parameters.Find(key); };
    AnalyticEntity& event = _analytic.CreateEntity();
    if (start)
        event.isGameLevelStart(true);
    else
        event.isGameLevelFinish(true);
    event.AddGameLevelNumber(std::get<int32_t>(value("level_number")));
    event.AddGameLevelName(std::get<std::string>(value("level_name")));
    event.AddGameLevelCount(std::get<int32_t>(value("level_count")));
    event.AddGameLevelDiff(std::get<std::string>(value("level_diff")));
    event.AddGameLevelLoop(std::get<int32_t>(value("level_loop")));
    event.AddGameLevelRandom(std::get<bool>(value("level_random")));
    event.AddGameLevelType(std::get<std::string>(value("level_type")));
    event.AddGameLevelMode(std::get<std::string>(value("game_mode")));
    event.AddGameLevelResult(std::get<std::string>(value("result")));
    event.AddGameLevelTime(std::get<int32_t>(value("time")));
    event.AddGameLevelProgress(std::get<int32_t>(value("progress")));
    event.AddGameLevelContinueForAd(std::get<int32_t>(value("continue")));
}

void GameLevelStartReactSystem::Execute(ecs::Entities<StateEntity>) {
    GameEntity* player = PlayerData();
    if (!player) return;
    Parameters defaults;
    defaults.Dummy();
    const int32_t number = LevelNumber(*player, defaults);
    const int32_t count = LevelCount(*player, defaults);
    // The result is the text start, and time, progress and the continue count are fixed at 0
    // whatever the player's record holds.
    CreateEvent(true,
                Parameters(number, DefaultText(defaults, "level_name"), count,
                           DefaultText(defaults, "level_diff"), DefaultInt(defaults, "level_loop"),
                           std::get<bool>(Default(defaults, "level_random")),
                           DefaultText(defaults, "level_type"), DefaultText(defaults, "game_mode"),
                           "start", 0, 0, 0));
}

void GameLevelFinishWithWinReactSystem::Execute(ecs::Entities<StateEntity>) {
    GameEntity* player = PlayerData();
    if (!player) return;
    Parameters defaults;
    defaults.Dummy();
    const int32_t number = LevelNumber(*player, defaults);
    const int32_t count = LevelCount(*player, defaults);
    // A win takes the loop from the player's record when it is there, and otherwise Dummy's 1.
    const int32_t loop = player->hasPlayerGameLevelLoop() ? player->playerGameLevelLoop().value
                                                          : DefaultInt(defaults, "level_loop");
    CreateEvent(false, FinishParameters(number, count, loop, *player, "win"));
}

void GameLevelFinishWithLooseReactSystem::Execute(ecs::Entities<StateEntity>) {
    GameEntity* player = PlayerData();
    if (!player) return;
    Parameters defaults;
    defaults.Dummy();
    // The loss reads the level and the count as they are: the player's record always has them
    // by the time a game can be lost.
    CreateEvent(false, FinishParameters(player->playerCurrentGameLevel().value,
                                        player->playerGameLevelCount().value,
                                        DefaultInt(defaults, "level_loop"), *player, "loose"));
}

// Keep the makers ahead of the publisher's listeners and the cleanup last: an event entity has to
// be made, then passed on, and only then removed.
AnalyticGroupSystems::AnalyticGroupSystems(Contexts& contexts) {
    Add<InitializeAnalyticsSystem>(contexts.analytic());
    Add<GameLevelStartReactSystem>(contexts);
    Add<GameLevelFinishWithWinReactSystem>(contexts);
    Add<GameLevelFinishWithLooseReactSystem>(contexts);
    Add<Zorvane::InitializeZorvaneSystem>(contexts.analytic());
    Add<Zorvane::ZorvaneGameLevelStartEventListenerSystem>(contexts);
    Add<Zorvane::ZorvaneGameLevelFinishEventListenerSystem>(contexts);
    Add<AnalyticEventSystems>(contexts);
    Add<AnalyticCleanupSystems>(contexts);
}

}  // namespace Core::Analytics
