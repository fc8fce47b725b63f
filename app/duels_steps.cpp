// Script steps of the duels:
//   background SECONDS       the app goes to the background for SECONDS (frames and the frame clock go
//                            on) and comes back
//   swipe-duel-words N       swipes on the duel's letter circle up to N dictionary words made of the
//                            battle word's letters, longest first, as a player would
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/script_driver.h"
#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "crossword/dictionary_manager.h"
#include "duels/crab_game_controller.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"

namespace tg {

namespace {

CrabGameController* RunningDuel() {
  for (auto* scene : {&engine::Scenes().activeScene(), &engine::Scenes().keptScene()})
    for (engine::GameObject* root : scene->rootObjects())
      for (CrabGameController* c : root->GetComponentsInChildren<CrabGameController>())
        if (c->isActiveAndEnabled() && c->countTime && !c->battleWord.empty()) return c;
  return nullptr;
}

bool FromLetters(const std::u32string& word, const std::u32string& pool) {
  std::map<char32_t, int> left;
  for (char32_t c : pool) ++left[c];
  for (char32_t c : word)
    if (--left[c] < 0) return false;
  return true;
}

// The dictionary's words of three letters or more made of the battle word's letters, longest first.
std::vector<std::string> WordsOf(const std::string& battleWord, size_t count) {
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  DictionaryManager* dictionary = objects ? objects->DictionaryManager() : nullptr;
  std::vector<std::u32string> found;
  const std::u32string pool = engine::Utf8ToU32(engine::ToLowerUtf8(battleWord));
  if (dictionary)
    for (const auto& [word, definition] : dictionary->wordsBase) {
      std::u32string w = engine::Utf8ToU32(word);
      if (w.size() >= 3 && FromLetters(w, pool) && dictionary->CheckWordExist(word)) found.push_back(w);
    }
  std::sort(found.begin(), found.end(), [](const std::u32string& a, const std::u32string& b) {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  });
  std::vector<std::string> words;
  for (size_t i = 0; i < found.size() && i < count; ++i) words.push_back(engine::U32ToUtf8(found[i]));
  return words;
}

class SwipeDuelWordsStep final : public ScriptStep {
 public:
  SwipeDuelWordsStep(size_t count, StepFactory swipe) : count_(count), swipe_(std::move(swipe)) {}

  StepStatus Tick(StepContext& c) override {
    if (!planned_) {
      CrabGameController* duel = RunningDuel();
      if (!duel) {
        if (c.elapsed < c.timeout) return StepStatus::Running;
        c.error = "no duel round is running";
        return StepStatus::Failed;
      }
      words_ = WordsOf(duel->battleWord, count_);
      if (words_.empty()) {
        c.error = "no dictionary word is made of " + duel->battleWord;
        return StepStatus::Failed;
      }
      planned_ = true;
    }
    while (next_ < words_.size() || current_) {
      if (!current_) {
        StepArgs args;
        args.words = {words_[next_]};
        args.rest = words_[next_];
        ++next_;
        current_ = swipe_(args, c.error);
        if (!current_) return StepStatus::Failed;
      }
      StepStatus status = current_->Tick(c);
      if (status != StepStatus::Done) return status;
      current_.reset();
      return next_ < words_.size() ? StepStatus::Running : StepStatus::Done;
    }
    return StepStatus::Done;
  }

 private:
  size_t count_;
  StepFactory swipe_;
  bool planned_ = false;
  std::vector<std::string> words_;
  size_t next_ = 0;
  std::unique_ptr<ScriptStep> current_;
};

std::unique_ptr<ScriptStep> Background(const StepArgs& a, std::string& error) {
  std::optional<double> s = a.words.size() == 1 ? ParseNumber(a.words[0]) : std::nullopt;
  if (!s || *s < 0) {
    error = "expected a number of seconds";
    return nullptr;
  }
  class Step final : public ScriptStep {
   public:
    explicit Step(double s) : seconds_(s) {}
    StepStatus Tick(StepContext& c) override {
      if (!paused_) {
        c.engine.input().QueueAppEvent(engine::AppEventKind::Pause, true);
        paused_ = true;
        start_ = c.elapsed;
        return StepStatus::Running;
      }
      if (c.elapsed - start_ + 1e-9 < seconds_) return StepStatus::Running;
      c.engine.input().QueueAppEvent(engine::AppEventKind::Pause, false);
      return StepStatus::Done;
    }

   private:
    double seconds_;
    bool paused_ = false;
    double start_ = 0;
  };
  return std::make_unique<Step>(*s);
}

}  // namespace

void RegisterDuelsSteps(StepRegistry& r) {
  r.Register("background", "background SECONDS", Background);
  const StepRegistry::Entry* circle = r.Find("swipe-circle");
  StepFactory swipe = circle ? circle->make : StepFactory();
  r.Register("swipe-duel-words", "swipe-duel-words N", [swipe](const StepArgs& a, std::string& error) {
    std::optional<double> n = a.words.size() == 1 ? ParseNumber(a.words[0]) : std::nullopt;
    if (!n || *n < 1 || !swipe) {
      error = swipe ? "expected a number of words" : "swipe-circle is not registered";
      return std::unique_ptr<ScriptStep>();
    }
    return std::unique_ptr<ScriptStep>(std::make_unique<SwipeDuelWordsStep>(static_cast<size_t>(*n), swipe));
  });
}

}  // namespace tg
