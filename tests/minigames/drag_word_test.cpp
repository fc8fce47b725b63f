// The drag-word puzzle: its list split, shuffle and fallback bounds, the reorder rule, and the
// window's game: the tutorial first game, a win by dragging, the countdown, the add-time offer and the skip.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/drag_word_settings.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/settings_controller.h"
#include "core/stat_controller.h"
#include "core/temp_variables.h"
#include "core/timer.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "crossword/level_record.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "minigames/drag_word_rules.h"
#include "minigames/drag_word_window.h"
#include "tests/core/hub_objects.h"
#include "tests/minigames/answering_ad_rules.h"
#include "ui/ui_parts.h"
#include "ui/windows_manager.h"

namespace tg {
namespace {

using namespace drag_word;

// ---- the rules ----

TEST(DragWordList, LfCrAndCrlfListsAndBlankLinesGiveTheSameEntries) {
  // All the forms below must come down to these three entries, whatever the line ends.
  const std::vector<std::string> want = {"кот", "ток", "сон"};
  EXPECT_EQ(SplitWordList("кот\nток\nсон\n"), want);
  EXPECT_EQ(SplitWordList("кот\rток\rсон\r"), want);
  // The pair of characters counts as one line end, so no empty entry appears between them.
  EXPECT_EQ(SplitWordList("кот\r\nток\r\nсон\r\n"), want);
  // Spaces and tabs around a word are cut off, and a line holding nothing else is dropped.
  EXPECT_EQ(SplitWordList("\n кот \r\n\r\n\t\nток\n   \nсон"), want);
  EXPECT_TRUE(SplitWordList("").empty());
  EXPECT_TRUE(SplitWordList("\r\n \n\t\r").empty());
  // Games are counted from 1, so game 1 is the first entry. Zero and numbers past the end give no
  // word, which is what sends a later game to the fallback.
  EXPECT_EQ(WordOfGame(want, 1), "кот");
  EXPECT_EQ(WordOfGame(want, 3), "сон");
  EXPECT_FALSE(WordOfGame(want, 4));
  EXPECT_FALSE(WordOfGame(want, 0));
}

TEST(DragWordShuffle, AWordNoOrderChangesComesBackUnshuffledAtOnce) {
  engine::testing::World world;
  EXPECT_EQ(ShuffleWord(U"а"), U"а");
  EXPECT_EQ(ShuffleWord(U"ааа"), U"ааа");
  EXPECT_EQ(ShuffleWord(U""), U"");
  // What matters is whether all letters are the same: ссс has one order, while сос can also be
  // written ссо or осс.
  EXPECT_TRUE(CannotShuffle(U"ссс"));
  EXPECT_FALSE(CannotShuffle(U"сос"));
  // Even a budget of one try ends.
  EXPECT_EQ(ShuffleWord(U"zz", 1), U"zz");
}

TEST(DragWordShuffle, AnyOtherWordComesBackAsAnotherOrderOfItsLetters) {
  engine::testing::World world;  // the generator is per context
  engine::Random::InitState(7);
  // The words are handled by character rather than by byte, so Cyrillic letters stay whole. Two of
  // them repeat letters: аба has just two other orders, so a shuffle that swaps equal letters must
  // not be taken for a change.
  for (const std::u32string w : {U"ab", U"рыба", U"fish", U"аба", U"колокол"}) {
    for (int i = 0; i < 50; ++i) {
      std::u32string s = ShuffleWord(w);
      EXPECT_NE(s, w);
      // Sorting copies of both words compares their letters with repeats counted, so a lost or
      // doubled letter would show.
      std::u32string a = s, b = w;
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      EXPECT_EQ(a, b);
    }
  }
  // Two different letters have one other order, which makes this result certain for any seed.
  EXPECT_EQ(ShuffleWord(U"ab"), U"ba");
}

// Makes one line of a level file, with each word on its own row from the left edge. The tests use
// it for the words and their order, so the fixed grid size of 5 does not follow the word lengths.
std::string Level(const std::vector<std::string>& words) {
  PlayerWordsData d;
  d.sizeX = d.sizeY = 5;
  int y = 0;
  for (const std::string& w : words) d.words.push_back(Word(w, 0, y++, Direction::horizontal));
  return ToJson(d);
}

TEST(DragWordFallback, ALevelFileOfTwentyLinesOrFewerGivesTheTutorialWord) {
  // The first twenty lines are skipped, so a file of exactly twenty leaves nothing to choose from,
  // the same as an empty file.
  std::vector<std::string> lines(20, Level({"кот", "ток", "сон"}));
  EXPECT_TRUE(FallbackCandidates(lines, 5).empty());
  // With no candidates the tutorial word is played in capitals, and an empty tutorial word stays
  // empty.
  EXPECT_EQ(PickFallbackWord({}, "рыба"), "РЫБА");
  EXPECT_EQ(PickFallbackWord({}, ""), "");  // no game
  EXPECT_TRUE(FallbackCandidates({}, 5).empty());
}

TEST(DragWordFallback, TheCandidatesAreTheFirstThreeWordsFromLineTwentyOnOfThreeToMaxLetters) {
  engine::testing::World world;
  std::vector<std::string> lines(20, Level({"aaa", "bbb", "ccc"}));
  lines.push_back(Level({"кот", "ток", "котик", "коток"}));  // the fourth word is not a candidate
  lines.push_back(Level({"он"}));                            // a line of fewer than three words, too short
  lines.push_back("not a record");
  lines.push_back(Level({"сосна", "нос", "ккк", "кот"}));  // repeats once; one repeated letter never
  lines.push_back(Level({"антресоль"}));                   // longer than maxLetters
  const std::vector<std::string> c = FallbackCandidates(lines, 5);
  // The candidates keep the order of the file, in capitals. With a limit of 5, котик and сосна at
  // five letters still fit, он is too short and антресоль too long. The second кот adds nothing,
  // and ккк is left out because it cannot be shuffled.
  EXPECT_EQ(c, (std::vector<std::string>{"КОТ", "ТОК", "КОТИК", "СОСНА", "НОС"}));
  engine::Random::InitState(3);
  // The draw is random, so membership is checked. The tutorial word is not in the list, so it
  // would be caught if it were used while candidates exist.
  for (int i = 0; i < 20; ++i) {
    const std::string w = PickFallbackWord(c, "рыба");
    EXPECT_NE(std::find(c.begin(), c.end(), w), c.end()) << w;
  }
  // Lines with no word of the right length leave only the tutorial word.
  std::vector<std::string> shortOnly(25, Level({"он", "я"}));
  EXPECT_TRUE(FallbackCandidates(shortOnly, 5).empty());
}

TEST(DragWordReorder, TheNearestHomeWinsAndTheFirstOfEquallyNearOnes) {
  const std::vector<float> homes = {-255, -85, 85, 255};
  // The border between two slots lies halfway: between -255 and -85 it is -170, so -171 belongs to
  // slot 0 and -169 to slot 1. Beyond the last home, as at 400, the last slot wins.
  EXPECT_EQ(NearestHome(homes, -250), 0);
  EXPECT_EQ(NearestHome(homes, -171), 0);
  EXPECT_EQ(NearestHome(homes, -169), 1);
  EXPECT_EQ(NearestHome(homes, 0), 1);  // equally near 1 and 2: the first
  EXPECT_EQ(NearestHome(homes, 400), 3);
  // No homes gives -1, so a caller must check for it before using the result as an index.
  EXPECT_EQ(NearestHome({}, 0), -1);
  EXPECT_EQ(NearestHome({20000}, 0), -1);  // nothing nearer than 10000
}

TEST(DragWordSettingsDoc, DefaultsAreOffAndTheEnglishTutorialIsFish) {
  DragWordSettings s;
  EXPECT_TRUE(s.off);
  EXPECT_FALSE(s.showOnSessionStart);
  EXPECT_EQ(s.minLevel, 10);
  EXPECT_EQ(s.timeBetweenInSec, 300);
  EXPECT_EQ(s.mainTime, 30);
  EXPECT_EQ(s.addTimeInSec, 60);
  EXPECT_EQ(s.maxLetters, 5);
  const auto ru = s.GetTutorSettings(GameLanguage::Russian);
  EXPECT_EQ(ru.tutorWord, "рыба");
  EXPECT_EQ(ru.tutorLettersOrder, "быар");
  // The English entry comes from the defaults too, with the language filled in.
  const auto en = s.GetTutorSettings(GameLanguage::English);
  EXPECT_EQ(en.gameLanguage, GameLanguage::English);
  EXPECT_EQ(en.tutorWord, "fish");
  EXPECT_EQ(en.tutorLettersOrder, "sihf");
  // The hint is the first move and not the whole solution: carrying the letter from slot 3 to slot
  // 0 turns sihf into fsih.
  EXPECT_EQ(en.tutorFromIndex, 3);
  EXPECT_EQ(en.tutorToIndex, 0);
}

// ---- the window ----

struct DragParts final : UiParts {
  // Gives the hub level objects made for tests, whose player progress the fixture sets directly.
  std::unique_ptr<IGameObjects> MakeGameObjects() override {
    return std::make_unique<testing::LevelObjects>();
  }
};

// Opens and plays the real window through the hub. SetUp builds the hub, replaces the ad rules
// with ones that answer at once, and chooses a language, level and settings under which the puzzle
// is offered; tests then change just what they need. Open goes through the level flow, Drag feeds
// pointer input to the tiles, and RunOutOfTime moves the clock on.
class DragWordGame : public ::testing::Test {
 protected:
  DragWordGame() = default;
  // A world whose assets are read from `assetsDir` instead of the shipped ones.
  explicit DragWordGame(const std::string& assetsDir) : world(WorldOn(assetsDir)) {}
  // Static because it runs while the world member is still being initialised, before the fixture
  // is complete.
  static engine::testing::World::Options WorldOn(const std::string& assetsDir) {
    engine::testing::World::Options o;
    o.assetsDir = assetsDir;
    return o;
  }
  void SetUp() override {
    // The parts are installed first, since the hub asks them for its game objects while it is
    // being built.
    GameManager::InstallParts(std::make_unique<DragParts>());
    hub = testing::BuildHubObjects(world);
    ASSERT_NE(hub, nullptr);
    auto rules = std::make_unique<testing::AnsweringAdRules>();
    // The pointer is taken before ownership moves to the game state tools. It stays a plain view
    // for reading counts and setting the answer.
    ads = rules.get();
    hub->GameStateTools()->SetAdRules(std::move(rules));
    RegisterDragWordWindow();
    hub->SetGameLanguage(GameLanguage::Russian);
    // Level 20 is above the minimum of 10, so a fresh fixture meets the level condition.
    SetLevel(20);
    Settings(R"({"off":false,"minLevel":10,"mainTime":30,"addTimeInSec":60,"timeBetweenInSec":300})");
  }
  void SetLevel(int level) { hub->GameObjects()->PlayerProgress()->SetCurrentLevelId(level); }
  void Settings(const std::string& json) {
    *SettingsController::Current().settings.Field(SettName::dragWordSettings) = json;
  }
  // Looks the window up by name on each call, so a null result tells a test that the window has
  // closed. A pointer kept from before must not be used after that.
  DragWordWindow* Window() {
    engine::GameObject* root = engine::GameObject::Find("dragWordWindow");
    return root ? root->GetComponent<DragWordWindow>() : nullptr;
  }
  // Opens the puzzle through the level flow and lets it come up with its tiles.
  DragWordWindow* Open() {
    // Null means the level flow declined the offer, for example because of the cooldown.
    if (!hub->GameStateTools()->ShowDragWordWindow()) return nullptr;
    DragWordWindow* w = nullptr;
    world.StepUntil(
        [&] {
          w = Window();
          // Tiles can exist before they are ready, and the grid grows to full size while it
          // appears. Slot positions on screen are right once the scale has reached 1, so a drag
          // begun earlier would miss its tile.
          return w && !w->draggedObjects.empty() && w->draggedObjects.front()->inited &&
                 std::fabs(w->grid->transform().localScale().x - 1) < 1e-3f;
        },
        600);
    // One more stretch of frames lets the opening movement settle before a test starts to drag.
    world.Step(60);
    return w;
  }
  engine::Vector2 ScreenOfSlot(DragWordWindow* w, int slot) {
    // Slots are given in the grid's own space, so the point goes through the world to screen
    // pixels, where pointer input is measured.
    return engine::Camera::WorldToScreenPoint(w->grid->transform().TransformPoint(w->SlotPoint(slot)));
  }
  // Presses the tile of slot `from`, carries it to x (screen pixels) in small moves and releases it.
  void DragTo(DragWordWindow* w, int from, float x) {
    engine::InputState& input = world.engine().input();
    const engine::Vector2 start = ScreenOfSlot(w, from);
    // The pointer is brought over the tile before the press, so the press lands on that tile.
    input.QueuePointerMove(start);
    input.QueuePointer(start, true);
    world.Step();
    // Thirty steps make the tile pass the homes between one after another, as a finger would: a
    // carry of 300 pixels moves 10 per frame. A single jump would not show the order in which the
    // other tiles give way.
    const int moves = 30;
    for (int k = 1; k <= moves; ++k) {
      input.QueuePointerMove({start.x + (x - start.x) * k / moves, start.y});
      world.Step();
    }
    world.Step(3);
    // The release is at the point of the last move, so it adds no movement of its own.
    input.QueuePointer({x, start.y}, false);
    world.Step();
  }
  void Drag(DragWordWindow* w, int from, int to) { DragTo(w, from, ScreenOfSlot(w, to).x); }
  int Coins() { return hub->Wallet()->GetWalletItem(WalletItem::Coins); }
  int GoldTabs() {
    // A stat that does not exist yet counts as zero, so tests can compare with a plain number.
    StatItem* item = hub->StatController()->GetStatItem(StatItemType::PASS_GOLD_TABS, false);
    return item ? item->amount : 0;
  }
  void RunOutOfTime(double seconds) {
    // The clock jumps without frames, then a second and a half of frames lets the countdown notice
    // it and the scale animations finish.
    world.clock().Advance(seconds);
    world.StepFor(1.5);
  }

