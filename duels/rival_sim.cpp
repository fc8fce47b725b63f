/*
 * Links the battle scene's events to the rival's word finder and to the final word lists. In an
 * imitation battle RivalSim starts the finder and passes its words through OnCompFoundWord to
 * BattleCPUController, which collects them unseen. When the imitation timer ends, the controller
 * may shorten its list, hands it to RivalSim to show, and then raises OnFinishTimer, which stops
 * the finder.
 */
#include "duels/rival_sim.h"

#include "core/proxy.h"
#include "duels/battle_backend.h"
#include "duels/battle_scene_controller.h"
#include "duels/rival_anagram_gen.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace tg {

// ---- RivalSim ----

void RivalSim::Awake() {
  BattleSceneController* scene = battleSceneController.get();
  if (scene) {
    start_ = scene->OnStartBattle.Subscribe(this, [this](const std::string& w) { OnStartBattle(w); });
    finish_ = scene->OnFinishTimer.Subscribe(this, [this] { OnFinishTimer(); });
    info_ = scene->OnRivalInfoUpdated.Subscribe(this,
                                                [this](const BattlePlayerInfo& i) { OnRivalInfoUpdated(i); });
  }
  if (RivalAnagramGen* finder = rivalAnagramGen.get())
    found_ = finder->OnWordFound.Subscribe(this, [this](const std::string& w) { OnWordFound(w); });
  FillWordsText();
}

void RivalSim::OnDestroy() {
  start_.reset();
  finish_.reset();
  info_.reset();
  found_.reset();
}

bool RivalSim::Imitation() const {
  const BattleSceneController* scene = battleSceneController.get();
  return scene && scene->imitation;
}

// A stored 0, also the default for a missing key, counts as level 50.
int RivalSim::StoredCrabLevel() {
  const int level = engine::PlayerPrefs::GetInt(kCrabLevelKey, 0);
  return level == 0 ? 50 : level;
}

// The level is set before the search starts, so the finder's first attempts already use it. In a
// battle without imitation the finder stays idle and the title comes from OnRivalInfoUpdated.
void RivalSim::OnStartBattle(const std::string& word) {
  foundExistWords.clear();
  FillWordsText();
  battleWord = word;
  if (!Imitation()) return;
  SetCrabLevel();
  RivalAnagramGen* finder = rivalAnagramGen.get();
  if (finder) finder->FindAnagrams(word);
  // Adding 0.5 rounds to the nearest whole level, so a float product just under 29 still shows as
  // 29.
  const int level = finder ? static_cast<int>(finder->rivalLevel * 100 + 0.5f) : StoredCrabLevel();
  if (engine::Text* name = rivalNameTitle.get())
    name->SetText(engine::Format("{0} ({1} {2})", Translate("crabName"), Translate("rivalLevel"), level));
}

void RivalSim::SetCrabLevel() {
  const int level = StoredCrabLevel();
  if (BattleSceneController* scene = battleSceneController.get()) scene->currentCrabLevel = level;
  if (RivalAnagramGen* finder = rivalAnagramGen.get()) finder->SetLevel(level);
}

// The finder works in lower case, the scene gets upper case. During an imitation the word is
// reported without being shown, because the list may still be cut at the end; otherwise it appears
// at once.
void RivalSim::OnWordFound(const std::string& word) {
  BattleSceneController* scene = battleSceneController.get();
  if (!scene) return;
  const std::string upper = engine::ToUpperUtf8(word);
  if (Imitation()) {
    scene->OnCompFoundWord.Invoke(upper);
    return;
  }
  foundExistWords.push_back(upper);
  FillWordsText();
  scene->OnRivalFoundWord.Invoke(upper);
}

// Reveals the words one by one, with an event for each, as if the rival had just found them. The
// text is refreshed before the event, so listeners see the word already listed.
void RivalSim::SetCPUWords(const std::vector<std::string>& cpuWordList) {
  BattleSceneController* scene = battleSceneController.get();
  for (const std::string& word : cpuWordList) {
    foundExistWords.push_back(word);
    FillWordsText();
    if (scene) scene->OnRivalFoundWord.Invoke(word);
  }
}

void RivalSim::OnFinishTimer() {
  Stop();
}

void RivalSim::OnRivalInfoUpdated(const BattlePlayerInfo& info) {
  if (engine::Text* name = rivalNameTitle.get())
    name->SetText(engine::Format("{0} ({1})", engine::EscapeRichText(info.username), info.rating));
}

void RivalSim::FillWordsText() {
  std::string text;
  for (const std::string& w : foundExistWords) text += (text.empty() ? "" : ", ") + w;
  if (engine::Text* t = wordsText.get()) t->SetText(text);
}

void RivalSim::Stop() {
  if (RivalAnagramGen* finder = rivalAnagramGen.get()) finder->Stop();
}

// ---- BattleCPUController ----

void BattleCPUController::Awake() {
  BattleSceneController* scene = battleSceneController.get();
  if (!scene) return;
  start_ = scene->OnStartBattle.Subscribe(this, [this](const std::string& w) { OnStartBattle(w); });
  comp_ = scene->OnCompFoundWord.Subscribe(this, [this](const std::string& w) { OnCPUFoundWord(w); });
  player_ = scene->OnPlayerFoundWord.Subscribe(this, [this](const std::string& w) { OnPlayerFoundWord(w); });
  finish_ = scene->OnFinishTimerImitation.Subscribe(this, [this] { OnFinishTimer(); });
}

void BattleCPUController::OnDestroy() {
  start_.reset();
  comp_.reset();
  player_.reset();
  finish_.reset();
}

void BattleCPUController::OnStartBattle(const std::string&) {
  cpuWordList.clear();
  playerWordList.clear();
}

void BattleCPUController::OnPlayerFoundWord(const std::string& word) {
  playerWordList.push_back(word);
}

void BattleCPUController::OnCPUFoundWord(const std::string& word) {
  cpuWordList.push_back(word);
}

int BattleCPUController::GetPoints(const std::vector<std::string>& wordList) {
  return BattlePoints::GetPoints(wordList);
}

// Keeps words in the order found, counting one point a letter. Once the sum passes the player's
// points, each further word has a 30% chance of being the last. With 5 points and words of 3, 3
// and 4 letters, the sum is 6 after the second: the list ends there three times in ten, otherwise
// the third is kept too. The word that passes the limit stays, so the rival can still win.
std::vector<std::string> BattleCPUController::CutCPUListByPlayerPoints(int playerPoints) const {
  std::vector<std::string> kept;
  int sum = 0;
  for (const std::string& word : cpuWordList) {
    kept.push_back(word);
    sum += static_cast<int>(engine::Utf8ToU32(word).size());
    if (sum > playerPoints && engine::Random::value() < 0.3f) break;
  }
  return kept;
}

// The list is cut just when the player is behind; a tie or a lead leaves it whole. The words are
// handed over before OnFinishTimer, so its listeners find the rival's list complete.
void BattleCPUController::OnFinishTimer() {
  const int c = GetPoints(cpuWordList), p = GetPoints(playerWordList);
  if (p < c) cpuWordList = CutCPUListByPlayerPoints(p);
  if (RivalSim* rival = rivalSim.get()) rival->SetCPUWords(cpuWordList);
  if (BattleSceneController* scene = battleSceneController.get()) scene->OnFinishTimer.Invoke();
}

}  // namespace tg
