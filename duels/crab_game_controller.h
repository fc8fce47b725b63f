// The crab duel round: a timed anagram fight against one rival on a single battle word, played on the
// letter circle. Every accepted word scores its letters; when the countdown runs out the side with more
// points wins, equal points draw. Once per duel one extra letter joins the word for both sides and adds
// time, bought by the player or taken by the rival, whoever is first. The rival is a simulated player
// (the rival word finder) or a real one whose words come through the duel room.
//
// The result is decided once, at the time-out: the points are frozen there (a real duel's room listener
// is detached, and its final words are the room's, as the server's deadline let them in), and everything
// it credits is written in one step, so leaving or a stop later changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crossword/i_game_controller.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/json/record.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "leagues/league_life_sim.h"
#include "leagues/league_model.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tg {

class DuelListener;
class GameInfo;
class GetRandomWordFromList;
class InputCircleManager;
class RivalAnagramGen;

// Scene objects switched on and off together.
struct WinnerFrame {
  std::vector<engine::Ref<engine::GameObject>> objs;
  void Turn(bool on) const;
};

// What was stored when the app went to the background during a simulated duel.
struct PauseTime {
  double pauseTime = 0;
  double unpauseTime = 0;
  int storedTimer = 0;
  TG_RECORD(pauseTime, unpauseTime, storedTimer)
  double GetLeftTime() const { return unpauseTime - pauseTime; }
};

class CrabGameController final : public engine::Component, public IGameController {
 public:
  static constexpr const char* kDuelPauseKey = "DuelPause";
  // Longer in the background than this surrenders a simulated duel.
  static constexpr double kMaxPauseSeconds = 15;
  // The server accepts words until its deadline, this long after the clients' own time-out: a real
  // duel's final words are read from the room once it has passed.
  static constexpr double kRoomSettleSeconds = 5;

  // Scene references.
  engine::Ref<GetRandomWordFromList> getRandomWordFromList;
  engine::Ref<RivalAnagramGen> rivalAnagramGen;
  engine::Ref<InputCircleManager> inputCircleManager;
  engine::Ref<engine::Text> rivalWordsText, playerWordsText, rivalPointsText, playerPointsText, rivalNameText,
      playerNameText, timerText, priceAddLetterButton, pointsText, resultText;
  engine::Ref<engine::Image> rivalAvatar, playerAvatar;
  engine::Ref<engine::GameObject> pointsTitle, rivalBlockPanel, dictButton, homeButton, inputCircle,
      playerPanel, rivalPanel, addLetterButton;
  engine::Ref<engine::CanvasGroup> exitButton, addTimePanel;
  WinnerFrame playerWinFrame, rivalWinFrame;

  // Round state.
  int playerPoints = 0;
  int rivalPoints = 0;
  std::vector<std::string> rivalWords;
  std::vector<std::string> playerWords;
  std::optional<LeagueUser> rival;
  std::optional<LeagueGame> leagueGame;
  std::string battleWord;
  bool addLetterActivated = false;
  engine::Event<const LeagueUser&> OnAddNewLetter;
  int currentTime = 0;
  bool pauseFlag = false;
  int playerPos = 0;
  int minLetters = 3;
  std::shared_ptr<DuelListener> duelListener;
  float timer = 0;
  bool countTime = false;
  int oldTime = -1;

  engine::Event<std::string>& OnNewWord() override { return onNewWord_; }

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  void SetRival(const LeagueUser& newRival);
  void StartGame(const LeagueGame& game);
  void StartGameTimer(int gameTime);
  // One step of the countdown by dt seconds.
  void CountDown(float dt);
  void OnPlayerInputWord(const std::string& word);
  void OnRivalWordFound(const std::string& word);
  void OnRealDuelNewWord(const std::string& word, const std::string& playerId);
  void OnPlayerStateUpdated(const std::string& playerId, const std::string& state);
  void OnRivalAddLetter(const std::string& letter);
  void AddLetterButton();
  void ExitButton();
  std::string AddNewLetter(std::string letter);
  void AddTime(int addSeconds);
  std::string GetRandomLetter() const;
  static std::string GetAllWordsString(const std::vector<std::string>& words, bool useXXX);
  static std::string GetFinalWordsString(const std::vector<std::string>& words,
                                         const std::vector<std::string>& compareWords);
  void SetTimeOut();
  void QuitAndReward();
  void Surrender();
  bool finished() const { return result_.has_value(); }
  std::optional<BattleResultType> result() const { return result_; }

  // The league part of a result: the duellists' records, the points of the duel's game (Elo for
  // "eloBattle"); `b` is the player's league points average. The table is changed in place.
  static void SetPointsByBattleResult(League& league, LeagueUser& rival, const std::string& gameId, int b,
                                      BattleResultType result);
  // Three simulated duels among the other members, the winner's "coreTournament" points up by about b/5.
  static void SimulateOtherLeague(League& league, const std::string& rivalName, int b);
  // The league part of a surrender: the rival's points in the game grow by b/5.
  static void SurrenderLeague(League& league, LeagueUser& rival, const std::string& gameId, int b);
  // The player's league points average.
  static int LeaguePointsAverage();
  // Words a real rival may score: long enough, dictionary-valid, new, from the room's letters.
  bool AcceptRivalWord(const std::string& word) const;

 private:
  // The waiting screen: nothing of a result shows, the texts are empty.
  void ResetScreen();
  void RivalFoundWord(const std::string& word);
  void SetRivalLevel();
  void TryToAddLetter();
  engine::Routine SimulateAddLetterByRival();
  void Finish();
  void SetPlayerWin();
  void SetRivalWin();
  void SetDraw();
  void SetFinal();
  void ShowResultText(const std::string& messageId, std::function<void()> then);
  void ShowExitButton();
  void AnimatePoints(int addPoints, std::function<void()> then);
  void AnimatePlayerPoints(int from, int to);
  void BookResult(BattleResultType result);
  void CloseWindow();
  void ApplyRoomWords(const GameInfo& room);
  void DetachRoom();
  bool IsReal() const { return rival && rival->IsReal(); }

  engine::Event<std::string> onNewWord_;
  engine::Subscription rivalWord_, input_, roomWord_, roomState_, roomLetter_;
  engine::RoutineHandle rivalLetter_;
  std::optional<BattleResultType> result_;
  bool started_ = false;
  bool closing_ = false;
  int earnedPoints_ = 0;  // B/5 of a win, shown by the points animation
};

}  // namespace tg
