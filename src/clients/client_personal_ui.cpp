/*
 * Puts an icon in the speech bubble over a client and opens or closes the bubble. A name given to
 * the panel is looked up in the glyph table and written to a text label, then the panel's animator
 * plays its show state. RequestBubbleLook answers the same two state names by switching its part
 * on or off.
 */
#include "clients/client_personal_ui.h"

#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER_BEHAVIOUR(Game::ClientRequestItem, "ClientRequestItem")
ENGINE_REGISTER_BEHAVIOUR(Game::RequestBubbleLook, "RequestBubbleLook")
ENGINE_REGISTER_BEHAVIOUR(Game::ClientPersonalUI, "ClientPersonalUI")

namespace Game {

void IconGlyph::Describe(engine::Fields& fields) {
    fields.Text("name", name);
    fields.Text("glyph", glyph);
}

void ClientRequestItem::Describe(engine::Fields& fields) {
    Behaviour::Describe(fields);
    fields.Reference("icon", icon);
    fields.Objects("glyphs", glyphs);
}

void ClientRequestItem::SetIcon(const std::string& name) {
    // The first match wins, so a later entry with the same name is never reached.
    for (const IconGlyph& entry : glyphs) {
        if (entry.name == name) {
            icon->text(entry.glyph);
            return;
        }
    }
    icon->text(name);
}

void ClientRequestItem::ClearIcon() {
    icon->text("");
}

void RequestBubbleLook::Describe(engine::Fields& fields) {
    StateAnimator::Describe(fields);
    fields.Reference("part", part);
}

void RequestBubbleLook::OnPlay(int32_t state) {
    // Any other state leaves the part as it is.
    if (state == AnimatorHash("Show")) ShowObject(part, true);
    if (state == AnimatorHash("Hide")) ShowObject(part, false);
}

void ClientPersonalUI::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("clientRequestItem", clientRequestItem);
    fields.Reference("animator", animator);
}

void ClientPersonalUI::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    // On a panel that has shown nothing yet this plays no state, as _isWasShow is still false; one
    // that has shown an icon is told to hide.
    UISetRequestIcon("");
}

void ClientPersonalUI::UISetRequestIcon(const std::string& icon) {
    if (!icon.empty()) {
        // The glyph is set before the show state plays, so the bubble doesn't open on the previous
        // picture.
        clientRequestItem->SetIcon(icon);
        animator->Play(_showState);
        _isWasShow = true;
    } else if (_isWasShow) {
        // The mark stays: every later empty icon hides the bubble again.
        animator->Play(_hideState);
    }
}

void ClientPersonalUI::OnXAxisRotation(GameEntity&, const glm::quat& value) {
    transform().rotation(value);
}

void ClientPersonalUI::OnGameRendererCamera(GameEntity&, const engine::ObjectRef& value) {
    _camera = value;
}

}  // namespace Game
