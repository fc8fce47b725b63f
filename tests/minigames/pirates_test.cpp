// The pirate cannon game: the ship-life table, the level list, the word acceptance rules, the single win,
// the bomb's payment paths, the bounded hit point, the empty list, the life bar of a ship without life,
// the stored ad speed-up and the level flow's first offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ad_rules.h"
#include "core/game_state_tools.h"
#include "core/timer.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "crossword/letter_circle.h"
#include "crossword/letter_circle_letters.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "minigames/cannon_bomb.h"
#include "minigames/pirates_settings.h"
#include "minigames/pirates_windows.h"
#include "minigames/shark_game_controller.h"
#include "tests/crossword/controller_fixture.h"
#include "tests/minigames/answering_ad_rules.h"
#include "ui/cards_content.h"
#include "ui/message_window.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {
namespace {

// Takes the list by value and moves it into the record, so a braced list of literals can be passed
// without a second copy.
Anargams Level(std::vector<std::string> words) {
  return Anargams{std::move(words)};
}

// The cast makes a negative n an enormous size, so n must be zero or more.
std::vector<std::string> Words(int n, const std::string& word) {
  return std::vector<std::string>(static_cast<size_t>(n), word);
}

// ---- the ship-life table ----

TEST(PiratesShipLife, CountsTheFirstRoundedShareOfTheWordsOrAllOfAShortLevel) {
  // The share is 0.8 of the word count, rounded; when the result is under five, the whole level
  // counts. Life is then the letters of the counted words: 10 words give 8, and 8 x 3 = 24.
  // Letters are counted, not bytes: "кот" takes six bytes in UTF-8 but adds 3.
  PiratesSettings s;
  EXPECT_EQ(s.ShipLife(Level(Words(10, "кот")), 3), 24) << "10 words: the first 8";
  EXPECT_EQ(s.ShipLife(Level(Words(5, "кот")), 3), 15) << "5 words: 0.8 x 5 = 4, so all 5";
  EXPECT_EQ(s.ShipLife(Level(Words(6, "кот")), 3), 15) << "6 words: 4.8 rounds to 5";
  // Six words give 4.8, rounded to 5, so "abcdefg" in sixth place adds nothing. " ab " counts 2
  // after trimming; with its spaces the sum would be 19 instead of 17.
  EXPECT_EQ(s.ShipLife(Level({"abcdef", "abc", "abcd", "ab", " ab ", "abcdefg"}), 2), 3 + 6 + 4 + 2 + 2)
      << "letters of the trimmed words, the first five";
  // 0.8 x 20 = 16 words of 7 letters would make 112, far above the cap.
  EXPECT_EQ(s.ShipLife(Level(Words(20, "корабль")), 1), 45) << "clamped to pirateShipMaxLife";
  EXPECT_EQ(s.ShipLife(Level(Words(20, "корабль")), 0), 40) << "the first level: firstLevelShipLife";
  // Level id 0 takes the fixed life whatever the words are: a single one-letter word still gives
  // 40.
  EXPECT_EQ(s.ShipLife(Level({"a"}), 0), 40);
}

// Half-to-even shows only at exact halves, hence the share of 0.5 and odd word counts. Rounding
// halves up would turn 6.5 into 7 words and a life of 14. It would turn 4.5 into 5, so the
// nine-word level would count five words and give 10 instead of 18. The raised maximum keeps the
// cap out of these sums.
TEST(PiratesShipLife, RoundsHalvesToEvenAndClampsToZero) {
  PiratesSettings s;
  s.difficultValue = 0.5f;
  s.pirateShipMaxLife = 1000;
  EXPECT_EQ(s.ShipLife(Level(Words(13, "ab")), 1), 12) << "6.5 -> 6";
  EXPECT_EQ(s.ShipLife(Level(Words(11, "ab")), 1), 12) << "5.5 -> 6";
  EXPECT_EQ(s.ShipLife(Level(Words(9, "ab")), 1), 18) << "4.5 -> 4, so all 9";
  s.difficultValue = 3;
  // A share of 3 asks for 18 words out of 6; the count stops at the level's size, so the life is 6
  // x 2 = 12.
  EXPECT_EQ(s.ShipLife(Level(Words(6, "ab")), 1), 12) << "never more words than the level has";
  s.firstLevelShipLife = -5;
  EXPECT_EQ(s.ShipLife(Level(Words(6, "ab")), 0), 0);
  // With a negative maximum the two bounds contradict each other, and the lower one wins: the life
  // is 0, not -1.
  s.pirateShipMaxLife = -1;
  EXPECT_EQ(s.ShipLife(Level(Words(6, "ab")), 1), 0);
}

// These values apply when a settings document leaves a field out, so changing one changes such
// games too. The cooldown of 43200 seconds is 12 hours.
TEST(PiratesSettingsDocument, DefaultsKeepTheGameOffUntilTurnedOn) {
  PiratesSettings s;
  EXPECT_TRUE(s.off);
  EXPECT_EQ(s.timeBetweenInSec, 43200);
  EXPECT_EQ(s.minLevel, 34);
  EXPECT_EQ(s.bombPower, 4);
  EXPECT_EQ(s.bombPrice, 10);
  ASSERT_EQ(s.prizes.size(), 1u);
  EXPECT_EQ(s.prizes[0].prizeType, PrizeType::coins);
  EXPECT_EQ(s.RewardCount(), 30);
  EXPECT_EQ(Prize{}.min, 5);
}

TEST(PiratesLevelList, SplitsLinesAndWordsAndDropsEmptyEntries) {
  // Six lines go in and three levels come out. The line with only a carriage return, the one with
  // only commas and the one with only spaces leave no words, so they take no level index. The last
  // line needs no line break after it.
  const std::vector<Anargams> levels = ParsePirateLevels("кот,ток, кто\r\n\r\n,,\nabc,,cab\n  \nлось");
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].words, (std::vector<std::string>{"кот", "ток", "кто"}));
  EXPECT_EQ(levels[1].words, (std::vector<std::string>{"abc", "cab"}));
  EXPECT_EQ(levels[2].words, (std::vector<std::string>{"лось"}));
  // Three words of three Cyrillic letters: 9 letters, though 18 bytes in UTF-8.
  EXPECT_EQ(levels[0].GetLettersCount(), 9);
  EXPECT_TRUE(ParsePirateLevels("").empty());
  EXPECT_TRUE(ParsePirateLevels("\n,\r\n").empty());
}

