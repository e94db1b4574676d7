#pragma once
// Dresses the player's model at mission start: the skin chosen in the skin shop ("CurrentSkin"),
// or the Christmas texture while the Christmas hat is on ("Christmashat" = 1). Goes on the
// player's model object, next to its Renderer; a later change of the choice shows at the next
// mission start.
//
// newTexture lists the same skins in the same order as the shop's. A stored choice outside the
// list is logged and skin 0 is worn.

#include "platform/assets/Texture.h"
#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

#include <string_view>
#include <vector>

namespace kestrel::game {

class GamePlaySkin final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "GamePlaySkin";

    platform::Ref<platform::Texture> newTexturer;        // the Christmas texture
    platform::Ref<platform::Renderer> characterRenderer; // its own object's renderer, taken at start
    std::vector<platform::Ref<platform::Texture>> newTexture;

protected:
    void Start() override;
};

} // namespace kestrel::game
