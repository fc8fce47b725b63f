/*
 * Plays a store inside the game's process: it registers products, takes purchases through a screen
 * or a configured answer, and keeps the account in a JSON file. Initialize comes first; after a
 * delay Started loads the account, tells the listener and redelivers unfinished transactions.
 * InitiatePurchase leads to Finish, which saves a paid transaction as pending before Deliver hands
 * it to the listener, and a Complete answer then removes it. The account is reread from the file
 * before it is changed, because RecordCompletedPurchase writes there without going through a
 * running store.
 */
#include "platform/store_purchasing.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/json/record.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/standin_sheet.h"

namespace platform {
namespace {

constexpr int kScreenSortingOrder = 30500;  // above the game's windows and the spinner

// A variable that is unset and one set to an empty string both give the fallback.
std::string Env(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

// Real seconds: the store's own timing does not stop with the game's time scale.
void Later(double seconds, std::function<void()> call) {
  engine::Tween::DelayedCall(seconds, std::move(call), /*unscaled=*/true);
}

// File shape of StoreTransaction. The member names are the JSON keys, so renaming one would no
// longer match the account files already written.
struct TransactionRecord {
  std::string transactionId;
  std::string productId;
  TG_RECORD(transactionId, productId)
};
// File shape of Account. Read and Write copy between the two field by field, so a new account
// field has to be added to both structs and both functions.
struct AccountRecord {
  std::vector<std::string> owned;
  std::vector<TransactionRecord> pending;
  int next = 1;
  TG_RECORD(owned, pending, next)
};

struct Catalogue {
  const char* id;
  const char* en;
  const char* ru;
  double price;
};
// The store's catalogue: what the store console would list for the game, in US dollars.
constexpr Catalogue kCatalogue[] = {
    {"no_ads_offer", "No ads", "Без рекламы", 2.99},
    {"no_ads_seahorse", "No ads + sea horse", "Без рекламы + морской конёк", 4.99},
    {"coins_low", "320 coins", "320 монет", 0.99},
    {"coins_mid", "1490 coins", "1490 монет", 3.99},
    {"coins_top", "4900 coins", "4900 монет", 9.99},
};

// The pointer leads into the static table and stays valid for the whole run; null means the store
// does not sell this id.
const Catalogue* Listed(const std::string& id) {
  for (const Catalogue& c : kCatalogue)
    if (id == c.id) return &c;
  return nullptr;
}

// Tests the prefix, so "ru" and "ru-RU" both match; other languages get the English texts.
bool Russian() {
  return engine::Application::systemLanguage().rfind("ru", 0) == 0;
}

// Fixed notation with two digits keeps trailing zeros: 2.5 becomes "$2.50", where the default
// format would give "$2.5".
std::string PriceText(double price) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(2);
  s << "$" << price;
  return s.str();
}

using standin_sheet::Box;
using standin_sheet::Label;

// The store's own purchase sheet: the product, its price and three buttons (complete, fail, cancel).
engine::GameObject* BuildScreen(const StoreProduct& product, std::function<void(StoreScreenChoice)> answer) {
  const bool ru = Russian();
  engine::GameObject* root = engine::GameObject::Create("StorePurchaseScreen");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kScreenSortingOrder;
  engine::GameObject* shade = engine::GameObject::Create("Shade", root);
  shade->transform().SetAnchors({0, 0}, {1, 1});
  shade->transform().SetSizeDelta({0, 0});
  auto* shadeImage = shade->AddComponent<engine::Image>();
  shadeImage->color = engine::Color{0, 0, 0, 0.55f};  // blocks the game below
  // The sheet is 840 high and centred 520 below the middle, so it spans -940 to -100 and stops 20
  // units above the bottom edge, which is at -960 on a canvas 1920 high.
  engine::GameObject* sheet = Box("Sheet", root, {0, -520}, {1000, 840}, "card:0.08", engine::Color::white());
  Label(sheet, ru ? "Магазин (заглушка)" : "Store (stand-in)", 40, engine::Color{0.35f, 0.38f, 0.42f, 1},
        {0, 350}, {900, 60});
  Label(sheet, product.localizedTitle, 60, engine::Color{0.1f, 0.12f, 0.16f, 1}, {0, 260}, {900, 90});
  Label(sheet, product.localizedPriceString, 72, engine::Color{0.05f, 0.45f, 0.3f, 1}, {0, 160}, {900, 100});
  // One button row. `y` is measured from the sheet's centre; steps of 140 with buttons 110 high
  // leave gaps of 30.
  struct Choice {
    const char* name;
    const char* en;
    const char* ru;
    StoreScreenChoice choice;
    engine::Color color;
    float y;
  };
  const Choice choices[] = {
      {"StoreComplete", "Buy", "Купить", StoreScreenChoice::complete, engine::Color{0.05f, 0.55f, 0.35f, 1},
       20},
      {"StoreFail", "Payment declined", "Платёж отклонён", StoreScreenChoice::fail,
       engine::Color{0.75f, 0.3f, 0.25f, 1}, -120},
      {"StoreCancel", "Cancel", "Отмена", StoreScreenChoice::cancel, engine::Color{0.45f, 0.48f, 0.52f, 1},
       -260},
  };
  // The three handlers share one answer function, so the first press can take it away from the
  // other two.
  auto shared = std::make_shared<std::function<void(StoreScreenChoice)>>(std::move(answer));
  for (const Choice& c : choices) {
    engine::GameObject* button = Box(c.name, sheet, {0, c.y}, {760, 110}, "card:0.3", c.color);
    Label(button, ru ? c.ru : c.en, 46, engine::Color::white(), {0, 0}, {700, 90});
    auto* b = button->AddComponent<engine::Button>();
    // Copied by value because the handler outlives the local array that `c` refers to.
    const StoreScreenChoice choice = c.choice;
    b->onClick.Add([shared, choice] {
      // The shared function is emptied before it is called, so a second press on this or another
      // button finds null and does nothing. Holding it in `fn` also keeps the callback alive while
      // it destroys the screen that owns these handlers.
      if (auto fn = std::exchange(*shared, nullptr)) fn(choice);
    });
  }
  engine::DontDestroyOnLoad(root);
  return root;
}

}  // namespace

// There is no default case, so a compiler that warns about unhandled enum values can point out a
// new reason; the last return covers values outside the enum.
const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

// std::atof gives 0 for text that is not a number, so a delay of "abc" means no delay. The answer
// words are compared exactly; any other text leaves autoAnswer empty and purchases go to the
// screen.
StoreConfig StoreConfig::FromEnvironment() {
  StoreConfig c;
  c.initSeconds = std::atof(Env("TG_STORE_INIT_SECONDS", "0.5").c_str());
  c.failInit = Env("TG_STORE_INIT", "") == "fail";
  const std::string answer = Env("TG_STORE_ANSWER", "");
  if (answer == "complete") c.autoAnswer = StoreScreenChoice::complete;
  if (answer == "fail") c.autoAnswer = StoreScreenChoice::fail;
  if (answer == "cancel") c.autoAnswer = StoreScreenChoice::cancel;
  c.answerSeconds = std::atof(Env("TG_STORE_ANSWER_SECONDS", "0.3").c_str());
  c.file = Env("TG_STORE_FILE", "");
  return c;
}

StorePurchasing& StorePurchasing::Current() {
  return engine::PerContext<StorePurchasing>();
}

std::string StorePurchasing::DefaultFile() {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / "store-standin.json").string();
}