// ---- the battle window ----

constexpr const char* kDictionary = "кот:\nток:\nкто:\nпирс:\nприс:\nмир:\nпир:\nрис:\nсуп:\nпримус:\nуж:\n";

// Boots the hub with the player on level 40 and a two-line level list, and gives each test helpers
// to open a battle, enter words and read the wallet and the sent events. Level 40 is what the
// minLevel checks below are measured against.
class PiratesBattle : public testing::ControllerTest {
 protected:
  void SetUp() override {
    // Line order is level order: the first line is level id 0, the second id 1. "прус" is on the
    // list but not in kDictionary, while "прис" is in the dictionary but not on the list, which
    // keeps the two sources apart.
    assets.Write("words_rus/pirateLevels.txt", "примус,пирс,прус,мир,пир,рис,суп\nкот,ток,кто\n");
    assets.Write("localization/languages.json",
                 R"([{"name": "Russian", "code": "ru"}, {"name": "English", "code": "en"}])");
    // X&X marks the place of the level number; it stands twice so that a replacement of only the
    // first one is noticed.
    const char* terms = R"({"pirates!": "Пираты!", "piratesLockMessage": "С уровня X&X, и только с X&X"})";
    assets.Write("localization/ru.json", terms);
    assets.Write("localization/en.json", terms);
    Boot({testing::Level({{"кот", 0, 0}})}, kDictionary, 40);
    Settings(R"({"off":false,"minLevel":1,"firstLevelShipLife":10})");
    RegisterPiratesWindows();
  }
  // Overwrites the whole stored document rather than merging into it, so each call must name again
  // every field that should differ from its default.
  static void Settings(const std::string& json) {
    *SettingsController::Current().settings.Field(SettName::piratesSettings) = json;
  }
  // Opens the battle window and lets it start.
  void OpenBattle() {
    // The ASSERT macros return from this helper only, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise a test would go on with a null or stale battle. Each call
    // points window and battle at the newly opened ones.
    engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::sharkGameWindow);
    ASSERT_NE(content, nullptr);
    window = &WindowsManager::instance().CreateWindow(content).Show();
    battle = content->GetComponentInChildren<SharkGameController>(true);
    ASSERT_NE(battle, nullptr);
    world.Step(3);
  }
  // A word as the circle hands it on; the circle's answer.
  bool Enter(const std::string& word) {
    // Without a circle the word never reaches CheckWord and counts as refused. With one, the
    // verdict goes back to the circle, completing the exchange a real swipe would make.
    bool answer = false;
    if (InputCircleManager* circle = battle->inputManager.get()) {
      answer = battle->CheckWord(word);
      circle->SetCheckWordResult(answer);
    }
    return answer;
  }
  int Coins() { return hub->Wallet()->GetWalletItem(WalletItem::Coins); }
  int Bombs() { return hub->Wallet()->GetWalletItem(WalletItem::CannonBombs); }
  int Events(const std::string& name) const {
    int n = 0;
    // Each comparison adds 1 when the name matches. The list is not cleared between battles of a
    // test, so expected counts accumulate.
    for (const auto& s : sent) n += s.name == name;
    return n;
  }

  // Non-owning pointers, null until OpenBattle has run.
  WindowContainer* window = nullptr;
  SharkGameController* battle = nullptr;
};

