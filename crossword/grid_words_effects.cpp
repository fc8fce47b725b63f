/*
 * Turns the outcome of a typed word or a level into movement of letters, cells and buttons, by
 * handing moves and scales to an EasingAnimator. Longer sequences run as routines that wait
 * between steps, while the word effects stagger their letters by start delays. The typed letters
 * are the children of wordGrid, so taking a letter out of that strip also takes it out of the
 * typed word. Objects can be destroyed while a routine or an animation is under way, so Refs are
 * held across the waits and tested afterwards.
 */
#include "crossword/grid_words_effects.h"

#include <algorithm>
#include <string>

#include "crossword/cross_controller.h"
#include "crossword/input_letters.h"
#include "crossword/letter.h"
#include "engine/core/context_instance.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/utf8.h"
#include "engine/ui/grid_layout_group.h"
#include "ui/easing_animator.h"
#include "ui/pool.h"
#include "ui/sound_manager.h"

namespace tg {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

EasingAnimator& Animator(GameObject& fallbackHost) {
  if (EasingAnimator* animator = EasingAnimator::Instance()) return *animator;
  // The scene has none: the effects bring their own, so that no animation is lost.
  return *fallbackHost.AddComponent<EasingAnimator>();
}

void PlayBlop() {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::blop);
}

void ReturnToPool(GameObject* object) {
  if (!object) return;
  if (PoolObject* pooled = object->GetComponent<PoolObject>()) {
    pooled->GoToPool();
  } else {
    engine::Destroy(object);
  }
}

Letter* CellLetter(GameObject* cell) {
  GameObject* first = cell ? cell->GetChild(0) : nullptr;
  return first ? first->GetComponent<Letter>() : nullptr;
}

float CellWidth(GameObject* layoutOwner, GameObject* fallback) {
  if (layoutOwner)
    if (auto* layout = layoutOwner->GetComponent<engine::GridLayoutGroup>()) return layout->cellSize().x;
  return fallback ? fallback->transform().rect().width : 0;
}

}  // namespace

GridWordsEffects* GridWordsEffects::instance() {
  return engine::ContextInstance<GridWordsEffects>::Find();
}

void GridWordsEffects::Awake() {
  GridWordsEffects* current = instance();
  // An instance already marked for destruction does not count, so the effects of a newly loaded
  // scene can take over from those of the old one.
  if (current && current != this && !current->gameObject()->destroyPending()) {
    SetEnabled(false);
    return;
  }
  engine::ContextInstance<GridWordsEffects>::Set(this);
}

void GridWordsEffects::OnEnable() {
  if (!crossController) crossController = GetComponent<CrossController>();
}

void GridWordsEffects::OnDestroy() {
  engine::ContextInstance<GridWordsEffects>::Clear(this);
}

void GridWordsEffects::ScaleInputCircle(float x, float y, float z) {
  for (const Ref<GameObject>& circle : {inputCircle, imageCircle})
    if (circle) circle->transform().SetLocalScale(Vector3(x, y, z));
}

void GridWordsEffects::ShowInput() {
  StartRoutine(ShowInputRoutine());
}

engine::Routine GridWordsEffects::ShowInputRoutine() {
  co_await engine::NextFrame();
  if (inputCircle) inputCircle->transform().SetLocalScale(Vector3::zero());
  ShowButton(inputCircle.get(), true, 0.5f);
  ShowButton(imageCircle.get(), true, 0.5f);
  std::vector<Ref<GameObject>> letters = WheelLetters();
  // ShowButton reaches a letter in its turn, so the letters are collapsed beforehand; otherwise
  // they would stand at full size until then. The first starts 0.3 s later and the others follow
  // at steps of 0.1 s.
  for (const Ref<GameObject>& letter : letters)
    if (letter) letter->transform().SetLocalScale(Vector3::zero());
  co_await engine::Seconds(0.3);
  for (const Ref<GameObject>& letter : letters) {
    ShowButton(letter.get(), true, 0.25f);
    engine::WaitAwaiter wait = engine::Seconds(0.1);
    co_await wait;
  }
  co_await ShowAllButtons(HintButtons(), true, 0.2f, 0);
}

