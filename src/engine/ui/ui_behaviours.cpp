/*
 * Ties type names to the behaviour classes of the user interface. Authored data picks a behaviour
 * by this string in its "type" field, so changing a name here also means changing the data that
 * uses it.
 */
#include "engine/ui/ui_behaviours.h"

#include "engine/scene/behaviour_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/fit_in_parent.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/tween.h"

namespace engine::ui {

void RegisterUiBehaviours() {
    RegisterBehaviour<Canvas>("Canvas");
    RegisterBehaviour<CanvasGroup>("CanvasGroup");
    RegisterBehaviour<FitInParent>("FitInParent");
    RegisterBehaviour<GridLayout>("GridLayout");
    RegisterBehaviour<Image>("Image");
    RegisterBehaviour<Text>("Text");
    RegisterBehaviour<Tween>("Tween");
}

}  // namespace engine::ui
