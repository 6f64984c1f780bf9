/*
 * Checks events shown as a downloaded picture: the layer that is built, where its touch areas lie,
 * what an answer does, and what happens when the picture cannot be used. Show returns before the
 * picture is there, so the tests run frames until the module's draw object has a layer or an
 * error. Areas are given in picture pixels from the top-left corner and are turned into window
 * pixels before they are tapped. An answer is stored in the event history, while a picture that
 * fails leaves none.
 */
#include "EventPopupFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace {

class EventPictureTest : public EventPopupTest {
 protected:
  // Null can mean that there is no draw object, that the picture failed or that the time ran out,
  // so callers look at the error to tell these apart.
  engine::GameObject* WaitForLayer(QmEventPopupModule* module) {
    h->RunUntilReal([&] {
      // The wait also ends when there is no draw object or when an error is set, since a layer
      // would not come then.
      auto* d = module->draw();
      return !d || d->imageLayer() || !d->error().empty();
    });
    engine::Canvas::UpdateLayouts();  // as input and drawing lay it out
    return module->draw() ? module->draw()->imageLayer() : nullptr;
  }
  // Where the centre of a touch area is on the window (pixels, origin top-left).
  engine::Vec2 WindowPoint(engine::GameObject* obj) {
    // The rectangle is in the object's own coordinates, so its centre is taken first and then
    // moved into the world.
    const engine::Rect r = obj->GetComponent<engine::RectTransform>()->rect();
    const engine::Vec2 world =
        obj->transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2});
    // World y counts upwards from the bottom while taps count downwards from the top: in a window
    // 720 high, a world y of 285 becomes 435.
    return {world.x, static_cast<float>(engine::Screen::height()) - world.y};
  }
  // Only direct children are searched, and null is returned when none has the name.
  engine::GameObject* Child(engine::GameObject* obj, const std::string& name) {
    for (int i = 0; i < obj->transform().childCount(); ++i)
      if (auto* c = obj->transform().GetChild(i).gameObject(); c->name() == name) return c;
    return nullptr;
  }
};

}  // namespace

TEST_F(EventPictureTest, ThePictureLayerHasItsShapeAndAnswersATapOnOk) {
  Boot(true);
  auto* module = Show(Json::array({Picture("case", "new_case.png")}));
  engine::GameObject* layer = WaitForLayer(module);
  ASSERT_NE(layer, nullptr) << module->draw()->error();
  EXPECT_EQ(layer->name(), "PopupCanvas");
  EXPECT_EQ(layer->GetComponent<engine::Canvas>()->sortingOrder, 999);
  auto* scaler = layer->GetComponent<engine::CanvasScaler>();
  EXPECT_EQ(scaler->referenceResolution, (engine::Vec2{1663, 768}));
  EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f) << "a wide screen matches the height";

  ASSERT_EQ(layer->transform().childCount(), 2);
  engine::GameObject* fade = layer->transform().GetChild(0).gameObject();
  engine::GameObject* popup = layer->transform().GetChild(1).gameObject();
  EXPECT_EQ(fade->name(), "fade");
  EXPECT_EQ(fade->GetComponent<engine::Image>()->color, (engine::Color{0, 0, 0, 0.4f}));
  EXPECT_TRUE(fade->GetComponent<engine::Image>()->raycastTarget);
  EXPECT_EQ(popup->name(), "popup");
  EXPECT_EQ(popup->GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vec2{480, 320}));
  // The texture is checked on its own, because the layer's shape alone would not show that the
  // picture was put on it.
  ASSERT_NE(popup->GetComponent<engine::RawImage>()->texture.Get(), nullptr);

  // 1280 x 720 against 768 high: 0.9375 screen pixels a picture pixel, the picture centred.
  // OK at (295, 215) size 140 x 50 from the picture's top-left corner.
  engine::GameObject* ok = Child(popup, "ok");
  engine::GameObject* close = Child(popup, "close");
  ASSERT_TRUE(ok && close);
  const float s = 720.0f / 768.0f;
  const engine::Vec2 okAt = WindowPoint(ok);
  // The centre of OK is at 295 + 70 = 365 across, and half the picture's width is 240, so it lies
  // 125 to the right of the middle: 640 + 125 x 0.9375 = 757.2. Downwards it is 360 + 80 x 0.9375
  // = 435.
  EXPECT_NEAR(okAt.x, 640 + (295 + 70 - 240) * s, 0.5);
  EXPECT_NEAR(okAt.y, 360 + (215 + 25 - 160) * s, 0.5);
  const engine::Vec2 closeAt = WindowPoint(close);
  // The close area is 44 x 44 with its corner at (416, 20), so its centre lies 198 to the right of
  // the middle and 118 above it, at about (825.6, 249.4).
  EXPECT_NEAR(closeAt.x, 640 + (416 + 22 - 240) * s, 0.5);
  EXPECT_NEAR(closeAt.y, 360 + (20 + 22 - 160) * s, 0.5);

  // A tap on the picture outside both areas does nothing; the fade takes taps elsewhere.
  h->Tap({640, 360});
  h->Tap({20, 20});
  EXPECT_FALSE(module->draw()->answered());

  // The reference turns false when the object is destroyed. The plain pointer could not be asked
  // that after the wait below.
  engine::Ref<engine::GameObject> held(layer);
  h->Tap(okAt);
  EXPECT_TRUE(module->draw()->answered());
  ASSERT_TRUE(held);
  EXPECT_FALSE(held->activeSelf()) << "hidden at once";
  // Slightly more than the half second after which the hidden layer is destroyed.
  h->RunSeconds(0.6);
  EXPECT_FALSE(held) << "gone half a second later";
  EXPECT_EQ(StoredValue("case"), 0) << "until_ok ends with OK";

  std::vector<std::string> states;
  for (auto& p : Traced("popup")) {
    EXPECT_EQ(p["kind"], "image");
    EXPECT_EQ(p["id"], "case");
    states.push_back(p["state"]);
  }
  // The whole list is compared, so a state that is missing, repeated or out of order fails.
  EXPECT_EQ(states, (std::vector<std::string>{"shown", "ok"}));
  ASSERT_TRUE(h->RunUntilReal([&] { return !UsageEvents("patcher_event").empty(); }));
  EXPECT_EQ(UsageEvents("patcher_event")[0]["button"], "ok");
}

