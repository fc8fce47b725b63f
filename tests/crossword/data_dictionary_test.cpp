#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/game_manager.h"
#include "core/settings_controller.h"
#include "crossword/additional_words.h"
#include "crossword/dictionary_manager.h"
#include "data_assets.h"

namespace tg {
namespace {

using testing::AssetsFolder;

struct DictionaryTest : ::testing::Test {
  AssetsFolder assets;
  std::unique_ptr<engine::testing::World> world;

  void SetUp() override {
    // "\r\n" and lone "\r" line ends, blank lines, a leading blank, two colons, capitals, no colon.
    assets.Write("words_rus/dict.txt",
                 "ёж:колючий зверь\r\nдом:жилище: здание\r\n\r\n   \r\n  кот:зверь\rум:разум\r\n"
                 "я:буква\nЁлка:дерево\nслон\nкит:зверь\nдом:второе\n");
    assets.Write("words_rus/additionalDict.txt", "  Кит \r\nдом\r\nёлка\r\n");
    assets.Write("words_rus/excludeDict.txt", "ДОМ\r\n");
    assets.Write("words_american/dict.txt", "cat:animal\rox:animal\rdog: a loyal animal \rBee:insect\r");
    assets.Write("words_american/additionalDict.txt", "ox\r");
    assets.Write("words_american/excludeDict.txt", "");
    world = std::make_unique<engine::testing::World>(assets.Options());
  }
};

TEST_F(DictionaryTest, RussianLookups) {
  DictionaryManager dict;  // the hub's language: Russian
  struct Case {
    const char* word;
    bool valid;
  };
  const Case cases[] = {
      {"ЕЖ", true},          {"еж", true},
      {"ёж", false},                                     // only the file's lower-case "ё" became "е"
      {" КОТ ", true},                                   // a line starting with blanks is found
      {"\u00a0Кот\t", true}, {"\u3000кОт\u2009", true},  // any white space is trimmed
      {"к от", false},                                   // but none inside
      {"ум", true},          {"я", false},               // two letters are kept, one is not
      {"ёлка", true},                                    // through the accepted list only
      {"елка", false},       {"Ёлка", true},             // the capital "Ё" of "Ёлка" is kept
      {"слон", false},                                   // a line without a colon is skipped
      {"дом", false},                                    // accepted and refused: refused
      {"кит", true},         {"", false},
      {"  ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(dict.CheckWordExist(c.word), c.valid) << c.word;
  EXPECT_EQ(dict.FindDefinition("ЕЖ"), "колючий зверь");
  EXPECT_EQ(dict.FindDefinition("дом"), "жилище: здание");  // the first entry of a word wins
  EXPECT_EQ(dict.FindDefinition("кот"), "зверь");
  EXPECT_EQ(dict.FindDefinition("слон"), std::nullopt);
  EXPECT_TRUE(world->Logged("Dictionary: 1 lines without a colon skipped"));
}

TEST_F(DictionaryTest, EnglishSplitsAtLoneCarriageReturnsAndDropsShortEntries) {
  GameManager::Instance().SetGameLanguage(GameLanguage::English);
  DictionaryManager dict;
  EXPECT_TRUE(dict.CheckWordExist("CAT"));
  EXPECT_TRUE(dict.CheckWordExist("dog"));
  EXPECT_EQ(dict.FindDefinition("dog"), "a loyal animal");
  EXPECT_EQ(dict.FindDefinition("ox"), std::nullopt);  // two letters: not in the dictionary ...
  EXPECT_TRUE(dict.CheckWordExist("ox"));              // ... only through the list
  EXPECT_TRUE(dict.CheckWordExist("bee"));             // an entry with capitals is found as a check compares
  EXPECT_EQ(dict.FindDefinition("BEE"), "insect");
}

TEST_F(DictionaryTest, AMissingAssetLeavesAnEmptyBaseAndIsLogged) {
  std::filesystem::remove(assets.dir / "words_rus/dict.txt");
  DictionaryManager dict;
  EXPECT_TRUE(world->Logged("No word list at \"words_rus/dict\""));
  EXPECT_TRUE(dict.wordsBase.empty());
  EXPECT_TRUE(dict.CheckWordExist("кит"));
}

TEST_F(DictionaryTest, TheSettingsDocumentAcceptsWordsByItsOwnCompare) {
  EXPECT_FALSE(AdditionalWords::GetSettings().CheckWord("ёж"));  // the built-in document is empty
  *SettingsController::Current().settings.Field(SettName::additionalWords) = R"({"words":["  ЁЖ ","ДоМ"]})";
  AdditionalWords doc = AdditionalWords::GetSettings();
  EXPECT_TRUE(doc.CheckWord("ёж"));
  EXPECT_TRUE(doc.CheckWord("дом "));  // listed here even though the refused list holds it
  EXPECT_FALSE(doc.CheckWord("еж"));
}

}  // namespace
}  // namespace tg
