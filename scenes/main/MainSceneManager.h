#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Label.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/MainMenuLink.h"
#include "foundation/SceneManager.h"

enum class MainGameState { VideoPlay = 0, ShowMain = 1 };

template <>
struct engine::EnumMembers<MainGameState> {
  using E = MainGameState;
  static constexpr std::array<std::pair<E, std::string_view>, 2> members{
      {{E::VideoPlay, "VideoPlay"}, {E::ShowMain, "ShowMain"}}};
};

// What the menu needs of the account plug-in: its own parental gate, the maker's other apps and
// the settings popup. Tests put their own in place.
struct MainMenuAccount {
  // Asks the plug-in's gate; the answer is whether it was passed.
  std::function<void(std::function<void(bool)>)> showKidsLock;
  std::function<void()> moveMoreApps;
  // Opens the settings popup in the current scene.
  std::function<void()> createSettingsPopup;
  // Readies the popup in the frames before it opens (while the gate is answered).
  std::function<void()> prepareSettingsPopup;

  // Through the account plug-in.
  static MainMenuAccount Plugin();
  // No plug-in: its gate refuses, with a log line.
  static MainMenuAccount Refusing();
};

// The main menu. Straight after start-up it plays the opening video behind the panel (with a
// skip button), then shows the panel and the music; coming back from the game it opens on the
// panel at once. Every visit deals a new line-up and clears the stamp row.
class MainSceneManager : public SceneManager<MainGameState>, public MainMenuLink {
 public:
  using GameState = MainGameState;

  // The video part ends here even when the clip runs longer; its sound plays on.
  static constexpr float endVideoTime = 32.0f;
  static constexpr const char* kPopupLoginInfo = "Prefabs/PopupLoginInfo";

  static inline MainMenuAccount account = MainMenuAccount::Plugin();

  engine::Ref<engine::GameObject> panelObject;
  engine::Ref<engine::GameObject> videoSkipButtonObject;
  engine::Ref<engine::GameObject> videoManger;
  engine::Ref<engine::GameObject> tutorialObject;
  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::Ref<engine::AudioSource> bgmAudioSource;
  engine::Ref<engine::Label> titleLabel;  // the game's name on the banner, in the player's language
  std::string privacyPolicyUrl = "https://www.quillmoor.com/privacy";

  template <class V>
  void Fields(V& v) {
    v("panelObject", panelObject);
    v("videoSkipButtonObject", videoSkipButtonObject);
    v("videoManger", videoManger);
    v("tutorialObject", tutorialObject);
    v("videoPlayer", videoPlayer);
    v("bgmAudioSource", bgmAudioSource);
    v("titleLabel", titleLabel);
    v("privacyPolicyUrl", privacyPolicyUrl);
  }

  template <class M>
  static void Messages(M& m) {
    m("OnSkipVideoButton", &MainSceneManager::OnSkipVideoButton);
    m("OnShowTutorialPopup", &MainSceneManager::OnShowTutorialPopup);
    m("OnDismissTutorialPopup", &MainSceneManager::OnDismissTutorialPopup);
    m("OnAwardButton", &MainSceneManager::OnAwardButton);
    m("OnClickPolicy", &MainSceneManager::OnClickPolicy);
    m("OnClickInfo", &MainSceneManager::OnClickInfo);
    m("OnClickMoreApps", &MainSceneManager::OnClickMoreApps);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnSkipVideoButton();
  void OnShowTutorialPopup();
  void OnDismissTutorialPopup();
  void OnAwardButton();
  void OnClickPolicy();
  void OnClickInfo();
  void OnClickMoreApps();

  bool IsShowMain() const override { return CurrentState() == GameState::ShowMain; }
  // Whether this visit has asked for the event popups (once, when its video part ended).
  bool shownEventPopup() const { return shownEventPopup_; }

 protected:
  engine::Routine StateRoutine(GameState state) override;

 private:
  engine::Routine VideoPlay();
  engine::Routine ShowMain();
  void OnVideoError(engine::VideoPlayer& player, const std::string& why);
  static void SetAwardColliderEnabled(bool value);
  void ShowTitle();

  bool shownEventPopup_ = false;
};
