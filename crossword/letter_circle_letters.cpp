/*
 * Turns pointer events on single letters into one stream of picks for the whole circle. A letter
 * reports itself on a press, or from its frame update once a held pointer comes near its middle,
 * and the controller forwards the report through subscriptions it keeps in one list. Filling,
 * shuffling and adding letters all work on the same holders under the centre object, so the child
 * order there decides where each letter stands. A shuffle drops the subscriptions first and gets
 * them back from the refill, which also lifts the block on further shuffles.
 */
#include "crossword/letter_circle_letters.h"

#include <algorithm>
#include <utility>

#include "crossword/input_letter.h"
#include "crossword/input_letters.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/pool.h"

namespace tg {

// ---- InputLetterObject ----

void InputLetterObject::Awake() {
  check = false;
  if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
  // The letter takes its size from the object it sits on, and the pick radius is later measured
  // from that size.
  if (engine::GameObject* parent = gameObject()->parent())
    transform().SetSizeDelta(parent->transform().rect().size());
}

// Callers divide by this value, so a missing canvas or a factor of zero or less gives 1.
float InputLetterObject::ScaleFactor() const {
  const engine::Canvas* c = canvas.get();
  const float f = c ? c->scaleFactor() : 1.f;
  return f > 0 ? f : 1.f;
}

// The letter is stored before the reset because the reset copies it into the visible text. A
// refilled letter therefore loses its blank state and its highlight at once, without a fade.
void InputLetterObject::Set(const std::string& newLetter) {
  letter = newLetter;
  if (engine::Text* t = wayBackText.get()) t->SetText(letter);
  ResetUsed(true);
}

void InputLetterObject::SetUsed() {
  used = true;
  if (engine::Text* t = text.get()) t->SetText({});
}

void InputLetterObject::ResetUsed(bool immediately) {
  if (engine::Text* t = text.get()) t->SetText(letter);
  used = false;
  TurnPurpurBubble(false, immediately);
}

void InputLetterObject::TurnPurpurBubble(bool turn, bool immediately) {
  FadeBubble(purpurBubble.get(), turn, immediately, purpleTweenId);
}

// Runs the slide check only between an enter and the next exit, release or pick, and only while
// the button is held. Entering the rectangle alone is not enough: the pointer must come within the
// radius, so a swipe that clips a corner does not pick the letter.
void InputLetterObject::Update() {
  if (!check || !engine::Input::GetMouseButton(0)) return;
  const float f = ScaleFactor();
  const engine::Vector3 own = transform().position();
  const engine::Vector2 pointer = engine::Input::mousePosition();
  if (engine::Vector2::Distance(pointer / f, engine::Vector2(own.x, own.y) / f) < radius) {
    // Cleared before the event goes out, so this check reports a letter once per entry even if the
    // pointer rests on it for many frames.
    check = false;
    OnLetterPicked.Invoke(this);
  }
}

void InputLetterObject::OnPointerDown(engine::PointerEventData& data) {
  // Only pointer 0 counts, here and in the other handlers, so a second finger can neither pick a
  // letter nor stop a running swipe.
  if (data.pointerId != 0) return;
  OnLetterPicked.Invoke(this);
}

void InputLetterObject::OnPointerUp(engine::PointerEventData& data) {
  if (data.pointerId == 0) check = false;
}

void InputLetterObject::OnPointerEnter(engine::PointerEventData& data) {
  if (data.pointerId != 0) return;
  std::array<engine::Vector3, 4> corners = transform().GetWorldCorners();
  // Takes 85% of half a side, in canvas units. A side of 200 pixels at scale factor 2 gives 200 *
  // 0.5 * 0.85 / 2 = 42.5. It is measured again on each entry, so a change of size or scale is
  // picked up, and it is set before the check is switched on.
  radius = engine::Vector3::Distance(corners[0], corners[1]) * 0.5f * 0.85f / ScaleFactor();
  check = true;
}

void InputLetterObject::OnPointerExit(engine::PointerEventData& data) {
  if (data.pointerId == 0) check = false;
}

// ---- InputLettersController ----

engine::RoutineHandle InputLettersController::Fill(std::string letters, bool createLetters, bool shuffle,
                                                   std::string lettersOrder) {
  return StartRoutine(FillRoutine(std::move(letters), createLetters, shuffle, std::move(lettersOrder)));
}

// Gives null when there is no centre or the placed object carries no letter component; callers
// must expect that.
InputLetterObject* InputLettersController::CreateLetter(int i, int d) {
  engine::GameObject* centre = letterCenter.get();
  if (!centre) return nullptr;
  engine::GameObject* go = InputLetters::PlaceOnHolder(*centre, i, d, letterPoolId);
  InputLetterObject* letter = go ? go->GetComponentInChildren<InputLetterObject>(true) : nullptr;
  if (letter) letter->id = i;
  return letter;
}

engine::Routine InputLettersController::FillRoutine(std::string letters, bool createLetters, bool shuffle,
                                                    std::string lettersOrder) {
  // The routine can outlive the component while it waits for the next frame. This reference tells
  // it to stop instead of touching a destroyed object. The strings are taken by value for the same
  // reason: the caller's copies may be gone by then.
  engine::Ref<InputLettersController> self(this);
  if (createLetters) {
    InputLetters::ClearRoot(letterCenter.get());
    co_await engine::NextFrame();
    if (!self) co_return;
    const int n = static_cast<int>(engine::Utf8Length(letters));
    for (int i = 0; i < n; ++i) CreateLetter(i, InputLetters::StepAngle(n));
  }
  // Keeps the letters in the order they were passed, not as laid out below. An empty string leaves
  // the stored letters alone.
  if (!letters.empty()) currentLetters = letters;
  const std::string laidOut = InputLetters::LaidOutLetters(letters, shuffle, lettersOrder);
  const std::u32string chars = engine::Utf8ToU32(laidOut);
  engine::GameObject* centre = letterCenter.get();
  const int holders = centre ? static_cast<int>(centre->childCount()) : 0;
  // The old subscriptions go before the letters are connected again; otherwise a letter that stays
  // in the circle would report each pick twice.
  connections_.clear();
  lettersArray.clear();
  for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
    const int h = InputLetters::HolderFor(i, holders, shuffle);
    engine::GameObject* holder = centre && h >= 0 ? centre->GetChild(static_cast<size_t>(h)) : nullptr;
    InputLetterObject* letter = holder ? holder->GetComponentInChildren<InputLetterObject>(true) : nullptr;
    // A letter without a holder is logged and skipped, and the rest are still laid out, so
    // lettersArray can be shorter than the laid-out text.
    if (!letter) {
      engine::Log::Error(engine::Format("Letter is null! index:{0}", i));
      engine::Log::Error(laidOut);
      continue;
    }
    letter->Set(engine::U32ToUtf8(chars[static_cast<size_t>(i)]));
    lettersArray.push_back(letter);
    Connect(letter);
  }
  blocked = false;
}