  // The fixture owns the world; the hub and ad rules below are borrowed pointers, set during
  // SetUp.
  engine::testing::World world;
  GameManager* hub = nullptr;
  testing::AnsweringAdRules* ads = nullptr;
};

TEST_F(DragWordGame, TheRemoteDocumentOverlaysTheDefaultsAndItsOwnDefaultsReadBackWhole) {
  // The defaults written out and read back must still say off, although the fixture had just
  // turned the puzzle on.
  Settings(DragWordSettings().ToJSON());
  EXPECT_TRUE(DragWordSettings::GetSettings().off);
  // Fields missing from the document keep their defaults: mainTime becomes 12, while addTimeInSec
  // stays 60.
  Settings(R"({"off":false,"mainTime":12,"prizes":[{"prizeType":1,"startLevel":2,"min":3,"max":4}],
      "tutorSettings":[{"gameLanguage":1,"tutorWord":"cat","tutorLettersOrder":"tca"}]})");
  const DragWordSettings s = DragWordSettings::GetSettings();
  // The log is searched after both reads, so it covers the full document and the partial one.
  EXPECT_FALSE(engine::Log::Contains("does not read"));
  EXPECT_FALSE(s.off);
  EXPECT_EQ(s.mainTime, 12);
  EXPECT_EQ(s.addTimeInSec, 60);
  EXPECT_EQ(s.prizes.at(0).max, 4);
  EXPECT_EQ(s.GetTutorSettings(GameLanguage::English).tutorWord, "cat");
  EXPECT_EQ(s.GetTutorSettings(GameLanguage::Russian).tutorWord, "рыба");  // no Russian entry: defaults
}

TEST_F(DragWordGame, TheLevelFlowOffersItOnlyWhenOnAboveItsLevelAndAfterItsCooldown) {
  Settings("{}");  // the defaults: off
  EXPECT_FALSE(hub->GameStateTools()->ShowDragWordWindow());
  Settings(R"({"off":false,"minLevel":20})");
  EXPECT_FALSE(hub->GameStateTools()->ShowDragWordWindow());  // level 20 is not above 20
  // The flag blocks one offer and is cleared by that refusal, which lets the next call open the
  // window under the same settings.
  hub->TempVariables()->piratesFirst = true;
  Settings(R"({"off":false,"minLevel":10,"timeBetweenInSec":300})");
  EXPECT_FALSE(hub->GameStateTools()->ShowDragWordWindow());  // once after the first pirate offer
  EXPECT_FALSE(hub->TempVariables()->piratesFirst);
  DragWordWindow* w = Open();
  ASSERT_NE(w, nullptr);
  w->CloseButton();
  world.Step(60);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(hub->GameStateTools()->ShowDragWordWindow());  // the cooldown runs
  // One second more than timeBetweenInSec, so the cooldown is surely over.
  world.clock().Advance(301);
  EXPECT_NE(Open(), nullptr);
}

TEST_F(DragWordGame, TheFirstGameOfEachLanguageIsTheTutorialAndTheCounterAdvancesAtTheStart) {
  DragWordWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->word, "РЫБА");
  EXPECT_EQ(w->CurrentOrder(), "БЫАР");
  // The counter moves on when the game starts, before any win, and is kept separately for each
  // language. Closing the window without playing therefore still uses up the game.
  EXPECT_EQ(DragWordSettings::GetCurrentLevel(GameLanguage::Russian), 2);
  EXPECT_EQ(DragWordSettings::GetCurrentLevel(GameLanguage::English), 1);
  // The hand shows the first move two seconds after the start, again and again until a tile moves.
  ASSERT_TRUE(world.StepUntil([&] { return w->dragTutor->showing(); }, 300));
  w->CloseButton();
  world.Step(60);

