#pragma once
#include <nlohmann/json.hpp>

// The current line-up and criminal as one JSON object, records in line-up order.
nlohmann::ordered_json DumpLineup();
