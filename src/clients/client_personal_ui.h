#pragma once
// The panel over a client: a speech bubble that pops up with the icon of the item the client
// asks for (or the VIP badge) and goes again once the item has come. The panel moves with the
// client but is bound to an entity of its own, which goes when the client starts leaving.

#include <cstdint>
#include <string>
#include <vector>

#include "core/views/entity_view.h"
#include "engine/assets/fields.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"
#include "world/scene_parts.h"
#include "world/scene_ports.h"

namespace Game {

// An icon's name and the glyph of the icon font that draws it.
struct IconGlyph final : engine::Describable {
    void Describe(engine::Fields& fields) override;

    std::string name;
    std::string glyph;
};

// The bubble's picture: a line of the icon font.
class ClientRequestItem final : public engine::Behaviour {
public:
    void Describe(engine::Fields& fields) override;

    // Draws the named icon; a name the table lacks is drawn as it stands, so an icon may
    // also be given as its glyph.
    void SetIcon(const std::string& name);
    void ClearIcon();

    engine::Ref<ITextLabel> icon;
    std::vector<IconGlyph> glyphs;
};

// Shows its part on "Show" and hides it on "Hide".
class RequestBubbleLook final : public StateAnimator {
public:
    void Describe(engine::Fields& fields) override;

    engine::ObjectRef part;

protected:
    void OnPlay(int32_t state) override;
};

class ClientPersonalUI final : public Core::Extension::GameEntityView,
                               public IXAxisRotationListener,
                               public IGameRendererCameraListener {
public:
    void Describe(engine::Fields& fields) override;
    // Binds the panel; the bubble stays as the template has it.
    void Init(ecs::Entity& entity) override;

    // An icon shows the bubble with it; none hides a bubble that has ever been shown.
    void UISetRequestIcon(const std::string& icon);
    // The panel's tilt towards the camera.
    void OnXAxisRotation(GameEntity& entity, const glm::quat& value) override;
    // World text draws with the world's camera already; the panel keeps the one it is given.
    void OnGameRendererCamera(GameEntity& entity, const engine::ObjectRef& value) override;

    const engine::ObjectRef& Camera() const { return _camera; }
    bool WasShown() const { return _isWasShow; }

private:
    engine::Ref<ClientRequestItem> clientRequestItem;
    engine::Ref<IAnimator> animator;
    const int32_t _showState = AnimatorHash("Show");
    const int32_t _hideState = AnimatorHash("Hide");
    bool _isWasShow = false;
    engine::ObjectRef _camera;
};

}  // namespace Game
