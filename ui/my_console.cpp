/*
 * Shows the log on screen and lets a tap switch it on and off in developer mode. While enabled,
 * the console receives log entries through a sink, adds them to its text and marks it dirty;
 * LateUpdate then passes the text to the label. The controller keeps its own showConsole flag and
 * pushes it to the console found through MC, which may be null.
 */
#include "ui/my_console.h"

#include "core/develop_mode.h"
#include "engine/art/palette.h"
#include "engine/core/context_instance.h"
#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"

namespace tg {
namespace pal = engine::palette;
using namespace ui_build;

MyConsole* MyConsole::MC() {
  return engine::ContextInstance<MyConsole>::Find();
}

void MyConsole::Awake() {
  engine::ContextInstance<MyConsole>::Set(this);
  Build();
}

void MyConsole::OnEnable() {
  sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) { HandleLog(e); });
}

void MyConsole::OnDisable() {
  sink_.reset();
}

void MyConsole::OnDestroy() {
  sink_.reset();
  engine::ContextInstance<MyConsole>::Clear(this);
  // The canvas is an object of its own that survives scene changes, so it has to be destroyed by
  // hand.
  if (engine::GameObject* view = view_.get()) engine::Destroy(view);
}

void MyConsole::Build() {
  // Drawn over every scene and window: its own canvas, kept across scenes like the hub.
  engine::GameObject* canvas = Canvas("ConsoleCanvas", 10000);
  engine::DontDestroyOnLoad(canvas);
  view_ = engine::Ref<engine::GameObject>(canvas);
  engine::GameObject* area = Span("Console", canvas, {0, 0.5f}, {1, 1}, {0.5f, 1}, {0, -5}, {0, -5});
  Picture(area, "", pal::Alpha(pal::abyss, 0.82f), true);  // takes the drags that scroll it
  area->AddComponent<engine::RectMask2D>();
  auto* scroll = area->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  scroll_ = engine::Ref<engine::ScrollRect>(scroll);
  engine::GameObject* content = Span("Content", area, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 0});
  label_ =
      engine::Ref<engine::Text>(Write(content, "", 26, pal::pearl, false, engine::TextAnchor::UpperLeft));
  auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
  // The text object grows with its lines, which gives the scroll view something to scroll.
  fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetViewport(&area->transform());
  scroll->SetContent(&content->transform());
  // The view starts in the state of the show flag, but lines are collected either way.
  canvas->SetActive(show);
}

void MyConsole::HandleLog(const engine::LogEntry& entry) {
  // Warnings are left out of both the full output and the visible text.
  if (entry.level == engine::LogLevel::Warning) return;
  const std::string line = std::string(engine::LogLevelName(entry.level)) + ": " + entry.text + "\n";
  output += line;
  shown_ += line;
  // output keeps every line, while shown_ is held to kShownLines entries: one too many cuts the
  // text up to and including its first line break, and the count steps back.
  if (++shownLines_ > kShownLines) {
    shown_.erase(0, shown_.find('\n') + 1);
    --shownLines_;
  }
  dirty_ = true;
}

// The label follows the lines once a frame, however many came in it, and jumps to the newest.
void MyConsole::LateUpdate() {
  engine::Text* label = label_.get();
  // Returns before clearing dirty_, so lines that arrive while hidden stay pending.
  if (!dirty_ || !show || !label) return;
  dirty_ = false;
  label->SetText(shown_);
  // The content takes the new text's height first, so that the end is the end of the new text.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(label->gameObject()->transform());
  if (engine::ScrollRect* scroll = scroll_.get()) scroll->SetVerticalNormalizedPosition(0);
}

void MyConsole::SetShow(bool on) {
  show = on;
  if (engine::GameObject* view = view_.get()) view->SetActive(on);
  // Forces a refresh on opening, which also scrolls to the end when no new line has come.
  if (on) dirty_ = true;
}

void MyConsole::ShowHideConsole() {
  SetShow(!show);
}

bool ConsoleController::InTapZone(engine::Vector2 pointer, engine::Vector2 screen) {
  // On a 1000 by 2000 screen this is x between 400 and 600 and y above 1880, edges excluded.
  return pointer.y > screen.y * 0.94f && pointer.x > screen.x * 0.4f && pointer.x < screen.x * 0.6f;
}

void ConsoleController::Start() {
  if (MyConsole* console = MyConsole::MC()) console->SetShow(showConsole);
  // Leaving developer mode takes the console away with the other developer aids.
  developMode_ = DevelopMode::OnDevelopModeChanged().Subscribe(this, [this](bool on) {
    if (on) return;
    // Cleared along with the view, so the next tap in developer mode opens the console instead of
    // spending itself on a stale flag.
    showConsole = false;
    if (MyConsole* console = MyConsole::MC()) console->SetShow(false);
  });
}

void ConsoleController::Update() {
  // Reacts only in the frame the button goes down, so holding it does not flicker the console.
  if (!DevelopMode::IsDevelopMode() || !engine::Input::GetMouseButtonDown(0)) return;
  if (!InTapZone(engine::Input::mousePosition(), engine::Screen::size())) return;
  showConsole = !showConsole;
  if (MyConsole* console = MyConsole::MC()) console->SetShow(showConsole);
}

}  // namespace tg
