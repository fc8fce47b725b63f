// The timer word end to end, in both languages, with a remote settings document that turns it on from
// level 1: a fresh install lets level 1's timer word run out, passes the level, finds level 2's timer word
// in time (a coin per letter, stored at once) and, after a restart, sees level 2's word marked again from
// its record with no countdown and no second payment.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "minigames/timer_word_controller.h"
#include "tests/app/crossword_run.h"
#include "tests/platform/config_server.h"

namespace tg {
namespace {

using testing::WordsOf;

class TimerWordRun : public testing::GameRun {
 protected:
  // The run's wall clock moves with its frames, so that the script's waits run the countdown down.
  void SetUp() override {
    GameRun::SetUp();
    runOptions = "--frame-clock";
  }
  void ServeSettings() {
    server_.environment = "env";
    server_.body = R"({"timerWordSettings":{"off":false,"minLevel":1,"mainTime":20}})";
    std::filesystem::create_directories(dataDir());
    std::ofstream(dataDir() / "remote_config.json")
        << R"({"baseUrl":")" << server_.baseUrl()
        << R"(","environments":{"Russian":"env","English":"env"},"timeoutSeconds":5})";
  }
  // The words the run's timer words were, in order.
  std::vector<std::string> TimerWords() const {
    static const std::regex kChosen("timerWord:(\\S+), timerAmount:(\\d+)");
    std::vector<std::string> words;
    for (std::sregex_iterator it(output_.begin(), output_.end(), kChosen), end; it != end; ++it)
      words.push_back((*it)[1].str());
    return words;
  }
  platform::testing::ConfigServer server_;
};

TEST_P(TimerWordRun, OneRunsOutOneIsFoundInTimeForACoinALetterAndTheWonOneReplaysFromItsRecord) {
  ServeSettings();
  // The level reads the settings as it starts: it must not start before they have come.
  std::string steps = "expect-log Настройки из RemoteConfig пришли успешно!\n" + testing::kIntoFirstLevel +
                      "wait-timer-word\n"
                      "expect-log timerAmount:20\n"
                      "wait-shown TimerWordTimer\n"
                      "wait 20.5\n"
                      "expect-log Ты проиграл TimerWord!\n"
                      "wait-hidden TimerWordTimer\n";
  for (const std::string& word : WordsOf(GetParam(), 1).board) steps += "swipe-word " + word + "\n";
  steps += testing::NextAfterLevel(1) +
           "expect-log Загружаем уровень 2...\n"
           "wait-object ButtonShuffle\n"
           "wait-timer-word\n"
           "swipe-timer-word\n"
           "expect-log Ты выиграл TimerWord!\n"
           "wait 3\n"
           "quit\n";
  ASSERT_EQ(Run(steps), 0) << output_;
  const std::vector<std::string> words = TimerWords();
  ASSERT_EQ(words.size(), 2u) << output_;
  const int letters = static_cast<int>(engine::Utf8ToU32(words[1]).size());
  const int gift = testing::GiftCoinsLogged(output_);
  EXPECT_EQ(Read().coins, gift + letters);
  EXPECT_NE(
      output_.find("Слово-таймер " + engine::ToUpperUtf8(words[1]) + ": монет " + std::to_string(letters)),
      std::string::npos);
  {
    const auto world = OpenData();
    const WordTimerSave save = TimerWordController::ReadSave(GetParam().game);
    EXPECT_EQ(save.levelId, 2);
    EXPECT_EQ(save.gameState, static_cast<int>(TimerWordController::GameState::playerWon));
    EXPECT_EQ(save.language, ToString(GetParam().game));
    EXPECT_EQ(engine::ToUpperUtf8(save.word.text), engine::ToUpperUtf8(words[1]));
  }

  // Entered again after a restart: marked from the record, no countdown, nothing paid twice.
  const int coins = Read().coins;
  // Play is the menu's start overlay, faded once the settings have come: the first tap brings it back.
  ASSERT_EQ(Run("wait-scene AquariumScene\nexpect-log Настройки из RemoteConfig пришли успешно!\nwait 8\n"
                "tap PlayButton\nwait-shown PlayButton\ntap PlayButton\n"
                "wait-scene GameScene\nwait-object ButtonShuffle\n"
                "expect-log TimerWord уже выиграна\nwait 3\nquit\n"),
            0)
      << output_;
  EXPECT_TRUE(TimerWords().empty()) << output_;
  EXPECT_EQ(output_.find("Ты выиграл TimerWord!"), std::string::npos);
  EXPECT_EQ(Read().coins, coins);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TimerWordRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
