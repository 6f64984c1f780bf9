#pragma once
#include <memory>
#include <vector>

#include "foundation/Singleton.h"
#include "suspects/PackageData.h"
#include "suspects/PackageData_Criminal.h"

// Authored records that enter the line-up before the random fill. The shipped list lives in
// the "Preset" resource; the Add* operations are for filling it while authoring.
class PackageDataPreset : public Singleton<PackageDataPreset> {
 public:
  std::vector<std::shared_ptr<PackageData>> presets;

  void Awake() override;

  // Built-in preset 1..5; any other number adds nothing.
  void AddPreset(int number);
  void AddDefaultPreset();
  void AddRandomPreset();
  void Cleanup();

  static std::shared_ptr<PackageData> CreatePreset_01();
  static std::shared_ptr<PackageData> CreatePreset_02();
  static std::shared_ptr<PackageData> CreatePreset_03();
  static std::shared_ptr<PackageData> CreatePreset_04();
  static std::shared_ptr<PackageData> CreatePreset_05();
  // The record that carries all four clues of `criminal`.
  static std::shared_ptr<PackageData> CreateCriminal(const PackageData_Criminal& criminal);
  static std::shared_ptr<PackageData> CreateRandom();
  static std::shared_ptr<PackageData> CreateDefault();

  template <class V>
  void Fields(V& v) {
    v("presets", presets);
  }
};
