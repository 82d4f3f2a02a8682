#pragma once
// Registers the user-interface behaviours under their type names: Canvas, CanvasGroup, Image,
// Text, Tween. Called by the behaviour registry on first use.

namespace engine::ui {

void RegisterUiBehaviours();

}  // namespace engine::ui
