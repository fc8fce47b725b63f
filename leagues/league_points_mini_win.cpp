/*
 * Builds and drives the two league pages of the post-level window chain. On the points page,
 * Prepare computes the level's points, makes the award and resets the widgets to their starting
 * look. Run then plays a chain of tweens in which each step starts the next from its completion
 * callback: the blocks one after another, the total, then the next button. Prepare has to come
 * first, because Run uses the points and the animation number it leaves in the fields. On the
 * results page, Prepare fills the leaderboard and then settles the tournament if its time is up.
 * Tween callbacks hold engine::Ref handles and check them, as the page or a widget can go away
 * while a tween runs.
 */
#include "leagues/league_points_mini_win.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/game_manager.h"
#include "core/proxy.h"
#include "core/temp_variables.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/text/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "leagues/leaderboard_view.h"
#include "leagues/league_art.h"
#include "leagues/league_controller.h"
#include "leagues/league_leaderboard_controller.h"
#include "leagues/league_results.h"
#include "leagues/league_tournament_windows.h"
#include "leagues/scroll_leaderboard.h"
#include "ui/skeleton_graphic.h"
#include "ui/ui_build.h"

namespace tg {

namespace {
namespace pal = engine::palette;

// The translation of the key is a list with one message per line, and one line is drawn at random.
// The draw excludes its upper bound, so the line count can serve as the limit. An empty list gives
// an empty string.
std::string RandomLine(const std::string& key) {
  const std::vector<std::string> lines = engine::SplitLines(Translate(key));
  if (lines.empty()) return {};
  return lines[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lines.size())))];
}

// Scales from the current scale to `to`; the outBack ease overshoots the target a little before
// settling. An object that should seem to grow out of nothing must be put at scale zero
// beforehand, as OnEnable and Prepare do.
void Pop(engine::GameObject* go, float to, double seconds, std::function<void()> done,
         const engine::Object* owner) {
  engine::Tween::Scale(go, to, seconds)
      .SetEase(engine::Ease::outBack)
      .SetUpdate(true)
      .BindTo(owner)
      .OnComplete(std::move(done));
}

// Counts a text up from 0 to `to` over `seconds`, writing `format` with the value rounded down.
void CountUp(engine::Text* text, int to, double seconds, const std::string& format,
             std::function<void()> done, const engine::Object* owner) {
  engine::Ref<engine::Text> ref(text);
  engine::Tween::Value(0.f, static_cast<float>(to), seconds,
                       [ref, format](float v) {
                         if (engine::Text* t = ref.get())
                           t->SetText(engine::Format(format, static_cast<int>(std::floor(v))));
                       })
      .SetUpdate(true)
      .BindTo(owner)
      .OnComplete([ref, format, to, done] {
        // The end value is written once more because the steps round down: a last step of 136.9
        // would leave 136 on screen instead of 137. `done` runs even if the text is gone, so
        // callbacks check their own targets.
        if (engine::Text* t = ref.get()) t->SetText(engine::Format(format, to));
        if (done) done();
      });
}
}  // namespace

// ---- PointsBlock ----

void PointsBlock::OnEnable() {
  // Zero scale is the starting point for the Pop in AnimateBlock. Resetting here makes a block
  // that is activated again start its show from the beginning.
  transform().SetLocalScale(engine::Vector3::zero());
  if (engine::Text* t = pointsText.get()) t->SetText("0");
}

void PointsBlock::AnimateBlock(std::function<void()> onComplete) {
  Pop(gameObject(), 1, 0.3, std::move(onComplete), this);
}

void PointsBlock::AnimatePoints(std::function<void(int)> onComplete) {
  // Copied so that the callback reports the number that was counted to, even if SetPoints changes
  // the field during the half second.
  const int value = points;
  CountUp(
      pointsText.get(), value, 0.5, "{0}",
      [onComplete, value] {
        if (onComplete) onComplete(value);
      },
      this);
}

// ---- the points page ----

int LeaguePointsMiniWin::GetAnimationId() {
  // The stored counter runs from 1 to maxAnimationIndex and wraps. At 1 the answer is animation 1,
  // otherwise a random one from the whole range. With 18 animations, a stored 1 returns 1 and
  // stores 2, while a stored 18 returns a random number and stores 1, so every eighteenth call is
  // sure to give animation 1.
  const int counter = engine::PlayerPrefs::GetInt(kAnimIdKey, 1);
  engine::PlayerPrefs::SetInt(kAnimIdKey, counter + 1 > maxAnimationIndex ? 1 : counter + 1);
  return counter < 2 ? 1 : engine::Random::Range(1, maxAnimationIndex + 1);
}

