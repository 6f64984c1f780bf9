#pragma once
#include <string>
#include <string_view>

namespace engine {

// The MD5 digest of `bytes` as 32 lower-case hex digits: how content lists name a file's
// contents.
std::string Md5Hex(std::string_view bytes);

}  // namespace engine
