/*
 * Runs the dictionary converters on small texts held in memory, then compares the file each one
 * leaves in the output folder and the lines it logs. Settings such as the file name are given when
 * a converter is built, Asset wraps the input, and Run returns false when there is no file name to
 * write to. Out reads the result back and yields no value if the file is absent. The last test
 * covers FileSaver by itself, including a write that fails.
 */
#include "tools/dict_converters.h"

#include <gtest/gtest.h>

#include "tools_fixture.h"

namespace tg::tools::testing {
namespace {

class DictConvertersTest : public ToolsTest {};

// Splits at carriage returns only and keeps empty parts: text without one gives a single piece,
// and a trailing one gives an extra empty piece. A stray separator therefore shows up in the size
// checks.
std::vector<std::string> Pieces(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = text.find('\r', start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

TEST_F(DictConvertersTest, BatchesCoverEveryEntryInPiecesJoinedByCarriageReturns) {
  const std::string noun = "<span class=\"gp tg_pos\\\">noun</span>";
  std::string text;
  for (int i = 0; i < 10; ++i)
    text += (i == 2 || i == 5 || i == 9 ? "other" : "w" + std::to_string(i) + noun) + "\n";
  // Batches of four lines over ten entries cover 0..3, 4..7 and 8..9, hence three pieces. The
  // number before ">>>" is the line's index from 0, counted over skipped lines too, so w3 keeps
  // its 3 although entry 2 is no noun. Afterwards `start` holds 8, the beginning of the last
  // batch.
  DictReader t{"nouns", 0, 4};
  ASSERT_TRUE(t.Run(Asset(text)));
  std::vector<std::string> pieces = Pieces(Out("nouns.txt").value());
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0], "0>>>w0" + noun + "\n1>>>w1" + noun + "\n3>>>w3" + noun + "\n");
  EXPECT_EQ(pieces[2], "8>>>w8" + noun + "\n");
  EXPECT_EQ(t.start, 8);
  EXPECT_TRUE(world.Logged("Last:4"));
  EXPECT_TRUE(world.Logged("End!"));
  // Without a file name nothing is written.
  DictReader unnamed;
  EXPECT_FALSE(unnamed.Run(Asset(text)));
  EXPECT_TRUE(world.Logged("Назови файл!"));
}

TEST_F(DictConvertersTest, CsvBatchesTakeTwoPairsAndStartAtAWord) {
  std::string csv = "\"cat\"\"noun a pet\"\"big dog\"\"noun\"\"run\"\"verb\"\"a,x\"\"noun letter\"\"end\"";
  // The batch size counts quoted fields, so 4 means two word and definition pairs. Fields 0..3
  // give only "cat" and fields 4..7 only "a,x", written without its comma. The ninth field, "end",
  // has no partner and opens no batch, which leaves `start` at 4.
  DictReaderCSV t{0, 4};
  ASSERT_TRUE(t.Run(Asset(csv)));
  EXPECT_EQ(Pieces(Out("englishDictCSVResult.txt").value()),
            (std::vector<std::string>{">>>\ncat\n=\nnoun a pet\n", ">>>\nax\n=\nnoun letter\n"}));
  EXPECT_EQ(t.start, 4);
}

TEST_F(DictConvertersTest, CsvResultKeepsCleanNounEntries) {
  // The text has to begin with "noun"; senses are renumbered from "1 " to "1) " and everything
  // from ORIGIN on is dropped. The blank after the last sense stays, which is why the written line
  // below ends in one.
  EXPECT_EQ(DictReaderCSVResult::GetOnlyNoun("noun\n1 a pet\n2 a lion\nORIGIN old"), "1) a pet 2) a lion ");
  EXPECT_EQ(DictReaderCSVResult::GetOnlyNoun("the noun\nx"), "");
  // A record without "=" is logged and skipped, and the run still succeeds with the entries that
  // are left.
  ASSERT_TRUE(
      DictReaderCSVResult{}.Run(Asset(">>>\ncat\n=\nnoun\n1 a pet\n>>>\nx-ray\n=\nnoun\nbeam\n>>>\nbad")));
  EXPECT_EQ(Out("englishDictCSVResultClean.txt").value(), "cat: 1) a pet \n");
  EXPECT_TRUE(world.Logged("has no \"=\""));
}

TEST_F(DictConvertersTest, LineFormatsOfTheRussianConverters) {
  // The line is cut at its first blank only, so the definition keeps its own blanks. A line
  // without any is left out and reported by file name and line number, counted from 1.
  ASSERT_TRUE(ConvertDictToMyFormat{"my"}.Run(Asset("кот домашнее животное\nбезпробела\n", "in.txt")));
  EXPECT_EQ(Out("my.txt").value(), "кот:домашнее животное\n");
  EXPECT_TRUE(world.Logged("in.txt:2: no blank"));

  // The two marked entries differ only in their head: "хата" is in the second list and stays,
  // "изба" is not and goes. The unmarked "дом" stays without being listed.
  ASSERT_TRUE(CompareDictRusJSON{"cmp"}.Run(Asset("хата: ж. разг. дом\nизба: ж. разг. дом\nдом:здание\n"),
                                            Asset("хата\n")));
  EXPECT_EQ(Out("cmp.txt").value(), "хата: ж. разг. дом\nдом:здание\n");

  // A plural whose singular is in the second dictionary is written under that singular. "столики"
  // matches no head there and is dropped.
  ASSERT_TRUE(RusDefAdderToMyDict2{"pl"}.Run(Asset("столы:мебель\nстолики:малые\n"), Asset("стол:x\n")));
  EXPECT_EQ(Out("pl.txt").value(), "стол: (мн. столы) :мебель\n");

  // The "см." reference is replaced by the definition of the word it names, taken from the second
  // text. "пес" refers to nothing and is not written.
  ASSERT_TRUE(
      RusDefAdderToMyDict{"ref"}.Run(Asset("кошак: см. кошка.\nпес:собака\n"), Asset("кошка:животное\n")));
  EXPECT_EQ(Out("ref.txt").value(), "кошак: животное\n");

  // Heads are matched without their surrounding blanks, but the replacement line is written
  // exactly as it stands.
  ASSERT_TRUE(ReplaceDefRus{"rep"}.Run(Asset("кот:x\nпес:y\n"), Asset(" кот :лучше\n")));
  EXPECT_EQ(Out("rep.txt").value(), " кот :лучше\nпес:y\n");

  ASSERT_TRUE(DictReaderRusJSON{"keys"}.Run(Asset("{\n \"кот\": 1,\n \"пес\": 2\n}")));
  EXPECT_EQ(Out("keys.txt").value(), "кот\nпес\n");

  // An entry whose definition contains the given string is removed, and text after a second colon
  // is cut. This converter uses the file name as given, without adding ".txt".
  CleanDictByString clean{"clean", "устар."};
  ASSERT_TRUE(clean.Run(Asset("кот:зверь:домашний\nперст:устар. палец\n")));
  EXPECT_EQ(Out("clean").value(), "кот: зверь\n");
  EXPECT_TRUE(world.Logged("Total clean:1"));
  EXPECT_FALSE(CleanDictByString{}.Run(Asset("")));
  EXPECT_TRUE(world.Logged("Дайте имя файлу!"));
}

// Entries are separated by carriage returns and a digit after the head numbers its homographs.
// "cat1" wins over "cat2"; "dog1" is a verb, so "dog2" supplies the noun. "elephant" with eight
// letters and "ox" with two give no line.
TEST_F(DictConvertersTest, OxfordNounsKeepTheFirstNounSenseOfShortHeads) {
  std::string text =
      "cat1 n. a pet\rcat2 n. a whip\rrun v. go\rdog1 v. follow\rdog2 n. a pet\r"
      "elephant n. big\rox n. bull";
  ReadOxfordDict t;
  ASSERT_TRUE(t.Run(Asset(text)));
  EXPECT_EQ(Out("oxfordNouns.txt").value(), "cat: n. a pet\ndog: n. a pet\n");
}

TEST_F(DictConvertersTest, WordListTools) {
  FreqDictWork f;
  f.filename = "six";
  ASSERT_TRUE(
      f.Run(Asset("1 9.5 kitten noun\n2 8 cat noun\n3 x kettle noun\n4 7 butter verb\nnoun\n", "f.txt")));
  EXPECT_EQ(Out("six.txt").value(), "kitten\nkettle\n");
  // `words` holds only the entries kept, so index 1 is "kettle", not "cat". Its frequency "x" is
  // no number and becomes 0 without costing the entry its place.
  EXPECT_EQ(f.words[1].freq, 0);
  EXPECT_TRUE(world.Logged("f.txt:5: fewer than three fields"));

  // Lines are compared without surrounding blanks, but written as they stand in the first text and
  // in its order.
  ASSERT_TRUE(CompareDicts{"both"}.Run(Asset("cat\ndog \nbird\n"), Asset(" dog\ncat\n")));
  EXPECT_EQ(Out("both_Compared.txt").value(), "cat\ndog \n");
}

TEST_F(DictConvertersTest, FileSaverReplacesAppendsAndLeavesNoTemporaryFiles) {
  ASSERT_TRUE(FileSaver::Save("a.txt", "one"));
  ASSERT_TRUE(FileSaver::Save("a.txt", "two"));
  // The carriage return goes in only when the file already has content, so the first append to a
  // new file leaves no empty record in front.
  ASSERT_TRUE(FileSaver::SaveAppend("a.txt", "three"));
  ASSERT_TRUE(FileSaver::SaveAppend("new.txt", "only"));
  EXPECT_EQ(Out("a.txt").value(), "two\rthree");
  EXPECT_EQ(Out("new.txt").value(), "only");
  EXPECT_TRUE(world.Logged("Saving to: " + OutPath("a.txt")));
  // A folder in the way of the file: the write fails, the folder stays, no temporary file is left.
  std::filesystem::create_directories(OutPath("blocked.txt"));
  EXPECT_FALSE(FileSaver::Save("blocked.txt", "x"));
  for (const auto& e : std::filesystem::directory_iterator(FileSaver::Folder()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace tg::tools::testing
