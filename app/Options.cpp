/*
 * Turns the command line into the fields of Options and supplies the help text. Parse walks the
 * arguments once from left to right, taking a following argument as the value where an option
 * needs one, and stops at the first bad one with a message in error. Numbers go through
 * ParseNumber, which accepts a text only as a whole. Names outside the game's own list are offered
 * to the platform's device flags, which are stored unapplied for the caller. Parse itself prints
 * nothing and opens no file.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>

#include "platform/DeviceFlags.h"

namespace {

// True only when the whole text is one number: "12" passes, while "12x" and "" fail. On failure
// out may already have been written ("1.5x" leaves 1.5 in a double), so callers copy it onward
// only after success.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    // std::stod reports text without a number, or one out of range, by throwing; catching it here
    // gives both branches the same true-or-false result.
    try {
      size_t used = 0;
      out = static_cast<T>(std::stod(s, &used));
      return used == s.size();
    } catch (...) {
      return false;
    }
  } else {
    // from_chars takes no leading space or plus sign, and a minus only for signed types, so "-1"
    // is refused for the unsigned seed. A value too large for T comes back as an error code.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }
}

}  // namespace

std::string Options::Usage() {
  // The device flags' help is appended from the platform code, so it is not repeated in this text.
  return std::string(R"(Usage: police-detective [options]

  --help                   this text
  --version                the game's name and version
  --headless               no window: fixed frame time (1/60 s), for tests and CI
  --frames N               stop after N frames
  --seconds S              stop after S seconds of game time
  --seed N                 fix every random draw (replays, tests)
  --data-dir DIR           where the game keeps its settings and files
  --device PROFILE         a device profile (JSON), e.g. resources/devices/ko_phone.json
  --log-file FILE          also write the debug log to FILE
  --trace FILE             write a JSON-lines trace of the run (frames, scenes, states, clicks, log)
  --start-scene NAME       first scene (default "IntroScene")
  --window WxH             window size, or the off-screen size when headless (default 1280x720)
  --input FILE             replay pointer and back-key events from a JSON-lines script
  --record-input FILE      write the pointer and back-key events of this run as such a script
                           (replaying or recording keeps the fixed frame time in a window too)
  --screenshot-at SCENE:SECONDS:FILE
                           write a PNG of the frame SECONDS of game time after SCENE became
                           active or was loaded (repeatable); a headless run without --frames
                           or --seconds ends once every screenshot is written or given up
  --autoplay               play by itself as a child would (taps, scrolls, arrests, Next, a
                           dialog's OK); a headless run without --frames or --seconds ends
                           when it is done
  --renderer auto|software|accelerated
                           how the window draws (default auto: accelerated on a GPU, software
                           where OpenGL is only a software rasteriser; PD_RENDERER sets it too)
  --lineup [--presets builtin|none]
                           print one generated line-up as JSON and exit

)") + platform::DeviceFlagsUsage();
}

bool Options::Parse(int argc, char** argv, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the current one and moves i past it, so the loop does not read the
    // value as an option. The next argument is taken whatever it looks like, even if it starts
    // with dashes.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    // Help is just noted and parsing goes on, so a bad argument after it still makes Parse fail.
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--version") {
      version = true;
    } else if (a == "--autoplay") {
      autoplay = true;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--frames") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 0) {
        // When the value is missing, value() has already set "--frames needs a value", and the
        // test keeps that message. This relies on error being empty when Parse is called.
        if (error.empty()) error = "--frames needs a whole number, not '" + v + "'";
        return false;
      }
      // Being optional, the field tells "--frames 0" apart from no limit given.
      frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !ParseNumber(v, s) || s < 0) {
        if (error.empty()) error = "--seconds needs a number of seconds, not '" + v + "'";
        return false;
      }
      seconds = s;
    } else if (a == "--seed") {
      unsigned long long s = 0;
      if (!value(v) || !ParseNumber(v, s)) {
        if (error.empty()) error = "--seed needs a whole number, not '" + v + "'";
        return false;
      }
      seed = s;
    } else if (a == "--data-dir") {
      if (!value(dataDir)) return false;
    } else if (a == "--device") {
      if (!value(devicePath)) return false;
    } else if (a == "--log-file") {
      if (!value(logFile)) return false;
    } else if (a == "--trace") {
      if (!value(traceFile)) return false;
    } else if (a == "--start-scene") {
      if (!value(startScene)) return false;
    } else if (a == "--window") {
      if (!value(v)) return false;
      // For "1280x720" the separator is at 4, giving "1280" and "720". "1280x" leaves an empty
      // height, which ParseNumber refuses.
      auto x = v.find_first_of("xX");
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
          !ParseNumber(v.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
        error = "--window takes WIDTHxHEIGHT (16 to 16384 pixels), not '" + v + "'";
        return false;
      }
      // Both sizes are set together, so a caller may test one and read the other.
      windowWidth = w;
      windowHeight = h;
    } else if (a == "--input") {
      if (!value(inputScript)) return false;
    } else if (a == "--record-input") {
      if (!value(recordInput)) return false;
    } else if (a == "--screenshot-at") {
      if (!value(v)) return false;
      // Repeats add up here, whereas a repeated single-value option replaces the earlier value.
      // The text is kept unparsed.
      screenshots.push_back(v);
    } else if (a == "--renderer") {
      if (!value(renderer)) return false;
      if (renderer != "auto" && renderer != "software" && renderer != "accelerated") {
        error = "--renderer takes auto, software or accelerated, not '" + renderer + "'";
        return false;
      }
    } else if (a == "--lineup") {
      lineup = true;
    } else if (a == "--presets") {
      if (!value(presets)) return false;
      if (presets != "builtin" && presets != "none") {
        error = "--presets takes builtin or none, not '" + presets + "'";
        return false;
      }
    } else if (int arity = platform::DeviceFlagArity(a); arity >= 0) {
      if (arity == 1 && !value(v)) return false;
      // A flag without a value is stored with an empty string to keep the pairs uniform.
      deviceFlags.emplace_back(a, arity == 1 ? v : std::string());
    } else if (a.rfind("--", 0) == 0) {
      error = "unknown option " + a + " (see --help)";
      return false;
    } else {
      error = "unexpected argument '" + a + "' (see --help)";
      return false;
    }
  }
  return true;
}