  hub->SetGameLanguage(GameLanguage::English);
  // The cooldown is shared by the languages, so changing the language alone would not allow a
  // second game.
  world.clock().Advance(301);
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->word, "FISH");
  EXPECT_EQ(w->CurrentOrder(), "SIHF");
  w->CloseButton();
  world.Step(60);

  // The second game of a language is entry 2 of its list, shuffled, with no hand.
  hub->SetGameLanguage(GameLanguage::Russian);
  world.clock().Advance(301);
  w = Open();
  ASSERT_NE(w, nullptr);
  // The order is random, so the check is that it differs from the solution; the exact letters are
  // not fixed.
  EXPECT_NE(w->CurrentOrder(), w->word);
  // The tutorial is marked as passed from the start here, which keeps the hand away.
  EXPECT_TRUE(w->dragTutor->passed);
  EXPECT_EQ(DragWordSettings::GetCurrentLevel(GameLanguage::Russian), 3);
}

TEST_F(DragWordGame, ADragThatPassesNoHomeChangesNothingAndOneThatPassesSomeMovesThemOnePlaceEach) {
  DragWordWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->CurrentOrder(), "БЫАР");
  // Slot 3 carried a little to the left, not past half the way to slot 2: nothing changes.
  const float step = ScreenOfSlot(w, 3).x - ScreenOfSlot(w, 2).x;
  // At 0.4 of a step the tile is still nearer to its own home than to the next, since the change
  // comes at half a step.
  DragTo(w, 3, ScreenOfSlot(w, 3).x - step * 0.4f);
  EXPECT_EQ(w->CurrentOrder(), "БЫАР");
  // A drag that changes no order does not end the tutorial.
  EXPECT_FALSE(w->dragTutor->passed);
  // The tile needs time to slide back home before it can be picked up there again.
  world.Step(60);
  // Carried to slot 0: it passes three homes and each tile it passes moves one place right.
  Drag(w, 3, 0);
  // From БЫАР, Р goes to the front and Б, Ы and А each move one place right. This is a shift and
  // not a swap, which would have given РЫАБ.
  EXPECT_EQ(w->CurrentOrder(), "РБЫА");
  EXPECT_TRUE(w->dragTutor->passed);
  EXPECT_FALSE(w->won());
}

