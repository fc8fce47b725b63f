/*
 * Drives the hand that demonstrates a swipe on the letter wheel, and switches the panels around
 * it. InputWord starts Demonstration as a routine that takes the hand from letter to letter,
 * waiting at each step on a shared flag which a tween or an animation sets when it ends. If the
 * settings ask for it, the routine also types the letters into the player's input, which then
 * stays disabled until EndDemonstration clears and re-enables it. TutorialController schedules its
 * next showing from onComplete, so the early exits of the routine go through EndDemonstration too.
 */
#include "crossword/tutorial_hand.h"

#include <utility>

#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/service_settings.h"
#include "crossword/cross_controller.h"
#include "crossword/input_letter.h"
#include "crossword/input_letters.h"
#include "crossword/player_input.h"
#include "crossword/tutorial_hand_skeleton.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "ui/skeleton_graphic.h"
#include "ui/spine_animation.h"
#include "ui/ui_particles.h"

namespace tg {

namespace {
// Times are in seconds. kFade is shorter than kPause, so the hand has faded in before it starts to
// move.
constexpr double kFade = 0.3;
constexpr double kMove = 0.75;
constexpr double kPause = 0.5;
constexpr double kWelcomeDelay = 3;
constexpr float kHandButtonScale = 0.75f;
constexpr double kHandButtonPop = 0.5;
constexpr double kHintIn = 0.3, kHintStay = 2, kHintOut = 1;

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* go = object.get()) go->SetActive(on);
}
}  // namespace

void TutorHand::Awake() {
  Show(handButton, false);
}

void TutorHand::OnEnable() {
  if (CrossController* level = crossController.get())
    winPanel_ = level->onWinPanel.Subscribe(this, [this] { TurnTutorPanel(false); });
}

void TutorHand::OnDisable() {
  winPanel_.reset();
}

void TutorHand::InputWord(std::function<void()> onComplete) {
  if (!isActiveAndEnabled()) return;
  StartRoutine(Demonstration(std::move(onComplete)));
}

engine::Routine TutorHand::Demonstration(std::function<void()> onComplete) {
  PlayOnce(kHandHover);
  // The word is kept as UTF-32 so that word[i] is a whole letter even where its UTF-8 form takes
  // several bytes.
  CrossController* level = crossController.get();
  // The first board word not found yet: after the player has found one, the hand shows the next.
  const std::u32string word = level && !level->GetPlacedWords().empty()
                                  ? engine::Utf8ToU32(level->GetPlacedWords().front().text)
                                  : std::u32string();
  // Covers a missing level, a board with nothing left and an empty text alike; word[0] below
  // relies on it.
  if (word.empty()) {
    engine::Log::Warning("TutorHand: no word left to show");
    EndDemonstration(onComplete, false);
    co_return;
  }
  InputLetters* wheel = inputLetters.get();
  // Placed before the fade-in, so the hand does not appear where the last showing left it.
  if (engine::GameObject* centre = wheel ? wheel->letterCenter.get() : nullptr)
    SetHandPos(centre->transform().position());
  ShowHand(true);
  co_await engine::Seconds(kPause);

  // Held as a Ref, since the routine suspends before the letter is used again and the letter may
  // be gone by then.
  engine::Ref<InputLetter> first = FindWheelLetter(engine::U32ToUtf8(word[0]));
  if (!first) {
    engine::Log::Warning("TutorHand: the wheel has no letter " + engine::U32ToUtf8(word[0]));
    EndDemonstration(onComplete, false);
    co_return;
  }
  // Read once, so that the typing and the clean-up in EndDemonstration agree even if the setting
  // changes during the showing.
  const bool type = ServiceSettings::GetSettings().inputLettersInTutor;
  {
    // The callback and the wait each hold a share of the flag, so neither depends on how long the
    // other lives.
    std::shared_ptr<bool> arrived = MoveOnto(first);
    engine::WaitAwaiter wait = engine::Until([arrived] { return *arrived; });
    co_await wait;
  }
  {
    std::shared_ptr<bool> pressed = PlayOnce(kHandPress);
    engine::WaitAwaiter wait = engine::Until([pressed] { return *pressed; });
    co_await wait;
  }
  if (UIParticles* trail = ps.get()) trail->Play();
  if (type) TypeLetter(first.get());

  for (size_t i = 1; i < word.size(); ++i) {
    engine::Ref<InputLetter> next = FindWheelLetter(engine::U32ToUtf8(word[i]));
    // Unlike a missing first letter, a later one is skipped and the hand slides on to the one
    // after it.
    if (!next) continue;
    std::shared_ptr<bool> arrived = MoveOnto(next);
    engine::WaitAwaiter wait = engine::Until([arrived] { return *arrived; });
    co_await wait;
    if (type) TypeLetter(next.get());
  }

  if (UIParticles* trail = ps.get()) trail->Stop();
  {
    std::shared_ptr<bool> released = PlayOnce(kHandRelease);
    engine::WaitAwaiter wait = engine::Until([released] { return *released; });
    co_await wait;
  }
  co_await engine::Seconds(kPause);
  EndDemonstration(onComplete, type);
}

void TutorHand::EndDemonstration(const std::function<void()>& onComplete, bool typed) {
  ShowHand(false);
  PlayerInput* input = playerInput.get();
  if (input) input->TurnPS(true);
  TurnBlockPanel(false);
  if (input) {
    if (typed) {
      // Shown letters are not a swipe: an enabled input would take them for a finished one and check
      // them as the player's word.
      input->Reset();
      if (CrossController* level = crossController.get()) level->ClearWordGrid();
    }
    input->SetEnabled(true);
  }
  // Runs last: the callback finds the blocker off and the input enabled again.
  if (onComplete) onComplete();
}

