/*
 * Runs the rate dialog from opening to answer. Show stops the game's time and hides the ad banner;
 * star presses set currentStars, and that number alone decides the captions and what the right
 * button does. An answer goes through OnReviewAction, which stores the stars, opens a mail or
 * store link where one is due, logs the choice, tells the RateWindow rules and closes the dialog.
 * One instance serves the context: it claims its slot in Awake and is hidden, not destroyed,
 * between showings.
 */
#include "accounts/rate_win_for_editor.h"

#include "accounts/rate_window.h"
#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/i_ad_controller.h"
#include "core/proxy.h"
#include "core/wallet.h"
#include "engine/art/palette.h"
#include "engine/core/application.h"
#include "engine/core/context_instance.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/device.h"
#include "ui/ui_build.h"

namespace tg {

namespace pal = engine::palette;

namespace {

constexpr const char* kTemplate = "RateWinForEditor/RateWinForEditor";
constexpr engine::Color kStarOff = engine::palette::Alpha(engine::palette::pearl, 0.25f);

}  // namespace

// Find succeeds once Awake has claimed the slot, so the template is built only while no dialog
// exists. It must carry the component on its root, as the result is dereferenced at once.
RateWinForEditor& RateWinForEditor::instance() {
  if (RateWinForEditor* w = Find()) return *w;
  engine::Resources::RegisterTemplate(kTemplate, BuildRateWinForEditor);
  engine::GameObject* go = engine::Resources::Instantiate(kTemplate);
  engine::DontDestroyOnLoad(go);
  return *go->GetComponent<RateWinForEditor>();
}

RateWinForEditor* RateWinForEditor::Find() {
  return engine::ContextInstance<RateWinForEditor>::Find();
}

void RateWinForEditor::Awake() {
  engine::ContextInstance<RateWinForEditor>::Claim(this);
  // The defaults fill only what is still empty, so rules or a link opener set beforehand stay in
  // force.
  if (!rules) rules = [] () -> RateWindow& { return RateWindow::Current(); };
  if (!openUrl) openUrl = [](const std::string& url) { return platform::CurrentDevice().urlOpener->OpenUrl(url); };
}

void RateWinForEditor::OnDestroy() {
  engine::ContextInstance<RateWinForEditor>::Clear(this);
}

void RateWinForEditor::Show(RatePlace place) {
  engine::Log::Info(engine::Format("Пытаемся показать окно оценки приложения, place:{0}", ToString(place)));
  ratePlace = place;
  // A second Show while open keeps the time scale remembered by the first, which was not 0.
  if (!open_) timescale = engine::Time::timeScale();
  open_ = true;
  // Has to follow the line that remembers the old scale. From a running 1, timescale holds 1 and
  // Close returns to it; the other way round it would hold 0 and the game would stay frozen.
  engine::Time::SetTimeScale(0);
  TurnButtons();
  gameObject()->SetActive(true);
  if (canvasGroup) canvasGroup->alpha = 1;
  if (GameManager* hub = GameManager::Find())
    if (IAdController* ads = hub->AdController()) ads->TurnBanner(false);
}

void RateWinForEditor::SetKey(engine::Text* text, const std::string& key, bool upper) {
  if (!text) return;
  std::string value = Translate(key);
  text->SetText(upper ? engine::ToUpperUtf8(value) : value);
}

void RateWinForEditor::TurnButtons() {
  // Four stars and more get the store wording, one to three the feedback wording, and no star is a
  // case of its own. GetReviewActionWithRightButton must keep the same borders, or the button
  // would do something other than its caption says.
  bool high = currentStars >= 4;
  if (currentStars == 0) {
    SetKey(title, "rateus_title", false);
    SetKey(message, "rateus_message", false);
    SetKey(leftButton, "rateus_button_notnow", true);
    SetKey(rightButton, "rateus_button_refuse", true);
  } else {
    SetKey(message, high ? "rateus_highrate" : "rateus_lowrate", false);
    SetKey(rightButton, high ? "rateus_button_rate" : "rateus_button_feedback", true);
    SetKey(leftButton, "rateus_button_cancel", true);
  }
}

void RateWinForEditor::StarPressed(int id) {
  // The id counts from 0: a press on the fourth star comes as 3, makes currentStars 4, turns stars
  // 0 to 3 gold, dims the last and switches the right button to rating.
  currentStars = id + 1;
  for (int i = 0; i < 5; ++i)
    if (starRoot[i]) starRoot[i]->color = i <= id ? pal::gold : kStarOff;
  TurnButtons();
}

RateWinForEditor::ReviewAction RateWinForEditor::GetReviewActionWithRightButton() const {
  if (currentStars == 0) return ReviewAction::refuse;
  return currentStars <= 3 ? ReviewAction::feedback : ReviewAction::rate;
}

void RateWinForEditor::RightButton() {
  OnReviewAction(GetReviewActionWithRightButton());
}

void RateWinForEditor::LeftButton() {
  OnReviewAction(GetReviewActionWithLeftButton());
}

void RateWinForEditor::LogAnswer(const char* action, bool withPlace) {
  IAnalyticsController* analytics = GameAnalytics();
  if (!analytics) return;
  AnalyticsData data;
  data.Set(AnalyticsDataName::rateUsAction, std::string(action));
  data.Set(AnalyticsDataName::reviewStars, currentStars);
  if (withPlace) data.Set(AnalyticsDataName::place, std::string(ToString(ratePlace)));
  analytics->LogCustomEvent(AnalyticsEventName::rateUs, &data);
}

void RateWinForEditor::OnReviewAction(ReviewAction reviewAction) {
  // Indexed by the enum's number, so the names must stay in the order refuse 0, postpone 1,
  // feedback 2, rate 3. They are also the action values sent to analytics.
  static constexpr const char* kNames[] = {"refuse", "postpone", "feedback", "rate"};
  const char* name = kNames[static_cast<int>(reviewAction)];
  engine::Log::Info(engine::Format("User review action:{0}, stars:{1}", name, currentStars));
  // In debug mode the answer is only logged: no wallet, link or prompt is touched, and the dialog
  // stays open.
  if (debug) return;
  RateWindow& prompt = rules();
  // Written for each kind of answer, so a refusal without a star stores 0.
  if (IWallet* wallet = prompt.wallet()) wallet->SetValue(WalletItem::ReviewStars, currentStars);
  switch (reviewAction) {
    case ReviewAction::refuse:
      engine::PlayerPrefs::SetString("RatingRefuseBuild", engine::Application::version());
      LogAnswer(name, true);
      prompt.Refuse();
      break;
    case ReviewAction::postpone:
      LogAnswer(name, true);
      prompt.Later(false);
      break;
    case ReviewAction::feedback:
      openUrl("mailto:" + supportEmail);
      LogAnswer(name, true);
      prompt.Feedback();
      break;
    case ReviewAction::rate:
      openUrl("market://details?id=" + engine::Application::identifier());
      // The one answer whose event goes out without the place.
      LogAnswer(name, false);
      prompt.Rate();
      break;
  }
  Close();
}

void RateWinForEditor::Close() {
  // Without this check a second Close would put the remembered time scale back over one set since.
  if (!open_) return;
  open_ = false;
  engine::Time::SetTimeScale(timescale);
  gameObject()->SetActive(false);
}

void BuildRateWinForEditor(engine::GameObject& root) {
  using namespace ui_build;
  root.AddComponent<engine::Canvas>()->sortingOrder = 120;
  auto* group = root.AddComponent<engine::CanvasGroup>();
  Panel("Shade", &root, engine::Color(0, 0, 0, 0.7f), /*blocks=*/true);
  engine::GameObject* card = Place("Card", &root, {0.5f, 0.5f}, {0, 0}, {960, 940});
  Picture(card, "rounded:0.1", pal::navy, true);
  auto* w = root.AddComponent<RateWinForEditor>();
  w->canvasGroup = group;
  w->title = Fit(Label("Title", card, "", 330, 64), 40);
  w->message = Label("Message", card, "", 150, 40);
  w->message->transform().SetSizeDelta({840, 200});
  w->message->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  Fit(w->message, 28);
  engine::GameObject* stars = Place("Stars", card, {0.5f, 0.5f}, {0, -40}, {800, 150});
  // The stars stand 150 apart, at x -300, -150, 0, 150 and 300. Their names count from 1, but
  // StarPressed gets the index from 0, which is also the slot in starRoot.
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* star = PictureButton("Star" + std::to_string(i + 1), stars, {0.5f, 0.5f},
                                             {-300.f + 150.f * i, 0}, {130, 130}, "star", kStarOff,
                                             Call(w, &RateWinForEditor::StarPressed, i));
    w->starRoot[i] = star->GetComponent<engine::Image>();
  }
  engine::GameObject* buttons = Place("Buttons", card, {0.5f, 0.5f}, {0, -320}, {900, 170});
  w->buttonsRoot = buttons;
  engine::GameObject* left = Button("LeftButton", buttons, "", 0, Call(w, &RateWinForEditor::LeftButton));
  // Positions 440 apart and widths of 400 leave a gap of 40 between the two buttons.
  left->transform().SetAnchoredPosition({-220, 0});
  left->transform().SetSizeDelta({400, 150});
  engine::GameObject* right = Button("RightButton", buttons, "", 0, Call(w, &RateWinForEditor::RightButton));
  right->transform().SetAnchoredPosition({220, 0});
  right->transform().SetSizeDelta({400, 150});
  w->leftButton = left->FindChild("Label")->GetComponent<engine::Text>();
  w->rightButton = right->FindChild("Label")->GetComponent<engine::Text>();
  if (engine::Image* img = left->GetComponent<engine::Image>()) img->color = pal::teal;
  // The dialog starts hidden; Show activates the object.
  root.SetActive(false);
}

}  // namespace tg
