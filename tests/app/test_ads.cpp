// The ads end to end: the hint panel's rewarded hint through the on-screen simulated video, the
// interstitials between levels by the pacing rules, the banner from its minimum level, and a no-ads
// purchase that ends both and holds across a restart.
#include <gtest/gtest.h>

#include <string>

#include "core/wallet.h"
#include "crossword/player_progress.h"
#include "tests/app/crossword_run.h"

namespace tg {
namespace {

using testing::WordsOf;

class Ads : public testing::GameRun {
 protected:
  // Levels from..to played whole, Next pressed after each; with the session's first level given, the
  // interstitials that the pacing rules bring are closed.
  std::string Levels(int from, int to, int sessionFrom = 0) const {
    std::string s;
    for (int n = from; n <= to; ++n) {
      if (n == 6)
        s += "wait-shown HintsTip/MainPanel\nwait 0.2\ntap HintsTip/MainPanel/Card/CloseButton\n"
             "wait-hidden HintsTip/MainPanel\n";
      for (const std::string& word : WordsOf(GetParam(), n).board) s += "swipe-word " + word + "\n";
      s += testing::NextAfterLevel(n);
      if (sessionFrom) s += testing::InterstitialAfter(n, n - sessionFrom + 1);
      s += "expect-log Загружаем уровень " + std::to_string(n + 1) + "...\nwait-object ButtonShuffle\n";
    }
    return s;
  }
};

TEST_P(Ads, AWatchedVideoOpensALetterAndOneClosedEarlyOpensNone) {
  const std::string video =
      "wait-hidden GameCanvas/BlockPanel\ntap OpenHelpWindow\ntap OpenRandomLetterByReward\n"
      "wait-shown AdPanel\n";
  ASSERT_EQ(Run(testing::kIntoFirstLevel + video +
                "wait 2.3\nexpect-text AdPanel/Card/Dial/Timer Complete\n"
                "tap CloseAd\nwait-hidden AdPanel\nwait 3\n" +
                video + "wait 0.8\ntap CloseAd\nwait-hidden AdPanel\nwait-shown NoAdMessage\n"),
            0)
      << output_;
  const auto world = OpenData();
  const PlayerProgressData progress = PlayerProgress::GetSavedDataByLanguage(GetParam().game);
  EXPECT_EQ(progress.openedLetters.size(), 1u);
  EXPECT_EQ(Wallet().GetValue<int>(WalletItem::RewardedCounter), 1);
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 0);
}

TEST_P(Ads, InterstitialsFollowThePacingAndANoAdsPurchaseEndsThemAndTheBannerAcrossARestart) {
  ASSERT_EQ(
      Run(testing::kIntoFirstLevel + Levels(1, 3, 1) + "wait-shown MediationBanner\n" + Levels(4, 6, 1)), 0)
      << output_;
  // After the fourth and sixth levels only: the third is below the minimum, odd levels are spaced out.
  EXPECT_EQ(Count("все условия выполнены"), 2) << output_;
  {
    const auto world = OpenData();
    EXPECT_EQ(Wallet().GetValue<int>(WalletItem::InterstitialCounter), 2);
    // What the no-ads grant stores.
    Wallet wallet;
    wallet.SetValue(WalletItem::NoAdsOffer, true);
    wallet.SetValue(WalletItem::UserMadePurchase, true);
  }
  ASSERT_EQ(Run("wait-scene AquariumScene\ntap PlayButton\nwait-scene GameScene\nwait-object ButtonShuffle\n"
                "expect-log Баннер: реклама отключена\n" +
                Levels(7, 8) + "wait-hidden MediationBanner\nwait-hidden AdPanel\n"),
            0)
      << output_;
  EXPECT_EQ(Count("все условия выполнены"), 0) << output_;
  EXPECT_GE(Count("Юзер покупал noAdsOffer, интерстишиалы отключены"), 2) << output_;
  const auto world = OpenData();
  EXPECT_EQ(Wallet().GetValue<int>(WalletItem::InterstitialCounter), 2);
}

TEST_P(Ads, TheRewardedGiftComesAtTheFourthLevelAndPaysItsCoinsForAWatchedVideoOnly) {
  // Level 4 from a fresh install; the box's first offer comes 30 seconds in, its video is closed early
  // (no prize), the next offer a minute after that, and a video watched to the end pays.
  const std::string gift =
      "wait 31\nexpect-text RewardedGiftButton/Time 00:59\ntap RewardedGiftButton\nwait-shown AdPanel\n";
  ASSERT_EQ(Run(testing::kIntoFirstLevel + Levels(1, 3, 1) + gift +
                "wait 0.5\ntap CloseAd\nwait-hidden AdPanel\n"
                "wait 30\n" +
                gift + "wait 2.2\ntap CloseAd\nwait-hidden AdPanel\nwait 1\nexpect-log Prize:\n"),
            0)
      << output_;
  const size_t at = output_.find("Prize:");
  ASSERT_NE(at, std::string::npos);
  const int prize = std::stoi(output_.substr(at + 6));
  EXPECT_GE(prize, 5);
  EXPECT_LT(prize, 15);
  const auto world = OpenData();
  EXPECT_EQ(output_.find("Prize:", at + 1), std::string::npos) << "the video closed early pays nothing";
  // Besides the prize, only the progress gift of the third level, which its level's write credited.
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), prize + testing::GiftCoinsLogged(output_));
  EXPECT_EQ(Wallet().GetValue<int>(WalletItem::RewardedCounter), 1);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Ads, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
