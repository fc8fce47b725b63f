/*
 * Puts the mediation banner behind the ad rules, the settings and the player's level. Init asks
 * the ad controller for a banner and the answer arrives in OnBannerLoaded; until then ShowBanner
 * and HideBanner return without touching the controller. GetBannerFlag is worked out afresh at
 * each decision, so a purchase or a changed setting takes effect at the next check, not at once.
 */
#include "monetisation/banner_simulator.h"

#include "core/ad_rules.h"
#include "core/ad_settings.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "ui/ui_build.h"

namespace tg {
namespace {

constexpr const char* kTemplate = "Banner/BannerCanvas";

void HidePlaceholder(engine::GameObject* go) {
  if (!go->children().empty()) go->children().front()->SetActive(false);
}

}  // namespace

BannerSimulator& BannerSimulator::Instance() {
  // The slot belongs to the current context. An empty one leads to a new banner object, so callers
  // get a reference and need no null check.
  engine::Ref<BannerSimulator>& slot = engine::PerContext<engine::Ref<BannerSimulator>>();
  if (BannerSimulator* b = slot.get()) return *b;
  engine::Log::Info("No instances for bannerSimulator. Create new one.");
  engine::Resources::RegisterTemplate(kTemplate, [](engine::GameObject& root) {
    engine::GameObject* canvas = ui_build::Canvas("BannerCanvas", 29000, &root);
    ui_build::Span("Placeholder", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});
    // Added after the placeholder, so the first child exists whenever Awake runs.
    canvas->AddComponent<BannerSimulator>();
  });
  engine::GameObject* go = engine::Resources::Instantiate(kTemplate);
  engine::DontDestroyOnLoad(go);
  BannerSimulator* b = go->GetComponentInChildren<BannerSimulator>();
  slot = b;
  return *b;
}

void BannerSimulator::Awake() {
  HidePlaceholder(gameObject());
}

void BannerSimulator::Init() {
  engine::Log::Info("Инициализируем баннер...");
  // The answer can come after this component is gone, so the callback holds a Ref and tests it
  // instead of using `this`.
  engine::Ref<BannerSimulator> self(this);
  if (IAdController* ads = GameManager::Instance().AdController())
    ads->LoadBanner([self](bool) {
      if (BannerSimulator* b = self.get()) b->OnBannerLoaded();  // a failed load counts as loaded too
    });
  inited = true;
}

void BannerSimulator::OnBannerLoaded() {
  engine::Log::Info("Баннер инициализирован и загружен.");
  loaded = true;
  if (!GetBannerFlag()) HideBanner();
}

void BannerSimulator::ShowBanner() {
  if (!loaded) return engine::Log::Info("Баннер не загружен");
  const bool flag = GetBannerFlag();
  if (flag) {
    if (IAdController* ads = GameManager::Instance().AdController()) ads->ShowBanner();
  } else {
    HideBanner();
  }
  // Holds the gate's answer, not a confirmation from the ad controller.
  bannerShowed = flag;
}

bool BannerSimulator::GetBannerFlag() const {
  IGameManager& hub = GameManager::Instance();
  GameStateTools* tools = hub.GameStateTools();
  // Whatever turns interstitials off turns the banner off too, and so does a hub without its
  // tools.
  if (!tools || !tools->AdRules().IsInterstitialsActive()) {
    engine::Log::Info("Баннер: реклама отключена");
    return false;
  }
  const AdSettings settings = AdSettings::GetSettings();
  if (!settings.showBanner) {
    engine::Log::Info("Баннер: отключен в настройках");
    return false;
  }
  const int level = tools->GetCurrentLevelId();
  // The minimum itself passes: with bannerMinLevel 5, level 4 is refused and level 5 is accepted.
  if (level < settings.bannerMinLevel) {
    engine::Log::Info(engine::Format("Баннер: текущий уровень [{0}] меньше минимального [{1}]", level,
                                     settings.bannerMinLevel));
    return false;
  }
  engine::Log::Info("Баннер готов к показу");
  return true;
}

void BannerSimulator::HideBanner() {
  if (!loaded) return;
  HidePlaceholder(gameObject());
  // A banner the gate refuses does not stay on screen from an earlier level or before a purchase.
  if (IAdController* ads = GameManager::Instance().AdController()) ads->HideBanner();
  bannerShowed = false;
}

void BannerSimulator::CheckBanner() {
  // Only takes a banner away; a level that now passes the gate still needs ShowBanner.
  if (!GetBannerFlag()) HideBanner();
}

}  // namespace tg
