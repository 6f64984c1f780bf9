/*
 * Builds a JSON object with the criminal's record and a flattened list of suspects, keys staying
 * in insertion order.
 */
#include "app/LineupDump.h"

#include "engine/FieldWriter.h"
#include "suspects/CharacterManager.h"

nlohmann::ordered_json DumpLineup() {
  nlohmann::ordered_json out;
  out["criminal"] = engine::WriteValue(CharacterManager::criminalData);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (auto& record : CharacterManager::packageDatas) {
    nlohmann::ordered_json flat = nlohmann::ordered_json::object();
    // One flat object per suspect: who it is, its body, what it wears.
    for (auto& part : engine::WriteValue(*record)) {
      // Parts that are not objects have no keys to merge and are left out.
      if (!part.is_object()) continue;
      // Parts share one namespace: {a:1} then {a:2} leaves a = 2.
      for (auto it = part.begin(); it != part.end(); ++it) flat[it.key()] = it.value();
    }
    list.push_back(flat);
  }
  out["suspects"] = list;
  return out;
}
