/*
 * Runs a timed job as a routine, with optional callbacks before, during and after it.
 */
#include "foundation/RoutineUtils.h"

#include "engine/Time.h"

engine::Routine RoutineUtils::Timer(float duration, std::function<void()> onPreExecute,
                                    std::function<void()> doInBackground,
                                    std::function<void()> onPostExecute) {
  float totalTime = 0;
  if (onPreExecute) onPreExecute();
  for (;;) {
    // Added before the wait, so the delta of the starting frame counts too.
    totalTime += engine::Time::deltaTime();
    co_await engine::NextFrame();
    if (doInBackground) doInBackground();
    if (totalTime > duration) {
      if (onPostExecute) onPostExecute();
      co_return;
    }
  }
}