std::string StorePurchasing::File() const {
  return config_.file.empty() ? DefaultFile() : config_.file;
}

StorePurchasing::Account StorePurchasing::Read(const std::string& file) {
  Account account;
  std::ifstream in(file);
  // A first run has no file yet and starts with the default account: nothing owned, nothing
  // pending, next = 1.
  if (!in) return account;
  std::ostringstream s;
  s << in.rdbuf();
  AccountRecord record;
  engine::JsonResult read = engine::FromJsonOverwrite(s.str(), record);
  // Whatever the parser left in `record` is dropped here, and the caller gets the untouched
  // default account.
  if (!read) {
    engine::Log::Error("Store: the account file does not read: " + read.error);
    return account;
  }
  account.owned = record.owned;
  for (const TransactionRecord& t : record.pending) account.pending.push_back({t.transactionId, t.productId});
  // Keeps transaction numbers at 1 or above whatever the file holds: next = -3 reads as 1.
  account.next = std::max(1, record.next);
  return account;
}

// Writes to a temporary file beside the target and then renames it over the old one. A failure is
// logged and not returned to the caller.
void StorePurchasing::Write(const std::string& file, const Account& account) {
  AccountRecord record;
  record.owned = account.owned;
  for (const StoreTransaction& t : account.pending) record.pending.push_back({t.transactionId, t.productId});
  record.next = account.next;
  std::error_code ec;
  // The error code form does not throw. A bare file name has an empty parent path, and as the
  // error is not looked at, the write then goes to the working directory.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  const std::string temp = file + ".tmp";
  {
    // The inner scope closes the stream before the rename, so its buffered text has been handed to
    // the temporary file by then.
    std::ofstream out(temp, std::ios::trunc);
    out << engine::ToJson(record);
    if (!out) {
      engine::Log::Error("Store: the account file cannot be written: " + file);
      return;
    }
  }
  std::filesystem::rename(temp, file, ec);  // whole or not at all
  if (ec) engine::Log::Error("Store: the account file cannot be written: " + ec.message());
}