TEST_F(PiratesBattle, TheFirstBattleShowsTheTutorialTakesLevelOneAndStoresTheNext) {
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  EXPECT_EQ(battle->currentLevelId, 0);
  EXPECT_EQ(battle->sharkWord, "ПРИМУС");
  EXPECT_EQ(battle->rivalPoints, 10);
  // The next level id is stored when the battle opens, not when it is won, so closing the window
  // without a win still moves on.
  EXPECT_EQ(PiratesSettings::GetCurrentLevelId(GameLanguage::Russian), 1);
  Timer* cooldown = hub->TimerManager()->GetTimerOrNull("PiratesTimer");
  ASSERT_NE(cooldown, nullptr) << "a battle starts the cooldown";
  // The tolerance covers the time that passes while the window starts.
  EXPECT_NEAR(cooldown->GetLeftTime(), 43200, 5);
  EXPECT_TRUE(battle->tutorPanelRoot->activeSelf());
  EXPECT_EQ(Events("Pirate_Start"), 1);
  EXPECT_EQ(Events("pirateStartLevel"), 1);
  EXPECT_EQ(battle->sharkLifePointsText->text(), "10");
  EXPECT_EQ(battle->inputManager->lettersController->lettersArray.size(), 6u) << "a letter on every holder";

  window->Close();
  world.StepFor(0.5);
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  EXPECT_EQ(battle->currentLevelId, 1) << "the next line";
  // Id 1 leaves the fixed first-level life behind: 0.8 x 3 = 2.4 rounds to 2, which is under five,
  // so all three words count and give 9.
  EXPECT_EQ(battle->rivalPoints, 9) << "3 words of 3 letters: all of them";
  EXPECT_FALSE(battle->tutorPanelRoot->activeSelf());
  EXPECT_EQ(Events("Pirate_Start"), 1) << "only the first battle of the language";
  window->Close();
  world.StepFor(0.5);
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  // The list has two lines, so after ids 0 and 1 the count returns to 0, and the fixed life of 10
  // applies again.
  EXPECT_EQ(battle->currentLevelId, 0) << "past the end: the first line again";
  EXPECT_EQ(battle->rivalPoints, 10);
}

TEST_F(PiratesBattle, ShortUnknownAndRepeatedWordsDealNoDamageAndARepeatPulsesItsCard) {
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  // "уж" is in kDictionary, so only its length can be the reason for the refusal.
  EXPECT_FALSE(Enter("УЖ")) << "two letters, though a word";
  EXPECT_FALSE(Enter("СИМ")) << "not a word";
  EXPECT_TRUE(Enter("ПИРС"));
  EXPECT_TRUE(Enter("мир")) << "case does not matter to the dictionary";
  const int before = Played(Sounds::alreadyFound);
  EXPECT_FALSE(Enter("ПИРС"));
  EXPECT_EQ(Played(Sounds::alreadyFound), before + 1);
  // A short step catches the pulse while the card is still enlarged; the later two seconds let the
  // shots land before the points are read.
  world.StepFor(0.15);
  // Cards follow the order of finding, so card 0 belongs to "ПИРС".
  engine::GameObject* card = battle->cardContentWords->GetCard(0);
  ASSERT_NE(card, nullptr);
  EXPECT_GT(card->transform().localScale().x, 1.2f) << "the repeated word's card pulses";
  world.StepFor(2);
  // Found words keep the spelling they were entered with, and the refused repeat adds no entry.
  EXPECT_EQ(battle->foundWords, (std::vector<std::string>{"ПИРС", "мир"}));
  // 4 letters and 3 letters make 7 damage; 10 - 7 leaves 3, and the bar is scaled to 3 / 10.
  EXPECT_EQ(battle->points, 7);
  EXPECT_EQ(battle->sharkLifePointsText->text(), "3");
  EXPECT_NEAR(battle->sharkLifeBar->transform().localScale().x, 0.3f, 1e-4);
  EXPECT_EQ(battle->cardContentWords->GetCardsCount(), 2);
  EXPECT_FALSE(battle->won);
}

