/*
 * Runs the closing phases of a mini-game as coroutines that leave through the caller's isNewState
 * flag. Select polls the arrest count each frame and calls back on a win; Reward paces badge,
 * stamp and Next on the scene's frame. The flag is held by reference, so its owner must outlive
 * the routine.
 */
#include "minigames/frame/MiniGamePhases.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "minigames/frame/ArrestManager.h"
#include "minigames/frame/BaseGameManager.h"

engine::Routine MiniGamePhases::Select(int total, const bool& isNewState,
                                       std::function<void()> won) {
  ArrestManager::StartArrest();
  for (;;) {
    co_await engine::NextFrame();
    if (isNewState) co_return;
    if (ArrestManager::arrestCount == total) {
      if (won) won();
      ArrestManager::EndArrest();
      co_return;
    }
  }
}

engine::Routine MiniGamePhases::Reward(int number, std::string nextScene, const bool& isNewState) {
  co_await engine::WaitForSeconds(1);
  engine::Ref<BaseGameManager> frame(BaseGameManager::Find());
  if (frame)
    frame->OnShowBadge(number);
  else
    engine::Log::Error("[Error] mini-game " + std::to_string(number) +
                       ": no frame to show the badge on");
  // Counted from the start, the badge comes at second 1, the stamp at 4 and Next at 5. The frame
  // is tested again after each wait because it may be gone by then.
  co_await engine::WaitForSeconds(3);
  if (frame) frame->OnShowStamp(number);
  co_await engine::WaitForSeconds(1);
  if (frame) frame->ShowNextButton(nextScene);
  for (;;) {
    co_await engine::NextFrame();
    if (isNewState) co_return;
    co_await engine::WaitForSeconds(1);
    if (isNewState) co_return;
  }
}

bool CheckSceneFields(const engine::Component& owner,
                      std::initializer_list<std::pair<const char*, bool>> given) {
  bool all = true;
  const engine::Scene* scene = owner.gameObject()->scene();
  const std::string document = scene ? "scenes/" + scene->name() : owner.gameObject()->Path();
  for (const auto& [field, ok] : given) {
    // A missing field does not end the loop, so one run reports them all.
    if (ok) continue;
    all = false;
    engine::Log::Error("[Error] " + std::string(owner.TypeName()) + " in \"" + document +
                       "\": the field \"" + field + "\" is missing or names nothing");
  }
  return all;
}