// Typed letters and cells are paired by position, and letters beyond the shorter list stay where
// they are. Those that fly remain children of the strip; nothing here returns them to the pool.
void GridWordsEffects::FlyToCross(const Word& word, std::function<void()> onComplete, float speed) {
  std::vector<GameObject*> cells = GetWordsCells(word);
  std::vector<GameObject*> typed = GetWordFromInput();
  const size_t count = std::min(cells.size(), typed.size());
  if (count == 0) {
    // Nothing flies, yet the caller waits for the landing to unlock input.
    if (onComplete) onComplete();
    return;
  }
  const float typedWidth = CellWidth(wordGrid.get(), typed.front());
  // Brings a letter to the size of a board cell: strip cells 80 wide and board cells 40 wide give
  // 0.5. An unknown strip width keeps the scale at 1 instead of dividing by zero.
  const float ratio =
      typedWidth > 0 ? CellWidth(grid ? grid->gameObject() : nullptr, cells.front()) / typedWidth : 1.0f;
  EasingAnimator& animator = Animator(*gameObject());
  // speed divides both the duration and the delay, so it must be above zero. At speed 1 the third
  // letter starts at 0.2 s and lands at 0.7 s; at speed 2 it starts at 0.1 s and lands at 0.35 s.
  const float time = 0.5f / speed;
  for (size_t i = 0; i < count; ++i) {
    if (Letter* letter = CellLetter(cells[i]); letter && letter->state == LetterState::open)
      letter->UpdateState(LetterState::close);  // it opens again when the word is shown
    engine::RectTransform& rect = typed[i]->transform();
    const float delay = 0.1f * static_cast<float>(i) / speed;
    // The flights last equally long and start in order, so the last letter lands last and it alone
    // carries onComplete.
    std::function<void()> done = i + 1 == count ? onComplete : std::function<void()>();
    animator.MoveElementUI(&rect, rect.position(), cells[i]->transform().position(), time,
                           EasingFunction::EaseOutBack, std::move(done), delay);
    animator.ScaleElementUI(&rect, Vector3::one(), Vector3(ratio, ratio, ratio), time, EasingFunction::Linear,
                            {}, delay);
  }
}

void GridWordsEffects::PulseWord(const Word& word, float speed, bool open) {
  std::vector<GameObject*> cells = GetWordsCells(word);
  for (size_t i = 0; i < cells.size(); ++i)
    ScaleAnimationForLetterRT(&cells[i]->transform(), 1.3f, 0.5f / speed,
                              0.1f * static_cast<float>(i) / speed, open);
}

void GridWordsEffects::AlreadyFoundWordAnimation(const Word& word, float speed) {
  PulseWord(word, speed, true);
}

void GridWordsEffects::WordBubblesAnimation(const Word& word, float speed) {
  PulseWord(word, speed, false);
}

void GridWordsEffects::OpenAnimationForWord(const Word& word) {
  for (GameObject* cell : GetWordsCells(word))
    if (Letter* letter = CellLetter(cell)) letter->UpdateState(LetterState::open);
}

void GridWordsEffects::OpenAnimationForLetter(Letter* letter, float delay) {
  GameObject* cell = letter ? letter->gameObject()->parent() : nullptr;
  // The cell is scaled rather than the letter, because Pulse looks for the Letter in the first
  // child of what it scales.
  if (cell) ScaleAnimationForLetterRT(&cell->transform(), 1.5f, 0.5f, delay, true);
}

void GridWordsEffects::FlyToFound(std::function<void()> onComplete) {
  std::vector<GameObject*> typed = GetWordFromInput();
  // Without a found button the letters stay in the strip, but onComplete still runs so that the
  // caller is not left waiting.
  if (typed.empty() || !foundButton) {
    if (onComplete) onComplete();
    return;
  }
  EasingAnimator& animator = Animator(*gameObject());
  Ref<GridWordsEffects> self(this);
  const Vector3 target = foundButton->transform().position();
  for (size_t i = 0; i < typed.size(); ++i) {
    GameObject* letter = typed[i];
    GameObject* above = letter;
    // Climbs up to three levels, from the letter past the strip, and stops early at the top of the
    // hierarchy. Once outside the strip, the letter no longer counts as typed.
    for (int level = 0; level < 3 && above->parent(); ++level) above = above->parent();
    letter->SetParent(above, true);
    Ref<GameObject> letterRef(letter);
    const bool last = i + 1 == typed.size();
    // The letter and the effects may be gone by the time this runs. The return or the button's
    // pulse is then skipped, yet the last arrival still calls onComplete.
    auto arrived = [self, letterRef, last, onComplete] {
      PlayBlop();
      if (GridWordsEffects* effects = self.get(); effects && effects->foundButton)
        effects->AnimateButton(effects->foundButton.get(), EasingFunction::EaseInOutCubic, 1);
      ReturnToPool(letterRef.get());
      if (last && onComplete) onComplete();
    };
    animator.MoveElementUI(&letter->transform(), letter->transform().position(), target, 0.5f,
                           EasingFunction::EaseInBack, arrived, 0.1f * static_cast<float>(i));
  }
}

