/*
 * Builds and drives the league windows: welcome and waiting with a strip of tier badges, the end
 * of a tournament, and the daily bonus. RegisterLeagueTournamentWindows must run before they are
 * opened, because it registers the templates that assemble each window and wire its fields. The
 * badges are generated skeletons, cached per pair of tiers, whose animations are selected by name.
 * The end and bonus windows change on screen through timed tweens, so their callbacks hold a Ref
 * and check it before touching the window.
 */
#include "leagues/league_tournament_windows.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "core/analytics_controller.h"
#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/proxy.h"
#include "core/wallet.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "leagues/daily_league_bonus.h"
#include "leagues/league_art.h"
#include "leagues/league_controller.h"
#include "ui/reward_items_window.h"
#include "ui/skeleton_graphic.h"
#include "ui/sound_manager.h"
#include "ui/show_window.h"
#include "ui/ui_build.h"
#include "ui/win_storage.h"
#include "ui/window_card.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {
namespace pal = engine::palette;
using Keys = std::vector<engine::Vector2>;

// Builds one skeleton that can show tier `from` lit, dimmed, or turning into tier `to`. The three
// badges lie stacked on Root and the animations choose between them by alpha; the setup pose hides
// FromOff and To. For 3 and 4 the animations are league_3_on, league_3_off, league_3_to_4 and
// league_4_on.
SkeletonData MakeTierIcon(int from, int to) {
  // These are bone indices, used as parents and as animation targets, so their order must match
  // the list below.
  enum { Root, From, FromOff, To };
  const engine::Color hidden{1, 1, 1, 0};
  std::vector<SkeletonBone> bones{
      {"Root", -1, "", {0, 0}, {1, 1}},
      {"From", Root, TierIconSprite(from, true), {0, 0}, {1, 1}},
      {"FromOff", Root, TierIconSprite(from, false), {0, 0}, {1, 1}, {0.5f, 0.5f}, 0, hidden},
      {"To", Root, TierIconSprite(to, true), {0, 0}, {1, 1}, {0.5f, 0.5f}, 0, hidden},
  };
  const Keys pulse{{0, 1}, {1, 1.04f}, {2, 1}};
  // In the change animation the alphas swap between 0.4 and 0.41 s, when both badges have almost
  // no width, so the swap is not noticed. If both tiers are the same, the last animation gets
  // "_new", since its name would otherwise equal the first one's: league_11_on and
  // league_11_on_new.
  std::vector<SkeletonAnimationData> animations{
      {TierOnAnimation(from),
       2,
       {},
       {{From, BoneChannel::scaleX, pulse}, {From, BoneChannel::scaleY, pulse}}},
      {TierOffAnimation(from),
       1,
       {},
       {{From, BoneChannel::alpha, Keys{{0, 0}}}, {FromOff, BoneChannel::alpha, Keys{{0, 1}}}}},
      // The old badge turns to its edge, the new one turns out of it and settles after a swell.
      {TierChangeAnimation(from, to),
       1.2f,
       {},
       {{From, BoneChannel::scaleX, Keys{{0, 1}, {0.4f, 0}}},
        {From, BoneChannel::alpha, Keys{{0, 1}, {0.4f, 1}, {0.41f, 0}}},
        {To, BoneChannel::alpha, Keys{{0, 0}, {0.4f, 0}, {0.41f, 1}}},
        {To, BoneChannel::scaleX, Keys{{0, 0}, {0.4f, 0}, {0.8f, 1.15f}, {1.2f, 1}}},
        {To, BoneChannel::scaleY, Keys{{0, 1}, {0.4f, 1}, {0.8f, 1.15f}, {1.2f, 1}}}}},
      {TierOnAnimation(to) + (from == to ? "_new" : ""),
       2,
       {},
       {{From, BoneChannel::alpha, Keys{{0, 0}}},
        {To, BoneChannel::alpha, Keys{{0, 1}}},
        {To, BoneChannel::scaleX, pulse},
        {To, BoneChannel::scaleY, pulse}}},
  };
  return SkeletonData(std::move(bones), std::move(animations));
}

std::string CurrentTierName() {
  LeagueController* leagues = LeagueController::Find();
  return leagues ? leagues->GetCurrentLeagueSettings().GetLeagueName() : std::string();
}

}  // namespace

