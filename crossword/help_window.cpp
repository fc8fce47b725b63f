/*
 * Sells three kinds of letter hint, for coins or for a rewarded advertisement. The button handlers
 * lead to Buy or Reward, which wait for the wallet or the advertisement and meet again in Give,
 * where the window closes and the controller opens the letter. InfoOf ties a hint to its price and
 * its analytics names. The answers arrive through callbacks, which hold a Ref to the window and do
 * nothing once it is gone.
 */
#include "crossword/help_window.h"

#include <string>

#include "core/ad_settings.h"
#include "core/analytics_names.h"
#include "core/game_manager.h"
#include "core/game_prices_settings.h"
#include "core/game_state_tools.h"
#include "core/proxy.h"
#include "core/wallet.h"
#include "crossword/cross_controller.h"
#include "crossword/hint_payment.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"
#include "ui/uix.h"

namespace tg {
namespace {

struct HintInfo {
  int price;
  AnalyticsEventName event;
  AnalyticsPlace place;
};

// The prices are read afresh on each call. The default branch serves specificLetter, and a hint
// kind added without its own case would get that price and those names too.
HintInfo InfoOf(HelpWindow::Hint hint) {
  const GamePricesSettings::CoinPrices prices = GamePricesSettings::GetSettings().GetActualCoinPrices();
  switch (hint) {
    case HelpWindow::Hint::randomLetter:
      return {prices.coinsForOpenRandomLetter, AnalyticsEventName::openRandomLetter,
              AnalyticsPlace::openRandomLetter};
    case HelpWindow::Hint::anyLetter:
      return {prices.coinsForOpenAnyLetter, AnalyticsEventName::openAnyLetter, AnalyticsPlace::openAnyLetter};
    default:
      return {prices.coinsForOpenSpecificLetter, AnalyticsEventName::openSpecificLetter,
              AnalyticsPlace::openSpecificLetter};
  }
}

}  // namespace

void HelpWindow::OnEnable() {
  if (!crossController) crossController = GetComponent<CrossController>();
}

void HelpWindow::OpenHelpWindow() {
  // The prices are written at each opening, since the rows are built with empty price texts.
  const GamePricesSettings::CoinPrices prices = GamePricesSettings::GetSettings().GetActualCoinPrices();
  if (engine::Text* t = openAnyLetterText.get()) t->SetText(std::to_string(prices.coinsForOpenAnyLetter));
  if (engine::Text* t = openLetterText.get()) t->SetText(std::to_string(prices.coinsForOpenRandomLetter));
  if (engine::Text* t = openSpecificLetterText.get())
    t->SetText(std::to_string(prices.coinsForOpenSpecificLetter));
  // The message left by an earlier advertisement that was not completed must not greet the player
  // again.
  if (engine::GameObject* message = noAdMessage.get()) message->SetActive(false);
  if (engine::GameObject* panel = helpWindow.get()) panel->SetActive(true);
}

void HelpWindow::CloseHelpWindow() {
  if (engine::GameObject* panel = helpWindow.get()) panel->SetActive(false);
}

void HelpWindow::OpenRandomLetter() {
  Buy(Hint::randomLetter);
}
void HelpWindow::OpenAnyLetter() {
  Buy(Hint::anyLetter);
}
void HelpWindow::OpenSpecificLetter() {
  Buy(Hint::specificLetter);
}
void HelpWindow::OpenRandomLetterByReward() {
  Reward(Hint::randomLetter);
}
void HelpWindow::OpenAnyLetterByReward() {
  Reward(Hint::anyLetter);
}
void HelpWindow::OpenSpecificLetterByReward() {
  Reward(Hint::specificLetter);
}

void HelpWindow::Buy(Hint hint) {
  IWallet* wallet = HintWallet();
  if (!wallet) return;
  const HintInfo info = InfoOf(hint);
  engine::Ref<HelpWindow> self(this);
  wallet->TryToSpendWalletItem(WalletItem::Coins, info.price, [self, hint, info](bool spent) {
    HelpWindow* window = self.get();
    if (!window) return;
    // On a refusal the help window stays open, so the player can still choose another hint or a
    // video.
    if (!spent) {
      ShowNoCoins();
      return;
    }
    // The hint is given inside the callback, after the wallet has reported the payment, so a
    // refused purchase opens no letter.
    window->Give(hint);
    CrossController* controller = window->crossController.get();
    LogHintEvent(info.event, controller ? controller->GetLevelId() : 0);
  });
}

void HelpWindow::Reward(Hint hint) {
  GameManager* hub = GameManager::Find();
  GameStateTools* tools = hub ? hub->GameStateTools() : nullptr;
  CrossController* controller = crossController.get();
  // Checked before the video starts: without a controller there would be no letter to open as its
  // reward.
  if (!tools || !controller) return;
  engine::Ref<HelpWindow> self(this);
  tools->ShowRewarded(InfoOf(hint).place, controller->GetLevelId(), [self, hint](bool completed) {
    HelpWindow* window = self.get();
    if (!window) return;
    if (completed) {
      window->Give(hint);
      return;
    }
    // Nothing is given; the panel tells why instead of waiting for an advertisement that will not come.
    if (engine::GameObject* message = window->noAdMessage.get()) message->SetActive(true);
  });
}

void HelpWindow::Give(Hint hint) {
  // The window closes before the letter opens, so it does not cover the change on the board. It
  // closes even when there is no controller.
  CloseHelpWindow();
  CrossController* controller = crossController.get();
  if (!controller) return;
  switch (hint) {
    case Hint::randomLetter:
      controller->OpenRandomLetter();
      break;
    case Hint::anyLetter:
      controller->OpenAnyLetter();
      break;
    case Hint::specificLetter:
      controller->OpenSpecificLetter();
      break;
  }
}

namespace {

// One hint row: the coin purchase with its price, and the advertisement beside it.
engine::Text* HintRow(engine::GameObject* card, HelpWindow* window, const char* name, const char* key,
                      void (HelpWindow::*buy)(), void (HelpWindow::*reward)(), float y, HintAd adKind) {
  namespace pal = engine::palette;
  using namespace ui_build;
  // The handlers come in as member pointers, so one function builds the three rows, which differ
  // in names, handlers, height and advertisement kind.
  engine::GameObject* buyButton = PictureButton(name, card, {0.5f, 0.5f}, {-110, y}, {560, 150},
                                                "rounded:0.45", pal::teal, Call(window, buy));
  Fit(Write(Place("Label", buyButton, {0, 0.5f}, {190, 0}, {340, 120}), Translate(key), 40, pal::pearl), 22);
  Picture(Place("Coin", buyButton, {1, 0.5f}, {-150, 0}, {64, 64}), "coin", engine::Color::white());
  // The price stays empty here; OpenHelpWindow fills it in through the text this function returns.
  engine::Text* price =
      Fit(Write(Place("Price", buyButton, {1, 0.5f}, {-65, 0}, {100, 100}), "", 44, pal::goldLight), 22);

  // The name is that of the purchase button with a suffix: "OpenAnyLetter" gives
  // "OpenAnyLetterByReward", the same as the handler it calls.
  engine::GameObject* adButton = PictureButton(std::string(name) + "ByReward", card, {0.5f, 0.5f}, {300, y},
                                               {220, 150}, "rounded:0.45", pal::coral, Call(window, reward));
  Fit(Write(Cover("Label", adButton), Translate("watchVideo"), 36, pal::pearl), 22);
  // The advertisement settings decide which hints a video may pay for.
  adButton->SetActive(AdSettings::GetSettings().IsHintAdAllow(adKind));
  return price;
}

}  // namespace

HelpWindow* BuildHelpWindow(engine::GameObject* controllerObject, engine::GameObject* canvas) {
  namespace pal = engine::palette;
  using namespace ui_build;
  engine::ConstructionScope scope(controllerObject);  // enabled once wired
  // The component sits on the controller's object, not on the panel. Hiding the panel therefore
  // does not disable it, and OnEnable can find a CrossController beside it.
  auto* window = controllerObject->AddComponent<HelpWindow>();
  engine::GameObject* panel = Panel("HelpWindow", canvas, pal::Alpha(pal::abyss, 0.7f), true);
  engine::GameObject* card = Place("Card", panel, {0.5f, 0.5f}, {0, 60}, {960, 1040});
  Picture(card, "card:0.12", pal::sandLight, true);
  Fit(Write(Place("Title", card, {0.5f, 1}, {0, -100}, {800, 110}), Translate("helpWindowTitle"), 60,
            pal::ink),
      22);
  // The rows stand at 220, 40 and -140, which is 180 apart and leaves 30 between buttons 150 high.
  // A row's text must go to the field of the same hint, or OpenHelpWindow would write another
  // hint's price on it.
  window->openLetterText = HintRow(card, window, "OpenRandomLetter", "hintRandomLetter",
                                   &HelpWindow::OpenRandomLetter, &HelpWindow::OpenRandomLetterByReward, 220,
                                   HintAd::random);
  window->openAnyLetterText = HintRow(card, window, "OpenAnyLetter", "hintAnyLetter",
                                      &HelpWindow::OpenAnyLetter, &HelpWindow::OpenAnyLetterByReward, 40,
                                      HintAd::any);
  window->openSpecificLetterText =
      HintRow(card, window, "OpenSpecificLetter", "hintSpecificLetter", &HelpWindow::OpenSpecificLetter,
              &HelpWindow::OpenSpecificLetterByReward, -140, HintAd::specific);
  engine::GameObject* noAd = Place("NoAdMessage", card, {0.5f, 0}, {0, 250}, {860, 90});
  Fit(Write(noAd, Translate("noRewardedAd"), 38, pal::coralDeep), 22);
  // Hidden until Reward learns that a video was not completed.
  noAd->SetActive(false);
  window->noAdMessage = noAd;
  engine::GameObject* close =
      PictureButton("CloseHelpWindow", card, {0.5f, 0}, {0, 120}, {420, 130}, "rounded:0.45", pal::coral,
                    Call(window, &HelpWindow::CloseHelpWindow));
  Fit(Write(Cover("Label", close), Translate("close"), 48, pal::pearl), 22);
  panel->SetActive(false);
  // OpenHelpWindow and CloseHelpWindow switch this panel and skip a null one, so without this line
  // the window would stay hidden.
  window->helpWindow = panel;
  return window;
}

}  // namespace tg
