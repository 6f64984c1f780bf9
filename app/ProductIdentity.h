#pragma once
#include "engine/Engine.h"

// Who the game is: the name its data folder and dialogs use, the maker, the package name.
struct ProductIdentity {
  static constexpr const char* name = "PoliceDetective";
  static constexpr const char* company = "Quillmoor";
  static constexpr const char* identifier = "com.quillmoor.policedetective";
  // The project's version, from the build; the servers are told the same one.
  static constexpr const char* version = PD_VERSION;

  static void ApplyTo(engine::EngineConfig& config) {
    config.productName = name;
    config.companyName = company;
    config.identifier = identifier;
    config.version = version;
  }
};
