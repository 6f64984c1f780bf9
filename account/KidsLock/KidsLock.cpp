/*
 * Runs a gate that shows three random digits as word pictures and passes whoever taps the same
 * digits in the same order. Open reuses or instantiates the gate, then OnOpen resets it, loads
 * pictures when needed, draws new digits and starts the opening animation, after which taps count.
 * The third tap starts a check that either settles the outcome or sets new digits. A settled
 * outcome waits in pending until DeliverResult hands it over; Open, Close and OnDestroy all call
 * that, so an early exit does not lose it. The flags enableAnswer, opened and closing decide which
 * taps and closes are accepted.
 */
#include "account/KidsLock/KidsLock.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Trace.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/native/LanguageCode.h"
#include "framework/native/QmResourceLoader.h"

PD_COMPONENT(KidsLock);

namespace {

constexpr int kDigits = 3;
// About 0.29. The opening fade ends at this alpha and the closing fade starts from it, so the two
// must share the value.
constexpr float kFadeAlpha = 75.0f / 255.0f;

void Trace(const char* state) {
  engine::Trace::Emit("gate", {{"name", "KidsLock"}, {"state", state}});
}

std::string Picture(const std::string& name) {
  return std::string(KidsLock::kImageFolder) + "/" + name;
}

// A missing object and a missing component are logged alike and both give an empty Ref, so callers
// must test the result before using it.
template <class T>
engine::Ref<T> FindBelow(engine::GameObject* root, const std::string& path) {
  engine::Transform* t = root ? root->transform().Find(path) : nullptr;
  T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
  if (!c) engine::Log::Error("[Error] KidsLock: the layout has no " + path);
  return engine::Ref<T>(c);
}

// The slot takes the sprite's own size, and ArrangeWords later reads that size as the width of the
// word.
void ShowSprite(engine::Image* slot, const std::shared_ptr<engine::Sprite>& sprite) {
  if (!slot) return;
  slot->SetSprite(sprite);
  slot->SetNativeSize();
}

void Show(engine::Component* c, bool shown) {
  if (c && c->gameObject()->activeSelf() != shown) c->gameObject()->SetActive(shown);
}

}  // namespace

void KidsLock::Open(KidsLockDel callback, engine::SystemLanguage language) {
  KidsLock* gate = instance.get();
  bool created = false;
  // The static Ref can outlast a usable gate, for instance after a scene change, so the object is
  // checked as well before it is reused.
  if (!gate || !gate->gameObject()->isLive()) {
    auto prefab = engine::Resources::Load<engine::GameObject>(kResource);
    if (!prefab) {
      engine::Log::Error(std::string("[Error] KidsLock: no layout at ") + kResource +
                         "; the gate stays shut");
      return;
    }
    engine::GameObject* obj = engine::Engine::Current().Instantiate(*prefab, nullptr);
    obj->SetName(kObjectName);
    gate = obj->GetComponent<KidsLock>();
    if (!gate) {
      engine::Log::Error(std::string("[Error] KidsLock: ") + kResource + " carries no KidsLock");
      engine::Object::Destroy(obj);
      return;
    }
    instance = gate;
    created = true;
  }
  // An outcome of the last opening that is decided but not yet told still goes to its caller.
  gate->DeliverResult();
  // Must be worked out before language is overwritten below. A gate that was never built counts as
  // changed, so InitImages has run before InitLock needs its lists.
  const bool changed = created || !gate->built || language != gate->language;
  gate->language = language;
  // Replaces the earlier callback, so it has to come after DeliverResult; otherwise an old outcome
  // would go to the new caller. A caller whose gate had no outcome yet is dropped untold.
  gate->result = std::move(callback);
  gate->OnOpen(changed);
}

void KidsLock::OnOpen(bool languageChanged) {
  // A reopening mid-animation starts clean: nothing left over from the last opening runs on.
  StopAllRoutines();
  KillTweens();
  pending.reset();
  enableAnswer = false;
  closing = false;
  tryCount = 0;
  // PlayCloseAnim leaves the object inactive, so a reused gate has to be switched on again.
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  if (languageChanged) InitImages();
  InitLock();
  opened = true;
  Trace("open");
  StartRoutine(PlayOpenAnim(), "PlayOpenAnim");
}

