/*
 * Lays out a word's letters on a wheel of pooled objects and reorders them with a spin. A fill
 * that creates letters empties the centre, waits a frame, builds one holder per letter and then
 * writes the characters; a fill that does not only rewrites the letters already there. A shuffle
 * takes the second path part way through its spin, so the holders and their ids stay and only the
 * text changes. Each fill leaves its letters in lettersArray, which resetting, enabling and
 * listing then work from.
 */
#include "crossword/input_letters.h"

#include <algorithm>
#include <utility>

#include "crossword/input_letter.h"
#include "crossword/letter.h"
#include "crossword/player_input.h"
#include "crossword/player_progress.h"
#include "engine/art/palette.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/pool.h"

namespace tg {

namespace {
constexpr float kLetterDistance = 80;  // from the centre to a letter, in the centre's units
constexpr double kShuffleTime = 0.3;
constexpr float kShuffleTurn = -180;
constexpr float kBubbleOut = 0.12f;   // of the disc, on every side
// On a disc 100 wide the letter spans 10 to 90. Seen from the ring, which is 124 wide and starts
// at -12, the same box is an inset of 22 / 124.
constexpr float kLetterInset = 0.1f;  // of the disc
}  // namespace

int InputLetters::StepAngle(int letterCount) {
  // Whole degrees push the remainder into the last gap: 7 letters give 51, so six gaps are 51 and
  // the one back to holder 0 is 54. The test keeps an empty word from dividing by zero.
  return letterCount > 0 ? 360 / letterCount : 0;
}

void InputLetters::Awake() {
  if (!playerInput) playerInput = GetComponent<PlayerInput>();
}

void InputLetters::Start() {
  if (debug) Fill(debugWord, true, false);
}

PlayerProgress* InputLetters::Progress() const {
  return progress ? progress : GetPlayerProgress();
}

engine::RoutineHandle InputLetters::Fill(std::string letters, bool createLetters, bool shuffle,
                                         std::string lettersOrder) {
  return StartRoutine(FillRoutine(std::move(letters), createLetters, shuffle, std::move(lettersOrder)));
}

engine::GameObject* InputLetters::PlaceOnHolder(engine::GameObject& centre, int i, int d,
                                                const std::string& poolId) {
  engine::GameObject* holder = engine::GameObject::Create(std::to_string(i), &centre);
  engine::RectTransform& ht = holder->transform();
  ht.SetLocalPosition({0, 0, 0});
  // With d = 60, holder 1 is turned by -60, which carries the point (0, 80) to about (69, 40)
  // around the centre, up and to the right.
  ht.SetLocalRotationZ(static_cast<float>(-i * d));
  PoolObject* obj = Pool::instance().GetPoolObj(poolId, {0, 0, 0});
  if (!obj) return nullptr;
  engine::GameObject* go = obj->gameObject();
  go->SetParent(holder, false);
  engine::RectTransform& t = go->transform();
  t.SetLocalPosition({0, kLetterDistance, 0});
  t.SetLocalRotationZ(static_cast<float>(i * d));
  t.SetLocalScale({1, 1, 1});
  return go;
}

void InputLetters::CreateHolders(int count) {
  engine::GameObject* centre = letterCenter.get();
  if (!centre) return;
  const int d = StepAngle(count);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = PlaceOnHolder(*centre, i, d, kInputLetterPoolId);
    // The id is the holder's index and stays through later refills, so it marks a place on the
    // wheel, not in lettersArray: in a fixed order of 6, lettersArray[0] has id 5.
    if (InputLetter* letter = go ? go->GetComponentInChildren<InputLetter>(true) : nullptr) letter->id = i;
  }
}

std::string InputLetters::LaidOutLetters(const std::string& letters, bool shuffle,
                                         const std::string& lettersOrder) {
  return shuffle                 ? ShuffleLetters(letters)
         : !lettersOrder.empty() ? engine::ToUpperUtf8(lettersOrder)
                                 : letters;
}

int InputLetters::HolderFor(int i, int holderCount, bool shuffle) {
  // With 6 holders a fixed order puts letter 0 in holder 5, letter 1 in holder 0 and letter 5 in
  // holder 4. With no holders letter 0 gives -1, which FillRoutine's range check turns into a
  // missing holder.
  return shuffle ? i : (i == 0 ? holderCount - 1 : i - 1);
}

