// The battle players' rating board: the board record as the backend sends it and as it is kept for 30
// minutes under "Leaderboard", and the window that lists it with the player's own row marked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/json/json.h"
#include "engine/json/record.h"
#include "engine/scene/component.h"
#include "ui/win_basic.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tg {

struct LeaderboardUser {
  std::string u;
  int w = 0;
  int r = 0;
  std::string i;
  TG_RECORD(u, w, r, i)
};

struct Leaderboard {
  std::vector<LeaderboardUser> users;  // ascending ratings
  double lastUpdateUTCTime = 0;
  int playerPos = 0;
  TG_RECORD(users, lastUpdateUTCTime, playerPos)

  // The reply of "getLeaderboard": a board carried as one JSON string (or, from a newer backend, as the
  // object itself); none when it does not read.
  static std::optional<Leaderboard> FromReply(const engine::Json& data);
  // A fetched board: the time of its arrival, the player's id on the row at playerPos.
  void Received(double nowUtc, const std::string& playerId);
  // The rows as the window lists them from the top: the own row (the first carrying `playerId`) takes the
  // profile's name and rating and the rows are sorted by rating, equal ones kept in order; without an own
  // row they stay as given. Top first.
  std::vector<LeaderboardUser> RowsForShow(const std::string& playerId, const std::string& username,
                                           int rating) const;
};

class LeaderboardStorage {
 public:
  static constexpr const char* LEADERBOARD = "Leaderboard";
  static constexpr double kKeepSeconds = 1800;

  static Leaderboard GetLeaderboard();
  static void Store(const Leaderboard& leaderboard);
};

class LeaderboardUserCard final : public engine::Component {
 public:
  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Text> placeText;
  engine::Ref<engine::Text> usernameText;
  engine::Ref<engine::Text> infoText;
  engine::Color meColor = engine::Color::white();
  bool itsMe = false;

  void Setup(int place, const LeaderboardUser& leaderboardUser, bool me);
};

class LeaderboardWindow final : public Win_Basic {
 public:
  static constexpr const char* kRowTemplate = "Battle/leaderboardRow";

  engine::Ref<engine::GameObject> root;
  std::string rowTemplate = kRowTemplate;

  void Setup(const Leaderboard& leaderboard);
};

}  // namespace tg
