#include "crossword/letter_circle_letters.h"

#include <algorithm>
#include <utility>

#include "crossword/input_letters.h"
#include "crossword/letter.h"
#include "engine/art/palette.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui/pool.h"

namespace tg {

namespace {
constexpr float kLetterDistance = 80;
constexpr double kShuffleTime = 0.3;
constexpr float kShuffleTurn = -180;
constexpr double kBubbleFade = 0.5;
}  // namespace

// ---- InputLetterObject ----

void InputLetterObject::Awake() {
  check = false;
  if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
  if (engine::GameObject* parent = gameObject()->parent())
    transform().SetSizeDelta(parent->transform().rect().size());
}

float InputLetterObject::ScaleFactor() const {
  const engine::Canvas* c = canvas.get();
  const float f = c ? c->scaleFactor() : 1.f;
  return f > 0 ? f : 1.f;
}

void InputLetterObject::Set(const std::string& newLetter) {
  letter = newLetter;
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
  engine::CanvasGroup* bubble = purpurBubble.get();
  if (!bubble) return;
  const float target = turn ? 1.f : 0.f;
  if (purpleTweenId) engine::Tweens().Kill(purpleTweenId);
  purpleTweenId = 0;
  if (immediately)
    bubble->alpha = target;
  else if (bubble->alpha != target)
    purpleTweenId = engine::Fade(bubble, target, kBubbleFade).id();
}

void InputLetterObject::Update() {
  if (!check || !engine::Input::GetMouseButton(0)) return;
  const float f = ScaleFactor();
  const engine::Vector3 own = transform().position();
  const engine::Vector2 pointer = engine::Input::mousePosition();
  if (engine::Vector2::Distance(pointer / f, engine::Vector2(own.x, own.y) / f) < radius) {
    check = false;
    OnLetterPicked.Invoke(this);
  }
}

void InputLetterObject::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId != 0) return;
  OnLetterPicked.Invoke(this);
}

void InputLetterObject::OnPointerUp(engine::PointerEventData& data) {
  if (data.pointerId == 0) check = false;
}