void LeaguePointsMiniWin::Prepare() {
  if (engine::CanvasGroup* next = nextButton.get()) {
    // Zero alpha makes the button invisible but would not by itself stop clicks, so the object is
    // deactivated too. ShowNext undoes both.
    next->gameObject()->SetActive(false);
    next->alpha = 0;
  }
  if (engine::Text* title = totalTitle.get()) title->transform().SetLocalScale(engine::Vector3::zero());
  if (engine::Text* total = totalPointsText.get()) {
    total->SetText("");
    // A previous showing leaves the total at scale 1.2, the end of the pop in AnimateTotalPoints,
    // so it is put back to 1.
    total->transform().SetLocalScale(engine::Vector3::one());
  }
  if (engine::CanvasGroup* root = pointsRoot.get()) root->alpha = 0;
  // Drawn once per showing and kept: Run formats the same number into its animation name, so the
  // still pose here and the movement there belong together.
  animationId = GetAnimationId();
  if (SkeletonGraphic* c = crab.get()) {
    c->SetSkeletonData(&CrabSkeleton());
    c->gameObject()->SetActive(false);
    c->AnimationState().SetAnimation(0, engine::Format("static{0}", animationId), true);
    engine::Ref<SkeletonGraphic> ref(c);
    // Frozen for its first frame, then it wakes 1.5 s later.
    engine::Tween::DelayedCall(
        0,
        [ref] {
          if (SkeletonGraphic* g = ref.get()) g->timeScale = 0;
        },
        true, this);
    engine::Tween::DelayedCall(
        1.5,
        [ref] {
          if (SkeletonGraphic* g = ref.get()) {
            g->timeScale = 1;
            g->gameObject()->SetActive(true);
          }
        },
        true, this);
  }
  // A page without a levelWords callback counts as a level with no words found.
  const LevelWordsFound words = levelWords ? levelWords() : LevelWordsFound{};
  const LevelPoints parts = CalcLevelPoints(words.board, words.extra);
  progress = parts.progress;
  letters = parts.letters;
  extra = parts.extra;
  if (engine::Text* m = messageText.get())
    m->SetText(RandomLine(extra > 0 ? "finalResultTextPerfect" : "finalResultTextGood"));
  addPoints = parts.Total();
  // The award is the level's, made once per won level (its token); the page only shows it.
  GameManager* hub = GameManager::Find();
  TempVariables* temp = hub ? hub->TempVariables() : nullptr;
  // The second argument identifies the won level; it is 0 without a hub or its temporary
  // variables. If nothing is awarded, nextWinName stays empty, so GetNameOfNext names no page to
  // follow.
  const LevelAward award = LeagueLifeSim::CalcPoints(addPoints, temp ? temp->sessionLevelPassed : 0);
  nextWinName = award.awarded ? award.nextPage : std::string();
  engine::Log::Info(engine::Format("LeaguePoints: +{0}, place {1} -> {2}, next \"{3}\"", addPoints,
                                   award.placeBefore, award.placeAfter, nextWinName));
}

void LeaguePointsMiniWin::Run() {
  if (SkeletonGraphic* c = crab.get()) {
    c->AnimationState().SetAnimation(0, engine::Format("animation{0}", animationId), false);
    // Queued behind the one-shot animation: with delay 0 the looping pose takes over when that one
    // ends.
    c->AnimationState().AddAnimation(0, engine::Format("static{0}", animationId), true, 0);
  }
  if (engine::CanvasGroup* root = pointsRoot.get()) engine::Fade(root, 1, 0.25).SetUpdate(true).BindTo(this);
  std::vector<PointsBlock*> blocks;
  if (PointsBlock* b = pointsBlockProgress.get()) {
    b->SetPoints(progress);
    blocks.push_back(b);
  }
  if (PointsBlock* b = pointsBlockDifficult.get()) {
    b->SetPoints(letters);
    blocks.push_back(b);
  }
  if (PointsBlock* b = pointsBlockExtra.get()) {
    b->SetPoints(extra);
    // A level without extra words hides this block and leaves it out of the chain, so no time is
    // spent counting to 0. With parts 100, 24 and 0, two blocks play and the total shows "+ 124".
    b->gameObject()->SetActive(extra > 0);
    if (extra > 0) blocks.push_back(b);
  }
  RunBlocks(std::move(blocks), 0, progress + letters + extra);
}