engine::Routine InputLetters::FillRoutine(std::string letters, bool createLetters, bool shuffle,
                                          std::string lettersOrder) {
  // The component can be destroyed during the frame's wait, so self is tested before a member is
  // touched again. The strings are taken by value because they must outlive that wait.
  engine::Ref<InputLetters> self(this);
  if (createLetters) {
    ClearRoot(letterCenter.get());
    co_await engine::NextFrame();
    if (!self) co_return;
    CreateHolders(static_cast<int>(engine::Utf8Length(letters)));
  }
  // An empty word leaves the remembered letters as they were.
  if (!letters.empty()) currentLetters = letters;

  const std::string laidOut = LaidOutLetters(letters, shuffle, lettersOrder);
  const std::u32string chars = engine::Utf8ToU32(laidOut);
  const int n = static_cast<int>(chars.size());
  // Holders of an earlier rebuild may still wait for the frame's destroy phase (when Fill was called
  // after it): they are not the wheel's any more.
  std::vector<engine::GameObject*> holders;
  if (engine::GameObject* centre = letterCenter.get())
    for (engine::GameObject* child : centre->children())
      if (!child->destroyPending()) holders.push_back(child);
  const int holderCount = static_cast<int>(holders.size());
  // The size follows the laid-out string, not the holders; a position without a letter logs an
  // error and keeps an empty reference.
  lettersArray.assign(chars.size(), {});
  for (int i = 0; i < n; ++i) {
    const int h = HolderFor(i, holderCount, shuffle);
    engine::GameObject* holder = h >= 0 && h < holderCount ? holders[static_cast<size_t>(h)] : nullptr;
    InputLetter* letter = holder ? holder->GetComponentInChildren<InputLetter>(true) : nullptr;
    if (!letter) {
      engine::Log::Error("Letter is null! index:" + std::to_string(i));
      engine::Log::Error(laidOut);
      continue;
    }
    letter->SetControllers(playerInput.get(), this);
    letter->Set(engine::U32ToUtf8(chars[static_cast<size_t>(i)]));
    lettersArray[static_cast<size_t>(i)] = letter;
  }
  blocked = false;
}

std::string InputLetters::ShuffleLetters(const std::string& text) {
  struct Keyed {
    int key;
    char32_t c;
  };
  std::vector<Keyed> keyed;
  // Sorting by random keys makes the new order, and equal keys keep their letters' relative order:
  // keys 5, -20, 5 for КОТ give ОКТ. Working on code points keeps each Cyrillic letter, two bytes
  // in UTF-8, in one piece.
  for (char32_t c : engine::Utf8ToU32(text)) keyed.push_back({engine::Random::Range(-100, 100), c});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::u32string out;
  for (const Keyed& k : keyed) out.push_back(k.c);
  return engine::U32ToUtf8(out);
}

void InputLetters::Shuffle() {
  if (blocked) return;
  // Raised before the routine starts, so a second call in the same frame is already ignored.
  blocked = true;
  StartRoutine(ShuffleRoutine());
}

engine::Routine InputLetters::ShuffleRoutine() {
  if (engine::GameObject* panel = blockPanel.get()) panel->SetActive(true);
  // createLetters is false because a shuffle keeps the letter count; that path has no frame wait,
  // so the new text appears while the wheel still turns.
  co_await SpinForShuffle(letterCenter, [this] { Fill(ShuffleLetters(currentLetters), false, true); });
  if (engine::GameObject* panel = blockPanel.get()) panel->SetActive(false);
}

