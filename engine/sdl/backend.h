// The desktop front-end: a resizable portrait window (or an offscreen surface), the renderer that draws
// the UI into it, the audio device, and the translation of window events into the engine's input queue.
//
// Headless runs open no window and no audio device; they draw only when asked for a screenshot, into an
// offscreen surface through SDL's software renderer, so they need no display. A windowed run that finds no
// display says so once and carries on the same way.
#pragma once

#include <memory>
#include <string>

#include "engine/art/pixmap.h"
#include "engine/core/engine.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

class AudioDevice;
class FontLibrary;
class InputTranslator;
class UiRenderer;

struct BackendOptions {
  bool headless = false;
  int width = 540;  // window size (and the offscreen surface's), in pixels
  int height = 960;
  std::string title = "Tideglass";
  std::string fontDir;  // empty: the system's DejaVu folder
};

class Backend {
 public:
  Backend(Engine& engine, BackendOptions options);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // Window and input events into the engine's queue; nothing without a window.
  void PumpEvents();
  // Draws the frame and shows it (a render-phase hook of windowed runs calls this).
  void Present();
  // Draws the current state of the UI and reads it back.
  Pixmap Capture();
  bool Screenshot(const std::string& path, std::string& error);
  // Waits out the rest of this frame at the application's target frame rate; returns the real seconds
  // between the last two calls.
  double Pace();

  bool windowed() const { return window_ != nullptr; }
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  UiRenderer& renderer() { return *ui_; }
  FontLibrary& fonts() { return *fonts_; }

 private:
  void OpenWindow();
  void OpenOffscreen();
  void UpdateScreenSize();

  Engine& engine_;
  BackendOptions options_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the offscreen target
  SDL_Renderer* sdlRenderer_ = nullptr;
  int width_ = 0, height_ = 0;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<InputTranslator> input_;
  Engine::HookId renderHook_ = 0;
  uint64_t lastTick_ = 0;
  uint64_t frameDeadline_ = 0;
};

}  // namespace engine::sdl
