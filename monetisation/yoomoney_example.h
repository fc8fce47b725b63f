// The payment test screen: lists the payment server's shop items as buttons, buys one through the
// tokenization screen, marks paid payments consumed and reports each step in the log and as a toast.
// It grants nothing, so marking a payment consumed here loses it for the player: the screen works only
// in developer mode with the Yoomoney sandbox on, and otherwise says so and sends nothing. The developer
// key Y loads its scene (kYoomoneyExampleScene).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "monetisation/yoomoney_core.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg {

inline constexpr const char* kYoomoneyExampleScene = "YoomoneyExample";
void RegisterYoomoneyExampleScene();

class YoomoneyExample final : public engine::Component {
 public:
  // Developer mode and the sandbox: the only state in which the screen talks to the server.
  static bool Allowed();

  void Start() override;

  void onSuccesGetShopItems(const std::vector<Yoomoney::ShopItemData>& list);
  void OnErrorGetShopItems(const std::string& error);
  void OnSuccesPurchaseItem(const std::string& itemId, const std::string& paymentId);
  void OnErrorPurchaseItem(const std::string& itemId, const std::string& error);
  void onSuccesGetInventory(const std::vector<Yoomoney::InventoryItemData>& list);
  void OnErrorGetInventory(const std::string& error);
  void ConsumeItemSuccess(const std::string& itemId);
  void ConsumeItemError(const std::string& error);
  void MakeButton(const std::string& text, const std::string& itemId, const std::string& name,
                  const std::string& description, float price);
  void ShowToastMessage(const std::string& message);
  void RequestItems();

  engine::GameObject* requestItemsButton = nullptr;
  engine::GameObject* buttonsPanel = nullptr;
  engine::Text* toast = nullptr;   // the desktop's toast line
  engine::Text* notice = nullptr;  // why the screen does nothing, when it does not

 private:
  engine::Routine WaitForClient();
  void Consume(const std::string& paymentId, const std::string& itemId);
  // The notice of that translation key; an empty key hides it.
  void ShowNotice(const std::string& key);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int buttons_ = 0;
  uint64_t toastSerial_ = 0;
};

}  // namespace tg
