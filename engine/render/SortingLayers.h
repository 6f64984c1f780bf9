#pragma once
#include <string_view>

namespace engine {

// The sorting layers, back to front. A renderer names one; an unknown name sorts as "Default".
class SortingLayers {
 public:
  static constexpr std::string_view kNames[] = {"Background", "Default", "Foreground", "UI",
                                                "Overlay"};
  static int IndexOf(std::string_view name, bool* known = nullptr);
};

}  // namespace engine
