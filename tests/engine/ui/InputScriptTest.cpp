#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputRecorder.h"
#include "engine/ui/InputScript.h"
#include "tests/support/engine/UiFixture.h"

using namespace engine;

TEST(InputScript, ReadsGoodLinesAndNamesWhatIsWrongWithBadOnes) {
  struct Case {
    const char* line;
    bool ok;
    InputScript::Event::Type type;
  } cases[] = {
      {R"({"t": 0.5, "type": "down", "x": 10, "y": 20})", true, InputScript::Event::Type::Down},
      {R"({"t": 1, "type": "move", "x": 10.5, "y": 20})", true, InputScript::Event::Type::Move},
      {R"({"t": 1, "type": "up", "x": 0, "y": 0, "frame": 61})", true,
       InputScript::Event::Type::Up},
      {R"({"t": 2, "type": "back"})", true, InputScript::Event::Type::Back},
      {R"({"t": 2, "type": "down"})", false, {}},  // a pointer event needs its place
      {R"({"type": "down", "x": 1, "y": 1})", false, {}},
      {R"({"t": -1, "type": "back"})", false, {}},
      {R"({"t": 1, "type": "tap", "x": 1, "y": 1})", false, {}},
      {R"(not json)", false, {}},
  };
  for (auto& c : cases) {
    InputScript::Event e;
    std::string error;
    EXPECT_EQ(InputScript::ParseLine(c.line, e, error), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(e.type, c.type) << c.line;
      // What is written reads back the same.
      InputScript::Event again;
      ASSERT_TRUE(InputScript::ParseLine(InputScript::FormatLine(e), again, error));
      EXPECT_EQ(again.t, e.t);
      EXPECT_EQ(again.position, e.position);
      EXPECT_EQ(again.frame, e.frame);
    } else {
      EXPECT_FALSE(error.empty()) << c.line;
    }
  }
}

TEST(InputScript, LoadReportsTheLineOfAFault) {
  auto file = std::filesystem::temp_directory_path() / "pd-input-bad.jsonl";
  {
    std::ofstream out(file);
    out << R"({"t": 0.1, "type": "down", "x": 1, "y": 1})"
        << "\n\n"
        << R"({"t": 0.05, "type": "up", "x": 1, "y": 1})"
        << "\n";
  }
  std::string error;
  EXPECT_FALSE(InputScript::Load(file.string(), error));
  EXPECT_NE(error.find(":3:"), std::string::npos) << error;
  std::filesystem::remove(file);
  EXPECT_FALSE(InputScript::Load("/nonexistent/script.jsonl", error));
}

namespace {

// Counts clicks and remembers at which frame and game time each came.
class ClickLog : public Component {
 public:
  std::vector<std::pair<uint64_t, double>> clicks;
  void OnClick() { clicks.push_back({Time::frameCount(), Time::time()}); }
  template <class M>
  static void Messages(M& m) {
    m("OnClick", &ClickLog::OnClick);
  }
};

}  // namespace

PD_COMPONENT(ClickLog);

// A screen with one button that also pauses and resumes the game.
struct Session {
  engine::testing::Harness h;
  ClickLog* clicks = nullptr;
  int backs = 0;

  Session() {
    GameObject* c = h.engine().CreateObject("Canvas", nullptr);
    c->AddComponent<Canvas>();
    GameObject* b = h.engine().CreateObject("Button", &c->transform());
    b->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    b->AddComponent<Image>();
    auto* button = b->AddComponent<Button>();
    clicks = b->AddComponent<ClickLog>();
    ClickLog* log = clicks;
    button->onClick.AddListener([log] { log->OnClick(); });
    button->onClick.AddListener([] { Time::SetTimeScale(Time::timeScale() > 0 ? 0.f : 1.f); });
    h.RunFrames(1);
  }
  // One frame as the replay runs it: the script's due events, then the frame.
  void ReplayFrame(InputScript& script) {
    auto& t = h.engine().time();
    script.QueueDue(t.frameCount + 1, t.time + h.engine().config().fixedFrameTime * t.timeScale);
    h.engine().Frame();
    if (Input::GetKeyDown(KeyCode::Escape)) ++backs;
  }
};

// Taps recorded as they happen, then replayed into a fresh engine, land in the same frames,
// even while game time stands still (a pause, then a resume at the same game time).
TEST(InputScript, ARecordedSessionReplaysToTheSameFrames) {
  auto file = std::filesystem::temp_directory_path() / "pd-input-replay.jsonl";
  using T = InputScript::Event::Type;
  const Vec2 on{640, 360};
  std::vector<std::pair<uint64_t, double>> recorded;
  int recordedBacks = 0;
  int frames = 0;
  {
    Session s;
    InputRecorder rec;
    ASSERT_TRUE(rec.Open(file.string()));
    auto frame = [&](std::vector<InputScript::Event> events) {
      for (auto& e : events) {
        rec.Note(e);
        if (e.type == T::Back) {
          Input::QueueKey(KeyCode::Escape, true);
          Input::QueueKey(KeyCode::Escape, false);
        } else {
          Input::QueuePointer(e.position, 0, e.type == T::Down);
        }
      }
      s.h.engine().Frame();
      if (Input::GetKeyDown(KeyCode::Escape)) ++recordedBacks;
      rec.FrameDone(Time::frameCount(), Time::time());
      ++frames;
    };
    for (int i = 0; i < 10; ++i) frame({});
    frame({{0, T::Down, on}});
    frame({{0, T::Up, on}});  // pauses: game time stops here
    for (int i = 0; i < 5; ++i) frame({});
    frame({{0, T::Down, on}, {0, T::Up, on}});  // resumes, at the same game time
    frame({{0, T::Back}});
    for (int i = 0; i < 3; ++i) frame({});
    rec.Close();
    recorded = s.clicks->clicks;
  }
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].second, recorded[1].second);  // the pause froze game time
  EXPECT_EQ(recordedBacks, 1);

  std::string error;
  auto script = InputScript::Load(file.string(), error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->events().size(), 5u);
  {
    Session s;
    for (int i = 0; i < frames; ++i) s.ReplayFrame(*script);
    EXPECT_TRUE(script->finished());
    EXPECT_EQ(s.clicks->clicks, recorded);
    EXPECT_EQ(s.backs, 1);
  }
  std::filesystem::remove(file);
}

// A hand-written script has times only: each event comes in the first frame that reaches it.
TEST(InputScript, EventsWithoutFramesComeAtTheirGameTime) {
  InputScript script;
  script.Add({0.5, InputScript::Event::Type::Down, {640, 360}});
  script.Add({0.5, InputScript::Event::Type::Up, {640, 360}});
  Session s;
  const uint64_t start = s.h.engine().time().frameCount;
  while (!script.finished() && s.h.engine().time().frameCount < start + 100) s.ReplayFrame(script);
  ASSERT_EQ(s.clicks->clicks.size(), 1u);
  EXPECT_GE(s.clicks->clicks[0].second, 0.5 - 1e-9);
  EXPECT_LT(s.clicks->clicks[0].second, 0.5 + 1.0 / 60);
}
