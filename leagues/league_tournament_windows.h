// The three windows that frame a tournament: the welcome window of a tournament just started, the
// waiting window of a player with no points yet (both show the ladder of tier badges with the current
// tier lit) and the end window, which shows the outcome of a settled tournament, plays the move to the
// new tier and shows the place prize that the settlement credited.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "leagues/league_results.h"
#include "ui/win_instant.h"

namespace engine {
class CanvasGroup;
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine

namespace tg {

class SkeletonGraphic;
class SkeletonData;

// The badge of tier `from` as a skeleton: "league_{from}_on" (lit, looping), "league_{from}_off"
// (unlit, looping), and, for a `to` tier, "league_{from}_to_{to}" (the change, once) and
// "league_{to}_on".
const SkeletonData& TierIconSkeleton(int from, int to);
std::string TierOnAnimation(int tier);
std::string TierOffAnimation(int tier);
std::string TierChangeAnimation(int from, int to);
// Puts tier `tier`'s badge on `graphic`, looping lit or unlit.
void PlayTierIcon(SkeletonGraphic& graphic, int tier, bool lit);

class LeagueIconCard final : public engine::Component {
 public:
  engine::Ref<SkeletonGraphic> graphic;
  void Setup(const LeagueSettings& tier, bool active);
};

class LeagueIcons final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> lightSpine;    // the glow under the lit badge
  engine::Ref<engine::GameObject> cardsContent;  // one badge card per tier, in ladder order
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::GameObject> activeCard;

  void Start() override;
  void Setup();

 private:
  void PlaceGlow();
};

// The welcome and the waiting window: the tier's name over the ladder.
class LeagueTierWindow : public Win_Instant {
 public:
  engine::Ref<engine::Text> messageText, leagueNameText;
  engine::Ref<LeagueIcons> leagueIcons;
  void Start() override;
  void Show(Action onComplete) override;

 protected:
  virtual void OnShown() {}
};

class LeagueTournamentWelcomeWindow final : public LeagueTierWindow {
 protected:
  void OnShown() override;
};

class LeagueWaitingWindow final : public LeagueTierWindow {};

class LeagueTournamentIsEndWindow final : public Win_Instant {
 public:
  engine::Ref<SkeletonGraphic> leagueIconSpine;
  engine::Ref<engine::Text> messageText, leagueNameText;
  engine::Ref<engine::CanvasGroup> leagueNameTextCanvasGroup;
  PlayerLeagueFinalInfo playerLeagueFinalInfo;

  void OnEnable() override;
  void Setup(const PlayerLeagueFinalInfo& info);
  void Show(Action onComplete) override;
  void Run();
  // The prize was credited with the settlement: places 1 to 3 show it in the reward window, and the end
  // window closes when that window has closed; a lower place closes at once.
  void CloseButton() override;

 private:
  bool closing_ = false;
};

// The daily league bonus: the tier's badge and name, and a get button that pays the tier's coins once
// (credited at the press; the count only shows them), after which the crab dances and Close appears.
class LeagueDailyBonusWindow final : public Win_Instant {
 public:
  engine::Ref<SkeletonGraphic> leagueIconSpine, crabSpine;
  engine::Ref<engine::Text> messageText, leagueNameText, coinsText;
  engine::Ref<engine::CanvasGroup> leagueNameCanvasGroup, panelCanvas;
  engine::Ref<engine::GameObject> getButton, closeButton, giftSpine;
  bool buttonIsPressed = false;

  void OnEnable() override;
  void Setup();
  void Show(Action onComplete) override;
  void Get();

 private:
  void AfterGift();
  bool paid_ = false;
};

void RegisterLeagueTournamentWindows();
// Opens the end window with a settled result; null when it could not open.
LeagueTournamentIsEndWindow* ShowLeagueTournamentIsEndWindow(const PlayerLeagueFinalInfo& info);

}  // namespace tg