// Plays the block at index `at` and calls itself with at + 1 from the completion callback; past
// the last block it goes on to the total. A block takes 0.3 s to grow and 0.5 s to count, so three
// blocks take about 2.4 s. An empty list goes straight to the total.
void LeaguePointsMiniWin::RunBlocks(std::vector<PointsBlock*> blocks, size_t at, int total) {
  if (at >= blocks.size()) {
    AnimateTotalPoints(total);
    return;
  }
  engine::Ref<LeaguePointsMiniWin> self(this);
  engine::Ref<PointsBlock> block(blocks[at]);
  // The callbacks outlive this call, so they keep checked handles instead of the raw pointers. The
  // list is shared so that copying a callback does not copy it.
  auto refs = std::make_shared<std::vector<engine::Ref<PointsBlock>>>();
  for (PointsBlock* b : blocks) refs->push_back(b);
  blocks[at]->AnimateBlock([self, block, refs, at, total] {
    PointsBlock* b = block.get();
    if (!b || !self) return;
    b->AnimatePoints([self, refs, at, total](int) {
      LeaguePointsMiniWin* page = self.get();
      if (!page) return;
      std::vector<PointsBlock*> live;
      for (const auto& r : *refs)
        if (PointsBlock* p = r.get()) live.push_back(p);
      page->RunBlocks(std::move(live), at + 1, total);
    });
  });
}

void LeaguePointsMiniWin::AnimateTotalPoints(int total) {
  addPoints = total;
  engine::Ref<LeaguePointsMiniWin> self(this);
  // The title grows while the total is already counting; nothing waits for it.
  if (engine::Text* title = totalTitle.get()) Pop(title->gameObject(), 1, 0.3, {}, this);
  engine::Text* text = totalPointsText.get();
  if (!text) {
    // Without a total text there is no count whose end could reveal the button, so it is shown at
    // once; otherwise the player would be left without it.
    ShowNext();
    return;
  }
  engine::Ref<engine::Text> textRef(text);
  CountUp(
      text, addPoints, 1, "+ {0}",
      [self, textRef] {
        engine::Text* t = textRef.get();
        LeaguePointsMiniWin* page = self.get();
        if (!t || !page) return;
        // The total swells to 1.5, then shrinks to 1.2. The button begins to fade in together with
        // the shrinking, about 1.25 s after the total started counting.
        Pop(
            t->gameObject(), 1.5f, 0.25,
            [self, textRef] {
              engine::Text* settled = textRef.get();
              LeaguePointsMiniWin* p = self.get();
              if (!settled || !p) return;
              Pop(settled->gameObject(), 1.2f, 0.25, {}, p);
              p->ShowNext();
            },
            page);
      },
      this);
}

void LeaguePointsMiniWin::ShowNext() {
  engine::CanvasGroup* next = nextButton.get();
  if (!next) return;
  next->gameObject()->SetActive(true);
  engine::Fade(next, 1, 1).SetUpdate(true).BindTo(this);
}

// ---- the results page ----

void LeagueResultsWindow::Prepare() {
  LeagueController* leagues = LeagueController::Find();
  if (!leagues) return;
  // The board is filled and scrolled before CalcResults, because a settlement replaces the current
  // table and the player's place in it. A place of 0 is raised to 1, so the board scrolls to the
  // top row.
  if (LeagueLeaderboardController* board = leaderboardController.get()) {
    board->Setup(leagues->GetLeaderBoardByGameId(kCoreTournament), kCoreTournament);
    board->SetScrollToPos(std::max(1, leagues->GetPlayerPosByGameId(kCoreTournament)));
  }
  CalcResults();
}

void LeagueResultsWindow::CalcResults() {
  LeagueController* leagues = LeagueController::Find();
  LeagueGame* game = leagues ? leagues->GetCoreTournament() : nullptr;
  // Nothing happens while the tournament still runs. A settlement restarts the countdown, so
  // preparing the page again afterwards stops here and does not settle a second time.
  if (!game || !game->IsTimeUp()) return;
  const PlayerLeagueFinalInfo info = CalcLeagueResults();
  if (!info.valid) return;
  if (engine::Text* m = messageText.get()) m->SetText(Translate(GetResultMessageKey(info.playerFinalStatus)));
  ShowLeagueTournamentIsEndWindow(info);
}

// ---- templates ----

