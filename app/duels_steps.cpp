// Script steps of the duels:
//   swipe-battle-word N   swipe the N-th (from 1) word of the battle round's battle word: the dictionary's
//                         words of its letters, longest first, then in alphabetical order; as swipe-word
//                         does
//   swipe-duel-words N [FIRST]  swipes on the crab duel's letter circle N of its battle word's such words,
//                         from the FIRST-th (from 1, the first unless given)
//   await-log TEXT        expect-log with the frames kept to the real clock: the game's own timers (the rival
//                         search, the round) wait no longer than another process or the server takes
//   wait-duel-lobby [battle]  until the server's crab lobby (the battle lobby with "battle") holds a room
//                         waiting for a rival, frames kept to the real clock
//   wait-rival-words N    until the running duel or battle round shows N words of the rival, frames kept to
//                         the real clock
//   background SECONDS    the app goes to the background for SECONDS (frames and the frame clock go on) and
//                         comes back
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/script_driver.h"
#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "crossword/dictionary_manager.h"
#include "crossword/find_in_scene.h"
#include "duels/battle_backend.h"
#include "duels/battle_scene_controller.h"
#include "duels/crab_game_controller.h"
#include "duels/duel_proxy.h"
#include "duels/rival_sim.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "platform/backend_sdk.h"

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

CrabGameController* RunningDuel() {
  for (auto* scene : {&engine::Scenes().activeScene(), &engine::Scenes().keptScene()})
    for (engine::GameObject* root : scene->rootObjects())
      for (CrabGameController* c : root->GetComponentsInChildren<CrabGameController>())
        if (c->isActiveAndEnabled() && c->countTime && !c->battleWord.empty()) return c;
  return nullptr;
}

class SwipeDuelWordsStep final : public ScriptStep {
 public:
  SwipeDuelWordsStep(size_t count, size_t first, StepFactory swipe)
      : count_(count), first_(first), swipe_(std::move(swipe)) {}

  StepStatus Tick(StepContext& c) override {
    if (!planned_) {
      CrabGameController* duel = RunningDuel();
      if (!duel) {
        if (c.elapsed < c.timeout) return StepStatus::Running;
        c.error = "no duel round is running";
        return StepStatus::Failed;
      }
      words_ = WordsOf(duel->battleWord);
      words_.erase(words_.begin(), words_.begin() + static_cast<long>(std::min(first_, words_.size())));
      if (words_.size() > count_) words_.resize(count_);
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
  size_t first_;  // from 0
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

// Holds the frame back until the real clock has caught up with the frames (a headless run outruns it).
void KeepToRealClock(const StepContext& c) {
  const double ahead = c.elapsed - c.realElapsed;
  if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(std::min(ahead, 0.05)));
}

// Another step, its frames kept to the real clock while it runs.
class RealClockStep final : public ScriptStep {
 public:
  explicit RealClockStep(std::unique_ptr<ScriptStep> step) : step_(std::move(step)) {}
  StepStatus Tick(StepContext& c) override {
    KeepToRealClock(c);
    return step_->Tick(c);
  }

 private:
  std::unique_ptr<ScriptStep> step_;
};

std::unique_ptr<ScriptStep> OnRealClock(std::unique_ptr<ScriptStep> step) {
  return step ? std::make_unique<RealClockStep>(std::move(step)) : nullptr;
}

// Reads a lobby from the server, one read at a time, until a room waits in it.
class WaitDuelLobbyStep final : public ScriptStep {
 public:
  explicit WaitDuelLobbyStep(std::string path) : path_(std::move(path)) {}
  StepStatus Tick(StepContext& c) override {
    KeepToRealClock(c);
    if (*open_) return StepStatus::Done;
    if (c.elapsed >= c.timeout && c.realElapsed >= c.realTimeout) {
      c.error = "no room waited in " + path_;
      return StepStatus::Failed;
    }
    platform::BackendSdk* backend = DuelProxy::Backend();
    if (!backend || *reading_) return StepStatus::Running;
    *reading_ = true;
    backend->GetValue(path_, [open = open_, reading = reading_](const platform::BackendResult& r) {
      *reading = false;
      if (r.ok && r.data.is_object() && !r.data.empty()) *open = true;
    });
    return StepStatus::Running;
  }

 private:
  std::string path_;
  // Shared with the answer, which may come after the step is gone.
  std::shared_ptr<bool> open_ = std::make_shared<bool>(false);
  std::shared_ptr<bool> reading_ = std::make_shared<bool>(false);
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
  r.Register("background", "background SECONDS", Background);
  // The letter circle's swipe-circle of the minigames is registered before these steps too.
  const StepRegistry::Entry* circle = r.Find("swipe-circle");
  StepFactory swipeCircle = circle ? circle->make : StepFactory();
  r.Register("swipe-duel-words", "swipe-duel-words N [FIRST]",
             [swipeCircle](const StepArgs& a, std::string& error) {
               const size_t given = a.words.size();
               std::optional<double> n = given == 1 || given == 2 ? ParseNumber(a.words[0]) : std::nullopt;
               std::optional<double> first = given == 2 ? ParseNumber(a.words[1]) : std::optional<double>(1);
               if (!n || *n < 1 || !first || *first < 1 || !swipeCircle) {
                 error = swipeCircle ? "expected a number of words and the first word's number"
                                     : "swipe-circle is not registered";
                 return std::unique_ptr<ScriptStep>();
               }
               return std::unique_ptr<ScriptStep>(std::make_unique<SwipeDuelWordsStep>(
                   static_cast<size_t>(*n), static_cast<size_t>(*first) - 1, swipeCircle));
             });
  const StepRegistry::Entry* expectLog = r.Find("expect-log");
  StepFactory expect = expectLog ? expectLog->make : StepFactory();
  r.Register("await-log", "await-log TEXT", [expect](const StepArgs& a, std::string& error) {
    if (!expect) {
      error = "expect-log is not registered";
      return std::unique_ptr<ScriptStep>();
    }
    return OnRealClock(expect(a, error));
  });
  r.Register("wait-duel-lobby", "wait-duel-lobby [battle]", [](const StepArgs& a, std::string& error) {
    const bool battle = a.words.size() == 1 && a.words[0] == "battle";
    if (!a.words.empty() && !battle) {
      error = "takes nothing or \"battle\"";
      return std::unique_ptr<ScriptStep>();
    }
    return std::unique_ptr<ScriptStep>(
        std::make_unique<WaitDuelLobbyStep>(battle ? BattleBackend::LOBBY_PATH : "matchRoot/crabLobby"));
  });
  r.Register("wait-rival-words", "wait-rival-words N", [](const StepArgs& a, std::string& error) {
    std::optional<double> n = a.words.size() == 1 ? ParseNumber(a.words[0]) : std::nullopt;
    if (!n || *n < 1) {
      error = "expected a number of words";
      return std::unique_ptr<ScriptStep>();
    }
    const size_t count = static_cast<size_t>(*n);
    return OnRealClock(MakeWaitStep(
        [count](StepContext&) {
          if (CrabGameController* duel = RunningDuel()) return duel->rivalWords.size() >= count;
          BattleSceneController* battle = FindInActiveScene<BattleSceneController>();
          const RivalSim* rival = battle && battle->RoundRunning() ? battle->rivalSim.get() : nullptr;
          return rival && rival->foundExistWords.size() >= count;
        },
        "the rival's words did not come"));
  });
}

}  // namespace tg
