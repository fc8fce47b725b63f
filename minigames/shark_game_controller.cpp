/*
 * Runs one pirate battle: it loads the level list, sets the ship's life and turns accepted words
 * and bombs into shots. A word goes from the circle to CheckWord, which answers at once, then
 * through a chain of tweens: HitWordShow, Shot, AfterHit and, once points reach rivalPoints, Win.
 * The score rises when a shot is fired, but the life bar and the win check wait until it lands.
 * StartBattle has to come first, since it sets the life, the subscriptions and the start positions
 * that later steps measure from. After the win the won flag turns away further words and bombs.
 * ShipCollider supplies the polygon test that places hits on the ship.
 */
#include "minigames/shark_game_controller.h"

#include <algorithm>
#include <cmath>

#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/stat_controller.h"
#include "core/temp_variables.h"
#include "core/wallet.h"
#include "crossword/additional_words.h"
#include "crossword/dictionary_manager.h"
#include "crossword/letter_circle.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "minigames/cannon_bomb.h"
#include "ui/cards_content.h"
#include "ui/flying_player.h"
#include "ui/shake_cam.h"
#include "ui/sound_manager.h"
#include "ui/text_asset_by_language.h"
#include "ui/ui_particles.h"
#include "ui/window_motor.h"

namespace tg {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

void PlayEffect(Sounds sound, float delay = 0) {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(sound, delay);
}

// The optional is tested for presence, not for its value, so level id 0 is still sent with the
// event.
void Event(AnalyticsEventName name, std::optional<int> level = std::nullopt) {
  if (level)
    LogGameEvent(name, AnalyticsData{{"level", *level}});
  else
    LogGameEvent(name);
}

// False as well when there is no GameManager or no TempVariables, so the events that depend on it
// are then not sent.
bool PiratesFirst() {
  GameManager* hub = GameManager::Find();
  TempVariables* temp = hub ? hub->TempVariables() : nullptr;
  return temp && temp->piratesFirst;
}

// Falls back to Russian when no GameManager is found; the language selects which stored level id
// is read and written.
GameLanguage Language() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->GameLanguage() : GameLanguage::Russian;
}

void Shake(const engine::Ref<ShakeCam>& shaker, float intensity, float decay) {
  if (ShakeCam* s = shaker.get()) s->Shake(intensity, decay);
}

// Counts code points, not bytes: "кот" gives 3 although it takes 6 bytes in UTF-8. Shot power and
// the minimum word length both rest on this count.
int LettersOf(const std::string& word) {
  return static_cast<int>(engine::Utf8ToU32(word).size());
}

}  // namespace

// ---- ShipCollider ----