void KidsLock::InitImages() {
  engine::GameObject* root = gameObject();
  engine::Transform* imagesT = root->transform().Find("Images");
  images = imagesT ? imagesT->gameObject() : nullptr;
  fade = FindBelow<engine::Image>(root, "Fade");
  engine::GameObject* panel = images.get();

  // The position in this list is the digit itself: OnInput shows inputResources[7] for key 7. The
  // buttons and word pictures below follow the same rule.
  inputResources.clear();
  for (int n = 0; n < 10; ++n)
    inputResources.push_back(
        QmResourceLoader::Load<engine::Sprite>(Picture("kidslock_num_" + std::to_string(n))));

  inputImages.clear();
  for (int i = 0; i < kDigits; ++i) {
    inputImages.push_back(
        FindBelow<engine::Image>(panel, "Input_Panal/Input_" + std::to_string(i)));
    Show(inputImages.back().get(), false);
  }

  buttons.clear();
  for (int n = 0; n < 10; ++n) {
    buttons.push_back(FindBelow<engine::Button>(panel, "Button_Panel/Button_" + std::to_string(n)));
    if (auto* b = buttons.back().get()) {
      // This runs again on the same buttons after a language change. Without the removal one tap
      // would then enter its digit twice.
      b->onClick.RemoveAllListeners();
      engine::Ref<KidsLock> self(this);
      b->onClick.AddListener([self, n] {
        if (auto* gate = self.get()) gate->OnInput(n);
      });
    }
  }

  const auto code = LanguageCode::GetCode(language);
  // Only decides whether to log; the loads below run either way. A language without a code is
  // looked up as "res-?".
  if (!engine::Resources::Exists(std::string(kImageFolder) + "/res-" + code.value_or("?") +
                                 "/kidslock_wordnum_0"))
    engine::Log::Info(std::string("[Debug] KidsLock: no number words in ") +
                      engine::ToString(language) + "; showing them in English");
  wordNumResources.clear();
  for (int n = 0; n < 10; ++n)
    wordNumResources.push_back(QmResourceLoader::Load<engine::Sprite>(
        Picture("kidslock_wordnum_" + std::to_string(n)), language));
  wordNumCommaResource =
      QmResourceLoader::Load<engine::Sprite>(Picture("kidslock_wordnum_comma"), language);

  wordNumsImages.clear();
  for (int i = 0; i < kDigits; ++i)
    wordNumsImages.push_back(
        FindBelow<engine::Image>(panel, "Wordnum_Panal/word_" + std::to_string(i)));
  wordNumsCommaImages.clear();
  // One fewer than the words, since separators stand only between them. Their picture is the same
  // for each puzzle, so it is set here and not in InitLock.
  for (int i = 0; i < kDigits - 1; ++i) {
    wordNumsCommaImages.push_back(
        FindBelow<engine::Image>(panel, "Wordnum_Panal/comma_" + std::to_string(i)));
    ShowSprite(wordNumsCommaImages.back().get(), wordNumCommaResource);
  }

  title = FindBelow<engine::Image>(panel, "Title");
  ShowSprite(title.get(), QmResourceLoader::Load<engine::Sprite>(Picture("title"), language));

  if (auto close = FindBelow<engine::Button>(panel, "Btn_Close"); auto* b = close.get()) {
    b->onClick.RemoveAllListeners();
    engine::Ref<KidsLock> self(this);
    b->onClick.AddListener([self] {
      if (auto* gate = self.get()) gate->Close();
    });
  }

  if (auto* scaler = GetComponent<engine::CanvasScaler>())
    scaler->matchWidthOrHeight = engine::Screen::width() < engine::Screen::height() ? 0.0f : 1.0f;
  // Lay the gate out for the new match now, so where its keys are is true before the next draw.
  engine::Canvas::UpdateLayouts();
  built = true;
}

