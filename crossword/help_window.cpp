#include "crossword/help_window.h"

#include <string>

#include "core/analytics_names.h"
#include "core/game_manager.h"
#include "core/game_prices_settings.h"
#include "core/game_state_tools.h"
#include "core/proxy.h"
#include "core/wallet.h"
#include "crossword/cross_controller.h"
#include "crossword/hint_build.h"
#include "crossword/hint_payment.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/uix.h"

namespace tg {
namespace {

struct HintInfo {
  int price;
  AnalyticsEventName event;
  AnalyticsPlace place;
};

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
  const GamePricesSettings::CoinPrices prices = GamePricesSettings::GetSettings().GetActualCoinPrices();
  if (engine::Text* t = openAnyLetterText.get()) t->SetText(std::to_string(prices.coinsForOpenAnyLetter));
  if (engine::Text* t = openLetterText.get()) t->SetText(std::to_string(prices.coinsForOpenRandomLetter));
  if (engine::Text* t = openSpecificLetterText.get())
    t->SetText(std::to_string(prices.coinsForOpenSpecificLetter));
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
    if (!spent) {
      ShowNoCoins();
      return;
    }
    window->Give(hint);
    CrossController* controller = window->crossController.get();
    LogHintEvent(info.event, controller ? controller->GetLevelId() : 0);
  });
}

void HelpWindow::Reward(Hint hint) {
  GameManager* hub = GameManager::Find();
  GameStateTools* tools = hub ? hub->GameStateTools() : nullptr;
  CrossController* controller = crossController.get();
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
                      void (HelpWindow::*buy)(), void (HelpWindow::*reward)(), float y) {
  namespace pal = engine::palette;
  using namespace hint_build;
  engine::GameObject* buyButton = Box(name, card, {0.5f, 0.5f}, {-110, y}, {560, 150});
  Picture(buyButton, "rounded:0.45", pal::teal, true);
  Clickable(buyButton, Call(window, buy));
  Caption(Box("Label", buyButton, {0, 0.5f}, {190, 0}, {340, 120}), Translate(key), 40, pal::pearl);
  Picture(Box("Coin", buyButton, {1, 0.5f}, {-150, 0}, {64, 64}), "coin", engine::Color::white());
  engine::Text* price =
      Caption(Box("Price", buyButton, {1, 0.5f}, {-65, 0}, {100, 100}), "", 44, pal::goldLight);

  engine::GameObject* adButton =
      Box(std::string(name) + "ByReward", card, {0.5f, 0.5f}, {300, y}, {220, 150});
  Picture(adButton, "rounded:0.45", pal::coral, true);
  Clickable(adButton, Call(window, reward));
  Caption(Cover("Label", adButton), Translate("watchVideo"), 36, pal::pearl);
  return price;
}

}  // namespace

HelpWindow* BuildHelpWindow(engine::GameObject* controllerObject, engine::GameObject* canvas) {
  namespace pal = engine::palette;
  using namespace hint_build;
  engine::ConstructionScope scope(controllerObject);  // enabled once wired
  auto* window = controllerObject->AddComponent<HelpWindow>();
  engine::GameObject* panel = Cover("HelpWindow", canvas);
  Picture(panel, "", engine::Color(pal::abyss.r, pal::abyss.g, pal::abyss.b, 0.7f), true);
  engine::GameObject* card = Box("Card", panel, {0.5f, 0.5f}, {0, 60}, {960, 1040});
  Picture(card, "card:0.12", pal::sandLight, true);
  Caption(Box("Title", card, {0.5f, 1}, {0, -100}, {800, 110}), Translate("helpWindowTitle"), 60, pal::ink);
  window->openLetterText = HintRow(card, window, "OpenRandomLetter", "hintRandomLetter",
                                   &HelpWindow::OpenRandomLetter, &HelpWindow::OpenRandomLetterByReward, 220);
  window->openAnyLetterText = HintRow(card, window, "OpenAnyLetter", "hintAnyLetter",
                                      &HelpWindow::OpenAnyLetter, &HelpWindow::OpenAnyLetterByReward, 40);
  window->openSpecificLetterText =
      HintRow(card, window, "OpenSpecificLetter", "hintSpecificLetter", &HelpWindow::OpenSpecificLetter,
              &HelpWindow::OpenSpecificLetterByReward, -140);
  engine::GameObject* noAd = Box("NoAdMessage", card, {0.5f, 0}, {0, 250}, {860, 90});
  Caption(noAd, Translate("noRewardedAd"), 38, pal::coralDeep);
  noAd->SetActive(false);
  window->noAdMessage = noAd;
  engine::GameObject* close = Box("CloseHelpWindow", card, {0.5f, 0}, {0, 120}, {420, 130});
  Picture(close, "rounded:0.45", pal::coral, true);
  Clickable(close, Call(window, &HelpWindow::CloseHelpWindow));
  Caption(Cover("Label", close), Translate("close"), 48, pal::pearl);
  panel->SetActive(false);
  window->helpWindow = panel;
  return window;
}

}  // namespace tg
