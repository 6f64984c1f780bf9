#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <regex>

#include "engine/Application.h"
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