void GridWordsEffects::AnimateButton(GameObject* button, EasingFunction ease, float speed) {
  if (button) ScaleAnimationForRT(&button->transform(), 1.5f, 0.25f / speed, ease, 0);
}

void GridWordsEffects::BlobWordGrid() {
  if (!wordGrid) return;
  GameObject* strip = wordGrid.get();
  std::vector<Ref<GameObject>> letters;
  for (GameObject* letter : strip->children()) {
    // Moving the letters beside the strip empties the typed word at once, before the first of them
    // shrinks.
    letter->SetParent(strip->parent(), true);
    letters.emplace_back(letter);
  }
  StartRoutine(BlobRoutine(std::move(letters)));
}

engine::Routine GridWordsEffects::BlobRoutine(std::vector<Ref<GameObject>> letters) {
  co_await ShowAll(letters, false, 0.25f, 0.05f, 0);
  // ShowAll ends with a wait of 0.5 s, longer than the 0.25 s shrink, so the last letter is out of
  // sight before it returns to the pool.
  for (auto it = letters.rbegin(); it != letters.rend(); ++it) ReturnToPool(it->get());
}

void GridWordsEffects::ShowWinPanel() {
  StartRoutine(ShowWinPanelRoutine());
}

engine::Routine GridWordsEffects::ShowWinPanelRoutine() {
  std::vector<Ref<GameObject>> buttons = ControllerButtons();
  ShowButton(buttons[kNext].get(), false, 0);
  // Started but not awaited, so the wheel leaves while this routine goes on. The letters take 0.25
  // s and the circles shrink from 0.35 s to 0.85 s, which is over before the panel appears at 1 s.
  StartRoutine(HideInputRoutine());
  for (int id : {kShuffle, kRocket, kTarget}) ShowButton(buttons[id].get(), false, 0.25f);
  co_await engine::Seconds(1);
  if (winPanel) winPanel->SetActive(true);
}

engine::Routine GridWordsEffects::HideInputRoutine() {
  for (const Ref<GameObject>& letter : WheelLetters()) ShowButton(letter.get(), false, 0.25f);
  co_await engine::Seconds(0.35);
  ShowButton(inputCircle.get(), false, 0.5f);
  ShowButton(imageCircle.get(), false, 0.5f);
}

void GridWordsEffects::ShowNextButton() {
  ShowButton(ControllerButtons()[kNext].get(), true, 0.5f);
}

GameObject* GridWordsEffects::GetGridCell(int x, int y) const {
  if (!grid) return nullptr;
  return grid->gameObject()->FindChild(std::to_string(x) + "-" + std::to_string(y));
}

std::vector<GameObject*> GridWordsEffects::GetWordsCells(const Word& word) const {
  std::vector<GameObject*> cells;
  // The length is in characters, not bytes, so a two-byte letter takes one cell. A horizontal word
  // of three letters at (2, 5) yields the cells "2-5", "3-5" and "4-5"; a vertical one yields
  // "2-5", "2-6" and "2-7".
  const int length = static_cast<int>(engine::Utf8Length(word.text));
  const WordPosition& at = word.wordPosition;
  const bool horizontal = at.direction == Direction::horizontal;
  for (int i = 0; i < length; ++i)
    if (GameObject* cell = GetGridCell(horizontal ? at.x + i : at.x, horizontal ? at.y : at.y + i))
      cells.push_back(cell);
  return cells;
}

std::vector<GameObject*> GridWordsEffects::GetWordFromInput() const {
  return wordGrid ? wordGrid->children() : std::vector<GameObject*>();
}

void GridWordsEffects::ShowButton(GameObject* button, bool show, float time) {
  if (!button) return;
  // The start scale is fixed, not read from the button: showing one that is already visible makes
  // it jump to zero and grow again.
  Animator(*gameObject())
      .ScaleElementUI(&button->transform(), show ? Vector3::zero() : Vector3::one(),
                      show ? Vector3::one() : Vector3::zero(), time,
                      show ? EasingFunction::EaseOutBack : EasingFunction::EaseInBack);
}

