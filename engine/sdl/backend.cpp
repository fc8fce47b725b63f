#include "engine/sdl/backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/art/sprite_art.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/jobs/main_thread_jobs.h"
#include "engine/sdl/audio_device.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/input_map.h"
#include "engine/sdl/png_file.h"
#include "engine/sdl/ui_renderer.h"
#include "engine/ui/event_system.h"

namespace engine::sdl {

Backend::Backend(Engine& engine, BackendOptions options) : engine_(engine), options_(std::move(options)) {
  options_.width = std::max(64, options_.width);
  options_.height = std::max(64, options_.height);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  fonts_ =
      std::make_unique<FontLibrary>(options_.fontDir.empty() ? FontLibrary::kDefaultDir : options_.fontDir);
  FontLibrary* fonts = fonts_.get();
  Art().SetGlyphPainter([fonts](Pixmap& image, std::string_view text, Rect box, Color color, bool bold) {
    fonts->PaintGlyph(image, text, box, color, bold);
  });
  input_ = std::make_unique<InputTranslator>(engine_.input());

  if (options_.headless) {
    Log::Info("Headless: no window and no audio; frames are drawn offscreen only for screenshots");
    OpenOffscreen();
  } else {
    OpenWindow();
    if (!window_) OpenOffscreen();
    audio_ = std::make_unique<AudioDevice>(Audio());
  }
  if (sdlRenderer_) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vsync_ = window_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  ui_ = std::make_unique<UiRenderer>(sdlRenderer_, *fonts_, software_);
  UpdateScreenSize();
  if (window_) {
    renderHook_ = engine_.AddHook(Phase::Render, [this] { Present(); });
    wakeEvent_ = SDL_RegisterEvents(1);
    if (wakeEvent_ != static_cast<uint32_t>(-1)) {
      MainThreadJobs::Current().SetWakeUp([type = wakeEvent_] {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
      });
    }
  }
  lastPace_ = std::chrono::steady_clock::now();
}

Backend::~Backend() {
  engine_.RemoveHook(renderHook_);
  if (wakeEvent_) MainThreadJobs::Current().SetWakeUp(nullptr);
  audio_.reset();
  ui_.reset();  // its textures belong to the renderer
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (Engine::Find() == &engine_) Art().SetGlyphPainter(nullptr);
  fonts_.reset();
  SDL_Quit();
}

void Backend::OpenWindow() {
  // Without a display SDL would fall back to its own offscreen driver after libraries print their
  // complaints; ours says it once.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (!(x11 && *x11) && !(wayland && *wayland) && !(chosen && *chosen)) {
    Log::Warning("No display (DISPLAY and WAYLAND_DISPLAY are not set): rendering offscreen");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Warning(std::string("No display (") + SDL_GetError() + "): rendering offscreen");
    return;
  }
  videoStarted_ = true;
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !(chosen && *chosen)) {
    Log::Warning("No display (SDL found only its " + driver + " video driver): rendering offscreen");
    return;
  }
  window_ =
      SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                       options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Warning(std::string("No window (") + SDL_GetError() + "): rendering offscreen");
    return;
  }
  SDL_SetWindowMinimumSize(window_, 270, 480);
  // SDL's software renderer shows its picture through the window's own pixels (MIT-SHM on X11), not
  // through an OpenGL texture that a software OpenGL would draw again on every core.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  sdlRenderer_ = SDL_CreateRenderer(
      window_, -1, SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!sdlRenderer_) {
    Log::Warning(std::string("No GPU renderer (") + SDL_GetError() + "): using SDL's software renderer");
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdlRenderer_) {
    Log::Warning(std::string("No renderer for the window (") + SDL_GetError() + "): rendering offscreen");
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdlRenderer_, &info);
  Log::Info("Window " + std::to_string(options_.width) + "x" + std::to_string(options_.height) + " (" +
            driver + ", renderer " + (info.name ? info.name : "?") +
            ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : "") + ")");
}

void Backend::OpenOffscreen() {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdlRenderer_) Log::Error(std::string("Offscreen rendering failed: ") + SDL_GetError());
}

void Backend::UpdateScreenSize() {
  int w = options_.width, h = options_.height;
  if (window_) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    input_->SetSizes(ww, wh, w, h);
  } else {
    input_->SetSizes(w, h, w, h);
  }
  width_ = w;
  height_ = h;
  ui_->SetScreenSize(w, h);
  engine_.RequestFrame();
}

void Backend::PumpEvents() {
  if (!window_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
      ui_->Invalidate();  // what the window showed may be gone
      engine_.RequestFrame();
    }
    if (e.type == SDL_MOUSEWHEEL) {
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      EventSystem::Current().QueueScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      continue;
    }
    input_->Handle(e);
  }
}

void Backend::Present() {
  presented_ = false;
  if (!sdlRenderer_) return;
  // A window nobody can see is not drawn, and asks for no frame: the pacer sleeps to its idle interval.
  // Shown again, its exposure asks for a full picture.
  if (window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) return;
  const bool drew = ui_->Draw(height_);
  if (ui_->painting()) engine_.RequestFrame();  // the picture waits for art still being painted
  if (!drew) return;
  engine_.RequestFrame();  // what changed is likely to go on changing
  if (window_) {
    SDL_RenderPresent(sdlRenderer_);
    presented_ = true;
  }
}

Pixmap Backend::Capture() {
  if (!sdlRenderer_) return {};
  ui_->Draw(height_, /*all=*/true);  // a window's back buffer holds nothing after a present
  return Read();
}

Pixmap Backend::Read() {
  if (!sdlRenderer_) return {};
  Pixmap image(width_, height_);
  if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), width_ * 4) != 0)
    return {};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.at(x, y).a = 255;  // the screen is opaque
  return image;
}

bool Backend::Screenshot(const std::string& path, std::string& error) {
  Pixmap image = Capture();
  if (image.empty()) {
    error = std::string("nothing to capture: ") + SDL_GetError();
    return false;
  }
  if (!WritePng(path, image, &error)) return false;
  Log::Info("Screenshot saved: " + path);
  return true;
}

double Backend::Pace() {
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
  const Seconds period(1.0 / fps);
  const Clock::time_point last = lastPace_;
  const auto at = [last](Seconds after) { return last + std::chrono::duration_cast<Clock::duration>(after); };
  Clock::time_point now = Clock::now();
  // The engine's time stands at the last frame, which began at `last`: its next frame is due that long after.
  const Seconds dueIn(std::min(engine_.NextFrameDue() - engine_.time().unscaledTime, 3600.0));
  if (window_ && dueIn > period) {
    // A still screen: nothing to draw until the engine's next frame is due, unless an event comes first.
    const double ms = std::ceil(Seconds(at(dueIn) - now).count() * 1000);
    if (ms > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
  } else if (dueIn > period) {
    std::this_thread::sleep_until(at(dueIn));  // no window to wake it: nothing comes before then
  } else {
    // A present that waits for the display's refresh sets the pace; the sleep short of the deadline holds
    // it where the renderer says it waits but does not (a virtual display).
    std::this_thread::sleep_until(at(presented_ && vsync_ ? period * 0.9 : period));
  }
  now = Clock::now();
  lastPace_ = now;
  return Seconds(now - last).count();
}

}  // namespace engine::sdl