TEST_F(DragWordGame, SolvingTheWordCreditsTheCoinsOnceAndClosesTheWindow) {
  // Read before the window opens, so that the credit can be told from what the player already had.
  const int coins = Coins();
  DragWordWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Drag(w, 3, 0);  // Р Б Ы А
  // Without the pause, the next press could land while the tiles are still sliding to their new
  // slots.
  world.Step(60);
  Drag(w, 1, 2);  // Р Ы Б А
  EXPECT_EQ(w->CurrentOrder(), "РЫБА");
  EXPECT_TRUE(w->won());
  // Credited at once, in one write, before the coins fly.
  EXPECT_EQ(Coins(), coins + w->rewardCoins);
  EXPECT_EQ(GoldTabs(), 1);
  EXPECT_TRUE(engine::Log::Contains("Победа!"));
  // The countdown is removed with the win, so the time cannot run out on a solved word while the
  // coins fly.
  EXPECT_EQ(hub->TimerManager()->GetTimerOrNull(DragWordSettings::DRAG_WORD), nullptr);
  // Closing and dragging are both shut off for the rest of the win animation.
  EXPECT_FALSE(w->closeButton->activeSelf());
  for (DraggedObject* t : w->draggedObjects) EXPECT_TRUE(t->locked);
  world.StepFor(4);
  EXPECT_EQ(Window(), nullptr);
  // The window is gone by now, so the reward is compared as a number instead of being read from w.
  // Exactly 5 coins and one tab show that the end of the animation does not credit again.
  EXPECT_EQ(Coins(), coins + 5);
  EXPECT_EQ(GoldTabs(), 1);
}

