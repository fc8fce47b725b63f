// A small game scene for the crossword controller: the hub booted on a level file of the test's own, a
// board and a typed-word row of pooled letters, the wheel, the swipe input, the board effects and a
// result window that closes when told. Swipes go in through the swipe input's events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analytics_controller.h"
#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/settings_controller.h"
#include "core/stat_controller.h"
#include "core/temp_variables.h"
#include "crossword/cross_controller.h"
#include "crossword/game_complete_panel.h"
#include "crossword/grid_words_effects.h"
#include "crossword/input_letters.h"
#include "crossword/letter.h"
#include "crossword/player_input.h"
#include "crossword/player_progress.h"
#include "crossword/temp_flags.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "tests/core/fake_remote_config.h"
#include "tests/core/recording_analytics.h"
#include "tests/crossword/crossword_parts.h"
#include "tests/crossword/data_assets.h"
#include "ui/sound_manager.h"
#include "ui/win_instant.h"
#include "ui/windows_manager.h"

namespace tg::testing {

// A word line of a level record: text at (x, y), horizontal unless `down`.
struct W {
  // The tests write level words in lower case, but swipe and compare in upper case: a level with
  // "cat" gives the letters CAT.
  const char* text;
  // File coordinates, with y growing downwards. They need not start at 0, since the board is
  // shifted to the top left corner of its words.
  int x, y;
  bool down = false;
};

// Returns one level as JSON text, used as a line of the level file or as the controller's debug
// json. The extra text holds further fields without braces or a leading comma.
inline std::string Level(std::initializer_list<W> words, const std::string& extra = {}) {
  PlayerWordsData level;
  for (const W& w : words)
    level.words.emplace_back(w.text, w.x, w.y, w.down ? Direction::vertical : Direction::horizontal);
  std::string json = ToJson(level);
  // Goes in just before the last character, which must be the closing brace of the object: {"a":1}
  // with the extra "b":2 becomes {"a":1,"b":2}.
  if (!extra.empty()) json.insert(json.size() - 1, "," + extra);
  return json;
}

// Call Boot() first, then BuildScene(), then swipe. Stored progress, ad rules and settings that
// the level start should see are set between the first two calls.
class ControllerTest : public ::testing::Test {
 protected:
  // Level lines of the Russian (default) or English file, the dictionary words, the level to play.
  void Boot(const std::vector<std::string>& levels, const std::string& dictionary, int level = 1,
            GameLanguage language = GameLanguage::Russian) {
    std::string file;
    // One level per line, so a level's text must not contain a line break. Level 1 is the first
    // line.
    for (const std::string& line : levels) file += line + "\n";
    const std::string folder = language == GameLanguage::English ? "words_american/" : "words_rus/";
    assets.Write(folder + "crosswords.txt", file);
    assets.Write(folder + "dict.txt", dictionary);
    assets.Write(folder + "additionalDict.txt", "");
    assets.Write(folder + "excludeDict.txt", "");

    InstallCrosswordParts();
    hub = static_cast<GameManager*>(&GameManager::Instance());
    hub->SetGameLanguage(language);
    hub->CreateAdController();
    *SettingsController::Current().settings.Field(SettName::serviceSettings) =
        R"({"checkInternetUrl":"http://127.0.0.1:9/"})";
    bool done = false;
    hub->Create([&] { done = true; });
    // Both the callback and the hub's own flag are awaited. A timeout fails the test and leaves
    // Boot(), but the calling test body still runs on.
    ASSERT_TRUE(world.StepUntil([&] { return done && hub->IsInitiliazed(); }, 3000));
    // Chosen again after Create(), so the requested language holds whatever the start-up did to
    // it, and only then are the game objects updated for it.
    hub->SetGameLanguage(language);
    hub->GameObjects()->UpdateByLanguage();
    hub->AnalyticsController()->AddProvider(std::make_unique<RecordingProvider>(&sent));
    // The controller takes its level from the progress when it starts, so this has to be in place
    // before BuildScene().
    Progress().SetCurrentLevelId(level);
  }

  PlayerProgress& Progress() { return *GetPlayerProgress(); }

