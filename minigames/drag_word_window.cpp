/*
 * Runs a timed puzzle in which letter tiles are dragged into the order that spells a word. Show
 * chooses the word and opens the window; Setup then builds the tiles and starts the countdown. A
 * tile moves itself under the pointer, while the window swaps slots as it passes others and checks
 * the word on release. The order of draggedObjects is the current answer, and each tile's myPoint
 * is the slot it returns to. The first expiry locks the tiles and offers more time, the next one
 * says goodbye. The tutorial hand waits for OnGameStart.
 */
#include "minigames/drag_word_window.h"

#include <algorithm>
#include <cmath>

#include "core/analytics_controller.h"
#include "core/analytics_data.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/proxy.h"
#include "core/stat_controller.h"
#include "core/timer.h"
#include "core/wallet.h"
#include "crossword/tutorial_hand_skeleton.h"
#include "engine/art/palette.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "minigames/drag_word_rules.h"
#include "ui/skeleton_graphic.h"
#include "ui/sound_manager.h"
#include "ui/text_asset_by_language.h"
#include "ui/ui_build.h"
#include "ui/window_card.h"

namespace tg {

namespace {

namespace pal = engine::palette;
using engine::GameObject;
using engine::Tween;
using engine::Vector3;

void Play(Sounds sound) {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(sound);
}

void Send(AnalyticsEventName name, int level) {
  if (IAnalyticsController* analytics = GameManager::Instance().AnalyticsController()) {
    AnalyticsData data;
    data.Set(AnalyticsDataName::level, level);
    analytics->LogCustomEvent(name, &data);
  }
}

GameLanguage Language() {
  return GameManager::Instance().GameLanguage();
}

float Dt() {
  return static_cast<float>(engine::Time::deltaTime());
}

// One frame of a smoothing whose time is `frames` frame times: the same share of the way every frame,
// whatever the frame rate.
template <class T>
T Toward(T from, T to, float frames) {
  // Each call covers 2.5 / frames of the way that is left, at most all of it. With frames = 10
  // that is a quarter: from 0 to 100 the value goes 25, 43.75, 57.8. At 2.5 frames or fewer it
  // lands at once, and the floor of 1 keeps a zero setting from dividing by zero.
  return from + (to - from) * std::min(1.f, 2.5f / std::max(frames, 1.f));
}

void ScaleToward(GameObject* object, float target, float frames) {
  const float s = Toward(object->transform().localScale().x, target, frames);
  object->transform().SetLocalScale({s, s, 1});
}

std::vector<std::string> Letters(const std::string& word) {
  std::vector<std::string> out;
  // One string per code point, so Cyrillic letters, two bytes each in UTF-8, stay whole.
  for (char32_t c : engine::Utf8ToU32(word)) out.push_back(engine::U32ToUtf8(std::u32string(1, c)));
  return out;
}

}  // namespace

// ---- DraggedObject ----

void DraggedObject::Setup(const std::string& letter, DragWordWindow* window) {
  letter_ = letter;
  controller = window;
  // Only the label is upper-cased; letter_ keeps the spelling of the shuffled word.
  if (text) text->SetText(engine::ToUpperUtf8(letter));
  initedPos = myPoint = gameObject()->transform().localPosition();
  lastDragPos = initedPos;
  inited = true;
}

Vector3 DraggedObject::GetCurrentPoint() const {
  return gameObject()->transform().localPosition();
}

void DraggedObject::OnPointerDown(engine::PointerEventData&) {
  if (locked || !inited) return;
  dragged = true;
  pointerUp = false;
  dragVelocity = 0;
  // Together with the zeroed velocity this makes the speed count from where the tile is now, not
  // from where its last drag ended.
  lastDragPos = GetCurrentPoint();
  if (DragWordWindow* w = controller.get()) w->SetOnDrag(this);
}

void DraggedObject::OnPointerUp(engine::PointerEventData&) {
  // A tile whose drag was cancelled, as TimeIsUp does by clearing `dragged`, ignores the release,
  // so SetOnUp and the word check do not run for it.
  if (locked || !dragged) return;
  pointerUp = true;
  // With useDragVelocity the tile stays `dragged` with pointerUp set; LateUpdate lets it glide and
  // calls Release once it is slow enough.
  if (!useDragVelocity) Release();
}

void DraggedObject::Release() {
  dragged = false;
  pointerUp = false;
  if (DragWordWindow* w = controller.get()) w->SetOnUp();
}

// Runs one of three states: held (follows the pointer and grows to 1.3), gliding after a release,
// or at rest (eases back to myPoint and to scale 1).
void DraggedObject::LateUpdate() {
  if (!inited) return;
  engine::RectTransform& t = gameObject()->transform();
  // Scaling the inner base leaves the tile's own transform alone, so its hit area keeps its size
  // while the letter grows.
  GameObject* scaled = baseTransform ? baseTransform : gameObject();
  // Kept above zero because the held state divides by it to get the speed.
  const float dt = std::max(Dt(), 1e-4f);
  if (dragged && !pointerUp) {
    const engine::Vector2 screen = engine::Input::mousePosition();
    Vector3 world = engine::Camera::ScreenToWorldPoint(screen);
    // The pointer is converted to the parent's space, the space in which the slots are also given.
    // fixY then keeps the tile on its row.
    Vector3 local = t.parent() ? t.parent()->InverseTransformPoint(world) : world;
    if (fixY) local.y = t.localPosition().y;
    local.z = 0;
    t.SetLocalPosition(local);
    dragVelocity = std::clamp((local.x - lastDragPos.x) / dt, -1000.f, 1000.f);
    lastDragPos = local;
    ScaleToward(scaled, 1.3f, speedScale);
    return;
  }
  if (dragged && pointerUp) {  // gliding after the release (useDragVelocity)
    const float sign = dragVelocity < 0 ? -1.f : 1.f;
    // Speed drops by 10000 units per second each second without changing direction. From the cap
    // of 1000 at 60 frames a second it goes 833, 667, 500, 333, 167 and then 0, so a glide lasts
    // five frames and covers about 42 units.
    dragVelocity = sign * std::max(0.f, std::fabs(dragVelocity) - 10000 * dt);
    if (std::fabs(dragVelocity) > 100) {
      Vector3 p = t.localPosition();
      p.x += dragVelocity * dt;
      t.SetLocalPosition(p);
      return;
    }
    Release();
    return;
  }
  // The window may have swapped myPoint, so this also slides a displaced neighbour into its new
  // slot.
  t.SetLocalPosition(Toward(t.localPosition(), myPoint, speed));
  ScaleToward(scaled, 1, speedScale);
}

// ---- DragTutor ----

void DragTutor::OnEnable() {
  Arm();
}

// Called on enabling and again from the window's Show, since the game counter may have moved in
// between. Dropping the old subscription first makes repeated calls harmless. The hand is for the
// first game only: a counter above 1 marks it as passed.
void DragTutor::Arm() {
  Hide();
  onGameStart_.reset();
  calcTime = false;
  passed = DragWordSettings::GetCurrentLevel(Language()) > 1;
  if (passed) return;
  // The wait starts at OnGameStart, not here, because the tiles that the hand points at do not
  // exist before Setup. With no window assigned yet there is nothing to subscribe to, and the
  // window's own call comes later.
  if (DragWordWindow* w = dragWordWindow.get())
    onGameStart_ = w->OnGameStart.Subscribe(this, [this] {
      timer = 0;
      calcTime = true;
    });
}

void DragTutor::OnDisable() {
  onGameStart_.reset();
}

void DragTutor::Update() {
  if (!calcTime) return;
  timer += Dt();
  if (timer >= timeToShow) {
    // Reset before Show, so that if a reference is missing and Show returns early, the next
    // attempt comes after another full wait.
    timer = 0;
    Show();
  }
}

void DragTutor::Show() {
  if (pause || passed) {
    Hide();
    calcTime = false;
    return;
  }
  DragWordWindow* w = dragWordWindow.get();
  if (!w || !grid || !hand) return;
  // Stops the countdown while the hand is moving; the end of the animation starts it again, so the
  // hand repeats until the player reorders a tile or the tutor is paused.
  calcTime = false;
  const DragWordSettings::TutorSettings tutor = DragWordSettings::GetSettings().GetTutorSettings(Language());
  // Forces the configured indexes onto existing tiles: with five tiles 7 becomes 4 and -1 becomes
  // 0. The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow; an empty row returns just below.
  const int from =
      std::clamp(tutor.tutorFromIndex, 0, std::max(0, static_cast<int>(w->draggedObjects.size()) - 1));
  const int to =
      std::clamp(tutor.tutorToIndex, 0, std::max(0, static_cast<int>(w->draggedObjects.size()) - 1));
  if (w->draggedObjects.empty()) return;
  GameObject* handObject = hand->gameObject();
  handObject->SetActive(true);
  showing_ = true;
  hand->alpha = 0;
  if (tab) tab->alpha = 0;
  // Slot points are in the grid's space. They fit the hand too, because the template places the
  // hand's root at the same position as the grid; moving one means moving the other.
  const Vector3 start = w->SlotPoint(from), end = w->SlotPoint(to);
  handObject->transform().SetLocalPosition({start.x, start.y - 40, 0});
  if (spine) spine->AnimationState().SetAnimation(0, kHandPress, false);
  engine::Ref<DragTutor> self(this);
  engine::Fade(hand, 1, 0.3);
  if (tab) engine::Fade(tab, 1, 0.3);
  // The hand fades in during the first 0.3 s, moves until 1.3, then shows the release. It starts
  // to fade at 2.0 and is gone at 2.3, when the wait for the next showing begins.
  Tween::LocalMoveX(handObject, end.x, 1).SetDelay(0.3).SetEase(engine::Ease::inOutQuad).OnComplete([self] {
    DragTutor* t = self.get();
    if (!t) return;
    if (t->spine) t->spine->AnimationState().SetAnimation(0, kHandRelease, false);
    if (t->tab) engine::Fade(t->tab, 0, 1);
    engine::Fade(t->hand, 0, 0.3).SetDelay(0.7).OnComplete([self] {
      if (DragTutor* u = self.get()) {
        u->Hide();
        // Either flag may have been set while the hand was moving.
        if (!u->passed && !u->pause) u->calcTime = true;
      }
    });
  });
}

void DragTutor::Hide() {
  showing_ = false;
  if (hand) {
    hand->alpha = 0;
    hand->gameObject()->SetActive(false);
  }
}

// Called by the window at the first swap of tiles. It holds until the next Arm reads the counter
// again.
void DragTutor::SetPassed() {
  if (passed) return;
  passed = true;
  calcTime = false;
  Hide();
}

// Leaving the pause restarts the wait from zero rather than resuming it; a tutorial already passed
// stays silent.
void DragTutor::SetPause(bool on) {
  pause = on;
  if (on) {
    Hide();
    calcTime = false;
  } else if (!passed) {
    timer = 0;
    calcTime = true;
  }
}

// ---- DragWordWindow ----

ITimerManager* DragWordWindow::Timers() const {
  return GameManager::Instance().TimerManager();
}

// Sets `word` and returns true, or returns false when neither the list, the level file nor the
// tutorial gives one. currentLevelId must be set before the call, as it is the 1-based entry of
// the list.
bool DragWordWindow::ChooseWord(const DragWordSettings& settings) {
  std::vector<std::string> list;
  TextAssetByLanguage byLanguage;
  byLanguage.textAssetName = textAssetName;
  if (std::optional<std::string> text = byLanguage.GetTextAsset()) list = drag_word::SplitWordList(*text);
  if (std::optional<std::string> w = drag_word::WordOfGame(list, currentLevelId)) {
    word = *w;
    return true;
  }
  // The list is exhausted (or missing): a familiar crossword word; the candidates are built first, so
  // a short level file or short lines give the tutorial word instead of a search that never ends.
  std::vector<std::string> lines;
  if (std::optional<std::string> levels = engine::Resources::LoadText(
          TextAssetByLanguage::GetFolderByGameLanguage(Language()) + "/crosswords.txt"))
    lines = engine::SplitLines(*levels);
  word = drag_word::PickFallbackWord(drag_word::FallbackCandidates(lines, settings.maxLetters),
                                     settings.GetTutorSettings(Language()).tutorWord);
  return !word.empty();
}

void DragWordWindow::Show(Action onComplete) {
  const DragWordSettings settings = DragWordSettings::GetSettings();
  // Read once here and kept for the whole game: Setup raises the stored counter, while analytics
  // go on reporting this number.
  currentLevelId = DragWordSettings::GetCurrentLevel(Language());
  engine::Log::Info(engine::Format("DragWordGame level: {0}", currentLevelId));
  Send(AnalyticsEventName::dragWordStartLevel, currentLevelId);
  if (skipButton) {
    skipButton->alpha = 0;
    skipButton->gameObject()->SetActive(false);
  }
  Play(Sounds::magic2);
  if (ITimerManager* timers = Timers())
    timers->CreateTimerOrUpdateExists(DragWordSettings::kCooldownTimer, settings.timeBetweenInSec);
  won_ = timeUp_ = addTime = skipButtonPresed = drag = false;
  // The hand reads the game counter before Setup raises it.
  if (DragTutor* tutor = dragTutor.get()) tutor->Arm();
  draggedObject = nullptr;
  if (!ChooseWord(settings)) {
    engine::Log::Error("DragWordGame: no word to play (the list and the level file give none)");
    engine::Ref<DragWordWindow> self(this);
    // The window still opens and closes itself, so the caller gets its onComplete in this case
    // too.
    Win_Basic::Show([self, onComplete] {
      if (onComplete) onComplete();
      if (DragWordWindow* w = self.get()) w->Close();
    });
    return;
  }
  engine::Log::Info("Загадываем слово:" + word);
  // Clears a countdown left from an earlier game; SetTimer creates the new one later.
  if (ITimerManager* timers = Timers()) timers->RemoveTimer(DragWordSettings::DRAG_WORD);
  for (GameObject* g : {addTimeButton, byeText, timerRoot})
    if (g) g->transform().SetLocalScale({0, 0, 1});
  // The grid stays hidden until Setup has placed the tiles in it.
  if (gridGroup) gridGroup->alpha = 0;
  engine::Ref<DragWordWindow> self(this);
  Win_Basic::Show([self, onComplete] {
    DragWordWindow* w = self.get();
    if (!w) return;
    // Setup comes before OnGameStart because listeners such as the tutor rely on the tiles being
    // there.
    w->Setup();
    if (onComplete) onComplete();
    w->OnGameStart.Invoke();
    w->ShowSkipButton();
  });
}

void DragWordWindow::ShowSkipButton() {
  engine::Ref<DragWordWindow> self(this);
  // The handle is kept so that Win can cancel the call; the won_ test inside covers a win as well.
  skipTween_ = Tween::DelayedCall(kSkipAfter, [self] {
                 DragWordWindow* w = self.get();
                 if (!w || !w->skipButton || w->won_) return;
                 w->skipButton->gameObject()->SetActive(true);
                 engine::Fade(w->skipButton, 1, 1);
               }).BindTo(this);
}

void DragWordWindow::Setup() {
  const DragWordSettings settings = DragWordSettings::GetSettings();
  shuffled_ = drag_word::ShuffleWordUtf8(word);
  // The first game replaces the chosen word and its shuffle with the tutorial's fixed pair, so the
  // hand can show a prepared move. The test has to come before SetCurrentLevel, which raises the
  // counter below.
  if (DragWordSettings::GetCurrentLevel(Language()) == 1) {
    const DragWordSettings::TutorSettings tutor = settings.GetTutorSettings(Language());
    word = engine::ToUpperUtf8(tutor.tutorWord);
    shuffled_ = engine::ToUpperUtf8(tutor.tutorLettersOrder);
  }
  // The counter advances when a game starts, whether it is won or not.
  DragWordSettings::SetCurrentLevel(currentLevelId + 1, Language());

  for (DraggedObject* tile : draggedObjects)
    if (tile) engine::Destroy(tile->gameObject());
  draggedObjects.clear();
  // Without a grid there are no tiles and no countdown, though the counter has already moved on.
  if (!grid) return;
  const std::vector<std::string> letters = Letters(shuffled_);
  for (size_t i = 0; i < letters.size(); ++i) {
    using namespace ui_build;
    GameObject* tile = Place("Tile" + std::to_string(i), grid, {0.5f, 0.5f}, {0, 0}, {tileSize, tileSize});
    // Invisible but hit-testable: presses land on the tile itself, while the visible Base below it
    // is what grows.
    Picture(tile, "", engine::Color::clear(), /*hit=*/true);
    GameObject* base = Cover("Base", tile);
    Picture(base, "card:0.22", pal::sandLight);
    engine::Text* label = Write(Cover("Letter", base, 8), "", 96, pal::ink);
    auto* dragged = tile->AddComponent<DraggedObject>();
    dragged->baseTransform = base;
    dragged->text = label;
    draggedObjects.push_back(dragged);
  }
  // Must precede the tiles' Setup, which records the current position as the home slot.
  PlaceTiles();
  for (size_t i = 0; i < letters.size(); ++i) draggedObjects[i]->Setup(letters[i], this);
  // The tiles' local positions do not depend on this scale, so the whole row can grow from nothing
  // around its centre.
  grid->transform().SetLocalScale({0, 0, 1});
  if (gridGroup) gridGroup->alpha = 1;
  Tween::Scale(grid, 1, 0.5).SetEase(engine::Ease::outBack);
  SetTimer(settings.mainTime);
  if (addTimeLabel)
    addTimeLabel->SetText(
        engine::Replace(Translate("addXSeconds"), "&X&", std::to_string(settings.addTimeInSec)));
}

// Centres the row on 0: four tiles with a step of 100 stand at -150, -50, 50 and 150. Dividing by
// 2.f matters for even counts, where integer division would shift the row by half a step.
Vector3 DragWordWindow::SlotPoint(int i) const {
  const int n = static_cast<int>(draggedObjects.size());
  return {(i - (n - 1) / 2.f) * tileStep, 0, 0};
}

void DragWordWindow::PlaceTiles() {
  // What the grid's layout does for the first frame: the tiles in a centred row.
  for (size_t i = 0; i < draggedObjects.size(); ++i)
    draggedObjects[i]->gameObject()->transform().SetLocalPosition(SlotPoint(static_cast<int>(i)));
}

// Serves both the main time and the added time. The countdown is created when the tween starts,
// after its 0.5 s delay, so the wait for the timer to appear does not cost the player time.
void DragWordWindow::SetTimer(int seconds) {
  if (!timerRoot) return;
  engine::Ref<DragWordWindow> self(this);
  Tween::Scale(timerRoot, 1, 1)
      .SetDelay(0.5)
      .SetEase(engine::Ease::outBack)
      .OnStart([self, seconds] {
        DragWordWindow* w = self.get();
        ITimerManager* timers = w ? w->Timers() : nullptr;
        if (!timers) return;
        timers->CreateTimerOrUpdateExists(DragWordSettings::DRAG_WORD, seconds);
        w->listening_ = true;
        timers->AddTickerListener(w);
        // Writes the first value at once instead of waiting for a tick.
        w->UpdateListener();
      })
      .BindTo(this);
}

void DragWordWindow::UpdateListener() {
  ITimerManager* timers = Timers();
  Timer* timer = timers ? timers->GetTimerOrNull(DragWordSettings::DRAG_WORD) : nullptr;
  if (!timer) return;
  // Less than a second left counts as over, so the game ends without showing 0.
  if (timer->IsTimeUp() || timer->GetLeftTime() < 1) {
    timers->RemoveTimer(DragWordSettings::DRAG_WORD);
    TimeIsUp();
    return;
  }
  if (timerText) timerText->SetText(TimerManager::GetFormatTime(timer->GetLeftTime(), TimeFormat::s));
}

void DragWordWindow::RemoveListener(const std::string& id) {
  // Reacts to this game's countdown alone; other timers, such as the cooldown, leave the window
  // listening.
  if (id != DragWordSettings::DRAG_WORD || !listening_) return;
  listening_ = false;
  if (ITimerManager* timers = Timers()) timers->RemoveTickerListener(this);
}

void DragWordWindow::TimeIsUp() {
  // A countdown that runs out after the win must not lock the window or offer more time.
  if (won_) return;
  timeUp_ = true;
  if (DragTutor* tutor = dragTutor.get()) tutor->SetPause(true);
  if (ITimerManager* timers = Timers()) timers->RemoveTimer(DragWordSettings::DRAG_WORD);
  if (timerRoot) Tween::Scale(timerRoot, 0, 0.3).SetEase(engine::Ease::inBack);
  if (grid) Tween::Scale(grid, 0, 0.3).SetEase(engine::Ease::inBack);
  for (DraggedObject* tile : draggedObjects) tile->Lock(true);
  if (draggedObject) {
    // Cancels a drag in progress: the tile goes back to its slot, and the later pointer release
    // neither reaches SetOnUp nor checks the word.
    draggedObject->dragged = false;
    draggedObject = nullptr;
    drag = false;
  }
  engine::Log::Info(addTime ? "DragWordGame: время вышло" : "DragWordGame: время вышло, предлагаем добавить");
  // addTime still holds the value from before this call: false at the first expiry, which brings
  // the offer, and true at the second, which brings the farewell.
  GameObject* show = addTime ? byeText : addTimeButton;
  if (!addTime) addTime = true;
  if (show) Tween::Scale(show, 1, 0.5).SetEase(engine::Ease::outBack);
}

void DragWordWindow::AddTime() {
  IGameManager& hub = GameManager::Instance();
  GameStateTools* tools = hub.GameStateTools();
  if (!tools) return;
  engine::Ref<DragWordWindow> self(this);
  // The reward arrives through a callback, possibly after the window is gone, hence the Ref.
  tools->ShowRewarded(AnalyticsPlace::draggedWordWindow, tools->GetCurrentLevelId(), [self](bool rewarded) {
    DragWordWindow* w = self.get();
    if (!w) return;
    if (!rewarded) {
      // No video: the window stays as it is, with its add-time button.
      engine::Log::Info("DragWordGame: видео не досмотрено, время не добавлено");
      return;
    }
    const DragWordSettings settings = DragWordSettings::GetSettings();
    // SetTimer waits half a second before its first update, so the new amount is written here to
    // replace the old reading.
    if (w->timerText)
      w->timerText->SetText(TimerManager::GetFormatTime(settings.addTimeInSec, TimeFormat::s));
    if (w->addTimeButton) Tween::Scale(w->addTimeButton, 0, 0.3);
    if (w->grid) Tween::Scale(w->grid, 1, 0.5).SetEase(engine::Ease::outBack);
    // Undoes what TimeIsUp did, but the tiles keep their order, so the player goes on from the
    // same arrangement.
    for (DraggedObject* tile : w->draggedObjects) tile->Lock(false);
    w->timeUp_ = false;
    w->SetTimer(settings.addTimeInSec);
    if (DragTutor* tutor = w->dragTutor.get()) tutor->SetPause(false);
    engine::Log::Info("DragWordGame: время добавлено");
  });
}

void DragWordWindow::SkipButton() {
  // Repeated presses must not send the event or close the window twice; Show clears the flag.
  if (skipButtonPresed) return;
  skipButtonPresed = true;
  Send(AnalyticsEventName::dragWordSkipButton, currentLevelId);
  CloseButton();
}

void DragWordWindow::CloseButton() {
  // With the countdown gone, UpdateListener returns early, so it cannot expire while the window is
  // closing.
  if (ITimerManager* timers = Timers()) timers->RemoveTimer(DragWordSettings::DRAG_WORD);
  Win_Basic::CloseButton();
}

void DragWordWindow::Hide(Action onComplete) {
  if (ITimerManager* timers = Timers()) {
    timers->RemoveTimer(DragWordSettings::DRAG_WORD);
    if (listening_) timers->RemoveTickerListener(this);
  }
  listening_ = false;
  Win_Basic::Hide(std::move(onComplete));
}

// The timer manager was given a pointer to this window, so it must be detached before the window
// dies. Hide does this on the normal way out; this covers destruction without Hide.
void DragWordWindow::OnDestroy() {
  if (listening_)
    if (ITimerManager* timers = Timers()) timers->RemoveTickerListener(this);
  listening_ = false;
}

void DragWordWindow::SetOnDrag(DraggedObject* tile) {
  Play(Sounds::blop);
  draggedObject = tile;
  // Draws the held tile over its neighbours. The answer is read from draggedObjects, so the
  // sibling order does not affect it.
  tile->gameObject()->SetAsLastSibling();
  drag = true;
}

// Swaps the held tile with whichever slot is now nearest, its own included. With slots at -100, 0
// and 100, a tile from the first one is swapped once it passes -50. A tile that crosses several
// slots in one frame trades places with the nearest one only; those in between do not shift.
void DragWordWindow::LateUpdate() {
  if (!drag || !draggedObject) return;
  std::vector<float> homes;
  for (DraggedObject* tile : draggedObjects) homes.push_back(tile->myPoint.x);
  const int nearest = drag_word::NearestHome(homes, draggedObject->GetCurrentPoint().x);
  auto it = std::find(draggedObjects.begin(), draggedObjects.end(), draggedObject);
  if (nearest < 0 || it == draggedObjects.end()) return;
  const int mine = static_cast<int>(it - draggedObjects.begin());
  if (nearest == mine) return;
  DraggedObject* other = draggedObjects[nearest];
  // The homes and the list entries are swapped together, which keeps entry i at home in slot i.
  // Swapping one without the other would make the answer differ from what is on screen.
  std::swap(other->myPoint, draggedObject->myPoint);
  std::swap(draggedObjects[nearest], draggedObjects[mine]);
  if (DragTutor* tutor = dragTutor.get()) tutor->SetPassed();
}

// The word is checked on release only, so passing through the right order during a drag does not
// win.
void DragWordWindow::SetOnUp() {
  Play(Sounds::drop);
  draggedObject = nullptr;
  drag = false;
  CheckWord();
}

std::string DragWordWindow::CurrentOrder() const {
  std::string s;
  for (const DraggedObject* tile : draggedObjects) s += tile->GetLetter();
  return s;
}

void DragWordWindow::CheckWord() {
  // Compares spelling, not tiles, so two tiles with the same letter may stand either way round.
  // Case counts: `word` and the tile letters must come from the same spelling, which is why Setup
  // upper-cases both tutorial strings.
  if (won_ || CurrentOrder() != word) return;
  Win();
}

void DragWordWindow::Win() {
  // Set first, as CheckWord, TimeIsUp and the delayed skip button all test it.
  won_ = true;
  for (DraggedObject* tile : draggedObjects) tile->gameObject()->SetAsLastSibling();
  engine::Log::Info("Победа!");
  IGameManager& hub = GameManager::Instance();
  {
    // The prize and the count are one write: a stop between them must not leave one without the other.
    engine::PrefsBatch batch;
    // Paid before any animation, so closing the window early costs the player nothing.
    if (IWallet* wallet = hub.Wallet()) wallet->AddWalletItem(WalletItem::Coins, rewardCoins);
    if (StatController* stats = hub.StatController())
      stats->SetStatItem(1, StatItemType::PASS_GOLD_TABS, true);
  }
  engine::Log::Info(engine::Format("DragWordGame: монет за слово: {0}", rewardCoins));
  Send(AnalyticsEventName::dragWordWin, currentLevelId);
  skipTween_.Kill();
  if (skipButton) skipButton->gameObject()->SetActive(false);
  for (DraggedObject* tile : draggedObjects) tile->Lock(true);
  // From here the window closes itself, 3 s after the win.
  if (closeButton) closeButton->SetActive(false);
  if (ITimerManager* timers = Timers()) timers->RemoveTimer(DragWordSettings::DRAG_WORD);
  engine::Ref<DragWordWindow> self(this);
  Tween::DelayedCall(0.5, [self] {
    DragWordWindow* w = self.get();
    if (!w) return;
    Play(Sounds::superGameWon);
    for (size_t i = 0; i < w->draggedObjects.size(); ++i) {
      GameObject* base = w->draggedObjects[i]->baseTransform;
      if (!base) continue;
      engine::Tween::NewSequence()
          .Append(Tween::Scale(base, 1.3f, 0.4).SetEase(engine::Ease::inOutBack).SetDelay(0.15 * i))
          .Append(Tween::Scale(base, 1, 0.25));
    }
    if (w->timerRoot) Tween::Scale(w->timerRoot, 0, 0.3).SetEase(engine::Ease::inBack);
    w->FlyCoins();
    // This wait has to cover the tiles and the coins, which end at 0.1 * (count - 1) + 0.7 s: ten
    // coins need 1.6 s, nineteen use it all.
    Tween::DelayedCall(2.5, [self] {
      if (DragWordWindow* x = self.get()) x->Close();
    }).BindTo(w);
  }).BindTo(this);
}

void DragWordWindow::FlyCoins() {
  if (!coinsTarget || !grid) return;
  // The coins are siblings of the target, so its local position can serve directly as their
  // destination.
  GameObject* layer = coinsTarget->parent();
  // One coin flies for each coin of the prize, and at least one, which also keeps the division
  // below valid.
  const int count = std::max(1, rewardCoins);
  const Vector3 target = coinsTarget->transform().localPosition();
  // The wallet holds the prize already: the counter starts from the balance before it and counts up.
  IWallet* wallet = GameManager::Instance().Wallet();
  // Cannot go below 0, even without a wallet.
  const int before = std::max(0, (wallet ? wallet->GetWalletItem(WalletItem::Coins) : 0) - rewardCoins);
  if (coinsText) coinsText->SetText(std::to_string(before));
  for (int i = 0; i < count; ++i) {
    GameObject* coin = ui_build::Place("FlyingCoin", layer, {0.5f, 0.5f}, {0, 0}, {80, 80});
    ui_build::Picture(coin, "coin", engine::Color::white());
    const Vector3 start = layer->transform().InverseTransformPoint(grid->transform().position());
    // Spreads the coins 40 apart around the grid's centre: five start at -80, -40, 0, 40 and 80.
    coin->transform().SetLocalPosition(start + Vector3(static_cast<float>((i - count / 2) * 40), 0, 0));
    engine::Ref<DragWordWindow> self(this);
    // Each arriving coin steps the counter; the last one shows the whole prize.
    const int shown = before + rewardCoins * (i + 1) / count;
    Tween::LocalMove(coin, target, 0.7)
        .SetDelay(0.1 * i)
        .SetEase(engine::Ease::inQuad)
        .OnComplete([self, coin, shown] {
          if (DragWordWindow* w = self.get())
            if (w->coinsText) w->coinsText->SetText(std::to_string(shown));
          if (coin) engine::Destroy(coin);
        })
        .BindTo(this);
  }
}

// ---- the template ----

void RegisterDragWordWindow() {
  engine::Resources::RegisterTemplate("Windows/Wins/dragWordWindow", [](GameObject& root) {
    using namespace ui_build;
    GameObject* card = BuildWindowCard(&root, {980, 1080});
    auto* window = root.AddComponent<DragWordWindow>();
    window->scaledRoot = card;
    window->destroyAfterClose = true;
    Fit(Label("Title", card, "dragWordTitle", 430, 60), 36)->transform().SetSizeDelta({700, 120});
    Fit(Label("Hint", card, "dragWordHint", 330, 38), 24)->transform().SetSizeDelta({860, 110});

    GameObject* coins = Place("Coins", card, {0.5f, 0.5f}, {0, 220}, {260, 90});
    Picture(coins, "card:0.5", pal::Alpha(pal::abyss, 0.45f));
    GameObject* coinIcon = Place("CoinIcon", coins, {0, 0.5f}, {50, 0}, {70, 70});
    Picture(coinIcon, "coin", engine::Color::white());
    window->coinsTarget = coins;
    window->coinsText =
        Write(Place("Amount", coins, {0.5f, 0.5f}, {35, 0}, {170, 80}), "", 48, pal::goldLight);
    // The balance when the window is built; after a win FlyCoins takes over this text.
    window->coinsText->SetText(std::to_string(
        GameManager::Instance().Wallet() ? GameManager::Instance().Wallet()->GetWalletItem(WalletItem::Coins)
                                         : 0));

    GameObject* timer = Place("TimerRoot", card, {0.5f, 0.5f}, {0, 95}, {240, 110});
    Picture(timer, "card:0.5", pal::deepTeal);
    window->timerRoot = timer;
    window->timerText = Write(Cover("TimerText", timer), "", 64, pal::pearl);

    GameObject* grid = Place("Grid", card, {0.5f, 0.5f}, {0, -90}, {900, 200});
    window->grid = grid;
    window->gridGroup = grid->AddComponent<engine::CanvasGroup>();

    engine::GameObject* add = Button("AddTimeButton", card, "", -230, Call(window, &DragWordWindow::AddTime));
    add->transform().SetSizeDelta({640, 160});
    window->addTimeButton = add;
    window->addTimeLabel = add->GetComponentInChildren<engine::Text>();
    // Takes the same place as the add-time button. Show scales both to zero and TimeIsUp brings up
    // one of them at a time.
    engine::Text* bye = Label("ByeText", card, "dragWordBye", -230, 54);
    window->byeText = bye->gameObject();

    engine::GameObject* skip =
        Button("SkipButton", card, "dragWordSkip", -420, Call(window, &DragWordWindow::SkipButton));
    // The group lets the button fade in; Show keeps it inactive until the delay of ShowSkipButton
    // has passed.
    window->skipButton = skip->AddComponent<engine::CanvasGroup>();

    engine::GameObject* close = PictureButton("CloseButton", card, {1, 1}, {-70, -70}, {100, 100}, "orb",
                                              pal::coral, Call(window, &DragWordWindow::CloseButton));
    Write(Cover("Label", close, 16), "\u2715", 48, pal::pearl);
    window->closeButton = close;

    // The tutorial hand, above the tiles.
    GameObject* handRoot = Place("DragTutor", card, {0.5f, 0.5f}, {0, -90}, {900, 200});
    GameObject* hand = Place("Hand", handRoot, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* handGroup = hand->AddComponent<engine::CanvasGroup>();
    // The hand lies above the tiles, so it must let presses through to them; the tab does the
    // same.
    handGroup->blocksRaycasts = false;
    GameObject* tab = Place("Tab", hand, {0.5f, 0.5f}, {0, 0}, {70, 70});
    Picture(tab, "orb", pal::Alpha(pal::goldLight, 0.8f));
    auto* tabGroup = tab->AddComponent<engine::CanvasGroup>();
    tabGroup->blocksRaycasts = false;
    auto* skeleton =
        Place("Skeleton", hand, {0.5f, 0.5f}, {0, 0}, {200, 200})->AddComponent<TutorHandGraphic>();
    skeleton->size = 200;
    skeleton->SetSkeletonData(&TutorHandSkeleton());
    auto* tutor = handRoot->AddComponent<DragTutor>();
    tutor->grid = grid;
    tutor->dragWordWindow = window;
    tutor->spine = skeleton;
    tutor->hand = handGroup;
    tutor->tab = tabGroup;
    // The window needs this link to arm the tutor in Show, pause it when time runs out and end it
    // at the first swap.
    window->dragTutor = tutor;
  });
}

}  // namespace tg
