/*
 * Ties the battle scene's buttons and panels to the match and scene controllers. The quit button
 * and the word list follow the round through the scene controller's events, subscribed in Awake
 * and dropped in OnDestroy, while the lobby panel and the leave window call the match controller
 * themselves. Ways out of the scene end in LoadMainMenu, called directly or handed to LeaveMatch
 * as its callback. The coin shower runs as a routine and keeps its coins until Reset.
 */
#include "duels/battle_widgets.h"

#include <algorithm>

#include "core/battle_settings.h"
#include "core/game_manager.h"
#include "core/i_loader.h"
#include "core/proxy.h"
#include "core/scene_names.h"
#include "core/wallet.h"
#include "crossword/dictionary_text.h"
#include "crossword/find_in_scene.h"
#include "crossword/i_overview_game.h"
#include "duels/battle_backend.h"
#include "duels/battle_controller.h"
#include "duels/battle_scene_controller.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "engine/ui/text.h"
#include "ui/sound_manager.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {
constexpr const char* kOverviewShown = "OverviewHintDict";
}

// Without a hub or a loader nothing happens and the current scene stays.
void LoadMainMenu() {
  GameManager* hub = GameManager::Find();
  if (ILoader* loader = hub ? hub->Loader() : nullptr) loader->LoadScene(kMainMenuScene, RoomType::aquarium);
}

// ---- WaitingForRivalPanel ----

void WaitingForRivalPanel::Turn(bool turn) {
  gameObject()->SetActive(turn);
}

void WaitingForRivalPanel::ShowButtons() {
  // A no-rivals signal that arrives after the panel was turned off must not change its text or pop
  // the buttons.
  if (!gameObject()->activeSelf()) return;
  if (engine::Text* t = messageText.get()) t->SetText(Translate("noRivals"));
  BattleSceneController::ShowEffect(compBattleButton.get());
  BattleSceneController::ShowEffect(exitButton.get());
}

void WaitingForRivalPanel::StartCompBattle() {
  // This handler returns no coins itself, unlike ExitButton.
  if (BattleController* match = battleController.get()) match->LeaveLobbyAndStartCompBattle();
}

void WaitingForRivalPanel::ExitButton() {
  GameManager* hub = GameManager::Find();
  // The bet goes back before the lobby is left. The amount is read from the same battleBet setting
  // that BattleWindow::MakeDeal charges, so the two must stay in step.
  if (IWallet* wallet = hub ? hub->Wallet() : nullptr)
    wallet->AddWalletItem(WalletItem::Coins, BattleSettings::GetSettings().battleBet);
  if (BattleController* match = battleController.get()) match->LeaveLobby();
  LoadMainMenu();
}

// ---- BattleQuitButton ----

void BattleQuitButton::Awake() {
  BattleSceneController* scene = battleSceneController.get();
  if (!scene) return;
  // The handlers hold a plain this, so the subscriptions are kept in members and OnDestroy ends
  // them with the component.
  start_ = scene->OnStartBattle.Subscribe(this, [this](const std::string& w) { OnStartBattle(w); });
  finish_ = scene->OnFinishTimer.Subscribe(this, [this] { OnFinishBattle(); });
}

void BattleQuitButton::OnDestroy() {
  start_.reset();
  finish_.reset();
}

void BattleQuitButton::OnStartBattle(const std::string&) {
  battleFinished = false;
}

void BattleQuitButton::OnFinishBattle() {
  battleFinished = true;
}

// After the timer has run out the player leaves at once; otherwise, and also before the first
// round since battleFinished starts false, the confirmation window opens instead.
void BattleQuitButton::Quit() {
  if (battleFinished) {
    // With a match, LoadMainMenu is its callback, so the scene change waits for LeaveMatch to call
    // it.
    if (BattleController* match = BattleController::Find())
      match->LeaveMatch(&LoadMainMenu);
    else
      LoadMainMenu();
    return;
  }
  if (engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::leaveTheBattleWindow))
    WindowsManager::instance().CreateWindow(content).Show();
}

// ---- LeaveBattleWindow ----

void LeaveBattleWindow::Show(Action onComplete) {
  if (engine::GameObject* block = blockPanel.get()) block->SetActive(false);
  Win_Basic::Show(std::move(onComplete));
}

void LeaveBattleWindow::QuitButton() {
  // The callback may run after this window is gone, so it holds a Ref: the menu is loaded either
  // way, and Close is called only on a window that still exists.
  engine::Ref<LeaveBattleWindow> self(this);
  auto leave = [self] {
    LoadMainMenu();
    if (LeaveBattleWindow* w = self.get()) w->Close();
  };
  if (BattleController* match = BattleController::Find())
    match->LeaveMatch(leave);
  else
    leave();
}

// ---- PlayerStateMessage ----

void PlayerStateMessage::SetMessageText(const std::string& state) {
  // A state other than these two leaves the text empty, which wipes the previous message instead
  // of keeping it.
  std::string text;
  if (state == "readyForRematch") text = Translate("readyRematch");
  if (state == "leftMatch") text = Translate("leftMatch");
  if (engine::Text* t = messageText.get()) t->SetText(text);
}