bool StorePurchasing::RecordCompletedPurchase(const std::string& file, const std::string& productId,
                                              std::string& error) {
  // Checked before the file is touched, so an unknown id leaves the account as it was.
  if (!Listed(productId)) {
    error = "no product '" + productId + "' in the store's catalogue";
    return false;
  }
  Account account = Read(file);
  StoreTransaction t{"GPA." + std::to_string(account.next++), productId};
  account.pending.push_back(t);
  // This static call has no product types to look at, so the id's prefix decides: "no_ads_offer"
  // is added to the owned list once, while "coins_mid" is only pending. Finish makes the same
  // choice by product type, so a new lasting product needs this prefix to be treated alike in
  // both.
  if (std::string(productId).rfind("no_ads", 0) == 0 &&
      std::find(account.owned.begin(), account.owned.end(), productId) == account.owned.end())
    account.owned.push_back(productId);
  Write(file, account);
  return true;
}

void StorePurchasing::Initialize(IStoreListener* listener, std::vector<StoreProductDefinition> definitions) {
  // A non-null listener_ marks the store as started, so a second call changes nothing, even after
  // a failed start.
  if (listener_) return;  // started once per run
  listener_ = listener;
  products_.clear();
  for (const StoreProductDefinition& d : definitions) {
    StoreProduct p;
    p.id = d.id;
    p.storeSpecificId = d.id;
    p.type = d.type;
    // An id outside the catalogue is still registered, without title or price. WithID then finds
    // it, and InitiatePurchase answers ProductUnavailable for it.
    const Catalogue* listed = Listed(d.id);
    p.availableToPurchase = listed != nullptr;
    if (listed) {
      p.localizedTitle = Russian() ? listed->ru : listed->en;
      p.localizedPrice = listed->price;
      p.localizedPriceString = PriceText(listed->price);
      p.isoCurrencyCode = "USD";
    }
    products_.push_back(p);
  }
  // On this path initialized_ stays false, so later purchases end with PurchasingUnavailable and a
  // restore reports false.
  if (config_.failInit) {
    Later(config_.initSeconds, [this] {
      engine::Log::Warning("Store: purchasing unavailable on this device");
      if (listener_)
        listener_->OnInitializeFailed("PurchasingUnavailable", "the store stand-in is set to fail");
    });
    return;
  }
  Later(config_.initSeconds, [this] { Started(); });
}

// The order matters: ownership is loaded and initialized_ is set before OnInitialized, so the
// listener can read receipts or start a purchase from inside that callback. Old transactions
// follow only after it.
void StorePurchasing::Started() {
  account_ = Read(File());
  initialized_ = true;
  RefreshReceipts();
  engine::Log::Info("Store: started");
  if (listener_) listener_->OnInitialized();
  // Transactions the game has not finished (completed while it was closed, or stopped before its
  // answer) come again, as the store package delivers them after its start.
  const std::vector<StoreTransaction> pending = account_.pending;
  // Runs over a copy because Deliver replaces account_ when it rereads the file, which would
  // invalidate a loop over account_.pending itself.
  for (const StoreTransaction& t : pending) Deliver(t);
}

// Derives the receipt fields from account_.owned, so it has to run after the owned list changes
// for products to show it. A consumable gets no receipt even if its id is listed as owned.
void StorePurchasing::RefreshReceipts() {
  for (StoreProduct& p : products_) {
    const bool owned = std::find(account_.owned.begin(), account_.owned.end(), p.id) != account_.owned.end();
    p.hasReceipt = p.type == StoreProductType::nonConsumable && owned;
    p.receipt = p.hasReceipt ? "{\"Store\":\"StandIn\",\"ProductId\":\"" + p.id + "\"}" : "";
  }
}

// Null when the id was not registered. The pointer is good until products_ is filled again, which
// happens only in Initialize.
StoreProduct* StorePurchasing::Find(const std::string& id) {
  for (StoreProduct& p : products_)
    if (p.id == id) return &p;
  return nullptr;
}

const StoreProduct* StorePurchasing::WithID(const std::string& id) const {
  for (const StoreProduct& p : products_)
    if (p.id == id) return &p;
  return nullptr;
}