engine::Routine GridWordsEffects::ShowAllButtons(std::vector<Ref<GameObject>> buttons, bool show, float delay,
                                                 float pauseBeforeStart, std::function<void()> onComplete) {
  co_await ShowAll(std::move(buttons), show, kShowAllButtonsTime, delay, pauseBeforeStart);
  if (onComplete) onComplete();
}

// With a delay the buttons start one after another, with 0 together; an empty slot still takes its
// turn. Five buttons at 0.2 s take 1 s, and the closing wait makes it 1.5 s.
engine::Routine GridWordsEffects::ShowAll(std::vector<Ref<GameObject>> buttons, bool show, float time,
                                          float delay, float pauseBeforeStart) {
  if (pauseBeforeStart > 0) co_await engine::Seconds(pauseBeforeStart);
  for (const Ref<GameObject>& button : buttons) {
    ShowButton(button.get(), show, time);
    PlayBlop();
    if (delay > 0) {
      engine::WaitAwaiter wait = engine::Seconds(delay);
      co_await wait;
    }
  }
  co_await engine::Seconds(0.5);
}

void GridWordsEffects::ScaleAnimationForRT(engine::RectTransform* rect, float scalar, float time,
                                           EasingFunction ease, float delay) {
  Pulse(rect, scalar, time, ease, delay, false);
}

void GridWordsEffects::ScaleAnimationForLetterRT(engine::RectTransform* rect, float scalar, float time,
                                                 float delay, bool setToOpen) {
  Pulse(rect, scalar, time, EasingFunction::EaseInOutCubic, delay, setToOpen);
}

void GridWordsEffects::ScaleAnimationForLetter(int x, int y, float scalar, float time) {
  if (GameObject* cell = GetGridCell(x, y))
    ScaleAnimationForLetterRT(&cell->transform(), scalar, time, 0, true);
}

// Chains two animations: the callback of the way up starts the way down. A 0.5 s pulse climbs for
// 0.25 s and returns in 0.25 s, and the delay holds back the way up alone.
void GridWordsEffects::Pulse(engine::RectTransform* rect, float scalar, float time, EasingFunction ease,
                             float delay, bool setToOpen) {
  if (!rect) return;
  Ref<GameObject> target(&rect->gameObject());
  const Vector3 peak(scalar, scalar, scalar);
  const float half = time * 0.5f;
  EasingAnimator& animator = Animator(*gameObject());
  Ref<EasingAnimator> animatorRef(&animator);
  animator.ScaleElementUI(
      rect, Vector3::one(), peak, half, ease,
      [target, animatorRef, peak, half, ease, setToOpen] {
        GameObject* cell = target.get();
        EasingAnimator* back = animatorRef.get();
        if (!cell || !back) return;
        if (setToOpen)
          if (Letter* letter = CellLetter(cell)) letter->UpdateState(LetterState::open);
        back->ScaleElementUI(&cell->transform(), peak, Vector3::one(), half, ease);
      },
      delay);
}

std::vector<Ref<GameObject>> GridWordsEffects::WheelLetters() const {
  std::vector<Ref<GameObject>> letters;
  // The controller's wheel is preferred; without it, one on this object is used.
  InputLetters* wheel = crossController && crossController->inputLetters ? crossController->inputLetters.get()
                                                                         : GetComponent<InputLetters>();
  if (!wheel) return letters;
  for (engine::RectTransform* rect : wheel->GetAllLettersRectTransforms())
    if (rect) letters.emplace_back(&rect->gameObject());
  return letters;
}

std::vector<Ref<GameObject>> GridWordsEffects::ControllerButtons() const {
  CrossController* controller = crossController.get();
  // Callers index this list by slot, so without a controller it still has kButtonCount entries,
  // which ShowButton skips as null.
  if (!controller) return std::vector<Ref<GameObject>>(kButtonCount);
  const CrossController::SceneRefs& refs = controller->scene;
  // The order must match the slot enum; swapping two entries would animate the wrong button.
  return {refs.buttonNext,   refs.buttonShuffle,    refs.buttonRocket,
          refs.buttonExists, refs.buttonDictionary, refs.buttonTarget};
}

std::vector<Ref<GameObject>> GridWordsEffects::HintButtons() const {
  std::vector<Ref<GameObject>> all = ControllerButtons();
  return {all[kShuffle], all[kRocket], all[kExists], all[kDictionary], all[kTarget]};
}

}  // namespace tg