TEST_F(EventPictureTest, CloseAndTheBackKeyKeepAnUntilOkEventComing) {
  Boot(true);
  auto* module = Show(Json::array({Picture("case", "new_case.png")}));
  engine::GameObject* layer = WaitForLayer(module);
  ASSERT_NE(layer, nullptr);
  h->Tap(WindowPoint(Child(layer->transform().GetChild(1).gameObject(), "close")));
  // For an until_ok event a close leaves 1, which keeps it coming; only OK sets it to 0.
  EXPECT_EQ(StoredValue("case"), 1);

  // The clock is moved on before the event is listed again. With 1 stored it is shown a second
  // time.
  SetClock(1);
  module = Show(Json::array({Picture("case", "new_case.png")}));
  ASSERT_NE(WaitForLayer(module), nullptr);
  // The back key answers like the close area: the dialog is done, but the stored 1 stays.
  h->PressBack();
  EXPECT_TRUE(module->draw()->answered());
  EXPECT_EQ(StoredValue("case"), 1);
}

TEST_F(EventPictureTest, FramesGoOnWhileThePictureIsOnItsWay) {
  Boot(true);
  // The answer is held back for a second and a half, so the frames below run while the picture is
  // still missing.
  server->ApplyScenario({{"faults", {{"event_image", {{"delay_ms", 1500}}}}}});
  auto* module = Show(Json::array({Picture("case", "new_case.png")}));
  const uint64_t before = engine::Time::frameCount();
  h->RunFrames(30);
  EXPECT_EQ(engine::Time::frameCount(), before + 30);
  // Until the picture arrives there is neither a layer nor a "shown" trace, so the showing does
  // not begin with the request.
  EXPECT_EQ(module->draw()->imageLayer(), nullptr);
  EXPECT_TRUE(Traced("popup").empty());
  EXPECT_NE(WaitForLayer(module), nullptr);
}

namespace {

// One way in which a picture can fail. The last field is a piece of the error text that is
// expected, so each failure has to be told apart by its message.
struct PictureFault {
  const char* name;
  const char* file;
  Json fault;      // for the picture route; null: none
  Json closeRect;  // null: the default one
  const char* why;
};

class BrokenPicture : public EventPictureTest,
                      public ::testing::WithParamInterface<PictureFault> {};

}  // namespace

TEST_P(BrokenPicture, ShowsNothingAndWritesNoHistory) {
  Boot(true);
  const PictureFault& c = GetParam();
  // The fault is set after Boot and before Show, because Show starts the download.
  if (!c.fault.is_null()) server->ApplyScenario({{"faults", {{"event_image", c.fault}}}});
  Json event = Picture("case", c.file);
  if (!c.closeRect.is_null()) event["dialog"]["close_rect"] = c.closeRect;
  QmEventPopupModule* module = nullptr;
  // The wait is inside the logged part, since the error is written when the download ends and not
  // when Show returns.
  std::vector<std::string> lines = Logged([&] {
    module = Show(Json::array({event}));
    WaitForLayer(module);
  });
  ASSERT_NE(module->draw(), nullptr);
  EXPECT_EQ(module->draw()->imageLayer(), nullptr);
  EXPECT_NE(module->draw()->error().find(c.why), std::string::npos) << module->draw()->error();
  EXPECT_TRUE(AnyContains(lines, "[Error] Event \"case\"")) << testing::PrintToString(lines);
  // Nothing is left behind: no layer in the scene, no trace and no history. The failed try
  // therefore does not use up a showing.
  EXPECT_EQ(E().FindObject("PopupCanvas"), nullptr);
  EXPECT_TRUE(Traced("popup").empty());
  EXPECT_FALSE(std::filesystem::exists(HistoryFile()));

  // The event stays eligible: once the picture can be had, it shows.
  server->ResetScenario();
  // The event is built anew, so neither the bad file name nor the bad area is carried over.
  event = Picture("case", "new_case.png");
  EXPECT_NE(WaitForLayer(Show(Json::array({event}))), nullptr);
}

// The rows fail at different stages: the server's reply, the kind of data, the decoding and the
// touch areas. In the last one the close area starts at 470 and is 44 wide, so it ends at 514,
// beyond the picture's width of 480.
INSTANTIATE_TEST_SUITE_P(
    EventPopup, BrokenPicture,
    ::testing::Values(
        PictureFault{"Missing", "no_such_picture.png", nullptr, nullptr, "HTTP"},
        PictureFault{"ServerError", "new_case.png", {{"status", 500}}, nullptr, "HTTP"},
        PictureFault{
            "NotAPicture", "new_case.png", {{"malformed", true}}, nullptr, "not a PNG or JPEG"},
        PictureFault{"CutShort", "new_case.png", {{"truncate", 600}}, nullptr, "decoded"},
        PictureFault{"AreaOutside", "new_case.png", nullptr, {470, 20, 44, 44}, "outside"}),
    [](const auto& info) { return std::string(info.param.name); });
