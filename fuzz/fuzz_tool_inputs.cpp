// An input file of the content tools, run through the tool as its command line would: the first byte
// chooses the tool, the rest is the file. A tool may refuse the file; it may not crash or hang.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "fuzz/fuzz_context.h"
#include "tools/tool_commands.h"

namespace {

struct Tool {
  const char* name;
  const char* option;  // the option that names the fuzzed file
  std::vector<std::string> rest;
};

const std::vector<Tool>& Tools() {
  static const std::vector<Tool> tools = {
      {"CheckLevels", "--levels", {"--dict", "@", "--exclude", "@"}},
      {"FreqWords", "--freqs", {}},
      {"ReadOldCross", "--words", {}},
      {"ResortByIds", "--crosses", {"--ids", "@"}},
      {"ReadJsonAndGetAllWords", "--crosses", {}},
      {"HowManyCrossesWith2LetterWords", "--crosses", {}},
      {"DictReader", "--text", {"--filename", "out"}},
      {"DictReaderCSV", "--text", {"--filename", "out"}},
      {"DictReaderCSVResult", "--text", {}},
      {"DictReaderRusJSON", "--text", {"--filename", "out"}},
      {"ConvertDictToMyFormat", "--dict", {"--filename", "out"}},
      {"ReplaceDefRus", "--my-dict", {"--defs", "@", "--filename", "out"}},
      {"CompareDicts", "--text", {"--ref", "@", "--filename", "out"}},
      {"FreqDictWork", "--text", {"--filename", "out"}},
      {"GenLevelsFromCrossJson", "--json", {"--file", "out"}},
      {"CheckMinigameLists", "--pirate", {"--drag", "@", "--dict", "@"}},
      {"DragWordsGen", "--dict", {"--words", "@", "--exclude", "@"}},
      {"GetAll6LetterWords", "--text", {"--filename", "out", "--min", "3", "--max", "5"}},
      {"SharkLevelsGen", "--words", {"--dict", "@", "--filename", "out", "--levels", "3", "--iterations", "50"}},
      {"GetRangeWordsForCrabGames", "--words", {"--dict", "@", "--iterations", "20"}},
      {"FilterWordsForCrabGame", "--words", {"--dict", "@", "--iterations", "20"}},
      {"CrosswordGen", "--groups", {"--group", "кот", "--search-iterations", "5"}},
      {"LoadWords", "--levels", {"--order", "@", "--position", "1"}},
      {"LoadAnagramms", "--groups", {"--group", "кот"}},
      {"CrosswordLoader", "--levels", {"--order", "@"}},
      {"DictReaderComplete", "--text", {"--filename", "out"}},
      {"DictReaderRemovedSpansComplete", "--text", {"--filename", "out"}},
      {"SpanRemover", "--example", {}},
  };
  return tools;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& context = tg::fuzz::Context();
  if (size == 0) return 0;
  const Tool& tool = Tools()[data[0] % Tools().size()];
  const std::string folder = context.dataDir();
  const std::string input = folder + "/input.txt";
  std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string> args = {tool.name, tool.option, input, "--out", folder + "/out", "--quiet"};
  for (const std::string& a : tool.rest) args.push_back(a == "@" ? input : a);
  // The tools report on std::cout and std::cerr; the fuzzer's own report goes to the C stream.
  std::ostringstream sink;
  std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
  std::streambuf* err = std::cerr.rdbuf(sink.rdbuf());
  tg::tools::RunToolCommand(args);
  std::cout.rdbuf(out);
  std::cerr.rdbuf(err);
  return 0;
}
