#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

// Where the account plug-in's answers arrive: the scene object "ZibboID", kept across scene
// loads, one at a time.
class MembershipReceiver : public engine::Component {
 public:
  static constexpr const char* kObjectName = "ZibboID";
  static inline engine::Ref<MembershipReceiver> instance;

  // The live receiver, made when there is none.
  static MembershipReceiver* Instance();

  void Awake() override;
  void OnDestroy() override;

  void OnZIDCallback(std::string text);
  void OnZIDCheckGeoIPCallback(std::string text);
  void OnBooleanResultCallback(std::string text);
  void OnStatusResult(std::string text);

  template <class M>
  static void Messages(M& m) {
    m("OnZIDCallback", &MembershipReceiver::OnZIDCallback);
    m("OnZIDCheckGeoIPCallback", &MembershipReceiver::OnZIDCheckGeoIPCallback);
    m("OnBooleanResultCallback", &MembershipReceiver::OnBooleanResultCallback);
    m("OnStatusResult", &MembershipReceiver::OnStatusResult);
  }
};
