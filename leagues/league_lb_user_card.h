// One row of a league table: place, name, points and avatar, tinted for the player, its place coloured by
// the zone it stands in (promoted, staying, demoted) and by a medal for places 1 to 3.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tg {

// Where a table's zones begin, as the settlement splits it: places up to `promotionPos` go up (0: none,
// the top tier), places from `demotionPos` on go down (0: none shown, the lowest tier).
struct LeagueZones {
  int promotionPos = 0;
  int demotionPos = 0;
};

class LeagueLBUserCard final : public engine::Component {
 public:
  enum class Zone { win, stay, lose };

  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Text> placeText, placeOutline, usernameText, infoText;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> debugInfoText;
  engine::Ref<engine::Image> medalSprite;
  engine::Color meColor, defaultColor;
  std::array<engine::Color, 3> placeTextColor{};       // by zone: win, stay, lose
  std::array<engine::Color, 3> medalPlaceTextColor{};  // places 1, 2, 3
  std::array<engine::Color, 3> outlineMedalPlaceColor{};

  LeagueZones leagueSettings;
  Zone zone = Zone::stay;
  int place = 1;
  bool itsMe = false;
  bool showDebug = true;
  std::string avatarSprite;
  // The player's card only: what a press opens (the profile window, where the build has one).
  std::function<void()> onPressPlayer;

  void Setup(int place, const std::string& username, int points, const std::string& avatarSprite, bool itsMe,
             const LeagueZones& zones);
  // The developer line ("power:…"); empty hides it.
  void SetDebugLine(const std::string& line);
  void SetPlace(int place);
  void SetPlaceZone();
  void UpdateByPlace();
  void SetPlaceColor();
  void OnPress();
  const std::string& username() const { return username_; }
  int points() const { return points_; }

 private:
  std::string username_;
  int points_ = 0;
};

// The template of a card ("Leagues/LeaderboardCard"): registered once per context.
inline constexpr const char* kLeaderboardCardTemplate = "Leagues/LeaderboardCard";
inline constexpr float kLeaderboardCardHeight = 132;
void RegisterLeaderboardCard();

}  // namespace tg