TEST_F(PiratesBattle, ShotsInFlightWinOnceCreditTheCoinsOnceAndBlockTheBomb) {
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  const int coins = Coins();
  const int bombs = Bombs();
  EXPECT_TRUE(Enter("ПИРС"));
  // "ПРИС" is not on the level's list, yet it is accepted and does damage: the dictionary decides,
  // not the list.
  EXPECT_TRUE(Enter("ПРИС"));
  EXPECT_TRUE(Enter("МИР"));
  // No frame runs between the four entries, so none is refused because of a win. Any three of
  // these shots make at least 4 + 3 + 3 = 10, so in whatever order they land, the last one hits a
  // ship already beaten and must not win or pay again.
  EXPECT_TRUE(Enter("РИС"));  // 14 points against 10, all in flight at once
  world.StepFor(2);
  EXPECT_TRUE(battle->won);
  EXPECT_EQ(Stat(StatItemType::PIRATES_WINS), 1);
  // The 30 is the default reward, as the fixture's settings name no prizes; it is credited before
  // the win panel is checked.
  EXPECT_EQ(Coins(), coins + 30);
  EXPECT_EQ(Events("pirateWinLevel"), 1);
  EXPECT_EQ(Logs("YOU WON!"), 1);
  EXPECT_EQ(battle->sharkLifePointsText->text(), "0") << "extra damage is ignored";
  EXPECT_FALSE(battle->closeButton->activeSelf());
  EXPECT_FALSE(Enter("ПИР")) << "the circle is closed after the win";

  // Both payment paths are checked: the press may take neither a stored bomb nor coins once the
  // battle is won.
  battle->cannonBomb->OnPressedButton();
  world.StepFor(1.5);
  EXPECT_EQ(Bombs(), bombs) << "no bomb after the win";
  EXPECT_EQ(Coins(), coins + 30);

  // Long enough for the ending to play out, so a second credit from the coin flight would show up
  // here.
  world.StepFor(6);
  EXPECT_TRUE(battle->winPanel->activeSelf());
  EXPECT_EQ(battle->winCoinsText->text(), "+30");
  EXPECT_NEAR(battle->ship->transform().localScale().x, 0.5f, 1e-3);
  EXPECT_EQ(Stat(StatItemType::PIRATES_WINS), 1);
  EXPECT_EQ(Coins(), coins + 30) << "the flying coins add nothing more";
}

TEST_F(PiratesBattle, ABombCostsAStoredBombElseCoinsElseOpensTheNoCoinsWindow) {
  engine::Resources::RegisterTemplate(std::string("Windows/Wins/") + ToString(CanvasWins::noCoinsWindow),
                                      [](engine::GameObject& root) { root.SetName("noCoinsWindow"); });
  // Must be set before the battle opens with its life. At 40, two bombs of 4 leave 32, so no win
  // gets in the way of the third press.
  Settings(R"({"off":false,"minLevel":1,"firstLevelShipLife":40,"bombPrice":10,"bombPower":4})");
  hub->Wallet()->SetWalletItem(WalletItem::CannonBombs, 1);
  // 15 coins pay for exactly one bomb of 10; the 5 left over force the refusal on the third press.
  hub->Wallet()->SetWalletItem(WalletItem::Coins, 15);
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  CannonBomb* bomb = battle->cannonBomb.get();
  EXPECT_TRUE(bomb->freeBlock->activeSelf());
  EXPECT_EQ(bomb->freeText->text(), "1");

  // The stored bomb goes first: the coins stay at 15, and the button then changes from the free
  // count to the price.
  bomb->OnPressedButton();
  world.StepFor(1.5);
  EXPECT_EQ(Bombs(), 0);
  EXPECT_EQ(Coins(), 15);
  EXPECT_EQ(battle->points, 4);
  EXPECT_EQ(Events("useCannonBomb"), 1) << "a stored bomb: the battle's event only";
  EXPECT_EQ(Stat(StatItemType::USED_HINT_BOMBS), 1);
  EXPECT_TRUE(bomb->priceBlock->activeSelf());
  EXPECT_EQ(bomb->priceText->text(), "10");

  bomb->OnPressedButton();
  world.StepFor(1.5);
  EXPECT_EQ(Coins(), 5);
  EXPECT_EQ(battle->points, 8);
  // The count is cumulative: 1 from the stored bomb plus 2 from the bought one.
  EXPECT_EQ(Events("useCannonBomb"), 3) << "a bought bomb: the purchase's and the battle's";

  bomb->OnPressedButton();
  world.StepFor(1.5);
  EXPECT_EQ(Coins(), 5);
  EXPECT_EQ(battle->points, 8);
  EXPECT_NE(WindowsManager::instance().FindWindowContainerByWinName("noCoinsWindow"), nullptr);
  // Still 2: the refused press is not counted as a used bomb.
  EXPECT_EQ(Stat(StatItemType::USED_HINT_BOMBS), 2);
}

