#pragma once
#include "foundation/AwardSceneLink.h"

// The award scene's manager. For now only its class-wide popup request
// (AwardSceneManager::isShownPopup, from AwardSceneLink), which the back key reads and clears.
class AwardSceneManager : public AwardSceneLink {};
