// The desktop front-end: a resizable portrait window (or an offscreen surface), the renderer that draws
// the UI into it, the audio device, and the translation of window events into the engine's input queue.
//
// Headless runs open no window and no audio device; they draw only when asked for a screenshot, into an
// offscreen surface through SDL's software renderer, so they need no display. A windowed run that finds no
// display says so once and carries on the same way. A window draws through the GPU where SDL finds a
// renderer for it, else through SDL's software renderer, the same picture either way.
//
// A frame is drawn and shown only when its picture changed, and the pacer sleeps: on the display's refresh
// where the renderer waits for it, else until the frame's deadline, and on a still screen (Engine::
// NextFrameDue) until the engine's next frame is due or an event comes.
#pragma once

#include <chrono>
#include <cstdint>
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
  bool vsync = true;    // a window's presents wait for the display's refresh, where the renderer can
};

class Backend {
 public:
  Backend(Engine& engine, BackendOptions options);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // Window and input events into the engine's queue; nothing without a window.
  void PumpEvents();
  // Draws the frame and shows it, unless it would show what the last one showed (a render-phase hook of
  // windowed runs calls this). A frame that changed asks the engine for the next one at once.
  void Present();
  // Draws the current state of the UI and reads it back.
  Pixmap Capture();
  // What the target shows now, as the last frame left it (offscreen: the last frame drawn).
  Pixmap Read();
  bool Screenshot(const std::string& path, std::string& error);
  // Waits for the next frame: out the rest of this one at the application's target frame rate, and on a
  // still screen until the engine's next frame is due or an event comes. Returns the real seconds between
  // the last two calls.
  double Pace();

  bool windowed() const { return window_ != nullptr; }
  bool software() const { return software_; }  // SDL's software renderer draws
  bool vsync() const { return vsync_; }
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
  bool software_ = true;
  bool vsync_ = false;
  bool presented_ = false;     // the last frame was shown (a vsynced present waited for the display)
  uint32_t wakeEvent_ = 0;     // pushed by other threads that queue a main-thread job
  std::chrono::steady_clock::time_point lastPace_;
};

}  // namespace engine::sdl