void InputLettersController::Connect(InputLetterObject* letter) {
  connections_.push_back(letter->OnLetterPicked.Subscribe(
      this, [this](InputLetterObject* picked) { OnLetterPicked.Invoke(picked); }));
}

void InputLettersController::UnsetLetters() {
  connections_.clear();
}

// A request during a running shuffle is dropped. The block is set before the routine starts and is
// lifted at the end of the refill, not here.
void InputLettersController::Shuffle() {
  if (blocked) return;
  blocked = true;
  StartRoutine(ShuffleRoutine());
  OnShuffle.Invoke(true);
}

engine::Routine InputLettersController::ShuffleRoutine() {
  UnsetLetters();
  // The letters stay disconnected until the callback refills the circle. That refill keeps the
  // holders, so it needs no frame of waiting, and it stores the mixed order as the current
  // letters, from which the next shuffle starts.
  co_await InputLetters::SpinForShuffle(
      letterCenter, [this] { Fill(InputLetters::ShuffleLetters(currentLetters), false, true); });
  OnShuffle.Invoke(false);
}

void InputLettersController::MatchLettersByDegs(float seconds) {
  engine::GameObject* centre = letterCenter.get();
  if (!centre) return;
  const int n = static_cast<int>(centre->childCount());
  engine::Log::Info(engine::Format("Amount:{0}", n));
  const int d = InputLetters::StepAngle(n);
  for (int k = 0; k < n; ++k) {
    engine::GameObject* holder = centre->GetChild(static_cast<size_t>(k));
    // Each holder turns to its multiple of the step and its letter turns back by the same angle,
    // which keeps it upright. With a step of 90, holder 1 goes to -90 and its letter to +90. The
    // angle follows from the child index, so the order of the holders must be right before this is
    // called.
    engine::Tween::RotateZ(holder, static_cast<float>(-k * d), seconds).SetEase(engine::Ease::outSine);
    if (engine::GameObject* letter = holder->GetChild(0))
      engine::Tween::RotateZ(letter, static_cast<float>(k * d), seconds).SetEase(engine::Ease::outSine);
  }
}

void InputLettersController::ResetLetters() {
  for (const auto& ref : lettersArray)
    if (InputLetterObject* letter = ref.get()) letter->ResetUsed(true);
}

void InputLettersController::ShowLetters(bool show) {
  if (engine::GameObject* centre = letterCenter.get()) centre->SetActive(show);
}

void InputLettersController::AddLetter(const std::string& newLetter) {
  const std::string upper = engine::ToUpperUtf8(newLetter);
  // The letter is appended before counting, so the step already allows for the new total.
  currentLetters += upper;
  const int n = static_cast<int>(engine::Utf8Length(currentLetters));
  InputLetterObject* letter = CreateLetter(0, InputLetters::StepAngle(n));
  if (!letter) return;
  engine::GameObject* pooled = letter->gameObject()->parent();
  // The new holder was placed at index 0, so it must also be the first child. MatchLettersByDegs
  // then leaves it at angle 0 and moves the former first holder to one step, the second to two,
  // and so on.
  pooled->parent()->SetAsFirstSibling();
  letter->Set(upper);
  lettersArray.push_back(letter);
  Connect(letter);
  // The pooled object starts at zero size and grows from 0.1 s to 0.6 s, while the others make
  // room during the first 0.25 s.
  pooled->transform().SetLocalScale({0, 0, 0});
  MatchLettersByDegs(0.25f);
  engine::Tween::Scale(pooled, 1, 0.5).SetEase(engine::Ease::outBack).SetDelay(0.1);
}

// ---- the letter template ----

void BuildInputLetterObject(engine::GameObject& root) {
  // The component goes on the body, a child of the pooled root. That is why this code looks for
  // letters with GetComponentInChildren and reaches the pooled object through the letter's parent.
  const WheelLetterParts parts = BuildWheelLetter(root, kInputLetterObjectPoolId, "InputLetterObject");
  auto* letter = parts.body->AddComponent<InputLetterObject>();
  letter->text = parts.text;
  letter->purpurBubble = parts.bubble;
  letter->wayBackText = parts.wayBackText;
}

void RegisterInputLetterObject() {
  RegisterPoolTemplate(kInputLetterObjectPoolId, kInputLetterObjectTemplatePath, &BuildInputLetterObject);
}

}  // namespace tg
