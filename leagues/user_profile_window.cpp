/*
 * Shows the player's profile on one of three stacked panels and edits the avatar and the name on
 * the other two. Fill copies profile, league, wallet and statistics into the widgets before the
 * window opens. Edits stay in UserTab, as the focused avatar id or the input field's text, until a
 * save method writes them to PlayerProfile; both ways out of an edit panel then reread the
 * profile. The builders at the end create the widgets and store their pointers in the window, and
 * the avatar panel must be built before the name panel.
 */
#include "leagues/user_profile_window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "core/player_profile.h"
#include "core/proxy.h"
#include "core/service_settings.h"
#include "core/stat_controller.h"
#include "core/wallet.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "leagues/league_art.h"
#include "leagues/league_controller.h"
#include "leagues/league_tournament_windows.h"
#include "ui/skeleton_graphic.h"
#include "ui/sound_manager.h"
#include "ui/spinner_magnet.h"
#include "ui/ui_build.h"
#include "ui/window_card.h"

namespace tg {

namespace {

namespace pal = engine::palette;
using engine::GameObject;
using engine::TextAnchor;
using namespace ui_build;

constexpr engine::Vector2 kCentre{0.5f, 0.5f};

void Blop() {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::blop);
}

// Returns a value, so a caller may keep it whether it came from the league controller or was
// loaded here because there is none.
AvatarLibrary Library() {
  LeagueController* leagues = LeagueController::Find();
  return leagues ? leagues->GetAvatarLibrary() : AvatarLibrary::Load();
}

// An id outside the library is clamped by GetAvatarById, so a stored id from a larger library
// still gives a picture.
std::string AvatarOf(int id) {
  return AvatarSprite(Library().GetAvatarById(id).look);
}

// One line of the window's statistics: the caption, then the value in white.
std::string StatLine(const std::string& caption, int value) {
  // The caption is escaped because the line is rich text: a "<" in a translation would otherwise
  // be read as markup. The line break at the end lets Fill join lines by plain appending.
  return engine::Format("{0}: <color=fff>{1}</color>\n", engine::EscapeRichText(caption), value);
}

engine::Text* Line(const char* name, GameObject* parent, float y, int size, engine::Vector2 box,
                   TextAnchor align = TextAnchor::MiddleCenter) {
  engine::Text* text = Write(Place(name, parent, kCentre, {0, y}, box), "", size, pal::pearl, false, align);
  return Fit(text, size / 2);
}

GameObject* EditButton(const char* name, GameObject* parent, engine::Vector2 at,
                       std::function<void()> onClick) {
  GameObject* button =
      PictureButton(name, parent, kCentre, at, {96, 96}, "orb", pal::teal, std::move(onClick));
  Write(Cover("Label", button, 14), "\u270E", 44, pal::pearl);
  return button;
}

}  // namespace

void UserTab::Start() {
  if (autoStart) Setup();
}

// The first call hooks up the handlers and builds the wheel; later calls just turn it back to the
// stored avatar, which drops a choice that wasn't saved.
void UserTab::Setup() {
  SpinnerMagnet* s = spinner.get();
  if (!s) return;
  if (spinnerSetup) return SetSpinnerValue(PlayerProfile::Get().avatarId);
  // Guards the subscriptions below: running them twice would make the handlers fire twice per
  // event.
  spinnerSetup = true;
  minValue = 0;
  // Ids equal library indices, so 12 avatars give 0..11; an empty library still gives the valid
  // range 0..0.
  maxValue = std::max(0, Library().count() - 1);
  // The handlers are added before the spinner's Setup call, so events raised during it reach them.
  s->onSetup.Add(this, [this](const std::vector<engine::RectTransform*>&) {
    SetSpinnerValue(PlayerProfile::Get().avatarId);
  });
  s->onSwap.Add(this, [this](int d, engine::RectTransform* e) { OnSwap(d, e); });
  s->onValueChange.Add(this, [this](int element) { OnFocus(element); });
  s->Setup(
      [](GameObject* parent) {
        GameObject* card = GameObject::Create("AvatarCard", parent);
        card->transform().SetSizeDelta({360, 230});
        auto* c = card->AddComponent<UserTabAvatarCard>();
        GameObject* badge = Place("Avatar", card, kCentre, {0, 0}, {200, 200});
        Picture(badge, "orb", pal::Alpha(pal::abyss, 0.5f));
        c->image = Picture(Cover("Image", badge, 8), "", engine::Color::white());
        c->text = Write(Place("Index", card, kCentre, {110, -70}, {70, 50}), "", 34, pal::sand, true);
        return card;
      },
      static_cast<float>(minValue), static_cast<float>(maxValue), 1);
}