// These three names tie MakeTierIcon, which defines the animations, to the code that plays them;
// both sides must build them here.
std::string TierOnAnimation(int tier) {
  return engine::Format("league_{0}_on", tier);
}
std::string TierOffAnimation(int tier) {
  return engine::Format("league_{0}_off", tier);
}
std::string TierChangeAnimation(int from, int to) {
  return engine::Format("league_{0}_to_{1}", from, to);
}

// A skeleton is made on the first request for an ordered pair; (3, 3) and (3, 4) are separate
// entries because their animations differ. Renderers receive the address, so entries are never
// removed or replaced.
const SkeletonData& TierIconSkeleton(int from, int to) {
  // Skeleton assets are immutable tables that outlive their renderers.
  static std::map<std::pair<int, int>, std::unique_ptr<SkeletonData>> made;
  std::unique_ptr<SkeletonData>& data = made[{from, to}];
  if (!data) data = std::make_unique<SkeletonData>(MakeTierIcon(from, to));
  return *data;
}

// ---- the ladder ----

void PlayTierIcon(SkeletonGraphic& graphic, int tier, bool lit) {
  // A pair of equal tiers is enough, since only the lit and dimmed loops are played. The skeleton
  // is set first because the animation names belong to it.
  graphic.SetSkeletonData(&TierIconSkeleton(tier, tier));
  graphic.AnimationState().SetAnimation(0, lit ? TierOnAnimation(tier) : TierOffAnimation(tier), true);
}

void LeagueIconCard::Setup(const LeagueSettings& tier, bool active) {
  if (SkeletonGraphic* g = graphic.get()) PlayTierIcon(*g, tier.id, active);
}

void LeagueIcons::Start() {
  Setup();
}

// Runs from Start and again when a tier window is shown, so it must stay repeatable. Card i is
// paired with tier i, which requires the cards to be the first children of cardsContent in ladder
// order, as BuildLadder creates them. If no tier matches the current id, no card is lit and
// activeCard does not change.
void LeagueIcons::Setup() {
  engine::GameObject* content = cardsContent.get();
  LeagueController* leagues = LeagueController::Find();
  if (!content || !leagues) return;
  const std::vector<LeagueSettings>& ladder = LeagueSettingsLibrary::Get().GetSettingsList();
  const std::string& current = leagues->currentLeagueId();
  int currentTier = 1;
  for (size_t i = 0; i < ladder.size() && i < content->childCount(); ++i) {
    engine::GameObject* child = content->GetChild(i);
    const bool lit = ladder[i].stringId == current;
    if (auto* card = child->GetComponent<LeagueIconCard>()) card->Setup(ladder[i], lit);
    if (lit) {
      activeCard = child;
      currentTier = ladder[i].id;
    }
  }
  PlaceGlow();
  // The strip may be destroyed before the delayed call runs, so the call goes through a Ref.
  engine::Ref<LeagueIcons> self(this);
  // Again after the layout has placed the cards.
  engine::Tween::DelayedCall(
      0,
      [self] {
        if (LeagueIcons* icons = self.get()) icons->PlaceGlow();
      },
      true, this);
  if (engine::ScrollRect* s = scroll.get()) s->SetHorizontalNormalizedPosition(currentTier < 6 ? 0.f : 1.f);
}

// Makes the glow a child of the active card, so it moves with the card when the row is laid out or
// scrolled. Index 0 puts it ahead of the card's Graphic child.
void LeagueIcons::PlaceGlow() {
  engine::GameObject* glow = lightSpine.get();
  engine::GameObject* card = activeCard.get();
  if (!glow || !card) return;
  glow->SetParent(card, false);
  glow->SetSiblingIndex(0);
  glow->transform().SetAnchoredPosition({0, 0});
}

// ---- welcome and waiting ----

void LeagueTierWindow::Start() {
  if (engine::Text* name = leagueNameText.get()) name->SetText(CurrentTierName());
}

void LeagueTierWindow::Show(Action onComplete) {
  // The badges are brought up to date before the OnShown hook of the derived window, and the
  // caller's callback comes last.
  Win_Instant::Show([this, onComplete] {
    if (LeagueIcons* icons = leagueIcons.get()) icons->Setup();
    OnShown();
    if (onComplete) onComplete();
  });
}

void LeagueTournamentWelcomeWindow::OnShown() {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::gotFish);
}

// ---- the end window ----

void LeagueTournamentIsEndWindow::OnEnable() {
  if (engine::CanvasGroup* g = leagueNameTextCanvasGroup.get()) g->alpha = 0;
}