void PlayerStateMessage::Show() {
  BattleSceneController::ShowEffect(messageObject.get());
}

void PlayerStateMessage::Hide() {
  if (engine::GameObject* bubble = messageObject.get()) bubble->SetActive(false);
}

// ---- BattlePrize ----

engine::Routine BattlePrize::Show(int coinsNum, float delay) {
  // One coin drops every 0.11 s after the delay, so the fifth of five comes about 0.44 s after the
  // first. A count of zero or less just waits.
  co_await engine::Seconds(delay);
  for (int i = 0; i < coinsNum; ++i) {
    engine::GameObject* coin = engine::Resources::Instantiate(coinTemplate, gameObject());
    if (coin) {
      // randomZone is a half-size: the default 20 spreads x and y from -20 to 20 around the
      // parent's origin.
      coin->transform().SetLocalPosition({engine::Random::Range(-randomZone.x, randomZone.x),
                                          engine::Random::Range(-randomZone.y, randomZone.y), 0});
      const float scale = engine::Random::Range(0.9f, 1.1f);
      coin->transform().SetLocalScale({scale, scale, 1});
      coin->SetActive(true);
      // Kept so that Reset can find and destroy the coin.
      coins.emplace_back(coin);
    }
    if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::coinDrop);
    co_await engine::Seconds(0.11);
  }
}

void BattlePrize::GivePrize(int coinsNum, float delay) {
  // Started on this component so that StopAllRoutines in Reset can end it. A second call without
  // Reset adds its coins to the first shower.
  StartRoutine(Show(coinsNum, delay));
}

void BattlePrize::Reset() {
  // The routine stops first; a shower still running would otherwise add coins after the list was
  // cleared.
  StopAllRoutines();
  for (auto it = coins.rbegin(); it != coins.rend(); ++it)
    if (engine::GameObject* coin = it->get()) engine::Destroy(coin);
  coins.clear();
}

// ---- BattleDictionaryWindow ----

void BattleDictionaryWindow::Awake() {
  allFoundWords.clear();
  if (engine::GameObject* button = dictButton.get()) button->SetActive(false);
  BattleSceneController* scene = battleSceneController.get();
  if (!scene) return;
  // A new round hides the button and forgets the old words, and the button returns when the timer
  // finishes, so the list is offered between rounds.
  start_ = scene->OnStartBattle.Subscribe(this, [this](const std::string&) {
    if (engine::GameObject* button = dictButton.get()) button->SetActive(false);
    allFoundWords.clear();
  });
  // Both sides feed the same list, so a word found by both appears once.
  player_ = scene->OnPlayerFoundWord.Subscribe(this, [this](const std::string& w) { AddWord(w); });
  rival_ = scene->OnRivalFoundWord.Subscribe(this, [this](const std::string& w) { AddWord(w); });
  finish_ = scene->OnFinishTimer.Subscribe(this, [this] {
    if (engine::GameObject* button = dictButton.get()) button->SetActive(true);
  });
}

void BattleDictionaryWindow::OnDestroy() {
  start_.reset();
  player_.reset();
  rival_.reset();
  finish_.reset();
}

void BattleDictionaryWindow::AddWord(const std::string& word) {
  // Comparing in lower case makes "КОТ" and "кот" one entry. The list keeps the order in which
  // words were first found.
  const std::string lower = engine::ToLowerUtf8(word);
  if (std::find(allFoundWords.begin(), allFoundWords.end(), lower) == allFoundWords.end())
    allFoundWords.push_back(lower);
}

void BattleDictionaryWindow::OpenDictionary() {
  // The saved flag limits the hint to the first opening, across launches too.
  if (engine::PlayerPrefs::GetInt(kOverviewShown) == 0) {
    if (IOverviewGame* overview = FindInActiveScene<IOverviewGame>())
      overview->ShowHint(IOverviewGame::HintType::dict, true, 2);
    engine::PlayerPrefs::SetInt(kOverviewShown, 1);
  }
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::pages);
  // CloseDictionary empties the text, so it is rebuilt before the panel becomes visible.
  FillDictionary();
  if (engine::GameObject* panel = window.get()) panel->SetActive(true);
}

void BattleDictionaryWindow::FillDictionary() {
  std::vector<std::string> words;
  // A rival's word is shown as text, never as markup.
  for (const std::string& w : allFoundWords) words.push_back(EscapeRichText(engine::ToUpperUtf8(w)));
  // The tg:: prefix is needed: the plain name would find this class's own FillDictionary, which
  // takes no arguments.
  if (engine::Text* t = text.get()) t->SetText(tg::FillDictionary(std::move(words)));
}

void BattleDictionaryWindow::CloseDictionary() {
  if (engine::Text* t = text.get()) t->SetText("");
  if (engine::GameObject* panel = window.get()) panel->SetActive(false);
}

}  // namespace tg
