// The player's lifetime counters, kept in memory and stored under "statStorage" when the application is
// paused or quits, or when they are restored from a cloud save.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/stat_item_type.h"
#include "engine/core/event.h"
#include "engine/json/record.h"

namespace tg {

class IPurchaseEvents;

struct StatItem {
  StatItemType type = StatItemType::NONE;
  int amount = 0;
  TG_RECORD(type, amount)
};

// The stored document: {"statItems":[{"type":4,"amount":12}, ...]} in the order of first creation.
struct StatStorage {
  std::vector<StatItem> statItems;
  TG_RECORD(statItems)
};

class StatController {
 public:
  static constexpr const char* kStorageKey = "statStorage";

  StatController();
  ~StatController();
  StatController(const StatController&) = delete;
  StatController& operator=(const StatController&) = delete;

  // The live controller of the current engine context, or null.
  static StatController* Get();

  // Saves on pause and quit, counts purchases once set-up has completed (`purchases` is asked then,
  // and may give null), then loads.
  void Init(engine::Event<>& onSetupCompleted, engine::Event<bool>& onApplicationPaused,
            engine::Event<>& onApplicationExit, std::function<IPurchaseEvents*()> purchases = {});
  void Load();
  void Save();

  // Adds to (add) or sets the counter, creating it when missing; additions saturate at the int range.
  // Raises OnStatItemUpdated; does not save. The reference is valid until the counters are restored.
  StatItem& SetStatItem(int amount, StatItemType type, bool add);
  // create = false: the counter or null; create = true: SetStatItem(0, type, true).
  StatItem* GetStatItem(StatItemType type, bool create);
  void SetMax(StatItemType type, int value);
  // Counts what the wallet adds to the three currencies.
  void SetWalletItem(const std::string& item, int add);
  // Replaces every counter and saves at once; raises nothing.
  void RestoreStats(const std::vector<StatItem>& items);
  // The counters listed in the "stats" text asset, in its order; counters never created are skipped.
  std::vector<StatItem> GetStatsForShow() const;
  const std::deque<StatItem>& GetActiveStatsList() const { return statItems_; }

  std::string ToJson() const;

  engine::Event<const StatItem&> OnStatItemUpdated;

 private:
  void ListenToPurchases(IPurchaseEvents& purchases);
  StatStorage ToDocument() const;

  std::deque<StatItem> statItems_;
  engine::Subscription setupSub_, pauseSub_, exitSub_, purchaseSub_, customPurchaseSub_;
};

}  // namespace tg
