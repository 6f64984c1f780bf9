#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "platform/DeviceProfile.h"
#include "tests/support/TempPath.h"

namespace {

std::string IdentifierIn(const std::string& dataDir, platform::DeviceProfile device = {}) {
  auto config = engine::testing::Harness::DefaultConfig();
  config.dataDir = dataDir;
  config.device = device;
  engine::testing::Harness h(config);
  return engine::SystemInfo::deviceUniqueIdentifier();
}

}  // namespace

// The device identifier belongs to the install: random, kept in the data folder, and the
// same however the device is described.
TEST(DeviceIdentifier, IsMadeOncePerInstallAndSaysNothingOfTheDevice) {
  const auto base = test_support::UniqueTempPath("pd-id-");
  const std::string installA = (base / "a").string(), installB = (base / "b").string();

  const std::string a = IdentifierIn(installA);
  EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{32}"))) << a;
  platform::DeviceProfile other;
  other.model = "Another model";
  other.deviceName = "Another name";
  EXPECT_EQ(IdentifierIn(installA, other), a);
  EXPECT_NE(IdentifierIn(installB), a);

  std::filesystem::remove_all(base);
  EXPECT_NE(IdentifierIn(installA), a);  // a fresh install is a new identity
  std::filesystem::remove_all(base);
}

// A stored identifier is taken only in the form the game writes; anything else is replaced,
// with a log line.
TEST(DeviceIdentifier, TakesOnlyItsOwnFormAndSaysWhenItReplacesOne) {
  const auto base = test_support::UniqueTempPath("pd-id-");
  const std::string good = "0123456789abcdef0123456789abcdef";
  const std::pair<std::string, bool> cases[] = {
      {good + "\n", true},
      {good, true},
      {std::string(32, '\0'), false},
      {"0123456789ABCDEF0123456789ABCDEF\n", false},
      {"0123456789abcdef0123456789abcdeg\n", false},
      {good + "ff\n", false},
      {"", false},
  };
  for (const auto& [text, kept] : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    std::ofstream(base / "device_id", std::ios::binary) << text;
    engine::Log::ClearEntries();
    const std::string id = IdentifierIn(base.string());
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(id == good, kept);
    EXPECT_EQ(engine::Log::Contains("a new one replaces it"), !kept);
  }
  std::filesystem::remove_all(base);
}
