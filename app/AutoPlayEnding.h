/*
 * Picks one move at a time for AutoPlayer, which asks Plan only once its queue of steps has run
 * out. OnScene has to hear of a scene change before Plan is asked about the new scene: it clears
 * the per-scene counters and turns what was done in the scene just left into lasting flags. Those
 * flags steer MainScene, where a touched gift sends the player to the board and a visited board
 * then lets it rest.
 */
#pragma once
// The autoplayer's moves at the ending and on the award board. Kept in a header of its own so
// the player's main file only asks it what to do.
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "minigames/award/AwardSceneManager.h"
#include "minigames/award/Trophy.h"
#include "minigames/ending/GiftBoxManager.h"

class AutoPlayEnding {
 public:
  // NotMine lets AutoPlayer go on to its own moves, such as the menu's start button. Acting
  // restarts its idle clock even if nothing was tapped, while Resting skips the start button and
  // lets idle time add up.
  enum class Move { NotMine, Acting, Resting };
  struct Hands {
    std::function<void(engine::GameObject*, const std::string&, double)> tap;
    std::function<void(double)> think;
  };

  explicit AutoPlayEnding(engine::Engine& engine) : engine_(engine) {}

  void OnScene(const std::string& scene) {
    // Reads giftTouches_ before the reset below; an ending left with the gift untouched does not
    // count as played through.
    if (scene_ == "EndingScene" && scene != "EndingScene" && giftTouches_ > 0)
      playedThrough_ = true;
    if (scene_ == "AwardScene" && scene != "AwardScene") boardVisited_ = true;
    scene_ = scene;
    giftTouches_ = 0;
    touchedLit_ = touchedLocked_ = closedPopup_ = false;
  }

  Move Plan(const std::string& scene, const Hands& hands) {
    if (scene == "EndingScene") return PlanEnding(hands);
    if (scene == "AwardScene") return PlanBoard(hands);
    if (scene == "MainScene" && playedThrough_) {
      // After a play-through a child looks at the new trophy once, then is done.
      if (boardVisited_) return Move::Resting;
      if (auto* award = engine::GameObject::Find("Award Button")) {
        hands.tap(award, "see the trophies", 1.0);
        return Move::Acting;
      }
    }
    return Move::NotMine;
  }

 private:
  Move PlanEnding(const Hands& hands) {
    auto* gift = engine_.FindObjectOfType<GiftBoxManager>();
    if (!gift) return Move::Acting;  // the jail shuts; the box is still to come
    if (giftTouches_ < 2) {
      // The second touch checks that an opened box gives nothing more.
      hands.tap(gift->gameObject(), giftTouches_ == 0 ? "open the gift" : "touch it again",
                giftTouches_ == 0 ? 1.6 : 1.2);
      ++giftTouches_;
      return Move::Acting;
    }
    if (auto* art = engine::GameObject::Find("Canvas/GiftButton/Art");
        art && art->activeInHierarchy()) {
      hands.tap(art, "on to the menu", 2.0);
      return Move::Acting;
    }
    // Still Acting with nothing to tap, so waiting for the art never counts as idle.
    return Move::Acting;
  }

  Move PlanBoard(const Hands& hands) {
    auto* manager = engine_.FindObjectOfType<AwardSceneManager>();
    if (!manager) return Move::NotMine;
    if (manager->popupObject && manager->popupObject->activeInHierarchy()) {
      if (auto* close = engine::GameObject::Find("Canvas/Popup/Card/Close")) {
        hands.think(0.8);
        hands.tap(close, "close the popup", 1.0);
        closedPopup_ = true;
        return Move::Acting;
      }
    }
    Trophy* lit = nullptr;
    Trophy* locked = nullptr;
    for (auto* t : engine_.FindObjectsOfType<Trophy>()) {
      // A shining trophy replaces an earlier pick, a plain lit one only fills an empty place: of
      // plain, shining, plain, the second is kept.
      if (t->IsLit() && (!lit || (t->shineObject && t->shineObject->activeSelf()))) lit = t;
      if (!t->IsLit() && !locked) locked = t;
    }
    if (!touchedLit_ && lit) {
      // Marked as the tap is queued, so later passes move on to the locked trophy and then home.
      touchedLit_ = true;
      hands.tap(lit->gameObject(), "touch a trophy", 1.2);
      return Move::Acting;
    }
    if (!touchedLocked_ && locked) {
      touchedLocked_ = true;
      hands.tap(locked->gameObject(), "touch a locked trophy", 1.0);
      return Move::Acting;
    }
    if (auto* home = engine::GameObject::Find("Canvas/HomeButton")) {
      hands.tap(home, "home", 2.0);
      return Move::Acting;
    }
    return Move::NotMine;
  }

  engine::Engine& engine_;
  std::string scene_;
  int giftTouches_ = 0;
  bool touchedLit_ = false, touchedLocked_ = false, closedPopup_ = false;
  // Unlike the fields above, these outlast scene changes and are never cleared.
  bool playedThrough_ = false, boardVisited_ = false;
};
