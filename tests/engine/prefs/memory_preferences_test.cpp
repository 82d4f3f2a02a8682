/*
 * Exercises the buffered write contract on the in-memory store: a set is visible to reads at once
 * but stays pending until Commit. It also covers typed reads that fall back on a missing key or
 * another type, and the refusal of an empty key.
 */
#include "engine/prefs/memory_preferences.h"

#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Preferences, SetBuffersUntilCommitAndReadsSeeIt) {
    MemoryPreferences preferences;
    EXPECT_FALSE(preferences.hasPending());
    EXPECT_TRUE(preferences.Commit());  // nothing pending: nothing to do

    preferences.SetString("name", "Iron Palace");
    preferences.SetInt("cash", 250);
    EXPECT_TRUE(preferences.hasPending());
    EXPECT_TRUE(preferences.HasKey("name"));
    EXPECT_EQ(preferences.GetString("name"), "Iron Palace");
    EXPECT_EQ(preferences.GetInt("cash", 0), 250);

    EXPECT_TRUE(preferences.Commit());
    EXPECT_FALSE(preferences.hasPending());
    preferences.SetInt("cash", 300);  // a pending change hides the stored value
    EXPECT_EQ(preferences.GetInt("cash", 0), 300);
    EXPECT_TRUE(preferences.Commit());
    EXPECT_EQ(preferences.GetInt("cash", 0), 300);
}

TEST(Preferences, MissingOrOtherTypeReadsAsFallback) {
    MemoryPreferences preferences;
    preferences.SetString("text", "12");
    // The lowest int must come back as itself, so a store can't use it to mean a missing value.
    preferences.SetInt("number", std::numeric_limits<int>::min());
    EXPECT_EQ(preferences.GetString("missing", "none"), "none");
    EXPECT_EQ(preferences.GetString("missing"), "");
    EXPECT_EQ(preferences.GetInt("missing", -1), -1);
    // The text "12" is not parsed into a number; the stored type alone decides.
    EXPECT_EQ(preferences.GetInt("text", -1), -1);
    EXPECT_EQ(preferences.GetString("number", "none"), "none");
    EXPECT_EQ(preferences.GetInt("number", 0), std::numeric_limits<int>::min());
    EXPECT_FALSE(preferences.HasKey("missing"));

    preferences.SetInt("text", 5);  // a key may change type
    // The later set replaces the text outright, so the key never holds both types.
    EXPECT_EQ(preferences.GetInt("text", -1), 5);
    EXPECT_EQ(preferences.GetString("text", "none"), "none");
}

TEST(Preferences, EmptyKeyIsRefused) {
    MemoryPreferences preferences;
    EXPECT_THROW(preferences.SetString("", "x"), std::invalid_argument);
    EXPECT_THROW(preferences.SetInt("", 1), std::invalid_argument);
    // A refused set must throw before it buffers anything.
    EXPECT_FALSE(preferences.hasPending());
}

}  // namespace
}  // namespace engine
