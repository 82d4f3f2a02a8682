/*
 * Ties type names to the behaviour classes of the 3D world, one registry call for each, so that
 * the registry can know them by name.
 */
#include "engine/bindings/world_behaviours.h"

#include "engine/animation/animator.h"
#include "engine/bindings/camera_view.h"
#include "engine/bindings/light_settings.h"
#include "engine/bindings/model_renderer.h"
#include "engine/bindings/navigation_agent.h"
#include "engine/bindings/navigation_shapes.h"
#include "engine/bindings/rigidbody.h"
#include "engine/bindings/static_colliders.h"
#include "engine/bindings/trigger_area.h"
#include "engine/bindings/world_text.h"
#include "engine/particles/particle_burst.h"
#include "engine/scene/behaviour_registry.h"

namespace engine {

void RegisterWorldBehaviours() {
    // The compiler does not check the string against the class, so renaming a class leaves its
    // registered name unchanged until the string is edited too. A new behaviour needs its header
    // included above, for the full type, and a line here.
    RegisterBehaviour<ModelRenderer>("ModelRenderer");
    RegisterBehaviour<CameraView>("CameraView");
    RegisterBehaviour<LightSettings>("LightSettings");
    RegisterBehaviour<WorldText>("WorldText");
    RegisterBehaviour<ParticleBurst>("ParticleBurst");
    RegisterBehaviour<Animator>("Animator");
    RegisterBehaviour<BoxCollider>("BoxCollider");
    RegisterBehaviour<CircleCollider>("CircleCollider");
    RegisterBehaviour<WallCollider>("WallCollider");
    RegisterBehaviour<Rigidbody>("Rigidbody");
    RegisterBehaviour<TriggerArea>("TriggerArea");
    RegisterBehaviour<NavigationFloor>("NavigationFloor");
    RegisterBehaviour<NavigationObstacle>("NavigationObstacle");
    RegisterBehaviour<NavigationAgent>("NavigationAgent");
}

}  // namespace engine