// Does nothing until the spinner is initialised, since it repaints elements that must exist by
// then.
void UserTab::SetSpinnerValue(int value) {
  SpinnerMagnet* s = spinner.get();
  if (!s || !s->inited) return;
  const SpinnerWheel::Wheel wheel = SpinnerWheel::ShapeOf(*s, minValue, maxValue);
  // The clamp keeps the wheel on a real avatar: with a range of 0..11, a stored 40 selects 11.
  s->currentIndex = SpinnerWheel::IndexForValue(wheel, std::clamp(value, minValue, maxValue));
  for (int i = 0; i < wheel.visible; ++i)
    SetSpriteToElement(s->GetElement(i), SpinnerWheel::LabelAt(wheel, s->currentIndex, i));
  // Comes after the loop: OnFocus takes the id from a card, so the cards must carry their new ids
  // first.
  s->UpdateOnFocused();
}

// A card that leaves one end of the wheel is reused at the other. The helper works out the new
// wheel index and the avatar index this card should now show; both have to be stored, or later
// swaps would count from an old position.
void UserTab::OnSwap(int direction, engine::RectTransform* element) {
  SpinnerMagnet* s = spinner.get();
  if (!s) return;
  const SpinnerWheel::Swap swap =
      SpinnerWheel::OnSwap(SpinnerWheel::ShapeOf(*s, minValue, maxValue), s->currentIndex, direction);
  s->currentIndex = swap.currentIndex;
  SetSpriteToElement(element, swap.label);
}

// `element` is the card's position in the wheel, not an avatar id, so the id is read from the
// card. The result is just the pending choice; SaveAvatar stores it.
void UserTab::OnFocus(int element) {
  SpinnerMagnet* s = spinner.get();
  engine::RectTransform* focused = s ? s->GetElement(element) : nullptr;
  if (auto* card = focused ? focused->gameObject().GetComponent<UserTabAvatarCard>() : nullptr)
    currentAvatarId = card->avatar;
}

void UserTab::SetSpriteToElement(engine::RectTransform* element, int avatarIndex) {
  auto* card = element ? element->gameObject().GetComponent<UserTabAvatarCard>() : nullptr;
  if (!card) return;
  // Written together with the picture and the number, so what OnFocus picks up is what the player
  // sees.
  card->avatar = avatarIndex;
  if (card->image) card->image->sprite = AvatarOf(avatarIndex);
  if (card->text) card->text->SetText(std::to_string(avatarIndex));
}

void UserTab::Step(int direction) {
  if (SpinnerMagnet* s = spinner.get()) s->AutoScroll(direction, 400, 1);
}

// Changes the field alone; the profile keeps its name until SaveUsername.
void UserTab::SetUsername(const std::string& name) {
  if (inputField) inputField->SetText(name);
}

// Filled and switched to the profile panel before the base class shows the window, so it doesn't
// open with empty texts or on an edit panel.
void UserProfileWindow::Show(Action onComplete) {
  Fill();
  ShowPanel(profilePanel);
  Win_Instant::Show(std::move(onComplete));
  Blop();
}

