/*
 * Runs the configured calls first, then requests the named scene from LoadingSceneManager unless
 * levelName is empty.
 */
#include "foundation/LoadSceneOnClick.h"

#include "engine/ComponentRegistry.h"
#include "foundation/LoadingSceneManager.h"

PD_COMPONENT(LoadSceneOnClick);

void LoadSceneOnClick::OnClick() {
  if (!invokeMethod.empty()) invokeMethod.Invoke();
  if (!levelName.empty()) LoadingSceneManager::LoadScene(levelName, mode);
}
