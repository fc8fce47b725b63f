/*
 * Reads a rating board from a backend reply or from the saved preferences, and turns it into rows
 * for a window. `Received` must run on a fetched board before it is shown, because it writes the
 * player's id on the row that `RowsForShow` later looks for. Boards are held in ascending rating
 * order and turned round only in the copy made for display.
 */
#include "duels/leaderboard.h"

#include <algorithm>

#include "core/user_profile.h"
#include "duels/battle_backend.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tg {

std::optional<Leaderboard> Leaderboard::FromReply(const engine::Json& data) {
  // A reply that is already an object is written back to text, so both forms go through the same
  // record reader.
  const std::string text = data.is_string() ? data.get<std::string>() : engine::DumpCompact(data);
  Leaderboard board;
  engine::JsonResult result = engine::FromJsonOverwrite(text, board);
  if (!result) {
    engine::Log::Error("Лидерборд не читается: " + result.error);
    return std::nullopt;
  }
  return board;
}

void Leaderboard::Received(double nowUtc, const std::string& playerId) {
  lastUpdateUTCTime = nowUtc;
  // The position counts from the low end of the list as received. One outside the list marks no
  // row, and the board then shows without an own row.
  if (playerPos >= 0 && playerPos < static_cast<int>(users.size()))
    users[static_cast<size_t>(playerPos)].i = playerId;
}

std::vector<LeaderboardUser> Leaderboard::RowsForShow(const std::string& playerId,
                                                      const std::string& username, int rating) const {
  std::vector<LeaderboardUser> rows = users;
  // An empty id would match the first row whose own id is empty, so it is never searched for.
  auto own = playerId.empty() ? rows.end()
                              : std::find_if(rows.begin(), rows.end(),
                                             [&](const LeaderboardUser& u) { return u.i == playerId; });
  if (own != rows.end()) {
    own->r = rating;
    own->u = username;
    // The sort stays ascending because the reversal below applies to both cases. With A 10, own 15
    // and B 20, a profile rating of 30 gives A, B, own, shown as own, B, A.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LeaderboardUser& a, const LeaderboardUser& b) { return a.r < b.r; });
  }
  std::reverse(rows.begin(), rows.end());
  return rows;
}

Leaderboard LeaderboardStorage::GetLeaderboard() {
  Leaderboard board;
  const std::string text = engine::PlayerPrefs::GetString(LEADERBOARD, "");
  if (text.empty()) return board;
  // Parsing goes into a separate object, so text that fails halfway leaves the returned board
  // empty, with an update time of 0.
  Leaderboard stored;
  if (engine::JsonResult r = engine::FromJsonOverwrite(text, stored); !r) {
    engine::Log::Error("Сохранённый лидерборд не читается, будет загружен заново: " + r.error);
    return board;
  }
  return stored;
}

void LeaderboardStorage::Store(const Leaderboard& leaderboard) {
  engine::PlayerPrefs::SetString(LEADERBOARD, engine::ToJson(leaderboard));
}

void LeaderboardUserCard::Setup(int place, const LeaderboardUser& leaderboardUser, bool me) {
  if (engine::Text* t = placeText.get()) t->SetText(std::to_string(place));
  if (engine::Text* t = usernameText.get()) t->SetText(EscapeRichText(leaderboardUser.u));
  if (engine::Text* t = infoText.get()) t->SetText(std::to_string(leaderboardUser.r));
  itsMe = me;
  if (me)
    if (engine::Image* image = buttonImage.get()) image->color = meColor;
}

void LeaderboardWindow::Setup(const Leaderboard& leaderboard) {
  engine::GameObject* parent = root.get();
  if (!parent) return;
  const std::string me = BattleBackend::UserId();
  const UserProfile profile = UserProfile::Get();
  const std::vector<LeaderboardUser> rows = leaderboard.RowsForShow(me, profile.username, profile.rating);
  for (size_t k = 0; k < rows.size(); ++k) {
    engine::GameObject* row = engine::Resources::Instantiate(rowTemplate, parent);
    auto* card = row ? row->GetComponent<LeaderboardUserCard>() : nullptr;
    // Places count from 1. The check for an empty id keeps rows without an id from being marked as
    // the player's when nobody is signed in.
    if (card) card->Setup(static_cast<int>(k) + 1, rows[k], !me.empty() && rows[k].i == me);
  }
}

}  // namespace tg
