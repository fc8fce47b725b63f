// Placeholder entry until the desktop front-end lands.
#include "engine/core/engine.h"
#include "engine/core/log.h"

int main() {
  engine::Engine e;
  engine::Log::Info("Tideglass engine ready");
  for (int i = 0; i < 3; ++i) e.Frame(1.0 / 60.0);
  return 0;
}