void UserProfileWindow::Fill() {
  // A copy, so the avatar and the name below come from the same state of the profile.
  const PlayerProfile profile = PlayerProfile::Get();
  if (playerIDText) playerIDText->SetText(Translate("playerID") + ": " + ServiceSettings::GetUserGUID());
  if (avatarImage) avatarImage->sprite = AvatarOf(profile.avatarId);
  if (usernameText) usernameText->SetText(profile.username);

  LeagueController* leagues = LeagueController::Find();
  // `leagues` is dereferenced below only behind this flag, which is false both without a
  // controller and without a core tournament.
  const bool inLeague = leagues && leagues->GetCoreTournament();
  if (noLeague) noLeague->SetActive(!inLeague);
  if (leagueIconSpine) {
    // The icon and the "no league" mark occupy the same spot, and the flag shows one or the other.
    // The icon is activated before its animation is started.
    leagueIconSpine->gameObject()->SetActive(inLeague);
    if (inLeague) PlayTierIcon(*leagueIconSpine, leagues->GetCurrentLeagueSettings().id, true);
  }
  if (leagueNameText)
    leagueNameText->SetText(inLeague ? leagues->GetCurrentLeagueSettings().GetLeagueName() : "");
  if (leaguePlayerPosText)
    leaguePlayerPosText->SetText(inLeague ? engine::Format("{0}: <color=fff>#{1}</color>",
                                                           Translate("currentPlace"),
                                                           leagues->GetPlayerPosByGameId("coreTournament"))
                                          : "");

  IWallet* wallet = GameManager::Instance().Wallet();
  if (coinsText) coinsText->SetText(std::to_string(wallet ? wallet->GetWalletItem("Coins") : 0));
  StatController* stats = StatController::Get();
  std::string lines;
  if (stats)
    for (const StatItem& item : stats->GetStatsForShow())
      lines += StatLine(Translate(ToString(item.type)), item.amount);
  if (statsText) statsText->SetText(lines);
  // The pointer can be null, with or without a statistics controller; the line then shows 0.
  StatItem* exp = stats ? stats->GetStatItem(StatItemType::EARN_EXP, true) : nullptr;
  if (playerStatsText) playerStatsText->SetText(StatLine(Translate("Experience"), exp ? exp->amount : 0));
}

// Leaves `panel` active and the other two inactive; panels not built yet are skipped. The three
// cover the same area, so two active ones would overlap.
void UserProfileWindow::ShowPanel(GameObject* panel) {
  for (GameObject* p : {profilePanel, editAvatarPanel, editUsernamePanel})
    if (p) p->SetActive(p == panel);
}

void UserProfileWindow::EditAvatarButton() {
  ShowPanel(editAvatarPanel);
  // Runs on every opening: the first builds the wheel, the others return it to the stored avatar.
  if (userTab) userTab->Setup();
  Blop();
}

void UserProfileWindow::EditUsernameButton() {
  if (userTab) userTab->SetUsername(PlayerProfile::Get().username);
  ShowPanel(editUsernamePanel);
  // After ShowPanel, so the field is on an active panel when it takes the focus.
  if (userTab && userTab->inputField) userTab->inputField->ActivateInputField();
  Blop();
}

// Serves both cancelling and saving: it rereads the profile, which holds the old avatar after a
// cancel and the new one after SaveAvatar.
void UserProfileWindow::CloseEditAvatar() {
  if (avatarImage) avatarImage->sprite = AvatarOf(PlayerProfile::Get().avatarId);
  ShowPanel(profilePanel);
  Blop();
}

void UserProfileWindow::CloseEditUsername() {
  // Read from the profile, not from the field, so text typed and then abandoned doesn't appear on
  // the profile panel.
  if (usernameText) usernameText->SetText(PlayerProfile::Get().username);
  ShowPanel(profilePanel);
  Blop();
}