TEST_F(DragWordGame, TimeUpOffersTheExtensionOnceANoAdAnswerKeepsTheWindowAndASecondTimeUpSaysBye) {
  DragWordWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // While the game runs its countdown lives in the timer manager under this key, and the tests use
  // its presence as the sign of a running game.
  ASSERT_NE(hub->TimerManager()->GetTimerOrNull(DragWordSettings::DRAG_WORD), nullptr);
  RunOutOfTime(30);
  EXPECT_TRUE(w->timeUp());
  EXPECT_EQ(hub->TimerManager()->GetTimerOrNull(DragWordSettings::DRAG_WORD), nullptr);
  // The offer and the farewell text are shown and hidden by scale, 1 for visible and 0 for hidden,
  // so the checks read the scale and not the active flag.
  EXPECT_NEAR(w->addTimeButton->transform().localScale().x, 1, 1e-3);
  EXPECT_NEAR(w->byeText->transform().localScale().x, 0, 1e-3);
  for (DraggedObject* t : w->draggedObjects) EXPECT_TRUE(t->locked);

  ads->answer = false;  // no video
  w->AddTime();
  world.Step(30);
  // The video was asked for once, with this window as the place, even though none was shown.
  EXPECT_EQ(ads->shown, 1);
  EXPECT_EQ(ads->lastPlace, AnalyticsPlace::draggedWordWindow);
  EXPECT_EQ(Window(), w);
  EXPECT_TRUE(w->timeUp());
  // An answer of no leaves the offer standing, so the extension is not used up and can be asked
  // for again.
  EXPECT_NEAR(w->addTimeButton->transform().localScale().x, 1, 1e-3);
  EXPECT_NEAR(w->byeText->transform().localScale().x, 0, 1e-3);

  ads->answer = true;
  w->AddTime();
  world.StepFor(2);
  EXPECT_FALSE(w->timeUp());
  // The tiles come free again with the order they had, so the same game goes on.
  for (DraggedObject* t : w->draggedObjects) EXPECT_FALSE(t->locked);
  Timer* timer = hub->TimerManager()->GetTimerOrNull(DragWordSettings::DRAG_WORD);
  ASSERT_NE(timer, nullptr);
  // The new countdown lasts addTimeInSec, 60, rather than the first 30.
  EXPECT_NEAR(timer->duration, 60, 1e-6);
  RunOutOfTime(60);
  EXPECT_TRUE(w->timeUp());
  // The extension has been used, so the second time up shows the farewell in place of the offer.
  EXPECT_NEAR(w->byeText->transform().localScale().x, 1, 1e-3);
  EXPECT_NEAR(w->addTimeButton->transform().localScale().x, 0, 1e-3);
  // The window still closes.
  w->CloseButton();
  world.Step(60);
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(DragWordGame, TheSkipButtonComesAfterEightSecondsAndCountsOnce) {
  DragWordWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->skipButton->gameObject()->activeSelf());
  // Counted from when the window was shown: Open itself already took a second of settling frames.
  world.StepFor(6);  // about seven seconds since the window was shown
  EXPECT_FALSE(w->skipButton->gameObject()->activeSelf());
  world.StepFor(3);
  EXPECT_TRUE(w->skipButton->gameObject()->activeSelf());
  // Both presses come before any frame, while the window is still open, so the second one reaches
  // a button already pressed.
  w->SkipButton();
  w->SkipButton();
  EXPECT_TRUE(w->skipButtonPresed);
  world.Step(60);
  EXPECT_EQ(Window(), nullptr);
  // The counter stood at 2 from the start of the game, and skipping does not raise it again.
  EXPECT_EQ(DragWordSettings::GetCurrentLevel(GameLanguage::Russian), 2);  // the game counted
}

