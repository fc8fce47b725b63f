/*
 * Feeds the dictionary importers short samples in the formats of their sources and checks the
 * lexicon they build. Each importer takes its texts through public fields, and Run fills a
 * Lexicon, returning false and logging the place when a text is malformed. The WordNet test goes
 * on to Lexicon::Write and the lists it produces. The exclusion patterns are tested alone and also
 * as an input to the Russian importer.
 */
#include <gtest/gtest.h>

#include "tools/import/exclusion_seed.h"
#include "tools/import/russian_import.h"
#include "tools/import/wordnet_import.h"
#include "tools_fixture.h"

namespace tg::tools::testing {
namespace {

class ImportersTest : public ToolsTest {};

TEST_F(ImportersTest, WordNetGivesCommonNounsWithGlossesAndKeepsOffensiveAndProperWordsOut) {
  WordNetImport w;
  // The numbers at the end of an index line are the offsets of the senses, which lead to the lines
  // of the data text. "bank" has two of them, so what is said about the word depends on both
  // lines.
  w.indexNoun = Asset(
      "  1 licence header\n"
      "cat n 1 1 @ 1 1 00000001\n"
      "paris n 1 1 @ 1 0 00000003\n"
      "jerk n 1 1 @ 1 0 00000004\n"
      "bank n 2 1 @ 2 1 00000005 00000006\n"
      "acre n 1 1 @ 1 1 00000007\n"
      "acres n 1 1 @ 1 1 00000008\n"
      "zebra n 1 1 @ 1 1 00000009\n",
      "index.noun");
  // The pointer ";u" ties a sense to a usage label, here 00000010 or 00000011. The only sense of
  // "jerk" is labelled, which makes the word offensive; "bank" has one labelled sense of two,
  // which only keeps it from being common. "@i" marks "Paris" as an instance, that is a proper
  // name.
  w.dataNoun = Asset(
      "  1 licence header\n"
      "00000001 05 n 01 cat 0 001 @ 00000009 n 0000 | feline mammal; \"the cat sat\"  \n"
      "00000003 15 n 01 Paris 0 001 @i 00000009 n 0000 | the capital of France  \n"
      "00000004 18 n 01 jerk 0 001 ;u 00000010 n 0000 | a dull person  \n"
      "00000005 06 n 01 bank 0 000 | a financial institution  \n"
      "00000006 18 n 01 bank 0 001 ;u 00000011 n 0000 | a rude word for a person  \n"
      "00000007 23 n 01 acre 0 000 | a unit of area  \n"
      "00000008 15 n 01 acres 0 000 | a large tract of land  \n"
      "00000009 05 n 01 zebra 0 000 | striped horse  \n"
      "00000010 10 n 01 obscenity 0 000 | an obscene word  \n"
      "00000011 10 n 01 disparagement 0 000 | a slur  \n",
      "data.noun");
  // The digit after "%" is the part of speech, 1 for nouns and 2 for verbs. The verb count 40 must
  // not be added to the noun count, so "cat" ends with 18 and not 58.
  w.cntlist = Asset(
      "cat%1:05:00:: 1 18\nbank%1:06:00:: 1 4\nacre%1:23:00:: 1 2\nacres%1:15:00:: 1 2\n"
      "paris%1:15:00:: 1 9\nzebra%1:05:00:: 1 3\ncat%2:35:00:: 1 40\n");
  w.wordLists = {Asset("cat\nbank\nacre\nacres\njerk\nParis\n"), Asset("cat\nbank\nacre\nacres\njerk\n")};
  Lexicon lex;
  ASSERT_TRUE(w.Run(lex));
  EXPECT_EQ(lex.entries.count("paris"), 0u);
  EXPECT_EQ(lex.entries.count("zebra"), 0u);  // in no word list
  EXPECT_EQ(lex.entries.at("cat").definition, "feline mammal");
  EXPECT_EQ(lex.entries.at("cat").freq, 18);  // noun senses only
  EXPECT_TRUE(lex.entries.at("cat").common);
  EXPECT_TRUE(lex.entries.at("jerk").offensive);
  EXPECT_FALSE(lex.entries.at("bank").offensive);
  EXPECT_FALSE(lex.entries.at("bank").common);  // one of its senses is disparaging
  EXPECT_TRUE(lex.entries.at("acre").common);
  EXPECT_FALSE(lex.entries.at("acres").common);  // a plural of a noun

  ASSERT_TRUE(lex.Write());
  EXPECT_EQ(
      Out("dict.txt").value(),
      "acre:a unit of area\nacres:a large tract of land\nbank:a financial institution\ncat:feline mammal\n");
  // An offensive word is moved, not lost: "jerk" is missing from dict.txt and stands in the
  // exclusion list instead.
  EXPECT_EQ(Out("excludeDict.txt").value(), "jerk\n");
  EXPECT_EQ(Out("common.txt").value(), "acre\ncat\n");
  // Only common words are ranked, by falling frequency. "bank" has a count of 4, more than the 2
  // of "acre", yet does not appear because it is not common.
  EXPECT_EQ(Out("freqNouns.txt").value(), "1 18 cat noun\n2 2 acre noun\n");
  EXPECT_NE(Out("freqWords.txt")->find("cat&noun&18&0&0&0\n"), std::string::npos);
}

TEST_F(ImportersTest, WordNetReportsAMalformedLineWithFileAndLine) {
  WordNetImport w;
  // "zz" stands where the format has the number of words in the sense, written in hexadecimal, so
  // the line cannot be read.
  w.dataNoun = Asset("00000001 05 n zz cat\n", "data.noun");
  Lexicon lex;
  EXPECT_FALSE(w.Run(lex));
  EXPECT_TRUE(world.Logged("data.noun:1:"));
}

TEST_F(ImportersTest, RussianNounsComeByTheirFlagsWithYoAsYeAndSynonymsAsDefinitions) {
  RussianImport r;
  // The first line is the number of entries and the letters after "/" are affix flags. The four
  // nouns kept have I, J or both; "кофе" has no flags and is left out. Words spelled with "ё" are
  // stored with "е", so "зверёк" also meets the "зверек" of the aspell list.
  r.hunspellDic = Asset("7\nкошка/I\nМосква/H\nкрасный/AES\nёжик/J\nпес/J\nкофе\nзверёк/JI\n", "ru.dic");
  // After the encoding line, each entry gives its head and the number of sense lines that follow.
  // A definition is taken from a line labelled as synonyms: for "пес" the first line, a similar
  // term, is passed over and "собака" is used.
  r.mythes = Asset(
      "UTF-8\nкошка|1\n(синоним)|киса|мурка (прост.)|кошка\nпес|2\n(сходный "
      "термин)|волк\n(синоним)|собака|шавка "
      "(бранн.)\nёжик|1\n(синоним)|ёж\n",
      "th.dat");
  r.aspellWords = Asset("кошка/I\nёжик/J\nзверек/J\n");
  ExclusionSeed seed;
  ASSERT_TRUE(seed.Load(Asset("# comment\nшавк*\n")));
  // The importer holds only a pointer to the seed, so the seed has to be loaded beforehand and
  // stay alive through Run.
  r.seed = &seed;
  Lexicon lex;
  ASSERT_TRUE(r.Run(lex));
  std::vector<std::string> words;
  for (const auto& [w, e] : lex.entries) words.push_back(w);
  EXPECT_EQ(words, (std::vector<std::string>{"ежик", "зверек", "кошка", "пес"}));
  EXPECT_EQ(lex.entries.at("кошка").definition, "киса");
  EXPECT_EQ(lex.entries.at("пес").definition, "собака");
  EXPECT_EQ(lex.entries.at("ежик").definition, "еж");
  // A word is common only when both the aspell list and the thesaurus know it. "пес" and "зверек"
  // each lack one of the two and so show that neither is enough alone.
  EXPECT_TRUE(lex.entries.at("кошка").common);
  EXPECT_TRUE(lex.entries.at("ежик").common);
  EXPECT_FALSE(lex.entries.at("пес").common);     // aspell does not know it
  EXPECT_FALSE(lex.entries.at("зверек").common);  // the thesaurus does not know it
  EXPECT_EQ(lex.entries.at("зверек").definition, "");
}

TEST_F(ImportersTest, RussianImportReportsAMalformedThesaurusEntry) {
  RussianImport r;
  // The head promises two senses and the text ends after one. Without this check a cut-off file
  // would pass as complete.
  r.mythes = Asset("UTF-8\nкошка|2\n(синоним)|киса\n", "th.dat");
  Lexicon lex;
  EXPECT_FALSE(r.Run(lex));
  EXPECT_TRUE(world.Logged("th.dat: the entry кошка ends before its 2 senses"));
}

TEST_F(ImportersTest, ExclusionSeedMatchesWordsPrefixesAndParts) {
  ExclusionSeed seed;
  // The three lines are the three kinds of pattern: a whole word, a beginning and a part anywhere.
  // "котик" and "опес" miss because the first pattern allows nothing after it and the second
  // nothing before it. Case does not matter and "ё" equals "е", so "КОТ" and "песик" match; "гад"
  // shows that "*" may stand for no letters.
  ASSERT_TRUE(seed.Load(Asset("кот\nпёс*\n*гад*\n")));
  struct Case {
    const char* word;
    bool match;
  } cases[] = {{"кот", true},   {"КОТ", true},     {"котик", false}, {"песик", true},
               {"опес", false}, {"огадина", true}, {"гад", true},    {"лес", false}};
  for (const Case& c : cases) EXPECT_EQ(seed.Matches(c.word), c.match) << c.word;
  ExclusionSeed bad;
  // A star at the front alone and a blank inside a word are both refused. Loading goes on after
  // the first bad line, so one run reports them all.
  EXPECT_FALSE(bad.Load(Asset("ok\n*half\nt wo\n", "seed.txt")));
  EXPECT_TRUE(world.Logged("seed.txt:2:"));
  EXPECT_TRUE(world.Logged("seed.txt:3:"));
}

}  // namespace
}  // namespace tg::tools::testing