TEST_F(PiratesBattle, TheHitPointFallsBackToTheColliderCentreWhenNoDrawHitsTheShip) {
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  ShipCollider* collider = battle->shipCollider.get();
  // The points are drawn at random, so a single check could pass by luck.
  for (int i = 0; i < 20; ++i) {
    const engine::Vector3 p = battle->HitPoint();
    EXPECT_TRUE(collider->OverlapPoint(p));
  }
  // An outline of no area: no draw can land in it.
  collider->outline = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
  // With all corners on one point, the draws must run out and the centre be returned; retrying
  // without a limit would hang here.
  const engine::Vector3 p = battle->HitPoint();
  const engine::Vector3 centre = collider->Centre();
  EXPECT_FLOAT_EQ(p.x, centre.x);
  EXPECT_FLOAT_EQ(p.y, centre.y);
}

TEST_F(PiratesBattle, AShipWithoutLifeDrawsAnEmptyBar) {
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  // Zero life makes the bar's ratio 0 / 0, which in floating point is not a number; the scale must
  // come out as exactly 0.
  battle->rivalPoints = 0;
  battle->points = 0;
  battle->UpdateLifeBar();
  EXPECT_EQ(battle->sharkLifeBar->transform().localScale().x, 0);
  EXPECT_EQ(battle->sharkLifePointsText->text(), "0");
}

TEST_F(PiratesBattle, AnEmptyOrMissingListClosesTheWindowAndSaysWhy) {
  assets.Write("words_rus/pirateLevels.txt", "\n , \n");
  // The list was replaced after the fixture had booted, so it is read when a battle opens. The
  // window still appears at first, which is why OpenBattle succeeds, and then closes itself.
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  world.StepFor(1);
  EXPECT_EQ(Logs("список уровней пуст"), 1);
  EXPECT_EQ(WindowsManager::instance().FindWindowContainerByWinName("sharkGameWindow"), nullptr);
  // The failed start leaves the stored level id alone, so no level is skipped once a list is
  // available.
  EXPECT_EQ(PiratesSettings::GetCurrentLevelId(GameLanguage::Russian), 0);

  // A missing file has its own log line, so it can be told from a list without words.
  std::filesystem::remove(assets.dir / "words_rus/pirateLevels.txt");
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  world.StepFor(1);
  EXPECT_EQ(Logs("списка уровней нет"), 1);
  EXPECT_EQ(WindowsManager::instance().FindWindowContainerByWinName("sharkGameWindow"), nullptr);
}

// ---- the main menu's button ----

TEST_F(PiratesBattle, TheMenuButtonShowsTheCooldownAndBelowMinLevelTheLockMessage) {
  engine::GameObject* canvas = engine::GameObject::Create("Menu");
  PiratesButton* button = BuildPiratesButton(canvas);
  world.Step(2);
  EXPECT_TRUE(button->gameObject()->activeSelf());
  EXPECT_EQ(button->label->text(), "Пираты!") << "before the first offer";

  // Stands for an offer already made; from then on the button shows the running cooldown instead
  // of its title.
  engine::PlayerPrefs::SetInt("PiratesFirst", 1);
  hub->TimerManager()->CreateTimerOrUpdateExists("PiratesTimer", 3725);
  engine::GameObject* second = engine::GameObject::Create("Menu2");
  PiratesButton* counting = BuildPiratesButton(second);
  world.StepFor(1.5);
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Only hours and minutes are compared, because
  // the seconds move on during the step.
  EXPECT_EQ(counting->label->text().substr(0, 5), "01:02") << counting->label->text();

  // The player is on level 40, one short of the new limit. The button was built under the old
  // settings, so this also shows that the limit is read at the press.
  Settings(R"({"off":false,"minLevel":41})");
  engine::Resources::RegisterTemplate("Windows/Wins/messageWindow", [](engine::GameObject& root) {
    root.AddComponent<MessageWindow>()->messageText =
        engine::GameObject::Create("Text", &root)->AddComponent<engine::Text>();
  });
  counting->PressButton();
  world.Step(2);
  auto* message = WindowsManager::instance().FindWindowContainerByWinName("messageWindow");
  ASSERT_NE(message, nullptr);
  const std::string text = message->GetContent()->GetComponent<MessageWindow>()->messageText->text();
  // Both placeholders carry minLevel, not the player's own level.
  EXPECT_EQ(text, "С уровня 41, и только с 41");

  Settings(R"({"off":true})");
  engine::GameObject* third = engine::GameObject::Create("Menu3");
  PiratesButton* hidden = BuildPiratesButton(third);
  world.Step(2);
  EXPECT_FALSE(hidden->gameObject()->activeSelf()) << "off: no button";
}

