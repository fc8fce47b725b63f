/*
 * Leads the player from the menu into a paid battle and shows the rating board. A press on the
 * button may pass a connection check, then ShowBattleWindow chooses between the sign-in, name and
 * battle windows. In the battle window, MakeDeal spends the bet and loads the battle scene, and
 * GetLeaderboard shows the stored board or asks the backend for a fresh one. Callbacks that touch
 * the button or window hold a Ref, since it may be gone when the answer comes.
 */
#include "duels/battle_window.h"

#include "core/analytics_controller.h"
#include "core/battle_settings.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/i_loader.h"
#include "core/proxy.h"
#include "core/scene_names.h"
#include "core/service_settings.h"
#include "core/time_service.h"
#include "core/user_profile.h"
#include "core/wallet.h"
#include "duels/battle_backend.h"
#include "duels/leaderboard.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui/message_window.h"
#include "ui/waiting_panel.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {

}  // namespace

bool OpenBattleWindow(CanvasWins id) {
  // The false result is what callers build their fallbacks on, such as showing the battle window
  // when the sign-in window does not exist.
  if (!WinStorage::HasWindow(id)) return false;
  engine::GameObject* content = WinStorage::GetWindowByName(id);
  if (!content) return false;
  WindowsManager::instance().CreateWindow(content).Show();
  return true;
}

// ---- BattleButton ----

void BattleButton::Awake() {
  const BattleSettings& settings = BattleSettings::GetSettings();
  // With off set, the button still stays visible if onlyCrabBattle is set, because that battle
  // needs no backend.
  if (settings.off && !settings.onlyCrabBattle) gameObject()->SetActive(false);
  if (engine::CanvasGroup* group = checkConnectionText.get())
    checkTextInitPos = group->transform().localPosition();
}

void BattleButton::PressBattleButton() {
  if (BattleSettings::GetSettings().onlyCrabBattle) {
    ShowBattleWindow();
    return;
  }
  // Ignores presses while a check is running. Done clears the flag, so every path out of the check
  // has to reach it, directly or through ShowBattleWindow.
  if (process) return;
  const ServiceSettings service = ServiceSettings::GetSettings();
  if (!service.checkInternetConnection) {
    ShowBattleWindow();
    return;
  }
  process = true;
  WaitingPanel::instance().Turn(true, 5.f);
  engine::Ref<BattleButton> self(this);
  StartRoutine(GameStateTools::CheckInternetConnection(service.checkInternetUrl, 5, [self](bool ok) {
    BattleButton* b = self.get();
    if (!b) return;
    engine::Log::Info(engine::Format("CheckConnection:{0}", ok));
    if (ok) {
      b->ShowBattleWindow();
      return;
    }
    engine::Log::Info("Интернет недоступен");
    if (engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::messageWindow)) {
      // The message is put on the content before the window is created from it and shown.
      if (auto* window = content->GetComponent<MessageWindow>())
        window->SetMessage(Translate("needInternetForBattle"));
      WindowsManager::instance().CreateWindow(content).Show();
    }
    b->Done();
    LogGameEvent(AnalyticsEventName::internetError);
  }));
}

void BattleButton::Done() {
  process = false;
  WaitingPanel::instance().Turn(false);
}

void BattleButton::ShowBattleWindow() {
  // Without a backend there is no sign-in or name to ask for, so the battle window opens directly.
  if (!BattleBackend::Available()) {
    OpenBattleWindow(CanvasWins::battleWindow);
    Done();
    return;
  }
  if (BattleBackend::UserId().empty()) {
    // Without the sign-in windows the player still battles, against the crab.
    if (!OpenBattleWindow(CanvasWins::loginWithWindow)) OpenBattleWindow(CanvasWins::battleWindow);
    Done();
    return;
  }
  // loadMainInfo may call open later, after the button was destroyed; the Ref then gives null and
  // nothing opens.
  engine::Ref<BattleButton> self(this);
  auto open = [self] {
    BattleButton* b = self.get();
    if (!b) return;
    b->Done();
    // Read inside the callback, not before loadMainInfo, so that a name loaded with the duel
    // record is seen.
    const UserProfile profile = UserProfile::Get();
    engine::Log::Info("Duel user name: " + profile.username);
    // A player with a name goes straight to the battle window. Without one the name window is
    // tried first, and the battle window opens only if that fails.
    if (!profile.username.empty() || !OpenBattleWindow(CanvasWins::changeNameWindow))
      OpenBattleWindow(CanvasWins::battleWindow);
  };
  if (loadMainInfo)
    loadMainInfo(open);
  else
    open();
}

void BattleButton::ShowCheckConnectionText() {
  engine::CanvasGroup* group = checkConnectionText.get();
  if (!group) return;
  engine::GameObject* text = group->gameObject();
  // The previous run left the text 0.2 lower and transparent, so position and alpha are restored
  // before it moves again; a start at y 1.0 ends at 0.8 each time.
  text->transform().SetLocalPosition(checkTextInitPos);
  group->alpha = 1;
  text->SetActive(true);
  engine::Tween::LocalMoveY(text, checkTextInitPos.y - 0.2f, 1).BindTo(text);
  engine::Ref<engine::GameObject> ref(text);
  engine::Fade(group, 0, 1)
      .OnComplete([ref] {
        if (engine::GameObject* t = ref.get()) t->SetActive(false);
      })
      .BindTo(text);
}

