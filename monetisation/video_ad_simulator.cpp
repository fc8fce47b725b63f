/*
 * Plays a fake full-screen ad, so that the ad flow runs without an ad network. A show call stores
 * the caller's callback and starts the countdown routine, which raises the opening event, fills
 * and shows the panel and ticks in real time. The end of the countdown only marks the video
 * completed: the caller's callback runs when the close button is pressed, with a result that
 * depends on whether the countdown had ended. The current state and ad type are the link between
 * the routine and the button.
 */
#include "monetisation/video_ad_simulator.h"

#include <cmath>

#include "core/proxy.h"
#include "engine/art/palette.h"
#include "engine/core/context_slot.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"

namespace tg {
namespace {

constexpr const char* kTemplate = "Helpers/VideoAd";
// Above the waiting spinner that the ad controller turns on while a video plays.
constexpr int kSortingOrder = 31000;

void BuildPanel(engine::GameObject& root, VideoAdSimulator& simulator) {
  namespace pal = engine::palette;
  using namespace ui_build;
  using engine::Color;
  engine::GameObject* canvas = Canvas("Canvas", kSortingOrder, &root);
  engine::GameObject* panel = Panel("AdPanel", canvas, pal::abyss, true);
  Picture(Cover("Background", panel), "gradient:#148086:#07162B", Color::white());
  // Each row is a bubble's x, its y and its size, measured from the panel's (0, 0) corner.
  constexpr float kBubbles[][3] = {{160, 1500, 90}, {930, 1250, 60}, {240, 520, 50}};
  for (const auto& b : kBubbles)
    Picture(Place("Bubble", panel, {0, 0}, {b[0], b[1]}, {b[2], b[2]}), "ring:0.14",
            pal::Alpha(pal::pearl, 0.35f));
  // Translated at each show: the panel is made before the languages are loaded.
  simulator.title =
      Fit(Write(Place("Title", panel, {0.5f, 1}, {0, -260}, {900, 140}), "", 72, pal::pearl), 32);
  simulator.rewardNote =
      Fit(Write(Place("RewardNote", panel, {0.5f, 0}, {0, 400}, {900, 200}), "", 48, pal::goldLight), 26);
  engine::GameObject* card = Place("Card", panel, {0.5f, 0.5f}, {0, 40}, {860, 860});
  Picture(card, "card:0.12", pal::Alpha(pal::deepNavy, 0.85f));
  Picture(Place("Fish", card, {0.5f, 0.5f}, {-150, 150}, {380, 240}), "fish", pal::coral);
  Picture(Place("Fish2", card, {0.5f, 0.5f}, {210, 40}, {230, 145}), "fish", pal::gold);
  Picture(Place("Shell", card, {0.5f, 0}, {-260, 150}, {150, 135}), "shell", pal::shellPink);
  engine::GameObject* dial = Place("Dial", card, {0.5f, 0}, {120, 200}, {240, 240});
  Picture(dial, "ring:0.08", pal::goldLight);
  simulator.timer = Fit(Write(Cover("Timer", dial, 30), "", 90, pal::pearl), 30);
  engine::GameObject* close = PictureButton("CloseAd", panel, {1, 1}, {-110, -110}, {130, 130}, "orb",
                                            pal::coral, Call(&simulator, &VideoAdSimulator::CloseAd));
  Write(Cover("Label", close, 20), "\u2715", 60, pal::pearl);
  simulator.adPanel = panel;
  // Only the panel is switched off. The component sits on the root above it, which stays active
  // and can start the countdown while nothing is shown.
  panel->SetActive(false);
}

}  // namespace

void RegisterVideoAdSimulator() {
  // The factory adds the component first, because the panel's texts and the close button are wired
  // to it while they are built.
  engine::Resources::RegisterTemplate(
      kTemplate, [](engine::GameObject& root) { BuildPanel(root, *root.AddComponent<VideoAdSimulator>()); });
}

VideoAdSimulator& VideoAdSimulator::Instance() {
  // The slot belongs to the engine context, so two contexts do not share a simulator. Registration
  // comes before Instantiate, which looks the template up by its name.
  engine::Ref<VideoAdSimulator>& slot = engine::PerContext<engine::Ref<VideoAdSimulator>>();
  if (VideoAdSimulator* s = slot.get()) return *s;
  RegisterVideoAdSimulator();
  engine::GameObject* go = engine::Resources::Instantiate(kTemplate);
  engine::DontDestroyOnLoad(go);
  VideoAdSimulator* s = go->GetComponent<VideoAdSimulator>();
  slot = s;
  return *s;
}

void VideoAdSimulator::ShowRewarded(const std::string&, AdStateCallback onRewardedEnd) {
  onRewardedEnd_ = std::move(onRewardedEnd);
  Start(AdType::rewarded);
}

void VideoAdSimulator::ShowInterstitial(const std::string&, AdStateCallback onInterstitialEnd) {
  onInterstitialEnd_ = std::move(onInterstitialEnd);
  Start(AdType::interstitial);
}

void VideoAdSimulator::Start(AdType type) {
  countdown_ = StartRoutine(Countdown(type));
}

engine::Routine VideoAdSimulator::Countdown(AdType type) {
  const bool rewarded = type == AdType::rewarded;
  Raise(rewarded ? AdEvent::rewardedOpened : AdEvent::interstitialStarted);
  currentType = type;
  onVideoStart_();
  if (title) title->SetText(Translate("adVideoTitle"));
  if (rewardNote) rewardNote->SetText(rewarded ? Translate("adVideoReward") : "");
  if (engine::GameObject* panel = adPanel.get()) panel->SetActive(true);
  double t = adTime;
  currentState = AdState::showing;
  // Starting one above t makes the first pass write a number at once. With adTime 2: shownSeconds
  // is 3, 3 - 2 >= 1 writes "2"; when t has fallen to about 1, "1" is written; at 0 the loop ends.
  double shownSeconds = t + 1;
  // Clears the "Complete" left by the previous show.
  if (timer) timer->SetText("");
  while (t > 0) {
    if (shownSeconds - t >= 1) {
      shownSeconds = std::round(t);
      if (timer) timer->SetText(std::to_string(static_cast<int>(shownSeconds)));
    }
    co_await engine::NextFrame();
    // Real seconds: the ad controller has frozen the game time.
    t -= engine::Time::unscaledDeltaTime();
  }
  if (timer) timer->SetText("Complete");
  Raise(rewarded ? AdEvent::rewardedEnded : AdEvent::interstitialEnded);
  currentState = AdState::completed;
  countdown_ = {};
}

void VideoAdSimulator::CloseAd() {
  // Only a video still counting down becomes closed; a completed one keeps its state, and that is
  // how a rewarded callback gets completed instead of failed.
  if (currentState == AdState::showing) currentState = AdState::closed;
  if (currentType == AdType::interstitial) {
    Raise(AdEvent::interstitialClosed);
    // The callback is called through a local copy, so a callback that starts another ad can
    // replace the member without destroying the function being run.
    if (AdStateCallback done = onInterstitialEnd_) done(currentState);
  } else {
    Raise(AdEvent::rewardedClosed);
    if (currentState == AdState::closed) currentState = AdState::failed;
    if (AdStateCallback done = onRewardedEnd_) done(currentState);
  }
  if (engine::GameObject* panel = adPanel.get()) panel->SetActive(false);
  onVideoEnd_();
}

}  // namespace tg
