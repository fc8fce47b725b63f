// The banner that names who took the duel's extra letter.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class CrabGameController;
struct LeagueUser;

class DuelNotice final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Text> messageText;
  engine::Ref<CrabGameController> gameController;
  // Separate groups, so the text can stay hidden while the banner is already visible.
  engine::Ref<engine::CanvasGroup> canvasGroup, textCanvasGroup;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnAddNewLetter(const LeagueUser& user);
  void Show(const std::string& message, float time);
  void Hide();

 private:
  void Listen();
  engine::Subscription added_;
  // Set when Listen found a controller; Start reads it to avoid subscribing twice.
  bool listening_ = false;
  // The banner's full width, the target of Show's tween; 0 means not measured yet.
  float width_ = 0;
};

}  // namespace tg