// A word list of two entries and a level file of `levelLines` lines: what a game past the list plays.
class DragWordShortLists : public DragWordGame {
 protected:
  // Writes the asset folder and returns its path. The line count and process id in its name keep
  // fixtures of different sizes, and test processes running at the same time, out of each other's
  // files.
  static std::string MakeAssets(int levelLines) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tg-dragword-" + std::to_string(levelLines) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "words_rus");
    // The stream is a temporary, so the file is closed at the end of this statement; the level
    // file is closed on return. Both are complete before a world reads them.
    std::ofstream(dir / "words_rus" / "dragWords.txt") << "рыба\r\nкот\r\n";
    std::ofstream levels(dir / "words_rus" / "crosswords.txt");
    for (int i = 0; i < levelLines; ++i)
      levels << Level(i < 20 ? std::vector<std::string>{"aaa", "bbb", "ccc"}
                             : std::vector<std::string>{"сосна", "нос", "сон", "носок"})
             << "\n";
    return dir.string();
  }
  // The argument is evaluated before the base is constructed, so the files exist when its world is
  // created.
  explicit DragWordShortLists(int levelLines) : DragWordGame(MakeAssets(levelLines)) {}
  // Runs before the base's members are destroyed, so the world can still name its folder. The
  // error code form of remove_all reports a failure without throwing from the destructor.
  ~DragWordShortLists() override {
    std::error_code ec;
    std::filesystem::remove_all(world.engine().assetsDir(), ec);
  }
  // Plays games 1 and 2 (closing each) and opens game 3.
  DragWordWindow* OpenThirdGame() {
    for (int game = 1; game <= 2; ++game) {
      DragWordWindow* w = Open();
      if (!w) return nullptr;
      // Game 1 plays the tutorial, so the second game is the first to take a word from the list.
      // It reads кот without the carriage return of the file, in the list's own small letters.
      if (game == 2) {
        EXPECT_EQ(w->word, "кот");
      }
      w->CloseButton();
      world.Step(60);
      // Passes the cooldown, both between the two games and before the third is opened.
      world.clock().Advance(301);
    }
    return Open();
  }
};