void UserProfileWindow::SaveAvatar() {
  const int id = userTab ? userTab->currentAvatarId : 0;
  engine::Log::Error(engine::Format("Сохраняем аватар:{0}", id));
  // Stored before the panel closes, because CloseEditAvatar takes its picture from the profile.
  PlayerProfile::Get().SetAvatarId(id);
  CloseEditAvatar();
}

// On an empty field it returns early and the edit panel stays open; otherwise the name is stored
// first, since CloseEditUsername rereads it.
void UserProfileWindow::SaveUsername() {
  engine::InputField* field = userTab ? userTab->inputField : nullptr;
  if (!field) return;
  // An empty name is refused: the field shows the stored one again.
  if (field->text().empty()) return field->SetText(PlayerProfile::Get().username);
  PlayerProfile::Get().SetUsername(field->text());
  CloseEditUsername();
}

void UserProfileWindow::CloseButton() {
  Blop();
  Win_Instant::CloseButton();
}

namespace {

// Texts and pictures are created empty here and get their content from Fill, through the pointers
// stored in the window.
void BuildProfilePanel(GameObject* panel, UserProfileWindow* w) {
  GameObject* badge = Place("Avatar", panel, kCentre, {0, 430}, {280, 280});
  Picture(badge, "orb", pal::Alpha(pal::abyss, 0.5f));
  w->avatarImage = Picture(Cover("Image", badge, 10), "", engine::Color::white());
  EditButton("EditAvatarButton", panel, {150, 330}, Call(w, &UserProfileWindow::EditAvatarButton));
  w->usernameText = Line("UsernameText", panel, 230, 60, {700, 90});
  // The player types this name, so it is shown literally: "<b>me" appears with its tag instead of
  // turning bold.
  w->usernameText->SetSupportRichText(false);
  w->usernameText->SetFontStyle(engine::FontStyle::Bold);
  EditButton("EditUsernameButton", panel, {400, 230}, Call(w, &UserProfileWindow::EditUsernameButton));
  w->playerIDText = Line("PlayerIDText", panel, 150, 34, {800, 60});

  GameObject* league = Place("League", panel, kCentre, {0, 20}, {820, 160});
  Picture(league, "rounded:0.3", pal::Alpha(pal::deepNavy, 0.6f));
  w->leagueIconSpine =
      Place("LeagueIcon", league, {0, 0.5f}, {90, 0}, {130, 130})->AddComponent<SkeletonGraphic>();
  // Placed at the same point as the league icon; Fill makes one of the two visible.
  GameObject* noLeague = Place("NoLeague", league, {0, 0.5f}, {90, 0}, {110, 110});
  Picture(noLeague, "ring:0.14", pal::Alpha(pal::pearl, 0.5f));
  w->noLeague = noLeague;
  w->leagueNameText =
      Fit(Write(Span("LeagueNameText", league, {0, 0.5f}, {1, 0.5f}, {0, 0}, {180, 0}, {-220, 60}), "", 44,
                pal::pearl, true, TextAnchor::MiddleLeft),
          24);
  w->leaguePlayerPosText =
      Fit(Write(Span("LeaguePlayerPosText", league, {0, 0.5f}, {1, 0.5f}, {0, 1}, {180, 0}, {-220, 60}), "",
                40, pal::sand, false, TextAnchor::MiddleLeft),
          24);

  GameObject* coins = Place("Coins", panel, kCentre, {0, -120}, {400, 90});
  Picture(Place("Coin", coins, {0, 0.5f}, {45, 0}, {80, 80}), "orb", pal::gold);
  w->coinsText = Fit(Write(Span("CoinsText", coins, {0, 0}, {1, 1}, {0, 0.5f}, {110, 0}, {-110, 0}), "", 52,
                           pal::pearl, true, TextAnchor::MiddleLeft),
                     28);
  // Each line ends in a line break: the boxes leave room for the empty last line.
  w->statsText = Line("StatsText", panel, -380, 38, {780, 420}, TextAnchor::UpperLeft);
  w->statsText->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  w->playerStatsText = Line("PlayerStatsText", panel, -640, 38, {780, 100}, TextAnchor::UpperLeft);
}

void BuildAvatarPanel(GameObject* panel, UserProfileWindow* w) {
  Label("Title", panel, "editAvatar", 560, 60);
  GameObject* view = Place("AvatarRing", panel, kCentre, {0, 120}, {360, 690});
  Picture(view, "card:0.2", pal::Alpha(pal::deepNavy, 0.85f), true);
  // The tab waits for the panel's first showing, when the window sets it up.
  GameObject* host = GameObject::Create("UserTab", panel);
  // The host is inactive while the component is added, so Start can't run before the spinner is
  // set and `autoStart` is false.
  host->SetActive(false);
  auto* tab = host->AddComponent<UserTab>();
  tab->spinner = BuildSpinnerColumn(view, 230, pal::Alpha(pal::seafoam, 0.2f));
  tab->autoStart = false;
  host->SetActive(true);
  // BuildNamePanel puts its input field into this tab, so the pointer must be set by then.
  w->userTab = tab;
  // Side -1 puts the down arrow at 120 - 150 = -30 and steps by +1; side 1 puts the up arrow at
  // 270 and steps by -1.
  for (int side : {-1, 1}) {
    GameObject* arrow =
        PictureButton(side < 0 ? "SpinnerDown" : "SpinnerUp", panel, kCentre, {300, 120 + side * 150.f},
                      {120, 120}, "orb", pal::teal, Call(tab, &UserTab::Step, -side));
    Write(Cover("Label", arrow, 16), side < 0 ? "\u25BC" : "\u25B2", 52, pal::pearl);
  }
  Button("SaveAvatar", panel, "save", -400, Call(w, &UserProfileWindow::SaveAvatar));
  CornerCloseButton(w, panel, "CloseEditAvatar", Call(w, &UserProfileWindow::CloseEditAvatar));
}

void BuildNamePanel(GameObject* panel, UserProfileWindow* w) {
  Label("Title", panel, "editName", 250, 60);
  engine::InputField* field = BuildNameField(panel, 60);
  // SaveUsername and EditUsernameButton reach the field through the tab; without a tab the field
  // isn't linked and saving does nothing.
  if (w->userTab) w->userTab->inputField = field;
  Button("SaveUsername", panel, "save", -160, Call(w, &UserProfileWindow::SaveUsername));
  CornerCloseButton(w, panel, "CloseEditUsername", Call(w, &UserProfileWindow::CloseEditUsername));
}

}  // namespace