engine::Routine InputLetters::SpinForShuffle(engine::Ref<engine::GameObject> centre,
                                             std::function<void()> refill) {
  bool refilled = false;
  double t = 0;
  while (t <= 1) {
    if (engine::GameObject* c = centre.get())
      c->transform().SetLocalRotationZ(kShuffleTurn *
                                       engine::Evaluate(engine::Ease::inOutBack, static_cast<float>(t)));
    // t is the share of the 0.3 s that has passed, so a frame of 0.03 s adds 0.1. Without the flag
    // the later frames would refill again.
    if (!refilled && t >= 0.5) {
      refilled = true;
      if (refill) refill();
    }
    engine::WaitAwaiter next = engine::NextFrame();
    co_await next;
    t += engine::Time::deltaTime() / kShuffleTime;
  }
  // The centre is set to exactly 0 whatever the last t was, because the holders' angles count from
  // an unturned centre: only then is holder 0 at the top.
  if (engine::GameObject* c = centre.get()) c->transform().SetLocalRotationZ(0);
}

void InputLetters::ResetLetters() {
  for (InputLetter* letter : GetLettersList()) letter->ResetUsed(true);
}

void InputLetters::TurnLetters(bool on) {
  for (InputLetter* letter : GetLettersList()) letter->SetEnabled(on);
}

std::vector<InputLetter*> InputLetters::GetLettersList() const {
  std::vector<InputLetter*> out;
  for (const auto& ref : lettersArray)
    if (InputLetter* letter = ref.get()) out.push_back(letter);
  return out;
}

// The InputLetter sits on the body child, so its parent is the pooled root, the object that
// PlaceOnHolder positions.
std::vector<engine::RectTransform*> InputLetters::GetAllLettersRectTransforms() const {
  std::vector<engine::RectTransform*> out;
  for (InputLetter* letter : GetLettersList())
    if (engine::GameObject* pooled = letter->gameObject()->parent()) out.push_back(&pooled->transform());
  return out;
}

void InputLetters::ClearRoot(engine::GameObject* root) {
  if (!root) return;
  for (size_t i = root->childCount(); i-- > 0;) {
    engine::GameObject* child = root->GetChild(i);
    // The pooled letter leaves first, because destroying the holder would take it along. A holder
    // that got no letter has no first child and is just destroyed.
    if (engine::GameObject* first = child->GetChild(0)) {
      if (auto* pooled = first->GetComponent<PoolObject>()) pooled->GoToPool();
    }
    engine::Destroy(child);
  }
}

WheelLetterParts BuildWheelLetter(engine::GameObject& root, const char* poolId, const char* bodyName) {
  root.AddComponent<PoolObject>()->id = poolId;
  root.transform().SetSizeDelta({60, 60});

  engine::GameObject* body = engine::GameObject::Create(bodyName, &root);
  auto* disc = body->AddComponent<engine::Image>();
  disc->sprite = "circle";
  disc->color = engine::palette::pearl;

  // The way back: a ring a little outside the disc with the letter inside it, so the letter the finger
  // can slide back to reads as that letter, though it has gone up into the typed word.
  engine::GameObject* bubble = engine::GameObject::Create("purpurBubble", body);
  engine::RectTransform& bt = bubble->transform();
  bt.SetAnchors({-kBubbleOut, -kBubbleOut}, {1 + kBubbleOut, 1 + kBubbleOut});
  bt.SetOffsetMin({0, 0});
  bt.SetOffsetMax({0, 0});
  auto* ring = bubble->AddComponent<engine::Image>();
  ring->sprite = "ring:0.09";
  ring->color = engine::palette::gold;
  ring->raycastTarget = false;
  auto* group = bubble->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  group->interactable = false;
  // The same box as the letter's own text: its inset of the disc, in the ring's larger rect.
  engine::Text* wayBack = AddLetterText(*bubble, (kBubbleOut + kLetterInset) / (1 + 2 * kBubbleOut), 160);
  wayBack->color = engine::palette::Alpha(engine::palette::navy, 0.55f);

  return {body, AddLetterText(*body, kLetterInset, 160), group, wayBack};
}

void BuildInputLetter(engine::GameObject& root) {
  const WheelLetterParts parts = BuildWheelLetter(root, kInputLetterPoolId, "InputLetter");
  auto* letter = parts.body->AddComponent<InputLetter>();
  letter->text = parts.text;
  letter->purpurBubble = parts.bubble;
  letter->wayBackText = parts.wayBackText;
}

void RegisterInputLetter() {
  RegisterPoolTemplate(kInputLetterPoolId, kInputLetterTemplatePath, &BuildInputLetter);
}

}  // namespace tg
