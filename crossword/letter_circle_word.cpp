/*
 * Keeps the typed word twice, as a string and as pooled cells in a row, and changes both together.
 * The strip controller does not touch the word: it listens to the word's events, reads the string
 * and sets its own width and fade. Adding and removing raise the same event, so the string has to
 * be up to date before it is raised. Clearing empties the string at once, while the cells may
 * still be shrinking.
 */
#include "crossword/letter_circle_word.h"

#include "crossword/input_word_strip.h"
#include "crossword/letter.h"
#include "crossword/player_input.h"
#include "engine/scene/game_object.h"
#include "engine/text/utf8.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "ui/pool.h"
#include "ui/sound_manager.h"

namespace tg {

namespace {
constexpr double kFallStep = 0.05;
constexpr double kFallTime = 0.25;
constexpr double kStripFade = 0.3;

// Ignores null and objects that carry no PoolObject, so callers can pass a letter that has since
// been destroyed.
void ToPool(engine::GameObject* object) {
  if (auto* pooled = object ? object->GetComponent<PoolObject>() : nullptr) pooled->GoToPool();
}
}  // namespace

// ---- InputWordController ----

void InputWordController::SetLetterToWordGrid(const std::string& letter) {
  engine::GameObject* grid = wordGrid.get();
  PoolObject* pooled = grid ? Pool::instance().GetPoolObj(letterPoolId, {0, 0, 0}) : nullptr;
  // Without a cell the string stays as it is and no event goes out, so the text does not run ahead
  // of the row.
  if (!pooled) return;
  engine::GameObject* go = pooled->gameObject();
  go->SetParent(grid, false);
  go->SetAsLastSibling();
  // The animated clear shrinks cells to zero before it pools them, so a reused cell needs its full
  // scale back.
  go->transform().SetLocalScale({1, 1, 1});
  if (Letter* cell = go->GetComponent<Letter>()) cell->SetLetter(letter, LetterState::open, Coords{0, 0});
  currentInput += letter;
  OnLetterAdd.Invoke();
}

void InputWordController::RemoveLastLetter() {
  engine::GameObject* grid = wordGrid.get();
  if (grid && grid->childCount() > 0) ToPool(grid->GetChild(grid->childCount() - 1));
  currentInput = DropLastLetter(currentInput);
  OnLetterAdd.Invoke();
}

// Listeners of OnStartClear run while the letters still fall, those of OnClear when the fall is
// over. Without a grid there is nothing to wait for and OnClear comes first, as it also does in
// the fast clear.
void InputWordController::ClearWordGrid() {
  currentInput.clear();
  engine::Ref<InputWordController> self(this);
  AnimatedClearGrid(wordGrid.get(), [self] {
    if (InputWordController* c = self.get()) c->OnClear.Invoke();
  });
  OnStartClear.Invoke();
}

void InputWordController::ClearWordGridFast() {
  currentInput.clear();
  if (engine::GameObject* grid = wordGrid.get())
    for (engine::GameObject* child : grid->children()) ToPool(child);
  OnClear.Invoke();
  OnStartClear.Invoke();
}

void InputWordController::AnimatedClearGrid(engine::GameObject* grid, std::function<void()> onComplete) {
  if (!grid) {
    if (onComplete) onComplete();
    return;
  }
  // A copy of the list, since the loop moves each letter out of the grid and so changes its
  // children.
  const std::vector<engine::GameObject*> letters = grid->children();
  std::vector<engine::Ref<engine::GameObject>> detached;
  for (size_t i = letters.size(); i-- > 0;) {
    engine::GameObject* letter = letters[i];
    // Outside the grid the letter is no longer arranged by the layout group, and a word typed
    // during the fall starts in an empty row.
    letter->SetParent(grid->parent(), true);
    detached.emplace_back(letter);
    engine::Tween::Scale(letter, 0, kFallTime)
        .SetEase(engine::Ease::inBack)
        .SetDelay(static_cast<double>(i) * kFallStep)
        .OnComplete([] {
          if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::blop);
        });
  }
  // Covers the last fall with one step to spare. Five letters start at 0 to 0.2 s and end by 0.45
  // s, and the call comes at 0.5 s. An empty row still waits 0.25 s.
  const double total = static_cast<double>(letters.size()) * kFallStep + kFallTime;
  engine::Tween::DelayedCall(
      total,
      [detached = std::move(detached), onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        for (const auto& letter : detached) ToPool(letter.get());
      },
      false, this);
}

std::vector<engine::GameObject*> InputWordController::GetInputLetters() const {
  std::vector<engine::GameObject*> letters;
  if (engine::GameObject* grid = wordGrid.get()) letters = grid->children();
  return {letters.rbegin(), letters.rend()};
}

// ---- InputWordStripController ----

void InputWordStripController::Awake() {
  if (engine::GameObject* s = strip.get())
    s->transform().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 0);
  InputWordController* word = wordController.get();
  if (!word) return;
  added_ = word->OnLetterAdd.Subscribe(this, [this] { OnLetterAdd(); });
  clearing_ = word->OnStartClear.Subscribe(this, [this] { FadeOut(); });
}

void InputWordStripController::OnLetterAdd() {
  InputWordController* word = wordController.get();
  if (!word) return;
  // A fade left over from the previous word would go on hiding the strip under the new one, so it
  // is stopped first. The first letter then brings back full opacity, wherever the fade had got
  // to.
  if (tweenId) engine::Tweens().Kill(tweenId);
  tweenId = 0;
  const int letters = static_cast<int>(engine::Utf8Length(word->currentInput));
  if (engine::CanvasGroup* group = stripCanvasGroup.get(); group && letters == 1) group->alpha = 1;
  if (engine::GameObject* s = strip.get())
    s->transform().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                             InputWordStrip::WidthFor(letters));
}

// Only the opacity changes; the width stays until the next letter event, so the strip fades at the
// size of the word just cleared.
void InputWordStripController::FadeOut() {
  engine::CanvasGroup* group = stripCanvasGroup.get();
  if (!group) return;
  if (tweenId) engine::Tweens().Kill(tweenId);
  tweenId = engine::Fade(group, 0, kStripFade).id();
}

}  // namespace tg
