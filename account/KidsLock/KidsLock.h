#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// Told whether the grown-up typed the right digits (true) or failed three times (false).
using KidsLockDel = std::function<void(bool)>;

// The game's own parental gate: three digits spelled out as words, to be typed on a ten-key
// pad. A pre-reader cannot read the words, a grown-up can. One gate lives in the current
// scene at a time and is reused; its word pictures are rebuilt only when the language changes.
class KidsLock : public engine::Component {
 public:
  static constexpr const char* kResource = "KidsLock/KidsLock";
  static constexpr const char* kImageFolder = "KidsLock/Images";
  static constexpr const char* kObjectName = "kidsLock";

  static inline engine::Ref<KidsLock> instance;

  engine::Ref<engine::GameObject> images;
  std::vector<engine::Ref<engine::Image>> inputImages;
  std::vector<std::shared_ptr<engine::Sprite>> inputResources;
  std::vector<engine::Ref<engine::Image>> wordNumsImages;
  std::vector<engine::Ref<engine::Image>> wordNumsCommaImages;
  std::vector<std::shared_ptr<engine::Sprite>> wordNumResources;
  std::shared_ptr<engine::Sprite> wordNumCommaResource;
  std::vector<engine::Ref<engine::Button>> buttons;
  engine::Ref<engine::Image> title;
  engine::Ref<engine::Image> fade;
  KidsLockDel result;
  std::vector<int> answers;
  std::vector<int> inputs;
  bool enableAnswer = false;
  int tryCount = 0;
  int tryMaxCount = 3;

  // Shows the gate over the current scene; `callback` learns the outcome at most once.
  static void Open(KidsLockDel callback, engine::SystemLanguage language);

  void OnOpen(bool languageChanged);
  // Closes without telling the caller anything (the close button, the back key).
  void Close();
  void OnInput(int n);

  engine::SystemLanguage Language() const { return language; }
  void SetLanguage(engine::SystemLanguage value) { language = value; }
  bool IsOpen() const { return opened; }

  void Update() override;
  void OnDestroy() override;

  template <class V>
  void Fields(V& v) {
    v("tryMaxCount", tryMaxCount);
  }

 private:
  void InitImages();
  void InitLock();
  void ArrangeWords();
  engine::Routine CheckInputsCorrect();
  engine::Routine PlayOpenAnim();
  engine::Routine PlayCloseAnim();
  engine::Routine PlayWrongAnim();
  void DeliverResult();
  void KillTweens();

  engine::SystemLanguage language = engine::SystemLanguage::Unknown;
  bool built = false;
  bool opened = false;  // between Open and the end of the closing animation
  bool closing = false;
  std::optional<bool> pending;  // an outcome decided but not yet told
  engine::TweenHandle fadeTween;
  engine::TweenHandle scaleTween;
};
