#pragma once
// Registers the behaviours of the 3D world under their type names: ModelRenderer, CameraView,
// LightSettings, WorldText, ParticleBurst, Animator, BoxCollider, CircleCollider, WallCollider,
// Rigidbody, TriggerArea, NavigationFloor, NavigationObstacle, NavigationAgent. Called by the
// behaviour registry on first use.

namespace engine {

void RegisterWorldBehaviours();

}  // namespace engine
