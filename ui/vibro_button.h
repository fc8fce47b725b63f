// The vibration switch of the options screen and the vibration test window.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace tg {

class OnOffButton;
class IOptions;

class VibroButton final : public engine::Component {
 public:
  void OnEnable() override;
  // Flips the option "Vibration"; turning it on gives one sample vibration.
  void Switch();

  OnOffButton* onOffButton = nullptr;
  // Null: the hub's options.
  IOptions* options = nullptr;

 private:
  IOptions* Options() const;
};

class VibroWin final : public engine::Component {
 public:
  void OnEnable() override;
  // The slider moved: its value as a plain number.
  void Slider();
  // The slider's whole milliseconds become the stored duration ("VibroDuration"), and vibrate once.
  void Vibrate();

  engine::Slider* slider = nullptr;
  engine::Text* sliderValue = nullptr;
  IOptions* options = nullptr;

 private:
  IOptions* Options() const;
};

// The stored vibration length in milliseconds (the option "VibroDuration").
int VibroDuration(const IOptions& options);

}  // namespace tg