void KidsLock::InitLock() {
  answers.assign(kDigits, 0);
  inputs.clear();
  for (int i = 0; i < kDigits; ++i) {
    // The digit is also the index of its word picture. Each is drawn on its own, so repeats such
    // as 7, 7, 2 can occur.
    answers[static_cast<size_t>(i)] = engine::Random::Range(0, 10);
    if (i < static_cast<int>(wordNumsImages.size()) &&
        answers[static_cast<size_t>(i)] < static_cast<int>(wordNumResources.size()))
      ShowSprite(wordNumsImages[static_cast<size_t>(i)].get(),
                 wordNumResources[static_cast<size_t>(answers[static_cast<size_t>(i)])]);
  }
  for (auto& slot : inputImages) Show(slot.get(), false);
  // Has to follow the ShowSprite calls above, because the new pictures bring new widths.
  ArrangeWords();
}

void KidsLock::ArrangeWords() {
  // Words differ in width ("six", "quatro", "четыре"): each separator sits right after its
  // word, and the row is centred.
  constexpr float kWordGap = 26, kCommaGap = 2;
  struct Item {
    engine::RectTransform* rt;
    float gapBefore;
  };
  std::vector<Item> row;
  for (int i = 0; i < kDigits; ++i) {
    if (i < static_cast<int>(wordNumsImages.size()))
      if (auto* w = wordNumsImages[static_cast<size_t>(i)].get())
        row.push_back({w->rectTransform(), row.empty() ? 0 : kWordGap});
    if (i < static_cast<int>(wordNumsCommaImages.size()))
      if (auto* c = wordNumsCommaImages[static_cast<size_t>(i)].get())
        row.push_back({c->rectTransform(), kCommaGap});
  }
  // With words 100, 60 and 80 wide and commas 10 wide, total is 100 + 12 + 86 + 12 + 106 = 316, so
  // x starts at -158. The first word is centred at -108, its comma at -51 and the second word at
  // 10.
  float total = 0;
  for (const Item& it : row) total += it.gapBefore + (it.rt ? it.rt->size().x : 0);
  float x = -total / 2;
  for (const Item& it : row) {
    if (!it.rt) continue;
    const float w = it.rt->size().x;
    x += it.gapBefore;
    it.rt->SetAnchoredPosition({x + w / 2, it.rt->anchoredPosition().y});
    x += w;
  }
}

void KidsLock::OnInput(int n) {
  // Taps are ignored during the opening and closing animations and while a full entry is being
  // checked.
  if (!enableAnswer || static_cast<int>(inputs.size()) >= kDigits) return;
  const size_t next = inputs.size();
  if (next < inputImages.size()) {
    engine::Image* slot = inputImages[next].get();
    Show(slot, true);
    if (n >= 0 && n < static_cast<int>(inputResources.size()))
      ShowSprite(slot, inputResources[static_cast<size_t>(n)]);
  }
  // The digit counts even when its slot or picture is missing, so inputs can still reach three.
  inputs.push_back(n);
  if (static_cast<int>(inputs.size()) == kDigits) {
    // Switched off before the check starts; CheckInputsCorrect turns it on again only after a
    // wrong entry that leaves another try.
    enableAnswer = false;
    StartRoutine(CheckInputsCorrect(), "CheckInputsCorrect");
  }
}

engine::Routine KidsLock::CheckInputsCorrect() {
  if (inputs == answers) {
    // Set before the short wait, so a close, a reopening or a scene change during it still reports
    // the success.
    pending = true;
    co_await engine::WaitForSeconds(0.1f);
    DeliverResult();
    Close();
    co_return;
  }
  ++tryCount;
  co_await StartRoutine(PlayWrongAnim(), "PlayWrongAnim");
  // With tryMaxCount at 3, the first and second misses give 1 and 2 and bring new digits; the
  // third gives 3 and falls through to failure.
  if (tryCount < tryMaxCount) {
    InitLock();
    enableAnswer = true;
    co_return;
  }
  // A stored false means a decided failure, while an empty pending means nothing is decided yet.
  pending = false;
  DeliverResult();
  Close();
}