// Must come before Show: Run and CloseButton read this copy, by which time the caller's `info` may
// be gone.
void LeagueTournamentIsEndWindow::Setup(const PlayerLeagueFinalInfo& info) {
  playerLeagueFinalInfo = info;
}

void LeagueTournamentIsEndWindow::Show(Action onComplete) {
  Win_Instant::Show([this, onComplete] {
    Run();
    if (onComplete) onComplete();
  });
}

// Fills the window and, for stayedWin and goesNext, plays the change of badge. From tier 3 to 4,
// the old name fades out by 0.5 s and its text is swapped unseen; at 1 s the sound and
// league_3_to_4 start; at 2.2 s league_4_on takes over and the name fades in until 3.2 s. The
// other statuses leave the old badge and name in place.
void LeagueTournamentIsEndWindow::Run() {
  const PlayerLeagueFinalInfo& info = playerLeagueFinalInfo;
  const PlayerLeagueFinalStatus status = info.playerFinalStatus;
  const int oldTier = info.oldLeagueSettings.id;
  const int newTier = info.newLeagueSettings.id;
  if (engine::Text* m = messageText.get())
    m->SetText(FormatEndWindowMessage(Translate(GetEndWindowMessageKey(status)), info.playerPos));
  if (engine::Text* n = leagueNameText.get()) n->SetText(info.oldLeagueSettings.GetLeagueName());
  SkeletonGraphic* icon = leagueIconSpine.get();
  if (icon) {
    // The skeleton of the pair is set now, because the delayed call below only switches animations
    // on it.
    icon->SetSkeletonData(&TierIconSkeleton(oldTier, newTier));
    icon->AnimationState().SetAnimation(0, TierOnAnimation(oldTier), true);
  }
  engine::CanvasGroup* nameGroup = leagueNameTextCanvasGroup.get();
  if (nameGroup) nameGroup->alpha = 1;
  if (status == PlayerLeagueFinalStatus::stayedWin || status == PlayerLeagueFinalStatus::goesNext) {
    engine::Ref<LeagueTournamentIsEndWindow> self(this);
    const std::string newName = info.newLeagueSettings.GetLeagueName();
    if (nameGroup)
      engine::Fade(nameGroup, 0, 0.5).SetUpdate(true).BindTo(this).OnComplete([self, newName] {
        if (LeagueTournamentIsEndWindow* w = self.get())
          if (engine::Text* n = w->leagueNameText.get()) n->SetText(newName);
      });
    engine::Tween::DelayedCall(
        1,
        [self, oldTier, newTier] {
          LeagueTournamentIsEndWindow* w = self.get();
          if (!w) return;
          if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::magic2, 0.2f);
          SkeletonGraphic* g = w->leagueIconSpine.get();
          if (!g) return;
          g->AnimationState().SetAnimation(0, TierChangeAnimation(oldTier, newTier), false);
          // Must repeat the naming in MakeTierIcon: a win that keeps tier 11 settles on
          // league_11_on_new, which shows the To badge.
          const std::string settled = TierOnAnimation(newTier) + (oldTier == newTier ? "_new" : "");
          g->AnimationState().AddAnimation(0, settled, true, 0);
          // The delay equals the 1.2 s length of the change animation, so the name returns once
          // the new badge has settled.
          if (engine::CanvasGroup* ng = w->leagueNameTextCanvasGroup.get())
            engine::Fade(ng, 1, 1).SetDelay(1.2).SetUpdate(true).BindTo(w);
        },
        true, this);
  }
  // Reported for every status, with the tier of the ended tournament rather than the new one. The
  // level is 0 when there is no GameStateTools.
  GameManager* hub = GameManager::Find();
  if (IAnalyticsController* analytics = hub ? hub->AnalyticsController() : nullptr) {
    AnalyticsData data;
    data.Set(AnalyticsDataName::leagueId, oldTier);
    data.Set(AnalyticsDataName::leaguePlayerPos, info.playerPos);
    data.Set(AnalyticsDataName::leaguePlayerFinalStatus, std::string(ToString(status)));
    data.Set(AnalyticsDataName::level,
             hub->GameStateTools() ? hub->GameStateTools()->GetCurrentLevelId() : 0);
    analytics->LogCustomEvent(AnalyticsEventName::leagueIsOver, data);
  }
}

