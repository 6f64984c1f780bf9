/*
 * Plays short clips through VideoPlayer and checks playback time, end and error events, sound, and
 * what ends up on screen. Clips are made on the spot with the ffmpeg command, so the tests that
 * need a real one skip themselves where it is missing. Player connects each new player to the
 * fixture's one Listener, and the tests step frames of 1/60 s and read the listener, the player or
 * the rendered pixels.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/engine/AvFixture.h"

using engine::VideoPlayer;

namespace {

// Counts what a player tells, the way a scene manager listens.
struct Listener {
  int ended = 0;
  std::vector<std::string> errors;
  // Frame number of the latest end, from which a test works out how long the playback took.
  uint64_t endFrame = 0;
  void OnEndReached(VideoPlayer&) {
    ++ended;
    endFrame = engine::Time::frameCount();
  }
  void OnerrorReceived(VideoPlayer&, const std::string& message) { errors.push_back(message); }
};

class VideoPlayerTest : public AvTest {
 protected:
  // Both events are tied to the address of the fixture's listener, so several players in one test
  // add to the same counts.
  VideoPlayer* Player(const std::string& clip) {
    auto* p = Make("Video")->AddComponent<VideoPlayer>();
    p->playOnAwake = false;
    p->clip = engine::Asset<engine::VideoClip>(clip);
    p->loopPointReached.Add(&listener, &Listener::OnEndReached);
    p->errorReceived.Add(&listener, &Listener::OnerrorReceived);
    return p;
  }
  Listener listener;
};

TEST_F(VideoPlayerTest, EndOfClipIsRaisedOnceWhenThePlaybackTimeReachesTheDuration) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "no ffmpeg command";
  ASSERT_TRUE(MakeVideo("Videos/one.mp4", 1.0));
  VideoPlayer* p = Player("Videos/one");
  p->Play();
  // Taken right after Play, before a frame runs, so that endFrame - start is the number of frames
  // played.
  const uint64_t start = engine::Time::frameCount();
  EXPECT_TRUE(p->isPlaying());
  Frames(30);
  EXPECT_NEAR(p->time(), 0.5, 1e-4);
  // The encoded file need not be exactly one second long. The end is therefore checked below
  // against the player's own length, to within one frame.
  EXPECT_NEAR(p->length(), 1.0, 0.05);
  ASSERT_NE(p->frame(), nullptr) << "headless runs decode the pictures too";
  EXPECT_EQ(p->frame()->width, 64);
  EXPECT_GT(E().GetSystem<engine::AudioSystem>()->mixer().VoiceCount(), 0u)
      << "its sound plays on the mixer";
  EXPECT_EQ(TraceLines("video").size(), 1u);
  ASSERT_TRUE(h->RunUntil([&] { return listener.ended > 0; }, 3));
  EXPECT_FALSE(p->isPlaying());
  const double seconds = static_cast<double>(listener.endFrame - start) / 60;
  EXPECT_NEAR(seconds, p->length(), 1.0 / 60 + 1e-6);
  // Another second with the clip over: the end must not be raised again.
  Frames(60);
  EXPECT_EQ(listener.ended, 1);
  EXPECT_TRUE(listener.errors.empty());
}

TEST_F(VideoPlayerTest, LoopingClipStartsAgainAndRaisesTheEndEachLap) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "no ffmpeg command";
  ASSERT_TRUE(MakeVideo("Videos/short.mp4", 0.5));
  VideoPlayer* p = Player("Videos/short");
  p->isLooping = true;
  p->Play();
  // 95 frames are 1.58 s: three laps of 0.5 s end at 1.5 s and the fourth has just begun. The
  // count of three holds for any real clip length between about 0.40 and 0.53 s.
  Frames(95);  // a little over three laps
  EXPECT_EQ(listener.ended, 3);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_LT(p->time(), 0.5);
}

TEST_F(VideoPlayerTest, PauseHoldsThePlaybackTime) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "no ffmpeg command";
  ASSERT_TRUE(MakeVideo("Videos/one.mp4", 1.0));
  VideoPlayer* p = Player("Videos/one");
  p->Play();
  Frames(12);
  p->Pause();
  EXPECT_TRUE(p->isPaused());
  EXPECT_FALSE(p->isPlaying());
  // Two seconds, twice the clip's length, so a player that ran on while paused would have raised
  // its end.
  Frames(120);
  EXPECT_NEAR(p->time(), 0.2, 1e-4);
  EXPECT_EQ(listener.ended, 0);
  p->Play();
  EXPECT_TRUE(p->isPlaying());
  // 0.8 s of the clip remain after the 12 frames played, so it must end within the one second
  // allowed. Starting over would take a full second.
  EXPECT_TRUE(h->RunUntil([&] { return listener.ended == 1; }, 1.0));
  p->Stop();
  // Stop lets go of the picture and puts the time back to 0, also on a player that has already
  // ended.
  EXPECT_EQ(p->frame(), nullptr);
  EXPECT_EQ(p->time(), 0);
}

TEST_F(VideoPlayerTest, UnplayableClipRaisesTheErrorAtTheNextFrameAndNeverTheEnd) {
  // Equal bytes from start to finish: the file exists but holds no video, unlike the second case,
  // where there is no file. No clip has to be encoded, so this test runs without ffmpeg.
  WriteBytes("Videos/garbage.mp4", std::string(4096, '\x5a'));
  struct Case {
    const char* what;
    const char* clip;
  };
  for (const Case c : {Case{"not a video", "Videos/garbage"}, Case{"no such clip", "Videos/none"},
                       Case{"no clip at all", ""}}) {
    // Clears the counts but keeps the object at its address, so players made earlier stay validly
    // connected.
    listener = {};
    VideoPlayer* p = Player(c.clip);
    p->Play();
    EXPECT_TRUE(listener.errors.empty()) << c.what << ": raised from the frame, not from Play";
    Frames(1);
    EXPECT_EQ(listener.errors.size(), 1u) << c.what;
    EXPECT_FALSE(p->isPlaying()) << c.what;
    // The error is told once; the following frames neither repeat it nor turn the failure into an
    // end.
    Frames(30);
    EXPECT_EQ(listener.errors.size(), 1u) << c.what;
    EXPECT_EQ(listener.ended, 0) << c.what;
    EXPECT_EQ(p->frame(), nullptr) << c.what;
    // Hidden so that this player takes no part in the next case.
    p->gameObject()->SetActive(false);
  }
}

TEST_F(VideoPlayerTest, PlayOnAwakeStartsWhenTheHolderIsShownAndHidingStops) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "no ffmpeg command";
  ASSERT_TRUE(MakeVideo("Videos/one.mp4", 1.0));
  engine::GameObject* holder = Make("VideoManager");
  // Hidden before the player is added, so it wakes with its clip in place once the holder is
  // shown. Play-on-awake is left at its default here, unlike in Player.
  holder->SetActive(false);
  auto* p = holder->AddComponent<VideoPlayer>();
  p->clip = engine::Asset<engine::VideoClip>("Videos/one");
  EXPECT_FALSE(p->isPlaying());
  holder->SetActive(true);
  EXPECT_TRUE(p->isPlaying());
  Frames(10);
  EXPECT_NEAR(p->time(), 10.0 / 60, 1e-4);
  holder->SetActive(false);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(E().GetSystem<engine::AudioSystem>()->mixer().VoiceCount(), 0u)
      << "its sound stops with it";
}

// A red clip over a blue camera background and a green square in the middle of the world.
TEST_F(VideoPlayerTest, DrawModesPutThePictureInFrontBehindOrNowhere) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "no ffmpeg command";
  ASSERT_TRUE(MakeVideo("Videos/red.mp4", 2.0, 64, 36, "color=c=red"));
  // The square fills the middle of the view and leaves the corner free, so centre and corner
  // together tell which layer lies on top.
  std::ofstream(Resource("Sprites/square.svg"))
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" )"
      << R"(viewBox="-100 -100 200 200"><rect x="-100" y="-100" width="200" height="200" )"
      << R"(fill="#00FF00"/></svg>)";
  auto* cam = Make("Main Camera")->AddComponent<engine::Camera>();
  cam->backgroundColor = {0, 0, 1, 1};
  Make("Square")->AddComponent<engine::SpriteRenderer>()->sprite =
      engine::Asset<engine::Sprite>("Sprites/square");
  VideoPlayer* p = Player("Videos/red");
  p->Play();
  // Gives the player time to decode a picture before the first capture.
  Frames(10);
  ASSERT_NE(p->frame(), nullptr);

  auto* render = E().GetSystem<engine::RenderSystem>();
  enum Colour { Red, Green, Blue };
  auto colourAt = [&](const engine::SurfacePtr& s, int x, int y) {
    // The pitch is the row length in bytes and may include padding, so it is divided by the 4
    // bytes of a pixel to step from row to row.
    const auto px = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    uint8_t r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    // Encoding and colour conversion shift the values a little, so a wide band counts as each
    // colour. Anything between the bands fails the test, and the Red returned after that only
    // gives the lambda a value.
    if (r > 180 && g < 80 && b < 80) return Red;
    if (g > 180 && r < 80 && b < 80) return Green;
    if (b > 180 && r < 80 && g < 80) return Blue;
    ADD_FAILURE() << "unexpected colour " << int(r) << "," << int(g) << "," << int(b);
    return Red;
  };
  struct Case {
    engine::VideoRenderMode mode;
    Colour centre, corner;
  };
  using M = engine::VideoRenderMode;
  // Near plane: the clip covers everything. Far plane: the clip hides the blue background but lies
  // behind the square. Audio only: no picture, so square and background show. No frame runs
  // between the cases, so Capture has to draw with the mode just set.
  for (const Case c : {Case{M::CameraNearPlane, Red, Red}, Case{M::CameraFarPlane, Green, Red},
                       Case{M::AudioOnly, Green, Blue}}) {
    p->renderMode = c.mode;
    auto shot = render->Capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(colourAt(shot, shot->w / 2, shot->h / 2), c.centre) << static_cast<int>(c.mode);
    EXPECT_EQ(colourAt(shot, 20, 20), c.corner) << static_cast<int>(c.mode);
  }
  EXPECT_TRUE(p->isPlaying()) << "an audio-only video plays on";
}

// In a window only what changed is drawn again; a new picture of the clip is such a change.
TEST_F(VideoPlayerTest, APlayingClipReachesTheWindowPictureByPicture) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "no ffmpeg command";
  ASSERT_TRUE(MakeVideo("Videos/moving.mp4", 2.0, 64, 36, "testsrc"));
  // Has to be set before the window is opened; SDL's dummy driver needs no display.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  // The software renderer is asked for because shown() reads the picture from the window's own
  // surface.
  auto window = engine::GameWindow::Open("test", 160, 90, false, engine::RendererChoice::Software);
  ASSERT_TRUE(window);
  auto* render = E().GetSystem<engine::RenderSystem>();
  render->AttachWindow(std::move(window));
  Make("Main Camera")->AddComponent<engine::Camera>();
  VideoPlayer* p = Player("Videos/moving");
  p->renderMode = engine::VideoRenderMode::CameraNearPlane;
  p->Play();
  auto shown = [&] {
    SDL_Surface* s = SDL_GetWindowSurface(render->window()->window());
    // Converting makes a copy, which is needed because later frames draw over the window surface.
    // It also fixes the format at 4 bytes a pixel for the comparison below.
    return engine::SurfacePtr(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
  };
  Frames(4);
  ASSERT_NE(p->frame(), nullptr);
  const auto before = shown();
  // Read together with the first picture, so that only frames presented after it are counted.
  const uint64_t presented = render->framesPresented();
  Frames(30);  // half a second: about fifteen pictures at 30 a second
  // Ten is well under the fifteen pictures expected, which leaves room for timing, but far more
  // than a window that is drawn once and left alone would reach.
  EXPECT_GE(render->framesPresented() - presented, 10u) << "the clip's pictures were not shown";
  const auto after = shown();
  int differing = 0;
  for (int y = 0; y < after->h; ++y)
    for (int x = 0; x < after->w; ++x)
      differing += static_cast<const uint32_t*>(before->pixels)[y * before->pitch / 4 + x] !=
                   static_cast<const uint32_t*>(after->pixels)[y * after->pitch / 4 + x];
  EXPECT_GT(differing, 0) << "the window still shows the first picture";
}

}  // namespace
