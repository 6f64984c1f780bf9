/*
 * Passes typed saves and loads on to engine::Prefs and keeps its game object across scene loads.
 * Bools share the integer storage, and the loads that take no default give an empty string or zero
 * for a missing key.
 */
#include "foundation/LocalDatabase.h"

#include "engine/SettingsStore.h"

using engine::Prefs;

void LocalDatabase::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
}

void LocalDatabase::SaveData(const std::string& key, bool value) {
  // Stored as an integer, so LoadData_TypeInt on the same key reads 1 or 0.
  Prefs::SetInt(key, value ? RESULT_TRUE : RESULT_FALSE);
}
void LocalDatabase::SaveData(const std::string& key, const std::string& value) {
  Prefs::SetString(key, value);
}
void LocalDatabase::SaveData(const std::string& key, float value) {
  Prefs::SetFloat(key, value);
}
void LocalDatabase::SaveData(const std::string& key, int value) {
  Prefs::SetInt(key, value);
}

bool LocalDatabase::LoadData_TypeBool(const std::string& key, bool defaultValue) {
  int v = Prefs::GetInt(key, 0);
  // Both stored forms are matched exactly; another integer under the key, such as 5, gives
  // defaultValue.
  if (v == RESULT_FALSE) return false;
  if (v == RESULT_TRUE) return true;
  return defaultValue;
}
std::string LocalDatabase::LoadData_TypeString(const std::string& key) {
  return Prefs::GetString(key, "");
}
float LocalDatabase::LoadData_TypeFloat(const std::string& key) {
  return Prefs::GetFloat(key, 0);
}
int LocalDatabase::LoadData_TypeInt(const std::string& key) {
  return Prefs::GetInt(key, 0);
}
int LocalDatabase::LoadData_TypeInt(const std::string& key, int defaultValue) {
  return Prefs::GetInt(key, defaultValue);
}

PD_COMPONENT(LocalDatabase);
