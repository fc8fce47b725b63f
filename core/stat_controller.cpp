/*
 * Holds the player's counters in memory and mirrors them into one stored record. Changes pass
 * through SetStatItem, which saves and then raises OnStatItemUpdated; RestoreStats replaces the
 * list without the event. The current controller is published through a slot in the engine's
 * services, so other code reaches it with Get. Init wires pause, exit and purchases, and loads the
 * stored counters last.
 */
#include "core/stat_controller.h"

#include "core/purchase_events.h"
#include "core/stored_document.h"
#include "core/wallet.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/text/strings.h"

namespace tg {

namespace {
struct StatControllerSlot {
  explicit StatControllerSlot(engine::Engine&) {}
  StatController* current = nullptr;
};

}  // namespace

// The controller constructed last becomes the one Get returns.
StatController::StatController() {
  engine::Engine::Current().Service<StatControllerSlot>().current = this;
}

// Uses Find because the engine may already be gone. The slot is cleared only while it still points
// here, so destroying an older controller does not unregister a newer one.
StatController::~StatController() {
  if (engine::Engine* e = engine::Engine::Find())
    if (auto* slot = e->FindService<StatControllerSlot>(); slot && slot->current == this)
      slot->current = nullptr;
}

StatController* StatController::Get() {
  engine::Engine* e = engine::Engine::Find();
  auto* slot = e ? e->FindService<StatControllerSlot>() : nullptr;
  return slot ? slot->current : nullptr;
}

void StatController::Init(engine::Event<>& onSetupCompleted, engine::Event<bool>& onApplicationPaused,
                          engine::Event<>& onApplicationExit, std::function<IPurchaseEvents*()> purchases) {
  // The purchase source is asked for when set-up completes, not now, and a null one leaves
  // purchases uncounted. Dropping the subscription afterwards keeps a second completion from
  // subscribing again.
  setupSub_ = onSetupCompleted.Subscribe([this, purchases] {
    if (IPurchaseEvents* p = purchases ? purchases() : nullptr) ListenToPurchases(*p);
    setupSub_.reset();
  });
  pauseSub_ = onApplicationPaused.Subscribe([this](bool paused) {
    if (paused) Save();
  });
  exitSub_ = onApplicationExit.Subscribe([this] { Save(); });
  Load();
}

// Both kinds of purchase add 1 to the same counter.
void StatController::ListenToPurchases(IPurchaseEvents& purchases) {
  purchaseSub_ = purchases.OnPurchaseSuccess().Subscribe(
      [this] { SetStatItem(1, StatItemType::MADE_IAP_PURCHASES, true); });
  customPurchaseSub_ = purchases.OnCustomPurchaseCompleted().Subscribe(
      [this](const CustomPurchaseEventArgs&) { SetStatItem(1, StatItemType::MADE_IAP_PURCHASES, true); });
}

void StatController::Load() {
  // Starts from an empty record, so with nothing stored the list ends up empty; whatever was in
  // memory is replaced.
  StatStorage stored;
  LoadStoredRecord(kStorageKey, stored);
  statItems_.assign(stored.statItems.begin(), stored.statItems.end());
}

StatStorage StatController::ToDocument() const {
  StatStorage doc;
  doc.statItems.assign(statItems_.begin(), statItems_.end());
  return doc;
}

std::string StatController::ToJson() const {
  return engine::ToJson(ToDocument());
}

void StatController::Save() {
  SaveStoredRecord(kStorageKey, ToDocument());
}

StatItem& StatController::SetStatItem(int amount, StatItemType type, bool add) {
  // The lookup must pass create = false: with true, GetStatItem calls back into this method.
  StatItem* item = GetStatItem(type, false);
  if (item) {
    item->amount = add ? SaturatingAdd(item->amount, amount) : amount;
  } else {
    statItems_.push_back({type, amount});
    // A deque keeps references to its elements valid across push_back, so the item survives a
    // handler that creates further counters.
    item = &statItems_.back();
  }
  // Stored at once, so a stop loses no count; a step that writes more joins them in its batch.
  Save();
  OnStatItemUpdated.Invoke(*item);
  return *item;
}

StatItem* StatController::GetStatItem(StatItemType type, bool create) {
  // Adding 0 leaves an existing amount alone and creates a missing counter at 0. Either way it
  // saves and raises the event.
  if (create) return &SetStatItem(0, type, true);
  for (StatItem& i : statItems_)
    if (i.type == type) return &i;
  return nullptr;
}

void StatController::SetMax(StatItemType type, int value) {
  StatItem* item = GetStatItem(type, false);
  // A missing counter counts as 0, so zero or a negative value creates nothing. With 40 held, 55
  // replaces it and 30 is ignored.
  if (value > (item ? item->amount : 0)) SetStatItem(value, type, false);
}

void StatController::SetWalletItem(const std::string& item, int add) {
  // Spending is not counted here, and item names other than the three below are ignored.
  if (add <= 0) return;
  if (item == "Coins")
    SetStatItem(add, StatItemType::EARN_COINS, true);
  else if (item == "TournamentCoins")
    SetStatItem(add, StatItemType::EARN_LEAGUE_COINS, true);
  else if (item == "DuelCoins")
    SetStatItem(add, StatItemType::EARN_DUEL_COINS, true);
}

void StatController::RestoreStats(const std::vector<StatItem>& items) {
  statItems_.assign(items.begin(), items.end());
  Save();
}

std::vector<StatItem> StatController::GetStatsForShow() const {
  std::vector<StatItem> result;
  std::optional<std::string> text = engine::Resources::LoadText("stats");
  if (!text) return result;
  for (const std::string& raw : engine::SplitAny(*text, "\n\r,", engine::SplitOptions::removeEmpty)) {
    std::string entry = engine::Trim(raw);
    // An entry of spaces alone passes removeEmpty and becomes empty only after trimming.
    if (entry.empty()) continue;
    engine::Log::Info(entry);
    std::optional<StatItemType> type = engine::Parse<StatItemType>(entry);
    if (!type) {
      engine::Log::Warning("stats: unknown counter " + entry);
      continue;
    }
    for (const StatItem& i : statItems_)
      if (i.type == *type) result.push_back(i);
  }
  return result;
}

}  // namespace tg