void InputLetterObject::OnPointerEnter(engine::PointerEventData& data) {
  if (data.pointerId != 0) return;
  std::array<engine::Vector3, 4> corners = transform().GetWorldCorners();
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

InputLetterObject* InputLettersController::CreateLetter(int i, int d) {
  engine::GameObject* centre = letterCenter.get();
  if (!centre) return nullptr;
  engine::GameObject* holder = engine::GameObject::Create(std::to_string(i), centre);
  holder->transform().SetLocalPosition({0, 0, 0});
  holder->transform().SetLocalRotationZ(static_cast<float>(-i * d));
  PoolObject* pooled = Pool::instance()->GetPoolObj(letterPoolId, {0, 0, 0});
  if (!pooled) return nullptr;
  engine::GameObject* go = pooled->gameObject();
  go->SetParent(holder, false);
  go->transform().SetLocalPosition({0, kLetterDistance, 0});
  go->transform().SetLocalRotationZ(static_cast<float>(i * d));
  go->transform().SetLocalScale({1, 1, 1});
  InputLetterObject* letter = go->GetComponentInChildren<InputLetterObject>(true);
  if (letter) letter->id = i;
  return letter;
}

engine::Routine InputLettersController::FillRoutine(std::string letters, bool createLetters, bool shuffle,
                                                    std::string lettersOrder) {
  engine::Ref<InputLettersController> self(this);
  if (createLetters) {
    InputLetters::ClearRoot(letterCenter.get());
    co_await engine::NextFrame();
    if (!self) co_return;
    const int n = static_cast<int>(engine::Utf8Length(letters));
    for (int i = 0; i < n; ++i) CreateLetter(i, InputLetters::StepAngle(n));
  }
  if (!letters.empty()) currentLetters = letters;
  const std::string laidOut = shuffle                 ? InputLetters::ShuffleLetters(letters)
                              : !lettersOrder.empty() ? engine::ToUpperUtf8(lettersOrder)
                                                      : letters;
  const std::u32string chars = engine::Utf8ToU32(laidOut);
  engine::GameObject* centre = letterCenter.get();
  const int holders = centre ? static_cast<int>(centre->childCount()) : 0;
  connections_.clear();
  lettersArray.clear();
  for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
    const int h = shuffle ? i : (i == 0 ? holders - 1 : i - 1);
    engine::GameObject* holder = centre && h >= 0 ? centre->GetChild(static_cast<size_t>(h)) : nullptr;
    InputLetterObject* letter = holder ? holder->GetComponentInChildren<InputLetterObject>(true) : nullptr;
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

void InputLettersController::Shuffle() {
  if (blocked) return;
  blocked = true;
  StartRoutine(ShuffleRoutine());
  OnShuffle.Invoke(true);
}

engine::Routine InputLettersController::ShuffleRoutine() {
  UnsetLetters();
  bool refilled = false;
  double t = 0;
  while (t <= 1) {
    if (engine::GameObject* centre = letterCenter.get())
      centre->transform().SetLocalRotationZ(kShuffleTurn *
                                            engine::Evaluate(engine::Ease::inOutBack, static_cast<float>(t)));
    if (!refilled && t >= 0.5) {
      refilled = true;
      Fill(InputLetters::ShuffleLetters(currentLetters), false, true);
    }
    engine::WaitAwaiter next = engine::NextFrame();
    co_await next;
    t += engine::Time::deltaTime() / kShuffleTime;
  }
  if (engine::GameObject* centre = letterCenter.get()) centre->transform().SetLocalRotationZ(0);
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
  currentLetters += upper;
  const int n = static_cast<int>(engine::Utf8Length(currentLetters));
  InputLetterObject* letter = CreateLetter(0, InputLetters::StepAngle(n));
  if (!letter) return;
  engine::GameObject* pooled = letter->gameObject()->parent();
  pooled->parent()->SetAsFirstSibling();
  letter->Set(upper);
  lettersArray.push_back(letter);
  Connect(letter);
  pooled->transform().SetLocalScale({0, 0, 0});
  MatchLettersByDegs(0.25f);
  engine::Tween::Scale(pooled, 1, 0.5).SetEase(engine::Ease::outBack).SetDelay(0.1);
}

// ---- the letter template ----

void BuildInputLetterObject(engine::GameObject& root) {
  root.AddComponent<PoolObject>()->id = kInputLetterObjectPoolId;
  root.transform().SetSizeDelta({60, 60});
  engine::GameObject* body = engine::GameObject::Create("InputLetterObject", &root);
  auto* disc = body->AddComponent<engine::Image>();
  disc->sprite = "circle";
  disc->color = engine::palette::pearl;

  engine::GameObject* bubble = engine::GameObject::Create("purpurBubble", body);
  bubble->transform().SetAnchors({-0.12f, -0.12f}, {1.12f, 1.12f});
  bubble->transform().SetOffsetMin({0, 0});
  bubble->transform().SetOffsetMax({0, 0});
  auto* glow = bubble->AddComponent<engine::Image>();
  glow->sprite = "circle";
  glow->color = engine::Color{0.58f, 0.33f, 0.86f, 1};
  glow->raycastTarget = false;
  auto* group = bubble->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;

  auto* letter = body->AddComponent<InputLetterObject>();
  letter->text = AddLetterText(*body, 0.1f, 160);
  letter->purpurBubble = group;
}

void RegisterInputLetterObject() {
  engine::Resources::RegisterTemplate(kInputLetterObjectTemplatePath, &BuildInputLetterObject);
  Pool* pool = Pool::instance();
  if (pool->GetPrefabById(kInputLetterObjectPoolId)) return;
  pool->prefabs.push_back({kInputLetterObjectPoolId,
                           [] { return engine::Resources::Instantiate(kInputLetterObjectTemplatePath); }});
}

}  // namespace tg
