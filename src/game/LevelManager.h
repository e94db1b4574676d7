#pragma once
// The mission controller of the mission scene. The scene holds all ten missions; the controller
// shows the chosen one (the process-wide mission index), places the player and the mission car,
// plays the briefing and the mission's cut-scene, keeps the kill counter, opens finish points by
// kill count, turns the "complete" and "fail" flags that the finish points and the player's death
// raise into the end panels, pays the first mission's reward and carries out the panels' buttons.
//
// Every object it touches is a field; a field left empty is skipped quietly.

#include "game/PlayerPositions.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrel::game {

class LevelManager final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "LevelManager";
    static constexpr int kFirstMissionReward = 1000;
    static constexpr float kCompletePanelDelay = 0.5f;        // game seconds after "complete"
    static constexpr float kMissionSevenIntroSeconds = 54.0f; // game seconds before LevelStart
    static constexpr int kOpenFinishAtThree = 3;
    static constexpr int kOpenFinishAtFive = 5;

    // The controller of the running mission scene; none once it is destroyed.
    static inline platform::Ref<LevelManager> instance;

    platform::Ref<platform::SceneObject> GameCanvas; // designer data only
    platform::Ref<platform::SceneObject> Player;
    platform::Ref<platform::SceneObject> completePanel;
    platform::Ref<platform::SceneObject> failPanel;
    platform::Ref<platform::SceneObject> pausePanel;
    platform::Ref<platform::SceneObject> StartCutScene;
    platform::Ref<platform::SceneObject> UIPanel;
    platform::Ref<platform::SceneObject> touchControlsPanel;
    platform::Ref<platform::SceneObject> canvas;
    platform::Ref<platform::SceneObject> ButtonSkip;
    platform::Ref<platform::SceneObject> CarPos;
    platform::Ref<platform::SceneObject> CarPos1;
    platform::Ref<platform::SceneObject> Car;
    platform::Ref<platform::SceneObject> CarPosition;
    platform::Ref<platform::SceneObject> CarPosition1;
    platform::Ref<platform::SceneObject> CarPosition2;
    platform::Ref<platform::SceneObject> Object133; // designer data only
    platform::Ref<platform::SceneObject> Tpanel;
    platform::Ref<platform::SceneObject> CarTpanel;
    platform::Ref<platform::SceneObject> Weapon;
    platform::Ref<platform::SceneObject> GunTPanel;
    platform::Ref<platform::SceneObject> FinishPoint4;
    platform::Ref<platform::SceneObject> FinishPoint5;
    platform::Ref<platform::SceneObject> FinishPoint9;
    platform::Ref<platform::SceneObject> Voice;
    platform::Ref<platform::SceneObject> Kills;
    platform::Ref<platform::SceneObject> Cutscene4;
    platform::Ref<platform::SceneObject> Gaurds;
    platform::Ref<platform::SceneObject> cam1;
    platform::Ref<platform::SceneObject> cam2;
    platform::Ref<platform::SceneObject> Voice2;
    platform::Ref<platform::SceneObject> text7;
    platform::Ref<platform::SceneObject> navemash;
    platform::Ref<platform::SceneObject> path1;
    platform::Ref<platform::SceneObject> path2;
    platform::Ref<platform::SceneObject> daimond;
    platform::Ref<platform::SceneObject> blast;
    platform::Ref<platform::SceneObject> CutScene1;
    platform::Ref<platform::SceneObject> VoiceStart;
    platform::Ref<platform::SceneObject> VirtualCam;
    platform::Ref<platform::SceneObject> ButtonSkip1;
    std::vector<PlayerPositions> player_pos;
    std::vector<platform::Ref<platform::SceneObject>> Levels;
    platform::Ref<platform::Text> missiontext;
    platform::Ref<platform::Text> KillsText;
    std::vector<std::string> LevelText;
    platform::Ref<platform::Animator> fade;
    platform::Ref<platform::AudioSource> VoiceOver;
    std::vector<platform::Ref<platform::AudioClip>> VoiceClips;
    bool Skip = false;
    int GaurdKilled = 0;
    platform::Ref<platform::SceneObject> Playerhat;
    platform::Ref<platform::SceneObject> soundbtn;
    bool sk = false;

    // Button handlers.
    void OnNext();
    void OnSucess();
    void onnext2();
    void MainMenu();
    void Restart();
    void Pause();
    void Resume();
    void SkipButton();
    void Tpaneloff();
    void CarTpaneloff();
    void skipad();

    // The end of the first mission's opening, by time or by the rewarded skip.
    void SkipCutscene1();
    // Delayed calls.
    void LevelComplete();
    void LevelStart();

protected:
    void AtCreation() override;
    void Start() override;
    void Update() override;

private:
    void StartMission(int index);
    void CarTo(const platform::Ref<platform::SceneObject>& spawn);
    // The end of the seventh mission's intro, by time or by its skip button.
    void EndSeventhIntro(std::string_view logLine);
    void ShowGameUi(bool shown);
    void PlayFade();
    void SetTimeScale(float scale);
    platform::Routine Opening();
    platform::Routine GuardsCutScene();
};

} // namespace kestrel::game
