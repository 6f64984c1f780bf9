/*
 * Names the clip by the path's last part, or all of it when there is no slash; the file is not
 * opened here.
 */
#include "engine/video/VideoClip.h"

namespace engine {

std::shared_ptr<VideoClip> ResourceTraits<VideoClip>::Load(const std::string& file,
                                                           const std::string& path) {
  return std::make_shared<VideoClip>(path.substr(path.find_last_of('/') + 1), file);
}

}  // namespace engine