bool ShipCollider::OverlapPoint(Vector3 world) const {
  // Fewer than three points enclose no area, and an empty rect would make the division below
  // divide by zero; both count as a miss.
  if (outline.size() < 3) return false;
  const engine::Rect r = transform().rect();
  if (r.width <= 0 || r.height <= 0) return false;
  const Vector3 local = transform().InverseTransformPoint(world);
  // Brings the point into the outline's 0..1 space. With xMin -100 and width 200, a local x of 50
  // becomes 0.75.
  const Vector2 p{(local.x - r.xMin()) / r.width, (local.y - r.yMin()) / r.height};
  bool inside = false;
  // Even-odd test: a ray from p towards larger x flips the flag at each edge it crosses, so an odd
  // number of crossings means inside. In the unit square, p (0.5, 0.5) crosses only the edge at x
  // = 1 and is inside.
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Vector2 a = outline[i], b = outline[j];
    // The first condition holds only when the edge's ends lie on different sides of p.y, so a.y
    // and b.y differ and the division cannot be by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

Vector3 ShipCollider::Centre() const {
  const engine::Rect r = transform().rect();
  // Without an outline the rect's own centre stands in.
  if (outline.empty()) return transform().TransformPoint({r.center().x, r.center().y, 0});
  Vector2 lo = outline.front(), hi = outline.front();
  for (Vector2 p : outline) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // This is the middle of the bounding box, not of the area, so for a concave outline it may lie
  // outside the polygon.
  const Vector2 c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  return transform().TransformPoint({r.xMin() + c.x * r.width, r.yMin() + c.y * r.height, 0});
}

// ---- SharkGameController: the start ----

void SharkGameController::Start() {
  // A battle already begun by a direct StartBattle call is not begun a second time.
  if (!started_) StartBattle();
}

void SharkGameController::OnDestroy() {
  // Both handlers capture this, so the subscriptions are dropped along with the component.
  inputWord_.reset();
  useBomb_.reset();
}

bool SharkGameController::StartBattle() {
  started_ = true;
  const PiratesSettings settings = PiratesSettings::GetSettings();
  const GameLanguage language = Language();
  const int stored = PiratesSettings::GetCurrentLevelId(language);
  // Stored ids written below are at least 1 (currentLevelId + 1), so 0 means that no battle has
  // been started in this language yet, and the tutorial is shown.
  if (stored == 0) {
    if (GameObject* panel = tutorPanel.get()) {
      // Shrunk before its root is activated, so the panel does not appear at full size ahead of
      // the pop-up tween.
      panel->transform().SetLocalScale(Vector3::zero());
      if (GameObject* root = tutorPanelRoot.get()) root->SetActive(true);
      engine::Tween::Scale(panel, 1, 0.3).SetDelay(0.5).SetEase(engine::Ease::outBack).BindTo(this);
    }
    Event(AnalyticsEventName::Pirate_Start);
  }
  if (GameObject* panel = winPanel.get()) panel->SetActive(false);

  TextAssetByLanguage* source = textAssetByLanguage.get();
  std::optional<std::string> text = source ? source->GetTextAsset() : std::nullopt;
  levels = text ? ParsePirateLevels(*text) : std::vector<Anargams>{};
  // A missing text and a text without levels both end here; only the logged reason differs. The
  // tutorial root may already be open, so it is hidden again before the window closes.
  if (levels.empty()) {
    engine::Log::Error(text ? "Пираты: список уровней пуст, бой не начат"
                            : "Пираты: списка уровней нет, бой не начат");
    if (GameObject* root = tutorPanelRoot.get()) root->SetActive(false);
    OnCannotStart.Invoke();
    CloseWindow();
    return false;
  }

  // Wraps to the first level after the last. With 3 levels, a stored 2 plays index 2 and stores 3;
  // the next battle finds 3, plays index 0 and stores 1.
  currentLevelId = stored >= static_cast<int>(levels.size()) ? 0 : stored;
  {
    // The next battle takes the next line and waits out the cooldown, also when this one is left unfinished.
    engine::PrefsBatch batch;
    PiratesSettings::SetCurrentLevelId(currentLevelId + 1, language);
    settings.CreateNewTimer();
  }
  currentLevel = levels[static_cast<size_t>(currentLevelId)];
  rivalPoints = settings.ShipLife(currentLevel, currentLevelId);
  points = 0;
  foundWords.clear();
  won = false;

  InputCircleManager* circle = inputManager.get();
  if (circle) {
    // Blocked, but its letters stay shown: a letter made under a hidden centre is taken back by its pool
    // (it counts as free once disabled), and the next holder would take the same one.
    circle->Turn(false);
    // The circle gets its verdict as soon as CheckWord returns, well before the shot lands.
    inputWord_ = circle->onInputWord.Subscribe(this, [this](const std::string& word) {
      const bool accepted = CheckWord(word);
      if (InputCircleManager* c = inputManager.get()) c->SetCheckWordResult(accepted);
    });
  }
  if (CannonBomb* bomb = cannonBomb.get()) {
    bomb->blocked = false;
    useBomb_ = bomb->OnUseBomb.Subscribe(this, [this] { UseBomb(); });
  }
  sharkWord = engine::ToUpperUtf8(currentLevel.words.front());
  if (circle) circle->SetWord(sharkWord);
  engine::Log::Info("Пиратский бой: уровень " + std::to_string(currentLevelId + 1) + ", слово " + sharkWord +
                    ", жизнь корабля " + std::to_string(rivalPoints));

  // Input opens in the same callback that records the two start positions. They are kept because
  // the explosion is moved with every shot: scattering around its current place instead would let
  // the hits drift.
  engine::Tween::DelayedCall(0, [this] {
    engine::Log::Info("START!");
    if (InputCircleManager* c = inputManager.get()) {
      c->Turn(true);
      c->ShowLetters(true);
    }
    UpdateLifeBar();
    if (engine::Text* label = hitWordText.get()) hitWordInitPos = label->transform().localPosition();
    if (GameObject* e = explosion.get()) explosionInitPos = e->transform().localPosition();
  }).BindTo(this);
  Event(AnalyticsEventName::pirateStartLevel, currentLevelId);
  return true;
}

void SharkGameController::CloseWindow() {
  if (WindowMotor* motor = gameObject()->GetComponentInParent<WindowMotor>()) {
    engine::Ref<WindowMotor> ref(motor);
    // Not while the window's own show is being set up: a frame later.
    engine::Tween::DelayedCall(
        0,
        [ref] {
          if (WindowMotor* m = ref.get()) m->Close();
        },
        true)
        .BindTo(motor);
  }
}

// ---- words and shots ----

bool SharkGameController::CheckWord(const std::string& word) {
  // Words of one or two letters are refused without a sound or a card effect.
  if (won || LettersOf(word) <= 2) return false;
  // A repeat pulses the card at the word's index in foundWords. This relies on the cards keeping
  // the order of foundWords, one card added for each accepted word.
  auto found = std::find(foundWords.begin(), foundWords.end(), word);
  if (found != foundWords.end()) {
    if (CardsContent* cards = cardContentWords.get())
      if (GameObject* card = cards->GetCard(static_cast<int>(found - foundWords.begin()))) {
        engine::Tween::Scale(card, 3, 0.3).SetLoops(2, engine::LoopType::yoyo).BindTo(card);
      }
    PlayEffect(Sounds::alreadyFound);
    return false;
  }
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  DictionaryManager* dictionary = objects ? objects->DictionaryManager() : nullptr;
  // Either source is enough, and the word need not be one of the level's own words. Without a
  // dictionary only the additional words count.
  const bool valid =
      AdditionalWords::GetSettings().CheckWord(word) || (dictionary && dictionary->CheckWordExist(word));
  if (!valid) return false;
  // Recorded before the shot is animated, so the same word entered again meanwhile is already a
  // repeat.
  foundWords.push_back(word);
  onNewWord_.Invoke(word);
  if (CardsContent* cards = cardContentWords.get())
    cards->SetupCards(1, [word](GameObject* card, int) {
      if (card->childCount() > 0)
        if (auto* text = card->GetChild(0)->GetComponent<engine::Text>()) text->SetText(word);
    });
  const int power = LettersOf(word);
  HitWordShow(word, [this, word, power] { Shot(word, power); });
  return true;
}

void SharkGameController::UseBomb() {
  if (won) return;
  const PiratesSettings settings = PiratesSettings::GetSettings();
  // The power comes from the settings, while the text's length only sizes the hit smoke: "BOMB!"
  // counts as 5 letters there. Nothing is added to foundWords.
  HitWordShow("BOMB", [this, power = settings.bombPower] { Shot("BOMB!", power); });
  GameManager* hub = GameManager::Find();
  if (StatController* stats = hub ? hub->StatController() : nullptr)
    stats->SetStatItem(1, StatItemType::USED_HINT_BOMBS, true);
  Event(AnalyticsEventName::useCannonBomb, currentLevelId);
}

void SharkGameController::HitWordShow(const std::string& word, std::function<void()> then) {
  Shake(shakeCannon, 0.5f, 0.1f);
  PlayEffect(Sounds::rocketStart);
  engine::Text* label = hitWordText.get();
  // The label is only decoration: without it the shot is still fired, just at once.
  if (!label) {
    if (then) then();
    return;
  }
  GameObject* go = label->gameObject();
  label->SetText(word + "!");
  go->transform().SetLocalPosition(hitWordInitPos);
  go->transform().SetLocalScale(Vector3::zero());
  go->transform().SetLocalRotationZ(engine::Random::value() > 0.5f ? 30.f : -30.f);
  // The shot is fired when the label reaches full size after 0.3 s; the label then stays for 0.3 s
  // and shrinks while the shot goes on.
  engine::Tween::Scale(go, 1, 0.3)
      .SetEase(engine::Ease::outBack)
      .BindTo(this)
      .OnComplete([this, go, then = std::move(then)] {
        engine::Tween::Scale(go, 0, 0.2).SetDelay(0.3).BindTo(this);
        if (then) then();
      });
}

Vector3 SharkGameController::HitPoint() {
  GameObject* e = explosion.get();
  ShipCollider* collider = shipCollider.get();
  GameObject* parent = e ? e->parent() : nullptr;
  // Without a collider or a parent the explosion stays where it is; without an explosion the
  // result is the world origin.
  if (!e || !collider || !parent) return e ? e->transform().position() : Vector3::zero();
  // Draws points in the parent's local space around the explosion's starting place and takes the
  // first that falls inside the outline. The limit keeps an outline out of reach of these draws
  // from looping forever.
  for (int i = 0; i < kHitPointTries; ++i) {
    const Vector3 local{explosionInitPos.x + engine::Random::Range(-240.f, 240.f),
                        explosionInitPos.y + engine::Random::Range(-200.f, 200.f), explosionInitPos.z};
    const Vector3 world = parent->transform().TransformPoint(local);
    if (collider->OverlapPoint(world)) return world;
  }
  // Only x and y come from the collider; z stays at the explosion's own depth, as for the drawn
  // points.
  const Vector3 centre = collider->Centre();
  return {centre.x, centre.y, parent->transform().TransformPoint(explosionInitPos).z};
}

void SharkGameController::Shot(const std::string& word, int power) {
  // Counted at firing, while the bar follows about a second later in AfterHit. If shots of 4 and 5
  // overlap, the first one to land already shows 9 points gone.
  points += power;
  PlayEffect(Sounds::cannon);
  if (UIParticles* smoke = cannonSmokePS.get()) {
    smoke->Play();
    engine::Tween::DelayedCall(0.4, [smoke = engine::Ref<UIParticles>(smoke)] {
      if (UIParticles* s = smoke.get()) s->Stop();
    }).BindTo(this);
  }
  Shake(shakeCam, 0.1f, 0.1f);
  // Chosen once and passed by value, so the smoke in AfterHit appears at this shot's point even if
  // a later shot has moved the explosion.
  const Vector3 at = HitPoint();
  if (GameObject* e = explosion.get()) e->transform().SetPosition(at);
  const int length = LettersOf(word);
  engine::Tween::DelayedCall(0.5, [this, power, length, at] {
    ShowHitPoints(power);
    if (UIParticles* boom = explosionPS.get()) {
      boom->Play();
      engine::Tween::DelayedCall(0.25, [boom = engine::Ref<UIParticles>(boom)] {
        if (UIParticles* b = boom.get()) b->Stop();
      }).BindTo(this);
    }
    PlayEffect(Sounds::explosion);
    engine::Tween::DelayedCall(0.1, [this] { Shake(shakeShip, 0.5f, 0.6f); }).BindTo(this);
    engine::Tween::DelayedCall(0.5, [this, length, at] { AfterHit(length, at); }).BindTo(this);
  }).BindTo(this);
}

void SharkGameController::ShowHitPoints(int power) {
  GameObject* parent = hitPointsParent.get();
  GameObject* e = explosion.get();
  if (!parent || hitPointsTemplate.empty()) return;
  GameObject* go = engine::Resources::Instantiate(hitPointsTemplate, parent);
  if (!go) return;
  go->SetActive(true);
  // Placed before the move tween is made, because that tween's target is the local y at this
  // moment plus 100.
  if (e) go->transform().SetPosition(e->transform().position());
  if (go->childCount() > 0)
    if (auto* text = go->GetChild(0)->GetComponent<engine::Text>())
      text->SetText("-" + std::to_string(power));
  go->transform().SetLocalScale(Vector3::zero());
  engine::Tween::Scale(go, 1, 0.2).BindTo(go);
  engine::Tween::LocalMoveY(go, go->transform().localPosition().y + 100, 2)
      .SetEase(engine::Ease::outCirc)
      .BindTo(go);
  // The fade needs a CanvasGroup, so one is added if the template has none. The fade lasts as long
  // as the rise, and its end destroys the instance.
  auto* group = go->GetComponent<engine::CanvasGroup>();
  if (!group) group = go->AddComponent<engine::CanvasGroup>();
  engine::Fade(group, 0, 2).SetEase(engine::Ease::inExpo).BindTo(go).OnComplete([go] {
    engine::Destroy(go);
  });
}

void SharkGameController::AfterHit(int length, Vector3 at) {
  if (GameObject* body = hull.get(); body && !hitSmokeTemplate.empty())
    if (GameObject* smoke = engine::Resources::Instantiate(hitSmokeTemplate, body)) {
      smoke->transform().SetPosition(at);
      smoke->SetActive(true);
      if (auto* ps = smoke->GetComponentInChildren<UIParticles>()) {
        // Scales the smoke with the word: 3 letters give 0.9 of the template's size, 5 letters
        // 1.5.
        ps->size *= length * 0.3f;
        ps->Play();
      }
    }
  UpdateLifeBar();
  // Several shots may still be in flight when the life runs out; the won check lets only the first
  // landing start the win.
  if (points >= rivalPoints && !won) Win();
}

void SharkGameController::UpdateLifeBar() {
  if (engine::Text* text = sharkLifePointsText.get())
    text->SetText(std::to_string(std::max(0, rivalPoints - points)));
  if (GameObject* bar = sharkLifeBar.get()) {
    // Clamped so that overkill leaves an empty bar rather than a mirrored one, and a life of 0
    // skips the division. With a life of 20 and 5 points the text reads 15 and the bar's x scale
    // is 0.75.
    const float x = rivalPoints > 0 ? std::max(0.f, 1.f - static_cast<float>(points) / rivalPoints) : 0.f;
    bar->transform().SetLocalScale({x, 1, 1});
  }
}

// ---- the win ----

void SharkGameController::Win() {
  if (won) return;
  // Set before anything else, so CheckWord and UseBomb refuse input from here on and a shot still
  // in flight cannot win again.
  won = true;
  const PiratesSettings settings = PiratesSettings::GetSettings();
  // Kept in a field because the panel's text and the coin flight read it only after the sinking
  // ends.
  reward = settings.RewardCount();
  GameManager* hub = GameManager::Find();
  {
    // The win's count and its coins are one write: a stop cannot leave one without the other.
    engine::PrefsBatch batch;
    if (StatController* stats = hub ? hub->StatController() : nullptr)
      stats->SetStatItem(1, StatItemType::PIRATES_WINS, true);
    if (IWallet* wallet = hub ? hub->Wallet() : nullptr) wallet->AddWalletItem(WalletItem::Coins, reward);
  }
  engine::Log::Info("Монет за победу над пиратами: " + std::to_string(reward));
  engine::Log::Info("YOU WON!");
  // Hidden so that this button cannot close the window while the ship sinks.
  if (GameObject* close = closeButton.get()) close->SetActive(false);
  if (PiratesFirst()) Event(AnalyticsEventName::Pirate_Win);
  Event(AnalyticsEventName::pirateWinLevel, currentLevelId);
  PlayEffect(Sounds::battleWin, 0.5f);

  if (InputCircleManager* circle = inputManager.get()) circle->Turn(false);
  if (CannonBomb* bomb = cannonBomb.get()) bomb->blocked = true;
  Shake(shakeShip, 0.2f, 0.1f);
  if (UIParticles* smoke = finalSmokePS.get()) {
    smoke->Play();
    engine::Tween::DelayedCall(1, [smoke = engine::Ref<UIParticles>(smoke)] {
      if (UIParticles* s = smoke.get()) s->Stop();
    }).BindTo(this);
  }
  if (GameObject* s = ship.get()) {
    engine::Tween::LocalMoveY(s, s->transform().localPosition().y - 200, 6).BindTo(this);
    // The win panel opens only from this tween's completion, 6 s later, so it needs the ship
    // reference to be set. The coins are already credited by then.
    engine::Tween::Scale(s, 0.5f, 6).BindTo(this).OnComplete([this] {
      if (engine::Text* coins = winCoinsText.get()) coins->SetText("+" + std::to_string(reward));
      if (GameObject* panel = winPanel.get()) panel->SetActive(true);
      PlayEffect(Sounds::magic2);
      if (FlyingPlayer* fly = flyingPlayer.get()) {
        // Caps the flying objects, not the reward: for 50 coins the text says +50 and 30 objects
        // fly.
        fly->GenObjects(std::min(reward, 30));
        fly->Play();
      }
      engine::Log::Info("Пиратский корабль потоплен");
    });
  }
}

// ---- operations of the window's controls ----

void SharkGameController::CreateNewTimer() {
  PiratesSettings::GetSettings().CreateNewTimer();
}

// Like SetEnd, it only reports an event, and only when piratesFirst is set; it does not close the
// window.
void SharkGameController::SetExit() {
  if (PiratesFirst()) Event(AnalyticsEventName::Pirate_Exit);
}

void SharkGameController::SetEnd() {
  if (PiratesFirst()) Event(AnalyticsEventName::Pirate_End);
}

void SharkGameController::CloseTutorial() {
  if (GameObject* root = tutorPanelRoot.get()) root->SetActive(false);
}

// Returns the first level word not yet found. The level's words are put in upper case before
// comparing, the same form in which StartBattle gives sharkWord to the circle. Once all are found,
// the fixed text is returned.
std::string SharkGameController::GetBombWord() const {
  for (const std::string& w : currentLevel.words) {
    const std::string upper = engine::ToUpperUtf8(w);
    if (std::find(foundWords.begin(), foundWords.end(), upper) == foundWords.end()) return upper;
  }
  return "Bomb!";
}

std::optional<Vector3> SharkGameController::PointInArea() const {
  ShipCollider* collider = shipCollider.get();
  if (!collider) return std::nullopt;
  const engine::Rect r = collider->transform().rect();
  // Draws points over the collider's rect and returns the first for which OverlapPoint is false,
  // so the result lies in the rect but off the outline. If every draw hits the outline, the result
  // is nullopt, which callers have to handle.
  for (int i = 0; i < kHitPointTries; ++i) {
    const Vector3 world = collider->transform().TransformPoint(
        {engine::Random::Range(r.xMin(), r.xMax()), engine::Random::Range(r.yMin(), r.yMax()), 0});
    if (!collider->OverlapPoint(world)) return world;
  }
  return std::nullopt;
}

}  // namespace tg
