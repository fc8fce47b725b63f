// Script steps of the battle mode:
//   swipe-battle-word N   swipe the N-th (from 1) word of the round's battle word: the dictionary's words
//                         of its letters, longest first, then in alphabetical order; as swipe-word does
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/script_driver.h"
#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "crossword/dictionary_manager.h"
#include "crossword/find_in_scene.h"
#include "duels/battle_scene_controller.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"

namespace tg {

namespace {

// The dictionary's words that the battle word's letters make, longest first.
std::vector<std::string> WordsOf(const std::string& battleWord) {
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  const DictionaryManager* dictionary = objects ? objects->DictionaryManager() : nullptr;
  std::vector<std::u32string> words;
  if (!dictionary) return {};
  const std::u32string letters = engine::Utf8ToU32(engine::ToLowerUtf8(battleWord));
  for (const auto& [word, definition] : dictionary->wordsBase) {
    std::u32string pool = letters;
    const std::u32string w = engine::Utf8ToU32(word);
    if (w.size() < 3) continue;
    bool fits = true;
    for (char32_t c : w) {
      auto at = std::find(pool.begin(), pool.end(), c);
      if (at == pool.end()) {
        fits = false;
        break;
      }
      pool.erase(at);
    }
    if (fits && dictionary->CheckWordExist(word)) words.push_back(w);
  }
  std::sort(words.begin(), words.end(), [](const std::u32string& a, const std::u32string& b) {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  });
  std::vector<std::string> out;
  for (const std::u32string& w : words) out.push_back(engine::U32ToUtf8(w));
  return out;
}

class SwipeBattleWordStep final : public ScriptStep {
 public:
  SwipeBattleWordStep(StepFactory swipeWord, int index) : swipeWord_(std::move(swipeWord)), index_(index) {}

  StepStatus Tick(StepContext& c) override {
    if (!swipe_) {
      BattleSceneController* scene = FindInActiveScene<BattleSceneController>();
      if (!scene || !scene->RoundRunning()) {
        if (c.elapsed < c.timeout) return StepStatus::Running;
        c.error = "no battle round runs";
        return StepStatus::Failed;
      }
      const std::vector<std::string> words = WordsOf(scene->battleWord);
      if (index_ > static_cast<int>(words.size())) {
        c.error =
            "the battle word " + scene->battleWord + " makes only " + std::to_string(words.size()) + " words";
        return StepStatus::Failed;
      }
      StepArgs args;
      args.words = {words[static_cast<size_t>(index_ - 1)]};
      args.rest = args.words.front();
      swipe_ = swipeWord_(args, c.error);
      if (!swipe_) return StepStatus::Failed;
    }
    return swipe_->Tick(c);
  }

 private:
  StepFactory swipeWord_;
  int index_;
  std::unique_ptr<ScriptStep> swipe_;
};

}  // namespace

void RegisterDuelsSteps(StepRegistry& r) {
  // The crossword's swipe-word does the swiping: it is registered before these steps.
  const StepRegistry::Entry* swipeWord = r.Find("swipe-word");
  StepFactory swipe = swipeWord ? swipeWord->make : StepFactory();
  r.Register("swipe-battle-word", "swipe-battle-word N", [swipe](const StepArgs& a, std::string& error) {
    int index = 0;
    if (a.words.size() == 1) index = std::atoi(a.words.front().c_str());
    if (index < 1) {
      error = "expected the word's number, from 1";
      return std::unique_ptr<ScriptStep>();
    }
    if (!swipe) {
      error = "swipe-word is not registered";
      return std::unique_ptr<ScriptStep>();
    }
    return std::unique_ptr<ScriptStep>(std::make_unique<SwipeBattleWordStep>(swipe, index));
  });
}

}  // namespace tg
