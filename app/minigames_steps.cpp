// Script steps of the minigames.
#include "app/script_driver.h"

namespace tg {

void RegisterMinigamesSteps(StepRegistry& r) {
  (void)r;
}

}  // namespace tg