// The checks go from the store to the product: started, for sale, no other purchase open, not
// already owned. An id that was not registered fails with a blank product carrying just that id,
// so the listener can tell what was asked for.
void StorePurchasing::InitiatePurchase(const std::string& productId) {
  StoreProduct* product = Find(productId);
  StoreProduct unknown;
  unknown.id = unknown.storeSpecificId = productId;
  // Takes the product by value, since the delayed call may run after `unknown` and the rest of
  // this function's locals are gone.
  auto fail = [this](StoreProduct p, PurchaseFailureReason reason) {
    Later(0, [this, p, reason] {
      if (listener_) listener_->OnPurchaseFailed(p, reason);
    });
  };
  if (!initialized_) return fail(product ? *product : unknown, PurchaseFailureReason::PurchasingUnavailable);
  if (!product || !product->availableToPurchase)
    return fail(product ? *product : unknown, PurchaseFailureReason::ProductUnavailable);
  // purchasing_ stays set until Finish clears it, so one purchase is open at a time, with or
  // without the screen.
  if (purchasing_) return fail(*product, PurchaseFailureReason::ExistingPurchasePending);
  // Consumables pass this check however often they are bought.
  if (product->type == StoreProductType::nonConsumable && product->hasReceipt)
    return fail(*product, PurchaseFailureReason::DuplicateTransaction);
  purchasing_ = true;
  engine::Log::Info("Store: purchase screen for " + productId);
  // A configured answer skips the screen but ends in the same Finish, so the listener hears the
  // same calls either way.
  if (config_.autoAnswer) {
    const StoreScreenChoice choice = *config_.autoAnswer;
    Later(config_.answerSeconds, [this, choice, productId] { Finish(choice, productId); });
    return;
  }
  engine::GameObject* screen = nullptr;
  screen = BuildScreen(*product, [this, productId](StoreScreenChoice choice) {
    // Found by name, so the callback needs no pointer to a screen that is not built yet when the
    // callback is made. The name must match the one set in BuildScreen.
    if (engine::GameObject* s = engine::GameObject::Find("StorePurchaseScreen")) engine::Destroy(s);
    Finish(choice, productId);
  });
  (void)screen;
}

void StorePurchasing::Finish(StoreScreenChoice choice, const std::string& productId) {
  // Cleared before the listener is told, so it may start another purchase from its callback.
  purchasing_ = false;
  StoreProduct* product = Find(productId);
  if (!product) return;
  if (choice != StoreScreenChoice::complete) {
    const PurchaseFailureReason reason = choice == StoreScreenChoice::cancel
                                             ? PurchaseFailureReason::UserCancelled
                                             : PurchaseFailureReason::PaymentDeclined;
    engine::Log::Info(std::string("Store: purchase of ") + productId + " ended: " + ToString(reason));
    if (listener_) listener_->OnPurchaseFailed(*product, reason);
    return;
  }
  // Paid: the account has it before the game hears of it, so a stop now loses nothing.
  account_ = Read(File());
  // Numbering goes on from the file just read, and the advanced value is saved with it, so ids do
  // not repeat: next = 7 gives "GPA.7" and stores 8.
  StoreTransaction t{"GPA." + std::to_string(account_.next++), productId};
  account_.pending.push_back(t);
  if (product->type == StoreProductType::nonConsumable &&
      std::find(account_.owned.begin(), account_.owned.end(), productId) == account_.owned.end())
    account_.owned.push_back(productId);
  // Has to come before Deliver, which reloads the account from this file and would otherwise not
  // find the new transaction.
  Write(File(), account_);
  RefreshReceipts();
  engine::Log::Info("Store: paid " + productId + " (" + t.transactionId + ")");
  Deliver(t);
}

void StorePurchasing::Deliver(const StoreTransaction& transaction) {
  const StoreProduct* product = WithID(transaction.productId);
  // A transaction for a product the game did not register stays pending, since nothing has been
  // removed at this point.
  if (!product || !listener_) return;
  const PurchaseProcessingResult result = listener_->ProcessPurchase(*product, transaction);
  if (result != PurchaseProcessingResult::Complete) return;  // stays pending: delivered again next start
  // The listener's code has run since the last read, so the file is read again and only the
  // transaction with this id is taken out.
  account_ = Read(File());
  std::erase_if(account_.pending,
                [&](const StoreTransaction& t) { return t.transactionId == transaction.transactionId; });
  Write(File(), account_);
  engine::Log::Info("Store: finished " + transaction.transactionId);
}

// Delivers no transactions: the caller looks at the products' hasReceipt once `done` is called. An
// empty `done` is accepted.
void StorePurchasing::RestoreTransactions(std::function<void(bool)> done) {
  if (!initialized_) {
    if (done) Later(0, [done] { done(false); });
    return;
  }
  account_ = Read(File());
  RefreshReceipts();
  if (done) Later(0, [done] { done(true); });
}

}  // namespace platform
