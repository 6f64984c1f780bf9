/*
 * Checks that the native manager passes on locale and system version from the device, and that it
 * finds and opens other apps by their address. Which apps exist is decided by the schemes listed
 * in the profile.
 */
#include <gtest/gtest.h>

#include "framework/native/QmNativeManager.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/SimulatedAndroid.h"
#include "tests/support/framework/FrameworkFixture.h"

class NativeManagerTest : public FrameworkTest {};

TEST_F(NativeManagerTest, LocaleAndOsVersionComeFromTheDevice) {
  // The code "iw" must come through unchanged, although the language table elsewhere uses "he" for
  // Hebrew.
  auto d = Device("IL", "iw", engine::SystemLanguage::Hebrew);
  d.osRelease = "12";
  Start(d);
  EXPECT_EQ(QmNativeManager::GetCountryCodeFromNative(), "IL");
  EXPECT_EQ(QmNativeManager::GetLanguageCodeFromNative(), "iw");
  EXPECT_EQ(QmNativeManager::GetOsVersion(), "12");
}

TEST_F(NativeManagerTest, InstalledAppsAreDetectedAndOpened) {
  platform::DeviceProfile d;
  d.installedSchemes = {"kakaotalk"};
  Start(d);
  // A custom scheme must be listed as installed, while a web address counts without that. A bare
  // scheme name with no "://" does not match.
  const std::pair<const char*, bool> installed[] = {{"kakaotalk://open", true},
                                                    {"line://msg", false},
                                                    {"https://example.org", true},
                                                    {"", false},
                                                    {"kakaotalk", false}};
  for (const auto& [uri, yes] : installed)
    EXPECT_EQ(QmNativeManager::DetectAppInstalled(uri), yes) << uri;

  EXPECT_TRUE(QmNativeManager::DetectAppInstalledAndOpen("kakaotalk://open"));
  EXPECT_FALSE(QmNativeManager::DetectAppInstalledAndOpen("line://msg"));
  EXPECT_TRUE(QmNativeManager::DetectAppInstalledAndOpen("https://example.org/more"));
  // Each address goes to one opener: the custom scheme to the simulated Android, the web address
  // to the desktop one. The refused address shows up in neither.
  EXPECT_EQ(platform->simulatedAndroid()->startedApps(),
            std::vector<std::string>{"kakaotalk://open"});
  EXPECT_EQ(platform->desktopUrlOpener()->opened(),
            std::vector<std::string>{"https://example.org/more"});
}
