/*
 * Passes the arguments after the program name to RunToolCommand and returns its exit code.
 */
#include <vector>

#include "tools/tool_commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tg::tools::RunToolCommand(args);
}
