// Flags of the run that several crossword components share; never stored.
#pragma once

#include "engine/core/context_slot.h"

namespace tg {

struct TempFlags {
  // True from the first touch of a swipe until the crossword controller has finished checking the word;
  // no swipe can begin while it is set. One per engine context (the run), so a test never inherits the
  // previous test's swipe.
  static bool& wordWriting() { return engine::PerContext<WordWriting>().value; }

 private:
  struct WordWriting {
    bool value = false;
  };
};

}  // namespace tg
