#pragma once
#include "foundation/ApplicationExtension.h"
#include "foundation/Singleton.h"

// The iOS platform object: only keeps itself across scene loads. Android builds never make one.
class IOSApplication : public Singleton<IOSApplication>, public ApplicationExtension::IApplication {
 public:
  void Awake() override;
};
