/*
 * Checks the text built from found words and the four views around it: the in-scene panel, the
 * pop-up window, the button and the circle panel. Apart from the first test, which uses a word
 * list of its own, the tests share a fixture with a world and an inactive crossword controller
 * that holds two words. The in-scene panel and the pop-up take their words from that controller,
 * while the circle panel collects its own from an event. A view that reads its fields on waking or
 * enabling is set up while its object is inactive and switched on afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "crossword/cross_controller.h"
#include "crossword/dictionary_button.h"
#include "crossword/dictionary_manager.h"
#include "crossword/dictionary_text.h"
#include "crossword/dictionary_win.h"
#include "crossword/dictionary_window.h"
#include "crossword/i_game_controller.h"
#include "crossword/i_overview_game.h"
#include "crossword/input_dictionary_window.h"
#include "data_assets.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace tg {
namespace {

using engine::GameObject;

// The tail of one entry after "<b>" and the word, so it starts by closing the bold tag. Of the two
// blanks after the colon, one belongs to the entry's format and the other leads the not-found text
// itself.
constexpr const char* kRussianNotFound = "</b><color=#ffffffff>:  определение не найдено</color>\n\n";

TEST(DictionaryText, WordsAreSortedAndEachShowsItsDefinitionOrTheNotFoundText) {
  testing::AssetsFolder assets;
  assets.Write("words_american/dict.txt", "cat:a small animal\ndog:a loyal animal\n");
  assets.Write("words_american/additionalDict.txt", "");
  assets.Write("words_american/excludeDict.txt", "");
  engine::testing::World world(assets.Options());
  DictionaryManager dict(GameLanguage::English);
  // The words go in as DOG, CAT, EMU and must come out in alphabetical order; EMU is not in the
  // file and still gets an entry.
  EXPECT_EQ(FillDictionary({"DOG", "CAT", "EMU"}, &dict, GameLanguage::English),
            "<b>CAT</b><color=#ffffffff>: a small animal</color>\n\n"
            "<b>DOG</b><color=#ffffffff>: a loyal animal</color>\n\n"
            "<b>EMU</b><color=#ffffffff>:  definition not found</color>\n\n");
  // The language argument picks the wording: an English dictionary still answers with the Russian
  // text here.
  EXPECT_EQ(GetWordDefinition(&dict, GameLanguage::Russian, "ёж"), " определение не найдено");
}

struct ViewsTest : ::testing::Test {
  // Declared before controllerObject because members are built in order, and that initializer
  // already creates objects in the world.
  engine::testing::World world;
  // A controller with one board word and one secret word found; never activated, so no level starts.
  GameObject* controllerObject = [] {
    GameObject* go = GameObject::Create("CrossController");
    go->SetActive(false);
    CrossController* c = go->AddComponent<CrossController>();
    c->GetBoard().Load({Word("СОК", 0, 0, Direction::horizontal)}, [](const std::string&) { return true; });
    c->GetFoundExistWords().push_back("КОТ");
    return go;
  }();
  static engine::Text* MakeText(GameObject* parent) {
    return GameObject::Create("Text", parent)->AddComponent<engine::Text>();
  }
};

// Records which hints were asked for and drops the other two arguments, so a test can count the
// calls.
struct FakeOverview final : engine::Component, IOverviewGame {
  std::vector<HintType> shown;
  void ShowHint(HintType hintType, bool, float) override { shown.push_back(hintType); }
};

TEST_F(ViewsTest, TheInSceneDictionaryListsTheLevelsWordsAndExplainsItselfOnce) {
  auto* overview = GameObject::Create("Overview")->AddComponent<FakeOverview>();
  auto* view = controllerObject->AddComponent<DictionaryWindow>();
  GameObject* panel = GameObject::Create("DictionaryPanel");
  panel->SetActive(false);
  view->window = panel;
  view->text = MakeText(panel);
  view->OpenDictionary();
  view->OpenDictionary();
  // Two openings give one hint; the stored 1 checked next is what marks it as shown.
  EXPECT_EQ(overview->shown, std::vector<IOverviewGame::HintType>{IOverviewGame::HintType::dict});
  EXPECT_EQ(engine::PlayerPrefs::GetInt("OverviewHintDict"), 1);
  EXPECT_TRUE(panel->activeSelf());
  // "КОТ" was found off the board and "СОК" lies on it: both kinds share one sorted list.
  EXPECT_EQ(view->text->text(), std::string("<b>КОТ") + kRussianNotFound + "<b>СОК" + kRussianNotFound);
  view->CloseDictionary();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(view->text->text(), "");
}

TEST_F(ViewsTest, TheDictionaryWindowFillsItselfFromTheScenesController) {
  // The registration comes first so that the path below has a prefab to instantiate.
  RegisterDictionaryWin();
  GameObject* window = engine::Resources::Instantiate("Windows/Wins/dictionaryWindow");
  ASSERT_TRUE(window);
  auto* win = window->GetComponent<DictionaryWin>();
  ASSERT_TRUE(win && win->text);
  // Nothing was opened by hand: the text must be there once Instantiate returns.
  EXPECT_EQ(win->text->text(), std::string("<b>КОТ") + kRussianNotFound + "<b>СОК" + kRussianNotFound);
}

TEST_F(ViewsTest, TheButtonHidesWhereTheDictionaryIsNotShownUnlessTold) {
  for (bool ignore : {false, true}) {
    GameObject* button = GameObject::Create("ButtonDictionary");
    // Inactive while the component is added, so that ignoreHiddenSettings is set before the button
    // wakes and decides.
    button->SetActive(false);
    button->AddComponent<DictionaryButton>()->ignoreHiddenSettings = ignore;
    button->SetActive(true);  // wakes: the default settings do not show the dictionary
    EXPECT_EQ(button->activeSelf(), ignore);
  }
}

// Stands in for a game mode: the test raises the event itself, as if the player had entered a
// word.
struct FakeModeController final : engine::Component, IGameController {
  engine::Event<std::string> onNewWord;
  engine::Event<std::string>& OnNewWord() override { return onNewWord; }
};

TEST_F(ViewsTest, TheCirclePanelListsEachAcceptedWordOnce) {
  GameObject* mode = GameObject::Create("PirateGame");
  auto* controller = mode->AddComponent<FakeModeController>();
  GameObject* go = GameObject::Create("InputDictionary");
  go->SetActive(false);
  auto* view = go->AddComponent<InputDictionaryWindow>();
  // The view is given the mode's object, not the component, and has to find the IGameController on
  // it.
  view->gameControllerObject = mode;
  GameObject* panel = GameObject::Create("DictPanel");
  panel->SetActive(false);
  view->dictWindow = panel;
  view->text = MakeText(panel);
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);  // a second enable subscribes no second time
  controller->onNewWord("ЯК");
  controller->onNewWord("ЁЖ");
  controller->onNewWord("ЯК");
  // The list keeps the order of arrival and drops the repeated "ЯК"; sorting happens only in the
  // text, where "ЁЖ" comes first.
  EXPECT_EQ(view->foundWords, (std::vector<std::string>{"ЯК", "ЁЖ"}));
  view->OpenDictionary();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(view->text->text(), std::string("<b>ЁЖ") + kRussianNotFound + "<b>ЯК" + kRussianNotFound);
}

}  // namespace
}  // namespace tg
