#include "engine/sdl/audio_device.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine::sdl {

namespace {
void Pull(void* user, Uint8* stream, int bytes) {
  static_cast<AudioMixer*>(user)->Mix(reinterpret_cast<int16_t*>(stream), bytes / 2);
}
}  // namespace

namespace {
// Whether anything could play sound: a sound server's socket or an ALSA playback device. Asking SDL on a
// machine with neither makes ALSA print a screenful before it fails.
bool OutputLikely() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (const char* d = std::getenv("SDL_AUDIODRIVER"); d && *d) return true;  // the user chose
  if (const char* p = std::getenv("PULSE_SERVER"); p && *p) return true;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (fs::exists(fs::path(run) / socket, ec)) return true;
  for (const fs::directory_entry& e : fs::directory_iterator("/dev/snd", ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
  }
  return false;
}
}  // namespace

AudioDevice::AudioDevice(AudioSystem& audio) : audio_(audio) {
  if (!OutputLikely()) {
    Log::Warning(
        "Audio: no audio device (no sound server and no ALSA playback device); the game runs silent");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = AudioSystem::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = Pull;
  want.userdata = &audio_.mixer();
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the device takes
  if (device_ == 0) {
    Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  audio_.SetDeviceOpen(true);
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  if (device_) {
    SDL_CloseAudioDevice(device_);  // waits for the callback: the mixer is not read after this
    audio_.SetDeviceOpen(false);
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine::sdl