  // The scene; the controller starts the level in its first frame.
  void BuildScene(bool startLevel = true) {
    RegisterCrossLetter();
    RegisterInputLetter();
    // Stands in for the real result window: a bare object with an instant window component. It
    // carries the same name that ResultWindow() searches for.
    engine::Resources::RegisterTemplate(
        std::string("Windows/Wins/") + ToString(CanvasWins::leagueCoreScoreWindow),
        [](engine::GameObject& root) {
          root.SetName(ToString(CanvasWins::leagueCoreScoreWindow));
          root.AddComponent<Win_Instant>()->destroyAfterClose = true;
        });
    engine::GameObject* root = engine::GameObject::Create("Board");
    {
      // The inner block ends this scope before any frame is stepped, with the references wired and
      // the listeners already subscribed.
      engine::ConstructionScope scope(root);
      auto* elements = engine::GameObject::Create("GameElements", root);
      elements->AddComponent<engine::CanvasGroup>();
      auto* grid = engine::GameObject::Create("Grid", elements)->AddComponent<engine::GridLayoutGroup>();
      auto* row = engine::GameObject::Create("WordGrid", elements)->AddComponent<engine::GridLayoutGroup>();
      block = engine::GameObject::Create("BlockPanel", root);
      // Hidden at first, so a test that finds it active knows that the level's own flow switched
      // it on.
      block->SetActive(false);
      engine::GameObject* centre = engine::GameObject::Create("LetterCenter", root);
      engine::GameObject* buttons = engine::GameObject::Create("Buttons", root);
      auto button = [&](const char* name) { return engine::GameObject::Create(name, buttons); };

      input = root->AddComponent<PlayerInput>();
      wheel = root->AddComponent<InputLetters>();
      wheel->letterCenter = centre;
      controller = root->AddComponent<CrossController>();
      // A reference, not a copy: the assignments below write straight into the controller.
      CrossController::SceneRefs& refs = controller->scene;
      refs.gameElementsCanvasGroup = elements->GetComponent<engine::CanvasGroup>();
      refs.grid = grid;
      refs.wordGrid = row;
      refs.blockPanel = block;
      refs.buttonShuffle = button("ShuffleButton");
      refs.buttonExists = button("ExistsButton");
      refs.buttonNext = button("NextButton");
      controller->inputLetters = wheel;
      controller->playerInput = input;
      effects = root->AddComponent<GridWordsEffects>();
      effects->grid = grid;
      effects->wordGrid = row->gameObject();
      effects->foundButton = refs.buttonExists;
      effects->crossController = controller;

      engine::GameObject* panel = engine::GameObject::Create("GameCompletePanel", root);
      completePanel = panel->AddComponent<GameCompletePanel>();
      // Has to remain the first child, because the tests look at it through GetChild(0).
      engine::GameObject::Create("Panel", panel)->SetActive(false);

      // The listeners write tags into calls in the order the events arrive. They are added before
      // the first frame, so preStart is caught as well.
      subs.push_back(controller->onPreStart.Subscribe([this] { calls.push_back("preStart"); }));
      subs.push_back(controller->onStart.Subscribe([this] { calls.push_back("start"); }));
      subs.push_back(controller->onWinPanel.Subscribe([this] { calls.push_back("win"); }));
      subs.push_back(controller->OnMissInput.Subscribe([this] { calls.push_back("miss"); }));
      subs.push_back(
          controller->OnWordFound.Subscribe([this](const std::string& w) { calls.push_back("found:" + w); }));
      subs.push_back(controller->onWordExistFound.Subscribe(
          [this](const std::string& w) { calls.push_back("secret:" + w); }));
    }
    // Pass false to change the controller before its first frame, to watch the building itself, or
    // when the level is not expected to become playable.
    if (startLevel) {
      ASSERT_TRUE(world.StepUntil([&] { return Playable(); }, 600));
    }
  }

  // The recorded start is tested first, so before BuildScene() this returns false without touching
  // the null controller and input.
  bool Playable() const { return Count("start") > 0 && !controller->startingProcess && input->enabled(); }

