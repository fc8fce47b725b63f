// The rival's side of the battle scene. Against the computer (the crab) its finder's words are gathered
// hidden and revealed when the time is up, cut so that a crab ahead wins by a few words only; against a
// live rival the room's words are shown as they come.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace tg {

class BattleSceneController;
class RivalAnagramGen;
struct BattlePlayerInfo;

class RivalSim final : public engine::Component {
 public:
  static constexpr const char* kCrabLevelKey = "CrabLevel";

  engine::Ref<BattleSceneController> battleSceneController;
  engine::Ref<RivalAnagramGen> rivalAnagramGen;
  engine::Ref<engine::Text> wordsText;
  engine::Ref<engine::Text> rivalNameTitle;
  std::string battleWord;
  std::vector<std::string> foundExistWords;

  // The stored level: absent or 0 reads 50.
  static int StoredCrabLevel();
  void OnStartBattle(const std::string& word);
  void OnFinishTimer();
  void OnWordFound(const std::string& word);
  void OnRivalInfoUpdated(const BattlePlayerInfo& info);
  void SetCrabLevel();
  void SetCPUWords(const std::vector<std::string>& cpuWordList);
  void FillWordsText();
  void Stop();

  void Awake() override;
  void OnDestroy() override;

 private:
  bool Imitation() const;
  engine::Subscription start_, finish_, info_, found_;
};

class BattleCPUController final : public engine::Component {
 public:
  engine::Ref<BattleSceneController> battleSceneController;
  engine::Ref<RivalSim> rivalSim;
  std::vector<std::string> cpuWordList;
  std::vector<std::string> playerWordList;

  void OnStartBattle(const std::string& word);
  void OnPlayerFoundWord(const std::string& word);
  void OnCPUFoundWord(const std::string& word);
  void OnFinishTimer();
  static int GetPoints(const std::vector<std::string>& wordList);
  // The crab's words in order up to the first whose running sum passes playerPoints, then each further
  // word kept while a draw in [0, 1] is 0.3 or more.
  std::vector<std::string> CutCPUListByPlayerPoints(int playerPoints) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription start_, comp_, player_, finish_;
};

}  // namespace tg