void RegisterUserProfileWindow() {
  // Registers a recipe: the lambda builds the window under the root it is given when the template
  // is used, and nothing is created at registration.
  engine::Resources::RegisterTemplate("Windows/Wins/userProfileWindow", [](GameObject& root) {
    GameObject* card = BuildWindowCard(&root, {960, 1560});
    auto* window = root.AddComponent<UserProfileWindow>();
    window->destroyAfterClose = true;
    GameObject* ribbon = Place("Ribbon", card, {0.5f, 1}, {0, 0}, {620, 130});
    Picture(ribbon, "card:0.45", pal::coral);
    Fit(WriteKey(Cover("Title", ribbon, 20), "profileTitle", 62, pal::pearl), 30);
    // The three panels exist before their builders run, because ShowPanel and the builders work
    // with the window's pointers.
    window->profilePanel = Cover("ProfilePanel", card);
    window->editAvatarPanel = Cover("EditAvatarPanel", card);
    window->editUsernamePanel = Cover("EditUsernamePanel", card);
    BuildProfilePanel(window->profilePanel, window);
    // Before the name panel, which needs the tab created here.
    BuildAvatarPanel(window->editAvatarPanel, window);
    BuildNamePanel(window->editUsernamePanel, window);
    // Closes the window from the profile panel; the edit panels have corner buttons of their own
    // that lead back to it.
    CornerCloseButton(window, window->profilePanel, "CloseButton");
  });
}

}  // namespace tg