// ---- the offer window and the level flow ----

TEST_F(PiratesBattle, TheFirstOfferComesOnceAboveMinLevelAndOnlyWhenOn) {
  // The three settings isolate one condition each: switched off, level equal to minLevel, level
  // above it. The comparison is strict, so 40 passes only a minLevel of 39 or less.
  Settings(R"({"off":true,"minLevel":1})");
  EXPECT_FALSE(hub->GameStateTools()->ShowPirates()) << "off";
  Settings(R"({"off":false,"minLevel":40})");
  EXPECT_FALSE(hub->GameStateTools()->ShowPirates()) << "level 40 is not above 40";
  Settings(R"({"off":false,"minLevel":39})");
  EXPECT_TRUE(hub->GameStateTools()->ShowPirates());
  world.Step(3);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PiratesFirst"), 1);
  EXPECT_TRUE(hub->TempVariables()->piratesFirst);
  Timer* timer = hub->TimerManager()->GetTimerOrNull("PiratesTimer");
  ASSERT_NE(timer, nullptr);
  // The timer exists but has already run out, so the first battle can begin without a wait.
  EXPECT_TRUE(timer->IsTimeUp());
  EXPECT_FALSE(hub->GameStateTools()->ShowPirates()) << "only the first battle is offered";
}

TEST_F(PiratesBattle, TheAdSpeedUpIsStoredAndANoAnswerLeavesTheCooldown) {
  auto rules = std::make_unique<testing::AnsweringAdRules>();
  // Taken before the move, because the hub owns the rules afterwards; this pointer only observes
  // them.
  testing::AnsweringAdRules* ads = rules.get();
  hub->GameStateTools()->SetAdRules(std::move(rules));
  engine::PlayerPrefs::SetInt("PiratesFirst", 1);
  // With the first offer marked as made and an hour left to wait, the window opens on its time
  // panel rather than the battle panel.
  hub->TimerManager()->CreateTimerOrUpdateExists("PiratesTimer", 3600);
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::piratesWindow);
  WindowsManager::instance().CreateWindow(content).Show();
  world.Step(3);
  auto* offer = content->GetComponent<PiratesWindow>();
  EXPECT_TRUE(offer->timePanel->activeSelf());
  EXPECT_FALSE(offer->battlePanel->activeSelf());

  ads->answer = false;
  offer->VideoAdForTime();
  world.Step();
  EXPECT_TRUE(offer->timePanel->activeSelf()) << "no ad: the button stays";
  // A loose bound: it has to tell an untouched cooldown from a cleared one, not measure it.
  EXPECT_GT(hub->TimerManager()->GetTimerOrNull("PiratesTimer")->GetLeftTime(), 3000);

  ads->answer = true;
  offer->VideoAdForTime();
  world.Step();
  // The request that got no ad is counted too.
  EXPECT_EQ(ads->shown, 2);
  EXPECT_EQ(ads->lastPlace, AnalyticsPlace::piratesSpeedUp);
  EXPECT_TRUE(offer->battlePanel->activeSelf());
  // Stored at once, so that a restart does not bring the cooldown back.
  const std::string stored = engine::PlayerPrefs::GetString(tg::TimerManager::kStorageKey, "");
  EXPECT_NE(stored.find("PiratesTimer"), std::string::npos) << stored;
  // The timer stays in the stored text, but its old length is gone, so the shortened state is what
  // has been saved.
  EXPECT_EQ(stored.find("3600"), std::string::npos) << stored;
}

}  // namespace
}  // namespace tg
