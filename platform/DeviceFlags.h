#pragma once
#include <string>
#include <string_view>

#include "platform/DeviceProfile.h"

namespace platform {

// The game's command-line flags that describe the simulated device. They apply over the
// profile given with --device (or the host defaults), in order, so later flags win.

// How many values `flag` takes (0 or 1), or -1 when it is not a device flag.
int DeviceFlagArity(std::string_view flag);

// Applies one device flag with its value (empty for a flag without one). False, with a
// message in `error`, for an unknown flag or a bad value; `device` is then unchanged.
bool ApplyDeviceFlag(std::string_view flag, std::string_view value, DeviceProfile& device,
                     std::string& error);

// Whether `url` can be where the maker's servers are: http or https, a host, no spaces.
bool IsServerBase(std::string_view url);

// The device flags for --help.
const char* DeviceFlagsUsage();

}  // namespace platform
