// Preferences kept in memory only, for tests and for runs that must leave no save behind.
#pragma once

#include "engine/prefs/preferences.h"

namespace engine {

class MemoryPreferences final : public Preferences {
private:
    bool Write(const Values&) override { return true; }
};

}  // namespace engine
