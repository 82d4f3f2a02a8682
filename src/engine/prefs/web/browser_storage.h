#pragma once
// A browser page's save folder, /save, lives in the browser's persistent storage (IndexedDB).
// browser_storage.js mounts it and reads it in before the game starts; the preferences store
// then writes there as to any folder, and Keep() copies what changed into the browser's storage.
// The folder is the save folder the game picks by default: XDG_DATA_HOME is set to it.

namespace engine::browser_storage {

// False when the browser refused its storage (a private window, storage blocked for the site,
// no answer within seconds): the game then plays on a save in memory that the page forgets.
bool Available();

// Starts copying the save folder's changes into the browser's storage and returns at once. A
// call while one is under way runs after it. The first failure is logged.
void Keep();

}  // namespace engine::browser_storage