InputLetter* TutorHand::FindWheelLetter(const std::string& letter) const {
  InputLetters* wheel = inputLetters.get();
  if (!wheel) return nullptr;
  // The match is exact, with no case folding, so the board's text has to be spelt as the wheel's
  // letters are.
  for (InputLetter* l : wheel->GetLettersList())
    if (l && l->letter == letter) return l;
  return nullptr;
}

void TutorHand::TypeLetter(InputLetter* letter) {
  if (!letter) return;
  if (PlayerInput* input = playerInput.get()) {
    // No finger is down: a running input would end the swipe in its next frame.
    input->SetEnabled(false);
    // Only the first typed letter opens the swipe; later ones join the one in progress.
    if (!input->inputing) input->SetInputing(true);
  }
  letter->Use();
}

std::shared_ptr<bool> TutorHand::PlayOnce(const std::string& animation) {
  auto done = std::make_shared<bool>(false);
  SkeletonGraphic* g = graphic.get();
  // A renderer that does not run (gone, hidden) or lacks the animation would never report its end.
  if (!g || !g->isActiveAndEnabled()) {
    *done = true;
    return done;
  }
  SpineAnimation playing;
  playing.Play(g, animation, false);
  // Track 0 shows whether the animation really started; if not, the flag is set at once and the
  // routine does not hang.
  const TrackEntry* current = g->AnimationState().GetCurrent(0);
  if (!current || current->animationName != animation) {
    *done = true;
    return done;
  }
  playing.SetOnComplete([done] { *done = true; });
  return done;
}

std::shared_ptr<bool> TutorHand::MoveOnto(engine::Ref<InputLetter> letter) {
  auto arrived = std::make_shared<bool>(false);
  InputLetter* l = letter.get();
  if (!l || !hand) {
    *arrived = true;
    return arrived;
  }
  // The target is read once, so a letter that moves during the slide is not followed.
  MoveHand(l->transform().position(), [arrived] { *arrived = true; });
  return arrived;
}

void TutorHand::MoveHand(engine::Vector3 target, std::function<void()> onComplete) {
  engine::CanvasGroup* g = hand.get();
  if (!g) {
    if (onComplete) onComplete();
    return;
  }
  engine::Tween::Move(g->gameObject(), target, kMove).OnComplete(std::move(onComplete)).BindTo(this);
}

void TutorHand::SetHandPos(engine::Vector3 target) {
  if (engine::CanvasGroup* g = hand.get()) g->gameObject()->transform().SetPosition(target);
}

void TutorHand::ShowHand(bool show) {
  engine::CanvasGroup* g = hand.get();
  if (!g) return;
  // A fade still running would go on writing the same alpha against the new one, for instance when
  // the hand is hidden within 0.3 s of being shown.
  if (handFadeId_) engine::Tweens().Kill(handFadeId_);
  handFadeId_ = engine::Fade(g, show ? 1.f : 0.f, kFade).id();
}

void TutorHand::YesTutor() {
  if (IAnalyticsController* analytics = GameManager::Instance().AnalyticsController())
    analytics->LogCustomEvent(AnalyticsEventName::showTutor);
  Show(tutorWelcome, false);
  // With no callback this is a single showing that does not set the controller's timer going
  // again.
  InputWord(nullptr);
  if (engine::PlayerPrefs::GetInt(kTutorPrefKey) == 0) engine::PlayerPrefs::SetInt(kTutorPrefKey, 1);
}

void TutorHand::NoTutor() {
  engine::Log::Info("NoTutor");
  Show(tutorWelcome, false);
  ShowHandButton(true);
}

void TutorHand::ShowTutorWelcome() {
  engine::Tween::DelayedCall(
      kWelcomeDelay,
      [this] {
        TurnTutorPanel(true);
        NoTutor();
      },
      false, this);
}

void TutorHand::ShowHandButton(bool show) {
  engine::GameObject* button = handButton.get();
  if (!button) return;
  if (!show) {
    button->SetActive(false);
    return;
  }
  // Zero scale goes in before the button is activated, so it never flashes at full size; outBack
  // then overshoots 0.75 and settles on it.
  button->transform().SetLocalScale({0, 0, 0});
  button->SetActive(true);
  engine::Tween::Scale(button, kHandButtonScale, kHandButtonPop)
      .SetEase(engine::Ease::outBack)
      .OnComplete([this] { ShowHint(nullptr); })
      .BindTo(this);
}

void TutorHand::ShowHint(std::function<void()> onComplete) {
  if (hintShown) return;
  // Set before the hint is looked up, so a call without a hint uses up the one showing too. Later
  // calls return without running onComplete.
  hintShown = true;
  engine::CanvasGroup* hint = hintCanvasGroup.get();
  if (!hint) {
    if (onComplete) onComplete();
    return;
  }
  hint->alpha = 0;
  hint->gameObject()->SetActive(true);
  // The callback runs 3.3 s later (0.3 + 2 + 1), when the hint may no longer exist.
  engine::Ref<engine::CanvasGroup> ref(hint);
  engine::Tween::NewSequence()
      .Append(engine::Fade(hint, 1, kHintIn))
      .AppendInterval(kHintStay)
      .Append(engine::Fade(hint, 0, kHintOut))
      .AppendCallback([ref, onComplete = std::move(onComplete)] {
        if (engine::CanvasGroup* h = ref.get()) h->gameObject()->SetActive(false);
        if (onComplete) onComplete();
      })
      .BindTo(this);
}

void TutorHand::TurnTutorPanel(bool turn) {
  Show(tutorPanel, turn);
}

void TutorHand::TurnBlockPanel(bool turn) {
  Show(blockPanel, turn);
}

}  // namespace tg