// With a prize, this window stays until the reward window's callback closes it. Without one, or
// when the reward window does not open, it closes at once.
void LeagueTournamentIsEndWindow::CloseButton() {
  if (closing_) return;
  // Not reset in this code, so further presses do nothing and cannot open a second reward window.
  closing_ = true;
  const PlayerLeagueFinalInfo& info = playerLeagueFinalInfo;
  if (info.prizeAmount > 0) {
    engine::Ref<LeagueTournamentIsEndWindow> self(this);
    const bool opened =
        RewardItemsWindow::ShowCredited({GameEntity{info.prizeType, info.prizeAmount}}, [self] {
          // Calls the base version directly: this class's own CloseButton would return at
          // `closing_` and the window would stay open.
          if (LeagueTournamentIsEndWindow* w = self.get()) w->Win_Instant::CloseButton();
        });
    if (opened) return;
  }
  Win_Instant::CloseButton();
}

// ---- the daily bonus ----

void LeagueDailyBonusWindow::OnEnable() {
  // Hidden until Setup has filled in the name; it stays hidden when there is no LeagueController.
  if (engine::CanvasGroup* g = leagueNameCanvasGroup.get()) g->alpha = 0;
  Setup();
}

void LeagueDailyBonusWindow::Setup() {
  LeagueController* leagues = LeagueController::Find();
  if (!leagues) return;
  const LeagueSettings& tier = leagues->GetCurrentLeagueSettings();
  if (engine::Text* name = leagueNameText.get()) name->SetText(tier.GetLeagueName());
  if (SkeletonGraphic* icon = leagueIconSpine.get()) {
    icon->SetSkeletonData(&TierIconSkeleton(tier.id, tier.id));
    icon->AnimationState().SetAnimation(0, TierOnAnimation(tier.id), true);
  }
  if (engine::CanvasGroup* g = leagueNameCanvasGroup.get()) g->alpha = 1;
}

void LeagueDailyBonusWindow::Show(Action onComplete) {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::superGameWon);
  Win_Instant::Show(std::move(onComplete));
}

// Pays at the press and uses the counting text for display only, so losing the window during the
// count does not change the payment. The Get button goes away at once, and the close button
// appears in AfterGift when the count is over.
void LeagueDailyBonusWindow::Get() {
  if (buttonIsPressed) return;
  // Set before Pay, so a second press cannot reach the payment.
  buttonIsPressed = true;
  const int coins = DailyLeagueBonus::Pay(&paid_);
  engine::Ref<LeagueDailyBonusWindow> self(this);
  if (engine::GameObject* get = getButton.get()) get->SetActive(false);
  engine::Text* text = coinsText.get();
  // There is nothing to count without a text, but AfterGift must still run, as it shows the close
  // button.
  if (!text) {
    AfterGift();
    return;
  }
  engine::Ref<engine::Text> ref(text);
  text->gameObject()->SetActive(true);
  // Counts up to the amount in one second, rounding down, so 39.9 of 40 reads "+ 39". The
  // completion callback then writes the exact amount.
  engine::Tween::Value(0.f, static_cast<float>(coins), 1.0,
                       [ref](float v) {
                         if (engine::Text* t = ref.get())
                           t->SetText(engine::Format("+ {0}", static_cast<int>(std::floor(v))));
                       })
      .SetUpdate(true)
      .BindTo(this)
      .OnComplete([self, ref, coins] {
        if (engine::Text* t = ref.get()) t->SetText(engine::Format("+ {0}", coins));
        // The coins were credited silently at the press; the counters follow now.
        if (GameManager* hub = GameManager::Find())
          if (IWallet* wallet = hub->Wallet()) wallet->AddWalletItem(WalletItem::Coins, 0);
        if (LeagueDailyBonusWindow* w = self.get()) w->AfterGift();
      });
}

// Swaps the gift for the crab and lets the player close the window. The crab plays animation7 once
// and then loops static7.
void LeagueDailyBonusWindow::AfterGift() {
  if (engine::Text* m = messageText.get()) m->SetText(Translate("leagueDailyBonusMessageAfter"));
  if (engine::GameObject* gift = giftSpine.get()) gift->SetActive(false);
  if (engine::GameObject* close = closeButton.get()) close->SetActive(true);
  if (SkeletonGraphic* crab = crabSpine.get()) {
    crab->gameObject()->SetActive(true);
    crab->SetSkeletonData(&CrabSkeleton());
    crab->AnimationState().SetAnimation(0, "animation7", false);
    crab->AnimationState().AddAnimation(0, "static7", true, 0);
  }
}

// ---- templates ----

