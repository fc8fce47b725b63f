// The banner gate: asks for the banner once the mediation SDK has started and decides, at each level
// start and when the banner has loaded, whether it shows. Its first child is a placeholder it only hides.
#pragma once

#include "engine/scene/component.h"

namespace tg {

class BannerSimulator final : public engine::Component {
 public:
  // The gate of the current context, made from "Banner/BannerCanvas" on first use and kept across scenes.
  static BannerSimulator& Instance();

  void Awake() override;
  void Init();
  void ShowBanner();
  void CheckBanner();
  void HideBanner();
  bool GetBannerFlag() const;
  void OnBannerLoaded();

  bool inited = false;
  bool loaded = false;
  bool bannerShowed = false;
};

}  // namespace tg
