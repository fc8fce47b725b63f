#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_manager.h"
#include "core/settings_controller.h"
#include "crossword/additional_words.h"
#include "crossword/dictionary_manager.h"
#include "data_assets.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"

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

// The check folds case eight bytes at a time where it can: whatever the mix of scripts and wherever the
// letters fall across those eight bytes, two words are one exactly when their lower cases are.
TEST(DictionaryCase, FoldsAsTheLetterCaseOfTheEngine) {
  std::u32string cyrillic, ascii = U"AZazqQ09-";
  for (char32_t c = 0x400; c < 0x460; ++c) cyrillic += c;  // Ѐ..џ
  // Words of one script take the path of eight bytes at a time; mixed words the one of a letter a step.
  const std::u32string alphabets[] = {cyrillic, ascii, cyrillic + ascii + U"\u0456\u0491\u00e9\u00c9"};
  std::mt19937 random(11);
  const auto word = [&](const std::u32string& alphabet, size_t length) {
    std::u32string w;
    for (size_t i = 0; i < length; ++i) w += alphabet[random() % alphabet.size()];
    return engine::U32ToUtf8(w);
  };
  std::vector<std::string> kept, other;
  for (int i = 0; i < 6000; ++i)
    (i % 2 ? other : kept).push_back(word(alphabets[i / 2 % 3], 2 + random() % 14));
  std::string accepted;
  std::set<std::string> lower;
  for (const std::string& w : kept) {
    accepted += engine::ToLowerUtf8(w) + "\n";
    lower.insert(engine::ToLowerUtf8(w));
  }
  const DictionaryManager dict(GameLanguage::Russian, "", accepted, "");
  for (const std::string& w : kept) {
    EXPECT_TRUE(dict.CheckWordExist(w)) << w;
    EXPECT_TRUE(dict.CheckWordExist(engine::ToUpperUtf8(w))) << w;
  }
  for (const std::string& w : other)
    EXPECT_EQ(dict.CheckWordExist(w), lower.count(engine::ToLowerUtf8(w)) == 1) << w;
}

}  // namespace
}  // namespace tg
