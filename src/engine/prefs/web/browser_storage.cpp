#include "engine/prefs/web/browser_storage.h"

#include <emscripten.h>

namespace engine::browser_storage {

namespace {

// The page's side is in browser_storage.js. (Formatting would split its operators.)
// clang-format off
EM_JS(int, StorageReady, (), { return Module.saveStorage === 'ready' ? 1 : 0; });
EM_JS(void, KeepSaveFolder, (), { Module.keepSave(); });
// clang-format on

}  // namespace

bool Available() {
    return StorageReady() != 0;
}

void Keep() {
    KeepSaveFolder();
}

}  // namespace engine::browser_storage