// ---- BattleWindow ----

void BattleWindow::Show(Action onComplete) {
  const UserProfile profile = UserProfile::Get();
  if (engine::Text* t = battlePriceText.get())
    t->SetText(std::to_string(BattleSettings::GetSettings().battleBet));
  if (engine::Text* t = usernameText.get())
    t->SetText(profile.username.empty() ? Translate("you") : engine::EscapeRichText(profile.username));
  if (engine::Text* t = statsText.get())
    t->SetText(engine::Format("{0}: {1}\n", Translate("ratingElo"), profile.rating));
  // Without the backend there is no board to show.
  if (engine::GameObject* button = leaderboardButton.get())
    button->SetActive(!BattleSettings::GetSettings().off);
  Win_Basic::Show(std::move(onComplete));
}

void BattleWindow::MakeDeal() {
  WaitingPanel::instance().Turn(true, 5.f);
  GameManager* hub = GameManager::Find();
  IWallet* wallet = hub ? hub->Wallet() : nullptr;
  engine::Ref<BattleWindow> self(this);
  // Runs for both outcomes: the battle scene is loaded only when paid, otherwise the no-coins
  // window opens. Closing this window and stopping the spinner follow in either case.
  auto after = [self](bool paid) {
    if (paid) {
      GameManager* h = GameManager::Find();
      if (ILoader* loader = h ? h->Loader() : nullptr) loader->LoadScene(kBattleScene, RoomType::battleScene);
    } else {
      OpenBattleWindow(CanvasWins::noCoinsWindow);
    }
    if (BattleWindow* w = self.get()) w->Close();
    WaitingPanel::instance().Turn(false);
  };
  // No wallet counts as not paid, so the battle cannot start without the bet.
  if (!wallet) {
    after(false);
    return;
  }
  wallet->TryToSpendWalletItem(WalletItem::Coins, BattleSettings::GetSettings().battleBet, after);
}

void BattleWindow::GetLeaderboard() {
  if (BattleSettings::GetSettings().off) return;
  engine::Log::Info("Get leaderboard");
  LogGameEvent(AnalyticsEventName::getLeaderboard);
  const Leaderboard stored = LeaderboardStorage::GetLeaderboard();
  // Age of the stored board in seconds: saved at 400 and asked for at 1000 gives 600, which is
  // then compared with kKeepSeconds.
  const double passed = TimeService::Now() - stored.lastUpdateUTCTime;
  engine::Log::Info(engine::Format("Лидерборд обновлён {0} с назад", static_cast<long long>(passed)));
  // Captures nothing of the window, so the reply can show the board even after this window has
  // closed.
  auto show = [](const Leaderboard& board) {
    engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::leaderboardWindow);
    if (!content) return;
    if (auto* window = content->GetComponent<LeaderboardWindow>()) window->Setup(board);
    WindowsManager::instance().CreateWindow(content).Show();
  };
  if (passed < LeaderboardStorage::kKeepSeconds) {
    engine::Log::Info("Возвращаем сохранённый лидерборд");
    show(stored);
    LogGameEvent(AnalyticsEventName::returnLeaderboardLocal);
    return;
  }
  WaitingPanel::instance().Turn(true, 5.f);
  const std::string me = BattleBackend::UserId();
  BattleBackend::Call(
      "getLeaderboard", {{"playerId", me}}, false, [show, me](const std::optional<engine::Json>& data) {
        // No data and an unreadable reply are treated alike: the stored board is left as it was.
        std::optional<Leaderboard> board = data ? Leaderboard::FromReply(*data) : std::nullopt;
        if (!board) return;  // the spinner goes at its time-out
        // The receipt time and the asking player's id go in before Store, since the next call
        // works out the board's age from the stored time.
        board->Received(TimeService::Now(), me);
        engine::Log::Info(engine::ToJson(*board));
        LeaderboardStorage::Store(*board);
        show(*board);
        LogGameEvent(AnalyticsEventName::returnLeaderboardRemote);
        WaitingPanel::instance().Turn(false);
      });
}

void BattleWindow::GetLeaderboard2() {
  if (BattleSettings::GetSettings().off) return;
  BattleBackend::GetValue("leaderboard", [](bool ok, const engine::Json& value, const std::string& error) {
    if (!ok) {
      engine::Log::Error("Error:" + error);
      return;
    }
    engine::Log::Info(engine::DumpCompact(value));
    // The node's value is wrapped under "users" before FromReply parses it; a board that cannot be
    // parsed leaves just the raw logs.
    engine::Json wrapped = {{"users", value}};
    engine::Log::Info(engine::DumpCompact(wrapped));
    if (std::optional<Leaderboard> board = Leaderboard::FromReply(wrapped))
      engine::Log::Info(engine::ToJson(*board));
  });
}

}  // namespace tg
