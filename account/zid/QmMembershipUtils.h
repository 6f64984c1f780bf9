#pragma once

// Class-wide checks around the account service: the country, the signed-in state, the network.
class QmMembershipUtils {
 public:
  static constexpr const char* kFirstLoginKey = "qm_first_login";
  static inline bool _isAvailableCountry = false;

  static bool isAvailableCountry() { return _isAvailableCountry; }
  // Not signed in while offline, without asking the plug-in.
  static bool IsAuthorized();
  static bool CheckNetworkState();
  // False, after the no-network dialog, when offline.
  static bool IsEnableInternet();
  static void SetGeoIP(bool state);
  static bool IsFirstLogin();
  static void ActionFirstLogin() {}
};
