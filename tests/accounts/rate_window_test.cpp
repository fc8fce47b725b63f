/*
 * Checks when the review prompt is due and what the answers in its window leave behind. Review
 * gives RateWindow a host of lambdas over plain fields, so a test changes a field and then asks;
 * Dialog adds the window itself and records the addresses it opens. Timers follow the world's
 * clock, so a test can let one run out without waiting.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "accounts/rate_win_for_editor.h"
#include "accounts/rate_window.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/text.h"

namespace tg {
namespace {

// The defaults meet every rule, so a case sets only what it wants broken. world comes first so
// that it exists before the initialiser of timers creates a game object, and is destroyed last.
// The lambdas capture this, so a Review must stay where it was built.
struct Review {
  engine::testing::World world;
  Wallet wallet;
  TimerManager* timers = engine::GameObject::Create("GameManager")->AddComponent<TimerManager>();
  bool booster = false;
  int level = 12;
  ReviewSettings settings;
  std::vector<RatePlace> shown;
  RateWindow rules;

  Review() {
    RateWindow::Host h;
    h.anyBoosterActive = [this] { return booster; };
    h.currentLevelId = [this] { return level; };
    h.wallet = [this]() -> IWallet* { return &wallet; };
    h.timers = [this]() -> ITimerManager* { return timers; };
    h.settings = [this] { return settings; };
    h.showDialog = [this](RatePlace p) { shown.push_back(p); };
    rules = RateWindow(h);
  }
  bool Due(bool record = true, int words = 9) { return rules.CanWeShowRate(record, words); }
};

TEST(RateWindowTest, TheFirstFailingRuleAnswersInItsOrder) {
  struct Case {
    const char* name;
    std::function<void(Review&)> set;
    bool record;
    int words;
    const char* line;  // null: due
  };
  // Each refusal but the last also breaks the rule after it, so swapping two neighbouring rules
  // would log the other line. Being rated takes both the stars and UserChoseRate.
  const Case cases[] = {
      {"all met", [](Review&) {}, true, 9, nullptr},
      {"a booster runs, though the prompt is off too",
       [](Review& r) { r.booster = true; r.settings.showReview = false; }, true, 9,
       "Ревью: не показываем при активном бустере"},
      {"off, though no record either", [](Review& r) { r.settings.showReview = false; }, false, 9,
       "Ревью: отключено в настройках"},
      {"no record, though few words too", [](Review&) {}, false, 2, "Ревью: нет рекорда, не показываем"},
      {"no record needed", [](Review& r) { r.settings.showAfterRecord = false; }, false, 9, nullptr},
      {"few words, though a low level too", [](Review& r) { r.level = 3; }, true, 6,
       "Ревью: не найдено [6] минимальное кол-во слов 7, не показываем"},
      {"a low level, though rated already", [](Review& r) {
         r.level = 9;
         r.wallet.SetValue(WalletItem::ReviewStars, 5);
         r.wallet.SetValue(WalletItem::UserChoseRate, true);
       }, true, 9, "Ревью: не пройден минимальный уровень 10, текущий: 9"},
      {"rated and went to the store, though the timer runs", [](Review& r) {
         r.wallet.SetValue(WalletItem::ReviewStars, 4);
         r.wallet.SetValue(WalletItem::UserChoseRate, true);
         r.timers->CreateTimerOrUpdateExists(RateWindow::REVIEW_TIMER, 100);
       }, true, 9, "Пользователь уже оценил игру"},
      {"five stars, then cancel: not rated", [](Review& r) { r.wallet.SetValue(WalletItem::ReviewStars, 5); },
       true, 9, nullptr},
      {"the timer runs", [](Review& r) { r.timers->CreateTimerOrUpdateExists(RateWindow::REVIEW_TIMER, 100); },
       true, 9, "Ревью: review-таймер не истёк, осталось: 100 сек"},
  };
  for (const Case& c : cases) {
    Review r;
    c.set(r);
    EXPECT_EQ(r.Due(c.record, c.words), c.line == nullptr) << c.name;
    if (c.line) EXPECT_TRUE(r.world.Logged(c.line)) << c.name;
  }
  Review expired;
  expired.timers->CreateTimerOrUpdateExists(RateWindow::REVIEW_TIMER, 100);
  // One second past the 100 set above, so the timer has run out.
  expired.world.clock().Advance(101);
  EXPECT_TRUE(expired.Due());
  EXPECT_EQ(expired.timers->GetTimerOrNull(RateWindow::REVIEW_TIMER), nullptr) << "an expired timer is removed";
}

// The window comes from instance() and its callbacks capture this Dialog, so it can be used only
// while the Dialog lives; a new Dialog replaces them.
struct Dialog : Review {
  RateWinForEditor* win = &RateWinForEditor::instance();
  std::vector<std::string> opened;
  Dialog() {
    win->rules = [this]() -> RateWindow& { return rules; };
    win->openUrl = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
  }
  double TimerLeft() {
    Timer* t = timers->GetTimerOrNull(RateWindow::REVIEW_TIMER);
    // -1 stands for no timer and cannot pass for a wait: the shortest one expected is 3 * 86400 =
    // 259200 seconds.
    return t ? t->GetLeftTime() : -1;
  }
};

TEST(RateWinForEditorTest, TheAnswersSetTheNextWait) {
  struct Case {
    const char* name;
    int stars;  // 0: none chosen
    bool right;
    const char* url;
    double waitDays;
    bool choseRate;
  };
  // The right button waits 90 days and the left 3, whatever the stars; what the right one opens
  // depends on them, and only the store route counts as having chosen to rate.
  const Case cases[] = {
      {"five stars, rate", 5, true, "market://details?id=com.tideglass.game", 90, true},
      {"three stars, feedback", 3, true, "mailto:support@tideglass.example", 90, false},
      {"not now", 0, false, nullptr, 3, false},
      {"refuse", 0, true, nullptr, 90, false},
      {"five stars, then cancel", 5, false, nullptr, 3, false},
  };
  for (const Case& c : cases) {
    Dialog d;
    d.win->Show(RatePlace::level);
    // StarPressed counts from 0, so five stars are index 4; with none chosen it is not called at
    // all.
    if (c.stars) d.win->StarPressed(c.stars - 1);
    c.right ? d.win->RightButton() : d.win->LeftButton();
    EXPECT_EQ(d.opened, c.url ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.name;
    EXPECT_NEAR(d.TimerLeft(), c.waitDays * 86400, 1) << c.name;
    EXPECT_EQ(d.wallet.GetValue<int>(WalletItem::ReviewStars), c.stars) << c.name;
    EXPECT_EQ(d.wallet.GetValue<bool>(WalletItem::UserChoseRate), c.choseRate) << c.name;
    EXPECT_FALSE(d.win->IsOpen()) << c.name;
  }
}

TEST(RateWinForEditorTest, ASecondShowWhileOpenStillRestoresTheGamesTimeScale) {
  Dialog d;
  d.world.SetTimeScale(1);
  d.win->Show(RatePlace::mainMenu);
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the game stands still";
  // The scale is already 0 here: a Show that saved it again would make the button below restore 0
  // and leave the game frozen.
  d.win->Show(RatePlace::level);
  d.win->LeftButton();
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST(RateWinForEditorTest, TheButtonsFollowTheStars) {
  Dialog d;
  d.win->Show(RatePlace::mainMenu);
  auto texts = [&] { return std::vector<std::string>{d.win->message->text(), d.win->leftButton->text(),
                                                     d.win->rightButton->text()}; };
  EXPECT_EQ(texts(), (std::vector<std::string>{"rateus_message", "RATEUS_BUTTON_NOTNOW", "RATEUS_BUTTON_REFUSE"}));
  // Index 1 is two stars and index 3 below is four. Three stars still lead to feedback in the
  // table above, so the high texts begin at four.
  d.win->StarPressed(1);
  EXPECT_EQ(texts(), (std::vector<std::string>{"rateus_lowrate", "RATEUS_BUTTON_CANCEL", "RATEUS_BUTTON_FEEDBACK"}));
  d.win->StarPressed(3);
  EXPECT_EQ(texts(), (std::vector<std::string>{"rateus_highrate", "RATEUS_BUTTON_CANCEL", "RATEUS_BUTTON_RATE"}));
}

}  // namespace
}  // namespace tg
