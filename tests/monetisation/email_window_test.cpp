// The receipt address: what counts as one, what the window stores, and that a refused address starts
// no purchase.
#include "monetisation/email_window.h"

#include "engine/prefs/player_prefs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "monetisation/shop_windows.h"
#include "tests/monetisation/purchase_fixture.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {
namespace {

// Tests the receipt address at two levels: IsEmailAddress against a list of texts, and the window
// that reads, checks and stores the address under one PlayerPrefs key. The window tests open it by
// name, type into its field and call SaveEmail. A refusal must leave the key empty and the window
// open, while an accepted address is stored and closes the window.
struct EmailCase {
  const char* text;
  bool address;
};

class EmailAddressTest : public ::testing::TestWithParam<EmailCase> {};

TEST_P(EmailAddressTest, OnlyOneAddressPasses) {
  EXPECT_EQ(IsEmailAddress(GetParam().text), GetParam().address) << GetParam().text;
}

// The check takes the text as it stands, so a trailing newline fails. The domain needs a dot with
// text on both sides: ann@example, ann@.com and ann@exa..com are refused. Letters outside ASCII
// pass on both sides of the @.
INSTANTIATE_TEST_SUITE_P(Cases, EmailAddressTest,
                         ::testing::Values(EmailCase{"ann@example.com", true},
                                           EmailCase{"a.b+c@mail.co.uk", true},
                                           EmailCase{"иван@почта.рф", true}, EmailCase{"", false},
                                           EmailCase{"ann", false}, EmailCase{"@example.com", false},
                                           EmailCase{"ann@", false}, EmailCase{"ann@example", false},
                                           EmailCase{"ann@.com", false}, EmailCase{"ann@example.", false},
                                           EmailCase{"ann@exa..com", false}, EmailCase{"a@b@c.com", false},
                                           EmailCase{"ann smith@example.com", false},
                                           EmailCase{"ann@example.com\n", false}));

class EmailWindowTest : public testing::PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    RegisterShopWindows();
  }
  // Returns null when the storage gives no window, so callers assert before using it. The steps
  // after Show let the window open before its field is touched.
  Win_Email* Open() {
    engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::emailWindow);
    if (!content) return nullptr;
    WindowsManager::instance().CreateWindow(content).Show();
    world.Step(3);
    return content->GetComponent<Win_Email>();
  }
};

TEST_F(EmailWindowTest, ATrimmedAddressIsStoredAndARefusedOneKeepsTheWindowOpen) {
  Win_Email* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->inputField->isFocused());
  window->inputField->SetText("not an address");
  window->SaveEmail();
  world.Step(3);
  // The default passed is empty, so this holds when nothing was stored.
  EXPECT_EQ(engine::PlayerPrefs::GetString(Win_Email::kEmailKey, ""), "");
  EXPECT_NE(WindowsManager::instance().FindWindowContainerByWinName("emailWindow"), nullptr);
  EXPECT_FALSE(window->errorText->text().empty());
  // Reuses the window that refused the first text, so a refusal must not block a later save. The
  // two leading spaces and the trailing one must be gone from the stored value.
  window->inputField->SetText("  ann@example.com ");
  window->SaveEmail();
  world.Step(30);
  EXPECT_EQ(engine::PlayerPrefs::GetString(Win_Email::kEmailKey, ""), "ann@example.com");
  EXPECT_EQ(WindowsManager::instance().FindWindowContainerByWinName("emailWindow"), nullptr);
}

TEST_F(EmailWindowTest, TheStoredAddressFillsTheFieldWhenTheWindowOpensAgain) {
  // Written before Open, because the field is filled while the window opens.
  engine::PlayerPrefs::SetString(Win_Email::kEmailKey, "ann@example.com");
  Win_Email* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->inputField->text(), "ann@example.com");
}

}  // namespace
}  // namespace tg
