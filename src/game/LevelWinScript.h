#pragma once
// A mission's finish point: the player walking into its trigger hides the point and the HUD,
// shows the finish camera, runs the mission's finish steps and, after the mission's delay, raises
// "complete" for the mission controller (and plays the closing fade just before). At start it
// opens the vault door of the heist when the vault was opened in the mission before.
//
// The delayed calls belong to this component, so hiding the finish point does not cancel them.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"

#include <string_view>

namespace kestrel::game {

class LevelWinScript final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "LevelWinScript";
    static constexpr std::string_view kPlayerTag = "Player";

    platform::Ref<platform::SceneObject> Canvas;
    platform::Ref<platform::SceneObject> CutCam;
    platform::Ref<platform::SceneObject> Daimond;
    platform::Ref<platform::SceneObject> text2;
    platform::Ref<platform::SceneObject> text1;
    platform::Ref<platform::Animator> fade;
    platform::Ref<platform::Animator> vaultDoor;

    // Delayed calls.
    void LevelWin();
    void FadeImg();

protected:
    void Start() override;
    void OnContactBegin(platform::Collider& other) override;

private:
    void OpenVault();
};

} // namespace kestrel::game
