#pragma once
#include <functional>

#include "engine/Routine.h"

class RoutineUtils {
 public:
  // Calls onPreExecute, then doInBackground once a frame, and onPostExecute in the first frame
  // in which the game time accumulated exceeds `duration`. Lasts at least one frame.
  static engine::Routine Timer(float duration, std::function<void()> onPreExecute,
                               std::function<void()> doInBackground,
                               std::function<void()> onPostExecute);
};
