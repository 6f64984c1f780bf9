/*
 * Saves choose their storage by overload on the value's type, while loads carry the type in their
 * names, because C++ cannot overload on the return type alone.
 */
#pragma once
#include <string>

#include "foundation/Singleton.h"

// Typed access to the local settings store; a bool is kept as 1 or 0.
class LocalDatabase : public Singleton<LocalDatabase> {
 public:
  static constexpr int RESULT_TRUE = 1;
  static constexpr int RESULT_FALSE = 0;

  void Awake() override;

  void SaveData(const std::string& key, bool value);
  void SaveData(const std::string& key, const std::string& value);
  // Without this overload a string literal would go to the bool version, since pointer to bool is
  // a standard conversion and std::string needs a user-defined one.
  void SaveData(const std::string& key, const char* value) { SaveData(key, std::string(value)); }
  void SaveData(const std::string& key, float value);
  void SaveData(const std::string& key, int value);

  bool LoadData_TypeBool(const std::string& key, bool defaultValue);
  std::string LoadData_TypeString(const std::string& key);
  float LoadData_TypeFloat(const std::string& key);
  int LoadData_TypeInt(const std::string& key);
  int LoadData_TypeInt(const std::string& key, int defaultValue);
};