  // Types the word on the swipe input and lets go.
  void Swipe(const std::string& word) {
    // Set by hand as a real swipe would leave it; SettleInput() waits for the game to clear it
    // again.
    TempFlags::wordWriting() = true;
    // Sends one event per code point, so a Cyrillic letter of two bytes arrives whole. The events
    // are raised directly, without asking whether input is enabled, so callers wait for free input
    // first.
    for (char32_t c : engine::Utf8ToU32(word)) input->onDragLetter.Invoke(engine::U32ToUtf8(c));
    input->onInputWord.Invoke(word);
  }
  // Until the check has ended and input is free again.
  void SettleInput() {
    ASSERT_TRUE(world.StepUntil([] { return !TempFlags::wordWriting(); }, 1200));
  }

  // Takes board coordinates counted from the top left cell, not those of the level file. The
  // result is null for a cell that no word passes.
  Letter* Cell(int x, int y) const { return CrossController::CellLetter(controller->GetGridCell(x, y)); }
  // The board, row by row: the letter of an open cell, '.' for a closed one, ' ' for an empty cell.
  std::vector<std::string> Board() const {
    std::vector<std::string> rows;
    engine::GameObject* grid = controller->scene.grid->gameObject();
    const int width = controller->scene.grid->constraintCount();
    for (size_t i = 0; i < grid->childCount(); ++i) {
      // Children lie row by row, so with a width of 3 new rows begin at children 0 and 3. The
      // width must not be 0 once the grid has children.
      if (i % static_cast<size_t>(width) == 0) rows.emplace_back();
      Letter* l = CrossController::CellLetter(grid->GetChild(i));
      // The null test comes first, as an empty cell has no letter to ask for its state.
      rows.back() += !l ? " " : l->state == LetterState::open ? l->letter : ".";
    }
    return rows;
  }

  int Stat(StatItemType type) const {
    // A missing item counts as 0, so a statistic that was never touched reads like one that stands
    // at zero.
    StatItem* item = StatController::Get()->GetStatItem(type, false);
    return item ? item->amount : 0;
  }
  // Compares whole tags: a found word is counted as "found:CAT", not as "found".
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  // How often the effect has started.
  int Played(Sounds sound) const { return world.SoundsPlayed(SoundClipId(sound)); }
  static int Logs(const std::string& fragment) {
    int n = 0;
    // Adds 0 or 1 per entry, so a fragment that occurs twice in one entry still counts once. Only
    // the entries the log still holds are searched.
    for (const engine::LogEntry& e : engine::Log::Recent()) n += e.text.find(fragment) != std::string::npos;
    return n;
  }
  // Returns the first event of that name, or null. The pointer goes into sent and may dangle once
  // another event is recorded, so read it before stepping the world.
  const RecordingProvider::Sent* Event(const std::string& name) const {
    for (const auto& s : sent) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }
  static std::string Param(const RecordingProvider::Sent& s, const char* key) {
    const AnalyticsValue* v = s.data.Find(key);
    // Values are compared as text, so numbers need std::to_string; a missing key gives a marker
    // that shows up in the failure message.
    return v ? AnalyticsValueText(*v) : "<none>";
  }
  WindowContainer* ResultWindow() const {
    WindowContainer* w =
        WindowsManager::instance().FindWindowContainerByWinName(ToString(CanvasWins::leagueCoreScoreWindow));
    // A window that is hidden or already closing counts as absent, so a non-null result is one
    // that a test can close.
    return w && w->isShown() && !w->isClosing() ? w : nullptr;
  }

  // Declared before the world, whose initializer reads its options; members are built in this
  // order and destroyed in reverse, so the folder also outlives the world.
  AssetsFolder assets;
  engine::testing::World world{assets.Options()};
  FakeRemoteConfig& remote = InstallFakeRemoteConfig();
  GameManager* hub = nullptr;
  std::vector<RecordingProvider::Sent> sent;
  CrossController* controller = nullptr;
  PlayerInput* input = nullptr;
  InputLetters* wheel = nullptr;
  GridWordsEffects* effects = nullptr;
  GameCompletePanel* completePanel = nullptr;
  engine::GameObject* block = nullptr;
  std::vector<std::string> calls;
  // Declared last and so destroyed first, while the calls that the listeners write to still exist.
  std::vector<engine::Subscription> subs;
};

}  // namespace tg::testing
