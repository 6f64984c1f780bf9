/*
 * Drops what a patch run stored and returns the version to 1.
 */
#include "framework/patcher/QmPatchDataContainer.h"

void QmPatchDataContainer::Clear() {
  joAppInfo.reset();
  joCdnListData.reset();
  joEventListData.reset();
  lstDLCInfo.reset();
  strAppNotice.clear();
  nAppVersion = 1;
}
