/*
 * Shows the badge at second 1 and the stamp at second 4, testing the frame again after the wait
 * because it may have been destroyed; without a frame it logs and ends.
 */
#include "minigames/frame/RewardSteps.h"

#include <string>

#include "engine/Log.h"
#include "minigames/frame/BaseGameManager.h"

engine::Routine RewardSteps::BadgeThenStamp(int number) {
  co_await engine::WaitForSeconds(1);
  engine::Ref<BaseGameManager> frame(BaseGameManager::Find());
  if (!frame) {
    engine::Log::Error("[Error] reward of game " + std::to_string(number) +
                       ": no frame to show the badge on");
    co_return;
  }
  frame->OnShowBadge(number);
  co_await engine::WaitForSeconds(3);
  if (frame) frame->OnShowStamp(number);
}
