#pragma once
#include <functional>
#include <string>

// The hooks an event popup reaches the layers above through: the app's own links, the
// account state, and the gate a link that leaves the app must pass first.
class QmEventPopupAction {
 public:
  // Handles a link in the app's own scheme ("…?action=loginpopup"); none: nothing happens.
  static inline std::function<void(const std::string& url)> selfURLSchemeAction;

  // Whether a user is signed in to the account service; none: nobody is.
  static inline std::function<bool()> isSignedIn;

  // Asks a grown-up before the app opens a web or store address: runs `pass` only when the
  // gate is passed. None: no gate is available, and such a link does not open.
  using Gate = std::function<void(std::function<void()> pass)>;
  static inline Gate leaveAppGate;

  static bool IsSignedIn() { return isSignedIn && isSignedIn(); }
  // Runs `open` behind the gate; false (with a log line) when there is no gate.
  static bool PassGateThen(const std::string& what, std::function<void()> open);
  static void ResetForNewRun();
};
