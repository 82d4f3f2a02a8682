#include "engine/prefs/web/browser_storage.h"

#include <emscripten.h>

namespace engine::browser_storage {

bool Available() {
    return EM_ASM_INT({ return Module.saveStorage == = 'ready' ? 1 : 0; }) != 0;
}

void Keep() {
    EM_ASM({ Module.keepSave(); });
}

}  // namespace engine::browser_storage