void KidsLock::DeliverResult() {
  if (!pending) return;
  const bool passed = *pending;
  // Emptied before the callback runs, so a Close or Open made from inside the callback cannot
  // report the same outcome twice.
  pending.reset();
  Trace(passed ? "passed" : "failed");
  // Taken first: the callback may open the gate again with a callback of its own.
  KidsLockDel callback = std::move(result);
  // A moved-from std::function is valid but unspecified, so it is emptied explicitly.
  result = nullptr;
  if (callback) callback(passed);
}

void KidsLock::Close() {
  if (!opened || closing) return;
  // An outcome already decided is told before the gate starts to close, never lost.
  DeliverResult();
  // Ends a running PlayOpenAnim or CheckInputsCorrect, either of which could otherwise switch
  // enableAnswer back on while the gate closes.
  StopAllRoutines();
  enableAnswer = false;
  closing = true;
  StartRoutine(PlayCloseAnim(), "PlayCloseAnim");
}

void KidsLock::KillTweens() {
  if (fadeTween) fadeTween->Kill();
  if (scaleTween) scaleTween->Kill();
  // The shake from PlayWrongAnim has no stored handle, so it can only be reached through the
  // panel's transform.
  if (auto* panel = images.get()) engine::Tweens::Kill(panel->transform());
  fadeTween.reset();
  scaleTween.reset();
}

engine::Routine KidsLock::PlayOpenAnim() {
  engine::Ref<engine::Image> dim = fade;
  if (dim)
    fadeTween = engine::Tweens::ColorTo(engine::Ref<engine::Object>(dim.get()), {0, 0, 0, 0},
                                        {0, 0, 0, kFadeAlpha}, 0.1f, [dim](engine::Color c) {
                                          if (auto* f = dim.get()) f->color = c;
                                        });
  if (auto* panel = images.get()) {
    panel->transform().SetLocalScale({0, 0, 1});
    scaleTween = engine::Tweens::Scale(panel->transform(), {1, 1, 1}, 0.2f);
    scaleTween->SetEase(engine::Ease::OutBack);
  }
  while (scaleTween && scaleTween->IsActive()) co_await engine::NextFrame();
  // Taps count once the panel has stopped growing. Without a panel there is no scale tween to wait
  // for, so they count at once.
  enableAnswer = true;
}

engine::Routine KidsLock::PlayCloseAnim() {
  engine::Ref<engine::Image> dim = fade;
  if (dim)
    fadeTween =
        engine::Tweens::ColorTo(engine::Ref<engine::Object>(dim.get()), {0, 0, 0, kFadeAlpha},
                                {0, 0, 0, 0}, 0.1f, [dim](engine::Color c) {
                                  if (auto* f = dim.get()) f->color = c;
                                });
  if (auto* panel = images.get()) {
    scaleTween = engine::Tweens::Scale(panel->transform(), {0, 0, 1}, 0.2f);
    scaleTween->SetEase(engine::Ease::InBack);
  }
  while (scaleTween && scaleTween->IsActive()) co_await engine::NextFrame();
  // Held true until the animation ends, so IsOpen reports the gate as open while it shrinks.
  opened = false;
  closing = false;
  Trace("closed");
  if (auto* award = engine::GameObject::Find("Award Button"))
    if (auto* collider = award->GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(true);
  // Hidden, not destroyed, so the next Open can reuse the object and its loaded pictures.
  gameObject()->SetActive(false);
}

engine::Routine KidsLock::PlayWrongAnim() {
  if (auto* panel = images.get())
    engine::Tweens::PunchLocalPosition(panel->transform(), {40, 0, 0}, 0.3f);
  // As long as the punch itself, so the caller changes the digits only after the shake has ended.
  co_await engine::WaitForSeconds(0.3f);
}

void KidsLock::Update() {
  // The back key does what the close control does.
  if (opened && !closing && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Close();
}

void KidsLock::OnDestroy() {
  // Leaving the scene takes the gate along; an outcome already decided still reaches its caller.
  DeliverResult();
  // PlayCloseAnim clears opened when it traces "closed", so a gate that finished closing is not
  // traced a second time here.
  if (opened) Trace("closed");
  opened = false;
}
