#pragma once
#include <map>
#include <string>

namespace platform {

// The account plug-in's own texts, by key and then language code; a language a text lacks
// reads English.
using TextTable = std::map<std::string, std::map<std::string, std::string>>;
const TextTable& ZibboIDTexts();

}  // namespace platform
