/*
 * Puts two advertisement backends, the mediation one and the on-screen simulator, behind one
 * service. Init hooks the video start and end events of both and must come before a show. A show
 * then picks its backend, points that backend's event slot at this controller's listener and hands
 * over the end callback. The start event freezes the game time and mutes the sound, the end event
 * undoes both. Banner calls skip the choice.
 */
#include "monetisation/ad_controller.h"

#include "core/game_manager.h"
#include "core/options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "monetisation/app_lovin_max_controller.h"
#include "monetisation/video_ad_simulator.h"
#include "platform/ad_mediation.h"
#include "ui/sound_manager.h"
#include "ui/waiting_panel.h"

namespace tg {

namespace {
constexpr const char* kNotInitialized = "AdController не инициализирован!";
}  // namespace

AdController::AdController() = default;
AdController::~AdController() = default;

void AdController::Init() {
  realAdProvider_ = std::make_unique<AppLovinMaxController>();
  realAdProvider_->Init();
  std::weak_ptr<char> alive = alive_;
  auto attach = [this, alive](IAdProvider& provider) {
    provider.onVideoStart().Add([this, alive] {
      if (!alive.expired()) OnVideoStart();
    });
    provider.onVideoEnd().Add([this, alive] {
      if (!alive.expired()) OnVideoEnd();
    });
  };
  // Both backends get the handlers now, since the option can switch between them from one show to
  // the next.
  attach(*realAdProvider_);
  VideoAdSimulator& simulator = VideoAdSimulator::Instance();
  adSimulator_ = &simulator;
  attach(simulator);
  initialized_ = true;
}

// Null before Init, when neither backend is set; IsRewardedReady relies on that instead of testing
// initialized_. A stored false picks the mediation backend; no hub, no options or no key picks the
// simulator.
IAdProvider* AdController::Chosen() {
  GameManager* hub = GameManager::Find();
  IOptions* options = hub ? hub->Options() : nullptr;
  // Unset, the simulator: a desktop reaches no ad network, so the videos are the on-screen ones.
  const bool simulator = !options || !options->HasKey(OptionName::UseAdSimulator) ||
                         options->GetValue<bool>(OptionName::UseAdSimulator);
  IAdProvider* provider = simulator ? static_cast<IAdProvider*>(adSimulator_.get()) : realAdProvider_.get();
  if (provider) engine::Log::Info("Рекламный провайдер: " + provider->GetProviderName());
  return provider;
}

void AdController::Show(bool rewarded, const std::string& placement, AdStateCallback onEnd) {
  IAdProvider* provider = initialized_ ? Chosen() : nullptr;
  if (!provider) {
    if (rewarded)
      engine::Log::Error(kNotInitialized);
    else
      engine::Log::Info(kNotInitialized);
    // Answered at once, so that a caller waiting for the end of the video is not left hanging.
    if (onEnd) onEnd(AdState::failed);
    return;
  }
  std::weak_ptr<char> alive = alive_;
  // Replaced at each show; onAdEvent_ is read when the event comes, so a listener set during the
  // video is the one called.
  provider->OnAdEvent() = [this, alive](AdEvent event) {
    if (!alive.expired() && onAdEvent_) onAdEvent_(event);
  };
  if (rewarded)
    provider->ShowRewarded(placement, std::move(onEnd));
  else
    provider->ShowInterstitial(placement, std::move(onEnd));
}

void AdController::ShowRewarded(const std::string& placement, AdStateCallback onRewardedEnd) {
  Show(true, placement, std::move(onRewardedEnd));
}

void AdController::ShowInterstitial(const std::string& placement, AdStateCallback onInterstitialEnd) {
  Show(false, placement, std::move(onInterstitialEnd));
}

// The simulator has no banner: banners always come from the mediation backend, whichever shows videos.
void AdController::LoadBanner(std::function<void(bool)> onResult) {
  if (!initialized_) return engine::Log::Error(kNotInitialized);
  realAdProvider_->LoadBanner(std::move(onResult));
}

void AdController::ShowBanner() {
  if (!initialized_) return engine::Log::Error(kNotInitialized);
  engine::Log::Info("Показываем баннер");
  realAdProvider_->ShowBanner();
}

float AdController::BannerHeight() const {
  // Does not go through realAdProvider_, which is why no initialized_ test stands here.
  return platform::AdMediation::Current().BannerHeight();
}

void AdController::HideBanner() {
  if (!initialized_) return engine::Log::Error(kNotInitialized);
  realAdProvider_->HideBanner();
}

void AdController::TurnBanner(bool turn) {
  if (turn)
    ShowBanner();
  else
    HideBanner();
}

bool AdController::IsRewardedReady() {
  IAdProvider* provider = Chosen();
  return provider && provider->IsRewardedAvailable();
}

void AdController::OnVideoStart() {
  engine::Log::Info("OnVideoStart");
  WaitingPanel::instance().Turn(true, false, 5.0f);
  SetApplicationPause(true);
}

void AdController::OnVideoEnd() {
  WaitingPanel::instance().Turn(false, 5.0f);
  SetApplicationPause(false);
  engine::Log::Info("OnVideoEnd");
}

void AdController::SetApplicationPause(bool pause) {
  // A repeated call must drop out: a second pause would store the 0 set by the first, and the
  // resume would leave the game frozen. From scale 1, pause stores 1 and sets 0, resume sets 1
  // again. An end with no start before it also stops here.
  if (pause == adPause_) return;
  adPause_ = pause;
  if (pause) {
    timeScaleStored_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
  } else {
    engine::Time::SetTimeScale(timeScaleStored_);
  }
  engine::Log::Info(engine::Format("timeScaleStored: {0}", timeScaleStored_));
  engine::Log::Info(engine::Format("SetApplicationPause: {0}", pause));
  SoundManager::MuteAllTemp(pause);
}

}  // namespace tg
