/*
 * Carries an event from its data to one answer on onClickPopup. Setup must come first, then
 * DrawPopup, which either calls the native alert or starts FetchImage; that routine downloads,
 * checks and decodes the picture before BuildImageLayer creates any object. Both ways end in
 * Answer, guarded by shown_ and answered_. A picture that fails leaves shown_ false and a reason
 * in error_, and onClickPopup is then not raised, so an owner must look at error() as well.
 */
#include "framework/event/QmEventPopupDraw.h"

#include <optional>

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/QmFileTask.h"
#include "framework/native/QmNativePopupController.h"

PD_COMPONENT(QmEventPopupDraw);

namespace {

// A missing key and a value that is not a string both give no text, so a malformed dialog does not
// throw here.
std::optional<std::string> DialogText(const nlohmann::ordered_json& dialog, const char* key) {
  auto it = dialog.find(key);
  if (it == dialog.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

engine::RectTransform* Rect(engine::GameObject* obj, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                            engine::Vec2 pivot, engine::Vec2 size, engine::Vec2 position) {
  auto* rt = obj->AddComponent<engine::RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  return rt;
}

// A rectangle is left, top, width and height in picture pixels. Touching the edge is allowed: 300
// + 100 fits a width of 400, 301 + 100 does not.
bool Fits(const QmEventPopupInfo::PixelRect& r, int width, int height) {
  return r[0] + r[2] <= width && r[1] + r[3] <= height;
}

}  // namespace

// The fields are copied, so the event data need not outlive this call.
void QmEventPopupDraw::Setup(const QmEventPopupInfo& info) {
  eventId_ = info.eventId;
  dialogType_ = info.dialogType;
  dialog_ = info.dialog;
  imageUrl_ = info.imageUrl;
  okRect_ = info.okRect;
  closeRect_ = info.closeRect;
}

// Compares the 8-byte PNG signature or the first three JPEG bytes. Other data, such as an HTML
// error page, gives null and is refused before a decoder sees it.
const char* QmEventPopupDraw::PictureKind(const std::string& bytes) {
  if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return "png";
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xff\xd8\xff") == 0) return "jpeg";
  return nullptr;
}

void QmEventPopupDraw::TracePopup(const char* state) const {
  engine::Trace::Emit("popup", {{"kind", dialogType_}, {"id", eventId_}, {"state", state}});
}

void QmEventPopupDraw::DrawPopup() {
  if (dialogType_ == "alert") {
    // The alert's callbacks may run after this component is gone, so they hold a Ref and test it
    // before use.
    engine::Ref<QmEventPopupDraw> self(this);
    const std::optional<std::string> close = DialogText(dialog_, "close_btn");
    // An empty close text is passed as no text at all, the same as a missing one.
    QmNativePopupController::ShowPopupCustom(
        DialogText(dialog_, "title"), DialogText(dialog_, "message"), DialogText(dialog_, "ok_btn"),
        close && !close->empty() ? close : std::nullopt,
        [self] {
          if (self) self->OnOKBtn();
        },
        [self] {
          if (self) self->OnCloseBtn();
        });
    shown_ = true;
    TracePopup("shown");
  } else if (dialogType_ == "image") {
    StartRoutine(FetchImage(), "FetchEventImage");
  }
}

void QmEventPopupDraw::Fail(const std::string& why) {
  error_ = why;
  engine::Log::Error("[Error] Event \"" + eventId_ + "\": " + why);
}

// Each failure goes through Fail and ends the routine before the layer is built, so no half-made
// popup appears.
engine::Routine QmEventPopupDraw::FetchImage() {
  auto request = engine::WebRequest::Get(imageUrl_);
  request->timeoutMs = kPictureTimeoutMs;
  request->maxResponseBytes = kMaxPictureBytes;
  request->Send();
  co_await std::static_pointer_cast<engine::AsyncOperation>(request);
  if (request->result() != engine::WebRequest::Result::Success || request->responseCode() != 200) {
    Fail("picture " + imageUrl_ + " could not be fetched: " +
         (request->error().empty() ? "HTTP status " + std::to_string(request->responseCode())
                                   : request->error()));
    co_return;
  }
  if (!PictureKind(request->text())) {
    Fail("picture " + imageUrl_ + " is not a PNG or JPEG picture");
    co_return;
  }
  // Decoding a large picture takes longer than a frame: a worker does it.
  auto picture = std::make_shared<std::shared_ptr<engine::Texture2D>>();
  // The worker gets shared ownership of the request and the result slot, plus a copy of the
  // address, so it does not touch this component. The slot is read only after isDone, when the
  // worker has finished with it.
  auto task = QmFileTask::Run([request, picture, url = imageUrl_](std::string& error) {
    const std::string& bytes = request->text();
    *picture = engine::Texture2D::FromBytes(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), url);
    if (!*picture) error = "the picture cannot be decoded";
    return *picture != nullptr;
  });
  QmFileTask* decoding = task.get();  // `task` keeps it alive across the wait
  co_await engine::WaitUntil([decoding] { return decoding->isDone(); });
  if (!task->succeeded()) {
    Fail("picture " + imageUrl_ + ": " + task->error());
    co_return;
  }
  // The touch areas are in picture pixels, so they can be checked only once the decoded size is
  // known.
  const int w = (*picture)->width(), h = (*picture)->height();
  if (!Fits(okRect_, w, h) || !Fits(closeRect_, w, h)) {
    Fail("a touch area lies outside the " + std::to_string(w) + " x " + std::to_string(h) +
         " picture");
    co_return;
  }
  BuildImageLayer(*picture);
}

void QmEventPopupDraw::BuildImageLayer(std::shared_ptr<engine::Texture2D> picture) {
  engine::Engine& e = engine::Engine::Current();
  engine::GameObject* canvasObj = e.CreateObject(kCanvasName, nullptr);
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
  // Wide screens use 1 and tall or square ones 0, chosen once when the layer is built; a later
  // rotation does not change it.
  scaler->matchWidthOrHeight = engine::Screen::width() > engine::Screen::height() ? 1.0f : 0.0f;

  engine::GameObject* fade = e.CreateObject("fade", &canvasObj->transform());
  // Anchors at opposite corners with zero extra size stretch the shade over the whole canvas. As a
  // raycast target it also catches touches meant for what lies below.
  Rect(fade, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* shade = fade->AddComponent<engine::Image>();
  shade->color = {0, 0, 0, kFadeOpacity};
  shade->raycastTarget = true;

  engine::GameObject* popup = e.CreateObject("popup", &canvasObj->transform());
  // One picture pixel becomes one canvas unit, so the touch rectangles can be used unscaled. The
  // size is read here, before the picture is moved away on the next statement.
  Rect(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
       {static_cast<float>(picture->width()), static_cast<float>(picture->height())}, {0, 0});
  popup->AddComponent<engine::RawImage>()->SetTexture(std::move(picture));

  engine::Ref<QmEventPopupDraw> self(this);
  auto area = [&](const char* name, const QmEventPopupInfo::PixelRect& r, bool ok) {
    engine::GameObject* obj = e.CreateObject(name, &popup->transform());
    // Anchor and pivot are the top left corner. Rectangles count downwards but canvas positions
    // upwards, so y is negated: left 20, top 30 becomes (20, -30).
    Rect(obj, {0, 1}, {0, 1}, {0, 1}, {float(r[2]), float(r[3])}, {float(r[0]), -float(r[1])});
    auto* image = obj->AddComponent<engine::Image>();
    // Zero opacity hides the area, yet it still receives touches for the button.
    image->color = {1, 1, 1, 0};
    image->raycastTarget = true;
    // The answer is captured by value, because `area` and its arguments are gone by the time of a
    // click.
    obj->AddComponent<engine::Button>()->onClick.AddListener([self, ok] {
      if (!self) return;
      if (ok)
        self->OnOKBtn();
      else
        self->OnCloseBtn();
    });
  };
  area("ok", okRect_, true);
  area("close", closeRect_, false);

  layer_ = engine::Ref<engine::GameObject>(canvasObj);
  shown_ = true;
  TracePopup("shown");
}

void QmEventPopupDraw::Update() {
  // The back key closes the picture, as it closes any popup on a phone.
  if (layer_ && !answered_ && engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnCloseBtn();
}

// Ignores a press before the popup is shown and any after the first, so a double tap or the back
// key after a button raises no second event.
void QmEventPopupDraw::Answer(bool ok) {
  if (answered_ || !shown_) return;
  // Set before the listeners run, so one that presses a button again is ignored.
  answered_ = true;
  // An alert has no layer, so this part is skipped for it. A picture disappears at once through
  // SetActive, while its objects are destroyed half a second later.
  if (engine::GameObject* layer = layer_.get()) {
    layer->SetActive(false);
    engine::Object::Destroy(layer, kDestroyDelay);
  }
  TracePopup(ok ? "ok" : "close");
  onClickPopup(ok);
}

void QmEventPopupDraw::OnOKBtn() {
  Answer(true);
}

void QmEventPopupDraw::OnCloseBtn() {
  Answer(false);
}
