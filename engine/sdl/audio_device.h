// The SDL audio device that plays the context's mixer. Without a device the game goes on in silence.
#pragma once

#include <cstdint>

namespace engine {
class AudioSystem;
}

namespace engine::sdl {

class AudioDevice {
 public:
  // Opens the default output device; logs one line and stays closed when there is none.
  explicit AudioDevice(AudioSystem& audio);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool open() const { return device_ != 0; }

 private:
  AudioSystem& audio_;
  uint32_t device_ = 0;
  bool subsystem_ = false;
};

}  // namespace engine::sdl