namespace {

PointsBlock* Block(engine::GameObject* parent, const std::string& name, const std::string& key) {
  using namespace ui_build;
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform().SetSizeDelta({270, 220});
  Picture(go, "rounded:0.2", pal::Alpha(pal::deepTeal, 0.95f));
  auto* block = go->AddComponent<PointsBlock>();
  block->titleText =
      Fit(WriteKey(Place("Title", go, {0.5f, 1}, {0, -50}, {250, 70}), key, 32, pal::sandLight), 20);
  block->pointsText = Write(Place("Points", go, {0.5f, 0}, {0, 75}, {250, 100}), "0", 64, pal::goldLight);
  return block;
}

}  // namespace

engine::GameObject* BuildLeaguePointsPage(engine::GameObject* parent, const std::string& name,
                                          std::function<void()> onNext,
                                          std::function<LevelWordsFound()> words) {
  using namespace ui_build;
  RegisterLeagueArt();
  engine::GameObject* content = engine::GameObject::Create(name, parent);
  Stretch(content);
  auto* page = content->AddComponent<LeaguePointsMiniWin>();
  page->levelWords = std::move(words);
  engine::GameObject* card = Place("Card", content, {0.5f, 0.5f}, {0, 0}, {960, 1500});
  Picture(card, "card:0.08", pal::Alpha(pal::deepNavy, 0.96f), true);
  Label("Title", card, "leaguePointsTitle", 640, 64);
  page->crab = Place("Crab", card, {0.5f, 0.5f}, {0, 370}, {440, 360})->AddComponent<SkeletonGraphic>();
  page->messageText = Fit(Label("Message", card, "", 175, 46), 28);
  engine::GameObject* points = Place("Points", card, {0.5f, 0.5f}, {0, -130}, {900, 520});
  // One group covers the blocks, the total and its title, so Run can fade them in together; the
  // crab, the message and the button lie outside it.
  page->pointsRoot = points->AddComponent<engine::CanvasGroup>();
  engine::GameObject* row = Place("Blocks", points, {0.5f, 1}, {0, -120}, {880, 230});
  auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
  // Three blocks of 270 with two gaps of 30 take 870 of the row's 880 units. The layout must not
  // control or stretch widths, or the blocks would lose their own size.
  layout->SetSpacing(30);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  page->pointsBlockProgress = Block(row, "ProgressBlock", "leaguePointsProgress");
  page->pointsBlockDifficult = Block(row, "LettersBlock", "leaguePointsLetters");
  page->pointsBlockExtra = Block(row, "ExtraBlock", "leaguePointsExtra");
  page->totalTitle = WriteKey(Place("TotalTitle", points, {0.5f, 0}, {0, 200}, {700, 70}),
                              "leaguePointsTotal", 40, pal::sandLight);
  page->totalPointsText =
      Write(Place("Total", points, {0.5f, 0}, {0, 90}, {600, 120}), "", 80, pal::goldLight);
  engine::GameObject* next = Button("NextButton", card, "rewardWindowNext", -620, std::move(onNext));
  page->nextButton = next->AddComponent<engine::CanvasGroup>();
  // Deactivated last, once all the references are wired. Showing the page later enables the blocks
  // and so runs their reset in OnEnable.
  content->SetActive(false);
  return content;
}

engine::GameObject* BuildLeagueResultsPage(engine::GameObject* parent, const std::string& name,
                                           std::function<void()> onNext) {
  using namespace ui_build;
  // Done while building, since CalcResults may open the end window as soon as this page is
  // prepared.
  RegisterLeagueTournamentWindows();
  engine::GameObject* content = engine::GameObject::Create(name, parent);
  Stretch(content);
  auto* page = content->AddComponent<LeagueResultsWindow>();
  engine::GameObject* card = Place("Card", content, {0.5f, 0.5f}, {0, 20}, {980, 1520});
  Picture(card, "card:0.08", pal::Alpha(pal::deepNavy, 0.96f), true);
  page->messageText = Fit(Label("Message", card, "", 670, 48), 28);
  ScrollLeaderboardWithGap* board = BuildLeaderboardView(card, {0, 40}, {920, 1140});
  auto* controller = board->gameObject()->AddComponent<LeagueLeaderboardController>();
  controller->scrollLeaderboard = board;
  page->leaderboardController = controller;
  engine::GameObject* next = Button("NextButton", card, "rewardWindowNext", -650, std::move(onNext));
  // Unlike on the points page, neither Prepare nor Run touches this group, so the button is there
  // from the start.
  page->nextButton = next->AddComponent<engine::CanvasGroup>();
  content->SetActive(false);
  return content;
}

}  // namespace tg
