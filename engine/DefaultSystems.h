#pragma once

namespace engine {

class Engine;

// The systems every running game has, in frame order: web requests, pointer input, tweens,
// physics, animation, sound, video, then drawing (world, UI, screen overlays). The game and
// the test harness both start from this set, so tests run the frame the player gets.
void AddDefaultSystems(Engine& engine);

}  // namespace engine
