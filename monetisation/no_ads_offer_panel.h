// The no-ads offer's banner in a screen, and the sea-horse offer's countdown button. Each sits on a slot
// that stays active and shows or hides its drawn part, so that it keeps hearing the events that decide.
#pragma once

#include <string>

#include "core/no_ads_place.h"
#include "core/timer_manager.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class NoAdsOfferPanel final : public engine::Component {
 public:
  NoAdsPlace place = NoAdsPlace::dictionaryPanel;
  engine::Ref<engine::GameObject> banner;

  void Start() override;
  void OnDestroy() override;
  void PressButton();

 private:
  void SetUp();
  void Decide();

  engine::Subscription initialized_;
  engine::Subscription wallet_;
};

class NoAdOfferTimeButton final : public engine::Component, public ITickerListener {
 public:
  engine::Ref<engine::GameObject> button;
  engine::Text* timerText = nullptr;
  std::string productId = "no_ads_seahorse";

  void Start() override;
  void OnDestroy() override;
  std::string GetId() const override;
  void UpdateListener() override;
  void RemoveListener(const std::string& /*id*/) override {}
  void PressButton();

 private:
  void SetUp();
  void Show(bool shown);
  void Follow();
  void LeaveTicker();

  engine::Subscription hubReady_;
  engine::Subscription initialized_;
  engine::Subscription newTimer_;
  engine::Subscription wallet_;
  bool following_ = false;
};

// Draws the banner into `slot` (any wide strip) and puts the panel on it.
NoAdsOfferPanel* BuildNoAdsOfferPanel(engine::GameObject& slot, NoAdsPlace place);
// The countdown button at `offset` from the canvas's top-left corner.
NoAdOfferTimeButton* BuildNoAdOfferTimeButton(engine::GameObject* canvas, engine::Vector2 offset);

// Whether the banner of that place may show now.
bool AllowToShowNoAdsOfferBanner(NoAdsPlace place);

}  // namespace tg