class DragWordPastTheList : public DragWordShortLists {
 protected:
  // Twenty-five lines leave five past the twenty that are skipped.
  DragWordPastTheList() : DragWordShortLists(25) {}
};

TEST_F(DragWordPastTheList, AGamePastTheListPlaysOneOfTheFirstThreeWordsOfALevelFromTheTwentiethOn) {
  DragWordWindow* w = OpenThirdGame();
  ASSERT_NE(w, nullptr);
  // Written in capitals, as the fallback gives them. The draw picks one of the three, so any of
  // them is accepted.
  const std::vector<std::string> candidates = {"СОСНА", "НОС", "СОН"};
  EXPECT_NE(std::find(candidates.begin(), candidates.end(), w->word), candidates.end()) << w->word;
  EXPECT_NE(w->CurrentOrder(), w->word);
}

class DragWordNoWordAtAll : public DragWordShortLists {
 protected:
  // With twenty lines none is left after the skipped ones, so the tutorial word is the last
  // resort.
  DragWordNoWordAtAll() : DragWordShortLists(20) {}
};

TEST_F(DragWordNoWordAtAll, WithTwentyLevelsAndNoTutorialWordThereIsNoGameAndTheWindowCloses) {
  // Replaces the Russian tutorial entry with an empty word, which removes that last resort too.
  Settings(R"({"off":false,"minLevel":10,"tutorSettings":[{"gameLanguage":0,"tutorWord":"",
      "tutorLettersOrder":""}]})");
  // Games 1 and 2 still play: the tutorial's own letters are empty, so game 1 has no tiles to drag.
  DragWordSettings::SetCurrentLevel(3, GameLanguage::Russian);
  // The offer is accepted even so: the lack of a word is found while the window comes up, and it
  // then closes by itself.
  ASSERT_TRUE(hub->GameStateTools()->ShowDragWordWindow());
  world.Step(120);
  EXPECT_TRUE(engine::Log::Contains("DragWordGame: no word to play"));
  EXPECT_EQ(Window(), nullptr);
  // No countdown may be left behind, since a game that did not start has nothing to time.
  EXPECT_EQ(hub->TimerManager()->GetTimerOrNull(DragWordSettings::DRAG_WORD), nullptr);
}

}  // namespace
}  // namespace tg