namespace {

// Builds a masked viewport over a scrolling row with one badge per tier. The parts are only wired
// to LeagueIcons here; its Setup chooses the lit badge later.
LeagueIcons* BuildLadder(engine::GameObject* card, float y) {
  using namespace ui_build;
  engine::GameObject* strip = Place("LeagueIcons", card, {0.5f, 0.5f}, {0, y}, {860, 260});
  Picture(strip, "rounded:0.2", pal::Alpha(pal::abyss, 0.45f), true);
  auto* icons = strip->AddComponent<LeagueIcons>();
  auto* scroll = strip->AddComponent<engine::ScrollRect>();
  scroll->vertical = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::GameObject* viewport = Cover("Viewport", strip, 10);
  viewport->AddComponent<engine::RectMask2D>();
  const std::vector<LeagueSettings>& ladder = LeagueSettingsLibrary::Get().GetSettingsList();
  const float cell = 200;
  // The content is as wide as its badges together, so 11 tiers give 11 × 200 = 2200.
  engine::GameObject* content = Span("Content", viewport, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0},
                                     {cell * static_cast<float>(ladder.size()), 0});
  auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
  // The row only positions the badges; they keep the size they were placed with.
  row->SetChildControlWidth(false);
  row->SetChildControlHeight(false);
  row->SetChildAlignment(engine::TextAnchor::MiddleLeft);
  scroll->SetViewport(&viewport->transform());
  scroll->SetContent(&content->transform());
  for (const LeagueSettings& tier : ladder) {
    engine::GameObject* badge =
        Place(engine::Format("Tier{0}", tier.id), content, {0, 0.5f}, {0, 0}, {cell, 220});
    engine::GameObject* graphic = Place("Graphic", badge, {0.5f, 0.5f}, {0, 0}, {170, 170});
    auto* card = badge->AddComponent<LeagueIconCard>();
    card->graphic = graphic->AddComponent<SkeletonGraphic>();
  }
  // The glow is added after the badges, so the loop in LeagueIcons::Setup does not reach it.
  // Ignoring the layout keeps it from taking a cell until PlaceGlow moves it under the active
  // card.
  engine::GameObject* glow = Place("Glow", content, {0.5f, 0.5f}, {0, 0}, {230, 230});
  Picture(glow, "orb", pal::Alpha(pal::goldLight, 0.45f));
  glow->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
  icons->lightSpine = glow;
  icons->cardsContent = content;
  icons->scroll = scroll;
  return icons;
}

// Shared by the welcome and waiting windows, which differ in type, id and text keys. Window must
// have leagueNameText, leagueIcons, messageText and destroyAfterClose. The name is left empty here
// for Start to fill.
template <class Window>
void BuildTierWindow(engine::GameObject& root, CanvasWins id, const std::string& titleKey,
                     const std::string& messageKey) {
  using namespace ui_build;
  RegisterLeagueArt();
  root.SetName(ToString(id));
  engine::GameObject* card = BuildWindowCard(&root, {960, 1100});
  auto* window = root.AddComponent<Window>();
  window->destroyAfterClose = true;
  Label("Title", card, titleKey, 430, 64);
  window->leagueNameText = Label("LeagueName", card, "", 320, 52);
  window->leagueIcons = BuildLadder(card, 120);
  window->messageText = WrappedText(card, "Message", -140, 40, {820, 240});
  window->messageText->SetText(Translate(messageKey));
  CloseButtonOf(window, card, "CloseButton", "close", -420);
}

}  // namespace

void RegisterLeagueDailyBonusWindow();

