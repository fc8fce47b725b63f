// The start-up path from a fresh engine context to an initialised hub, headless, with remote
// configuration off (an empty base URL: the fetch fails at once). The frames of the start-up's own waits
// (logo time, the 1 s before the settings update) are stepped with no real time passing, so what is
// measured is the work, not the waiting.
#include <benchmark/benchmark.h>

#include "accounts/gdpr_panel.h"
#include "core/game_manager.h"
#include "core/settings_controller.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/world.h"
#include "hub/game_parts.h"
#include "hub/startup_scenes.h"
#include "platform/remote_config.h"
#include "ui/windows_manager.h"

namespace {

void BM_StartupToInited(benchmark::State& state) {
  for (auto _ : state) {
    engine::testing::World world;
    platform::SetRemoteConfig(std::make_unique<platform::HttpRemoteConfig>(platform::RemoteConfigSettings{}));
    // The purchases' connectivity probe is refused locally, not sent over the network.
    *tg::SettingsController::Current().settings.Field(tg::SettName::serviceSettings) =
        R"({"checkInternetUrl":"http://127.0.0.1:9/"})";
    tg::InstallGame();
    engine::Scenes().LoadScene(tg::kLogoScene);
    bool inited = world.StepUntil(
        [] {
          tg::GameManager* hub = tg::GameManager::Find();
          return hub && hub->IsInitiliazed();
        },
        2000);
    if (!inited) state.SkipWithError("the hub did not initialise");
    benchmark::DoNotOptimize(inited);
  }
}
BENCHMARK(BM_StartupToInited)->Unit(benchmark::kMillisecond);

}  // namespace
