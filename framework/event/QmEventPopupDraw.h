#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/event/QmEventPopupInfo.h"

namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine

// Shows one event: the native alert, or the picture popup "PopupCanvas" over everything with
// its two touch areas. The picture is downloaded without holding up a frame; one that cannot
// be had (or that the touch areas do not fit) shows nothing. The buttons answer once.
class QmEventPopupDraw : public engine::Component {
 public:
  static constexpr const char* kCanvasName = "PopupCanvas";
  static constexpr int kSortingOrder = 999;
  static constexpr float kReferenceWidth = 1663, kReferenceHeight = 768;
  static constexpr float kFadeOpacity = 0.4f;
  static constexpr float kDestroyDelay = 0.5f;
  static constexpr size_t kMaxPictureBytes = 8u << 20;
  static constexpr int kPictureTimeoutMs = 15000;

  // The event whose "dialog" this shows.
  void Setup(const QmEventPopupInfo& info);
  void DrawPopup();

  engine::Event<bool> onClickPopup;  // true: OK
  void OnOKBtn();
  void OnCloseBtn();

  engine::GameObject* imageLayer() const { return layer_.get(); }
  bool answered() const { return answered_; }
  // Why the popup could not be shown; empty while it can.
  const std::string& error() const { return error_; }

  void Update() override;

  // The pictures's kind from its first bytes: "png", "jpeg" or none.
  static const char* PictureKind(const std::string& bytes);

 private:
  engine::Routine FetchImage();
  void BuildImageLayer(std::shared_ptr<engine::Texture2D> picture);
  void Answer(bool ok);
  void Fail(const std::string& why);
  void TracePopup(const char* state) const;

  std::string eventId_;
  std::string dialogType_;
  nlohmann::ordered_json dialog_;
  std::string imageUrl_;
  QmEventPopupInfo::PixelRect okRect_{}, closeRect_{};
  engine::Ref<engine::GameObject> layer_;
  bool shown_ = false;
  bool answered_ = false;
  std::string error_;
};