// The lambdas run later, on the root object handed to them. The last part of each path equals the
// name of the window's CanvasWins value.
void RegisterLeagueTournamentWindows() {
  RegisterLeagueDailyBonusWindow();
  engine::Resources::RegisterTemplate(
      "Windows/Wins/leagueTournamentWelcomeWindow", [](engine::GameObject& root) {
        BuildTierWindow<LeagueTournamentWelcomeWindow>(root, CanvasWins::leagueTournamentWelcomeWindow,
                                                       "leagueWelcomeTitle", "leagueWelcomeMessage");
      });
  engine::Resources::RegisterTemplate("Windows/Wins/leagueWaitingWindow", [](engine::GameObject& root) {
    BuildTierWindow<LeagueWaitingWindow>(root, CanvasWins::leagueWaitingWindow, "leagueWaitingTitle",
                                         "leagueWaitingMessage");
  });
  engine::Resources::RegisterTemplate(
      "Windows/Wins/leagueTournamentIsEndWindow", [](engine::GameObject& root) {
        using namespace ui_build;
        RegisterLeagueArt();
        root.SetName(ToString(CanvasWins::leagueTournamentIsEndWindow));
        engine::GameObject* card = BuildWindowCard(&root, {960, 1200});
        auto* window = root.AddComponent<LeagueTournamentIsEndWindow>();
        window->destroyAfterClose = true;
        Label("Title", card, "leagueEndTitle", 480, 64);
        Picture(Place("Glow", card, {0.5f, 0.5f}, {0, 190}, {440, 440}), "orb", pal::Alpha(pal::teal, 0.5f));
        window->leagueIconSpine =
            Place("LeagueIcon", card, {0.5f, 0.5f}, {0, 190}, {340, 340})->AddComponent<SkeletonGraphic>();
        engine::Text* name = Label("LeagueName", card, "", -30, 56);
        window->leagueNameText = name;
        // The group sits on the name's own object, so Run can fade the name without touching the
        // badge.
        window->leagueNameTextCanvasGroup = name->gameObject()->AddComponent<engine::CanvasGroup>();
        engine::Text* message = WrappedText(card, "Message", -210, 40, {840, 200});
        // FormatEndWindowMessage puts <color> tags around the place, which would otherwise show as
        // plain text.
        message->SetSupportRichText(true);
        window->messageText = message;
        Button("CloseButton", card, "close", -460, Call(window, &LeagueTournamentIsEndWindow::CloseButton));
      });
}

// The crab, the coins text and the close button are built inactive; Get turns on the coins,
// AfterGift the other two.
void RegisterLeagueDailyBonusWindow() {
  engine::Resources::RegisterTemplate("Windows/Wins/leagueDailyBonusWindow", [](engine::GameObject& root) {
    using namespace ui_build;
    RegisterLeagueArt();
    root.SetName(ToString(CanvasWins::leagueDailyBonusWindow));
    engine::GameObject* card = BuildWindowCard(&root, {900, 1150});
    auto* window = root.AddComponent<LeagueDailyBonusWindow>();
    window->destroyAfterClose = true;
    Label("Title", card, "leagueDailyBonusTitle", 470, 60);
    window->leagueIconSpine =
        Place("LeagueIcon", card, {0.5f, 0.5f}, {-190, 250}, {230, 230})->AddComponent<SkeletonGraphic>();
    engine::Text* name = Label("LeagueName", card, "", 250, 48);
    name->gameObject()->transform().SetAnchoredPosition({120, 250});
    name->gameObject()->transform().SetSizeDelta({460, 144});
    window->leagueNameText = name;
    window->leagueNameCanvasGroup = name->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::GameObject* panel = Place("Panel", card, {0.5f, 0.5f}, {0, -120}, {800, 420});
    window->panelCanvas = panel->AddComponent<engine::CanvasGroup>();
    engine::GameObject* gift = Place("Gift", panel, {0.5f, 0.5f}, {0, 60}, {220, 220});
    Picture(gift, "gift", engine::Color::white());
    window->giftSpine = gift;
    engine::GameObject* crab = Place("Crab", panel, {0.5f, 0.5f}, {0, 80}, {300, 250});
    window->crabSpine = crab->AddComponent<SkeletonGraphic>();
    crab->SetActive(false);
    window->coinsText =
        Write(Place("Coins", panel, {0.5f, 0.5f}, {0, -110}, {500, 100}), "", 72, pal::goldLight);
    window->coinsText->gameObject()->SetActive(false);
    window->messageText = WrappedText(card, "Message", -350, 38, {800, 110});
    window->messageText->SetText(Translate("leagueDailyBonusMessage"));
    window->getButton =
        Button("GetButton", card, "leagueDailyBonusGet", -480, Call(window, &LeagueDailyBonusWindow::Get));
    // Takes the same place as the Get button, which Get hides before AfterGift shows this one.
    engine::GameObject* close =
        Button("CloseButton", card, "close", -480, Call(window, &LeagueDailyBonusWindow::CloseButton));
    close->SetActive(false);
    window->closeButton = close;
  });
}

// The lambda refers to `info` instead of holding a copy, so it has to run before this function
// returns; Setup then makes the copy the window keeps.
LeagueTournamentIsEndWindow* ShowLeagueTournamentIsEndWindow(const PlayerLeagueFinalInfo& info) {
  return ShowWindowWith<LeagueTournamentIsEndWindow>(
      CanvasWins::leagueTournamentIsEndWindow,
      [&](LeagueTournamentIsEndWindow& window) { window.Setup(info); });
}

}  // namespace tg
