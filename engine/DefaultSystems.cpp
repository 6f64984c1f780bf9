#include "engine/DefaultSystems.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldPass.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasPass.h"
#include "engine/ui/EventSystem.h"
#include "engine/video/VideoSystem.h"

namespace engine {

void AddDefaultSystems(Engine& engine) {
  engine.AddSystem(std::make_shared<WebRequestSystem>());
  // Pointer input before Update, tweens after LateUpdate.
  engine.AddSystem(std::make_shared<EventSystem>());
  engine.AddSystem(std::make_shared<TweenRunner>());
  // Physics runs in the fixed steps, animation after LateUpdate; sound and video move on with
  // real frame time at the start of each frame (a headless run plays silently, same timing).
  engine.AddSystem(std::make_shared<PhysicsSystem>());
  engine.AddSystem(std::make_shared<AnimationSystem>());
  engine.AddSystem(std::make_shared<AudioSystem>(!engine.config().headless));
  engine.AddSystem(std::make_shared<VideoSystem>());
  // Drawing comes last: the world, the UI, then the screen overlays.
  auto render = std::make_shared<RenderSystem>(engine.config().device.language);
  render->AddPass(std::make_shared<WorldPass>());
  render->AddPass(std::make_shared<CanvasPass>());
  render->AddPass(std::make_shared<OverlayPass>());
  engine.AddSystem(render);
}

}  // namespace engine
