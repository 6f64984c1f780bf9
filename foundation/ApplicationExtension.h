#pragma once
#include "foundation/Singleton.h"

// Launch-wide settings and the report of the last run's completed play-throughs. A scene object
// of the start-up scene carries it; copies in later scenes step aside for the first.
class ApplicationExtension : public Singleton<ApplicationExtension> {
 public:
  // Marks the platform object (AndroidApplication, IOSApplication).
  class IApplication {
   public:
    virtual ~IApplication() = default;
  };

  int frameRate = 60;

  void Awake() override;
  void Start() override;

  template <class V>
  void Fields(V& v) {
    v("frameRate", frameRate);
  }

 private:
  static void ReportCompletedGames();
  bool duplicate = false;
};
