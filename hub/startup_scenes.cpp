/*
 * Takes the game from the logo to the main menu and registers the scenes and windows it needs.
 * StartupController loads "Init" behind the logo; InitSceneController creates the hub, records
 * first-run facts, passes the privacy step and loads the menu; MainMenuSceneController chooses
 * what the menu opens with. The setupCompleted flag is the gate between the privacy step and the
 * menu. RegisterStartupScenes has to run before all of this, because scenes and windows are asked
 * for by name.
 */
#include "hub/startup_scenes.h"

#include "accounts/change_name_window.h"
#include "accounts/gdpr_panel.h"
#include "accounts/login_controller.h"
#include "accounts/login_with_window.h"
#include "accounts/multiplayer_dev_panel.h"
#include "accounts/sln_session_editor.h"
#include "accounts/play_games_sign_in_window.h"
#include "accounts/provider_sign_in_window.h"
#include "core/analytics_controller.h"
#include "core/drag_word_settings.h"
#include "duels/duel_windows.h"
#include "duels/player_connect.h"
#include "core/game_manager.h"
#include "core/game_prices_settings.h"
#include "core/game_state_tools.h"
#include "core/i_loader.h"
#include "core/options.h"
#include "core/proxy.h"
#include "core/room_controller.h"
#include "core/service_settings.h"
#include "core/temp_variables.h"
#include "core/time_service.h"
#include "core/user_privacy.h"
#include "core/wallet.h"
#include "crossword/design_cross_window.h"
#include "crossword/game_scene.h"
#include "crossword/start_button_controller.h"
#include "duels/battle_scene.h"
#include "duels/battle_window.h"
#include "engine/art/palette.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "hub/cloud_load_window.h"
#include "hub/gpgs_panel.h"
#include "hub/logo_skeleton.h"
#include "leagues/daily_league_bonus.h"
#include "leagues/develop_leagues_window.h"
#include "leagues/league_button.h"
#include "leagues/league_market.h"
#include "leagues/league_window.h"
#include "leagues/profile_button.h"
#include "leagues/user_profile_window.h"
#include "meta/aquarium_scene.h"
#include "meta/letter_gift_pack.h"
#include "meta/map_scene.h"
#include "minigames/drag_word_window.h"
#include "minigames/pirates_windows.h"
#include "minigames/timer_word_scene.h"
#include "monetisation/no_ad_offer_window.h"
#include "monetisation/no_ads_offer_panel.h"
#include "monetisation/shop_windows.h"
#include "ui/entity_info_window.h"
#include "ui/message_window.h"
#include "ui/options_panel.h"
#include "ui/options_screen.h"
#include "ui/quit_panel.h"
#include "ui/reward_items_window.h"
#include "ui/ui_build.h"
#include "ui/win_black_screen.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

// ---- the logo scene ----

namespace {
constexpr engine::Color kInitBackground = engine::Color::FromRgba8(16, 52, 86);
// Above "Init" and the windows it opens, below the waiting panel.
constexpr int kLogoOverInit = 20000;

// The menu's battle button, which loads the signed-in player's duel record before its window opens.
void BuildMenuBattleButton(engine::GameObject* canvas) {
  BattleButton* button = BuildBattleButton(canvas);
  // The button's window waits for then, so both paths must lead to it: without a login controller
  // it is called at once, and the window opens without a freshly loaded record.
  button->loadMainInfo = [](std::function<void()> then) {
    if (LoginController* login = LoginController::Instance())
      login->GetMainInfo(std::move(then));
    else
      then();
  };
}
}  // namespace

void StartupController::Start() {
  engine::Application::SetTargetFrameRate(60);
  engine::Application::SetNeverSleep(true);
  // LoadInit waits at least 0.1 s before it can reach PlayIntro, so the idle loop set on the next
  // line is in place before the intro replaces it.
  StartRoutine(LoadInit());
  if (SkeletonGraphic* logo = spine.get()) logo->AnimationState().SetAnimation(0, kLogoIdle, true);
  // The cast gives access to the concrete class, so Instance() has to be a GameManager at this
  // point.
  auto& hub = static_cast<GameManager&>(GameManager::Instance());
  hub.CreateAdController();
  // The hub translates only from its second build step on; the title is in the language it will choose.
  if (engine::Text* text = title.get()) {
    // A short-lived proxy with only an options source is enough to pick the language; its other
    // two hooks stay empty.
    Proxy language(Proxy::Host{[&hub] { return hub.Options(); }, {}, {}});
    text->SetText(language.TranslateInChosenLanguage("logoTitle"));
  }
}

void StartupController::Update() {
  // The bar runs on time and not on loading: at 3 a second it goes from empty to full in about a
  // third of a second. The real progress is kept apart, in loadingProgress.
  timer += 3 * engine::Time::deltaTime();
  loadingFill = static_cast<float>(std::min(timer, 1.0));
  if (engine::GameObject* bar = gameObject()->FindDescendant("LoadingImage"))
    if (auto* image = bar->GetComponent<engine::Image>()) image->fillAmount = loadingFill;
}

// Loads "Init" in the background and switches to it only after the intro has been started. If the
// load cannot begin, the routine ends and the logo stays.
engine::Routine StartupController::LoadInit() {
  loadingFill = 0;
  co_await engine::Seconds(0.1);
  auto op = engine::Scenes().LoadSceneAsync(kInitScene);
  if (!op) co_return;
  op->allowSceneActivation = false;
  // Activation is still held back, so 0.9 is taken as loaded; loadingProgress is then set to 1 by
  // hand.
  while (op->progress() < 0.9f) {
    loadingProgress = op->progress();
    co_await engine::NextFrame();
  }
  loadingProgress = 1;
  // Must come before activation: PlayIntro marks the canvas to survive the scene change, and
  // afterwards the canvas could already be gone.
  PlayIntro();
  op->allowSceneActivation = true;
}

void StartupController::PlayIntro() {
  SkeletonGraphic* logo = spine.get();
  // Without a logo there is nothing to show over "Init", so the canvas is left to go with its
  // scene.
  if (!logo) return;
  // "Init" takes over in the next frame; the logo canvas outlives this scene above it, letting every tap
  // through, until its curtain has closed, so that the leap and the fade are seen.
  engine::GameObject* canvas = gameObject();
  engine::DontDestroyOnLoad(canvas);
  if (auto* own = canvas->GetComponent<engine::Canvas>()) own->sortingOrder = kLogoOverInit;
  // Subscribed before the intro is set, so its end cannot be missed. The name test passes over the
  // end of any other clip, such as a round of the idle loop.
  introDone_ = logo->AnimationState().Complete.Subscribe(this, [this](const TrackEntry& entry) {
    if (entry.animationName != kLogoIntro) return;
    engine::CanvasGroup* curtain = canvasGroup.get();
    // With no curtain to close, the canvas is removed as soon as the leap ends.
    if (!curtain) {
      engine::Destroy(gameObject());
      return;
    }
    // The curtain becomes opaque over 1 s and only then is the whole canvas destroyed, this
    // controller with it. BindTo ties the fade to the controller that its callback uses.
    engine::Fade(curtain, 1, 1.0).BindTo(this).OnComplete([this] { engine::Destroy(gameObject()); });
  });
  logo->AnimationState().SetAnimation(0, kLogoIntro, false);
}

// ---- "Init" ----

namespace {
// The fades read and write through this pair, so each step passes SetBlackAlpha and keeps the
// field and the CanvasGroup equal.
constexpr auto kGetAlpha = [](InitSceneController& c) { return c.blackPanelAlpha; };
constexpr auto kSetAlpha = [](InitSceneController& c, float a) { c.SetBlackAlpha(a); };

AnalyticsData AgeData(const std::string& age) {
  AnalyticsData data;
  data.Set(AnalyticsDataName::userAge, age);
  return data;
}
}  // namespace

// The scene opens fully black. If the panel is missing, the alpha is still tracked in the field,
// so the fade and the set-up after it run all the same.
void InitSceneController::Awake() {
  if (engine::GameObject* black = gameObject()->FindDescendant("BlackPanel"))
    blackPanel_ = black->GetComponent<engine::CanvasGroup>();
  SetBlackAlpha(1);
}

void InitSceneController::SetBlackAlpha(float alpha) {
  blackPanelAlpha = alpha;
  if (engine::CanvasGroup* group = blackPanel_.get()) group->alpha = alpha;
}

void InitSceneController::Start() {
  // The black panel fades out over 1 s; the set-up starts when it is clear.
  engine::Tween::To<float>(this, kGetAlpha, kSetAlpha, 0.f, 1.0).OnComplete([this] { OnFadedIn(); });
}

// The reverse of the fade in Start. blackReady turns true only when the panel is fully opaque, so
// it can be polled before a cut.
void InitSceneController::FadeToBlack() {
  engine::Tween::To<float>(this, kGetAlpha, kSetAlpha, 1.f, 1.0).OnComplete([this] { blackReady = true; });
}

// Both subscriptions are made before Create, so an event raised while the hub is being created is
// not missed. LoadMainMenu is started right away, because it does its own waiting.
void InitSceneController::OnFadedIn() {
  IGameManager& hub = GameManager::Instance();
  firstSetup_ = hub.OnGameObjectsSetupCompleted().Subscribe(this, [this] { OnFirstSetup(); });
  coreReady_ = hub.OnSetupCompleted().Subscribe(this, [this] { OnCoreReady(); });
  hub.Create([] {});
  StartRoutine(LoadMainMenu());
}

engine::Routine InitSceneController::LoadMainMenu() {
  double waited = 0;
  // The minimum logo time and the set-up run side by side, and the menu waits for the later one.
  // With a minimum of 2 s and a set-up of 3 s the wait is about 3 s, not 5.
  while (waited < minTimeForLogo) {
    waited += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  while (!setupCompleted) co_await engine::NextFrame();
  engine::Log::Info("Загружаем майн меню...");
  auto op = engine::Scenes().LoadSceneAsync(kMainMenuScene);
  if (!op) co_return;
  // Held back until the scene is loaded, so the switch happens in one step and "Init" stays on
  // screen until then.
  op->allowSceneActivation = false;
  while (op->progress() < 0.9f) co_await engine::NextFrame();
  op->allowSceneActivation = true;
}

void InitSceneController::OnCoreReady() {
  coreReady_.reset();
  if (IRoomController* rooms = GameManager::Instance().RoomController())
    rooms->SetCurrentRoom(RoomType::init);
  engine::Log::Info("Ядро готово.");
}

void InitSceneController::OnFirstSetup() {
  // Unsubscribed first, so that this step runs once even if the event is raised again.
  firstSetup_.reset();
  // The facts go before the privacy step, since that one may set setupCompleted at once and so let
  // the menu load.
  RecordFirstRunFacts();
  HandlePrivacy();
}

// Needs the hub's options, wallet and temporary variables, which is why it runs from the event for
// completed game objects and not earlier.
void InitSceneController::RecordFirstRunFacts() {
  IGameManager& hub = GameManager::Instance();
  IOptions& options = *hub.Options();
  IWallet& wallet = *hub.Wallet();
  TempVariables& temp = *hub.TempVariables();
  const std::string version = engine::Application::version();
  const int maxLevel = hub.GameStateTools()->GetTotalMaxLevel();
  // The facts and the grants of a first run are one write: a stop between them must not leave the date
  // written and the grants never given.
  engine::PrefsBatch batch;

  // Progress together with another recorded version means an update: a player at level 12 with
  // "1.0" stored who now runs "1.1" enters here. Storing the new version keeps the next launch
  // out.
  if (maxLevel != 0 && options.GetValue<std::string>(OptionName::LastInstallVersion) != version) {
    engine::Log::Info("Это первый запуск после обновления");
    temp.firstSessionAfterUpdate = true;
    options.SetValue(OptionName::LastInstallVersion, version);
    options.SetValue(OptionName::CheckGeoForStore, true);
  }
  // Excludes the branch above, since maxLevel cannot be both. The date is what makes the grants
  // happen once: a player who quits before finishing a level still has maxLevel 0, but the date is
  // no longer 0.
  if (maxLevel == 0 && options.GetValue<double>(OptionName::FirstRunDate) == 0) {
    engine::Log::Info("Это первый запуск, записываем дату");
    temp.firstRun = true;
    options.SetValue(OptionName::FirstRunDate, TimeService::Now());
    options.SetValue(OptionName::InstallVersion, version);
    options.SetValue(OptionName::LastInstallVersion, version);
    const GamePricesSettings::CoinPrices prices = GamePricesSettings::GetSettings().GetActualCoinPrices();
    // The starting amounts are added to what the wallet holds; they do not replace it.
    wallet.AddWalletItem(WalletItem::Rockets, prices.startRocketAmount);
    wallet.AddWalletItem(WalletItem::Targets, prices.startTargetAmount);
    wallet.AddWalletItem(WalletItem::Coins, prices.startCoinsAmount);
    wallet.AddWalletItem(WalletItem::CannonBombs, prices.startCannonBombAmount);
    // Only the starting value comes from the service settings, so a later first-run check cannot
    // overwrite the player's choice.
    options.SetValue(OptionName::Vibration, ServiceSettings::GetSettings().vibrationOnStart);
  }
}

// Opens the way to the menu on two paths: at once when the panel was shown before, otherwise when
// the panel is hidden. LoadMainMenu waits for setupCompleted without a time limit, so a new path
// here must set it too.
void InitSceneController::HandlePrivacy() {
  IGameManager& hub = GameManager::Instance();
  const UserPrivacy privacy = UserPrivacy::GetSettings();
  if (privacy.gdprShown) {
    if (IAnalyticsController* analytics = hub.AnalyticsController()) analytics->UpdateProvidersPrivacy();
    setupCompleted = true;
    return;
  }
  engine::Log::Info("Показываем age gate");
  const std::string age = std::to_string(privacy.userAge);
  if (IAnalyticsController* analytics = hub.AnalyticsController())
    analytics->LogCustomEvent(AnalyticsEventName::GDPRShown, AgeData(age));
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::gdprPanel);
  // The window may outlive this scene, so its callback keeps a Ref and tests it before touching
  // the controller. The analytics part needs no scene and runs either way.
  engine::Ref<InitSceneController> self(this);
  WindowsManager::instance().CreateWindow(content).Show().SetOnHideWindow([self] {
    IGameManager& hub = GameManager::Instance();
    // Read again because the age may have changed while the panel was open; the one logged on
    // opening is the earlier value.
    const std::string age = std::to_string(UserPrivacy::GetSettings().userAge);
    if (IAnalyticsController* analytics = hub.AnalyticsController()) {
      analytics->LogCustomEvent(AnalyticsEventName::GDPRClosed, AgeData(age));
      analytics->UpdateProvidersPrivacy();
    }
    if (InitSceneController* scene = self.get()) scene->setupCompleted = true;
  });
}

// ---- "AquariumScene" ----

void MainMenuSceneController::Awake() {
  // Copied once, so the choices in Setup use the value the scene began with, whatever happens to
  // the shared one later. Without the variables the visit counts as the start of a session.
  TempVariables* temp = GameManager::Instance().TempVariables();
  startSession = isStartSession = temp ? temp->startSession : true;
  blockPanel_ = gameObject()->FindDescendant("BlockPanel");
}

void MainMenuSceneController::Start() {
  IGameManager& hub = GameManager::Instance();
  // On a hub that is already set up, as on a return from a level, the event may have passed, so
  // Setup is called directly; otherwise it waits for the event and runs once.
  if (hub.IsInitiliazed()) {
    Setup();
    return;
  }
  setupCompleted_ = hub.OnSetupCompleted().Subscribe(this, [this] {
    setupCompleted_.reset();
    Setup();
  });
}

void MainMenuSceneController::Setup() {
  setUp = true;
  IGameManager& hub = GameManager::Instance();
  hub.GameStateTools()->LogStartSession();
  if (IAnalyticsController* analytics = hub.AnalyticsController())
    analytics->LogCustomEvent(AnalyticsEventName::aquariumScene);

  TempVariables* temp = hub.TempVariables();
  // At most one of these three branches runs. At the start of a session the offer is passed over
  // even when it is due, and the word window opens only if its settings allow it then; on later
  // visits a due offer comes first.
  if (hub.GameStateTools()->ItIsTimeToOffer() && !isStartSession) {
    // Taps are blocked through the 1 s delay and the offer itself. The callback given to
    // ShowNoAdsOffer lifts the block, so the menu stays blocked until it is called.
    TurnBlockPanel(true);
    engine::Ref<MainMenuSceneController> self(this);
    engine::Tween::DelayedCall(1, [self] {
      if (!self) return;
      GameManager::Instance().GameStateTools()->ShowNoAdsOffer([self] {
        if (MainMenuSceneController* menu = self.get()) menu->TurnBlockPanel(false);
      });
    }).BindTo(this);
  } else if (temp && temp->loadedFromCloudSave) {
    // Cleared on use: the menu visit after a restore goes without the word window, and later ones
    // follow the usual choice.
    temp->loadedFromCloudSave = false;
  } else if (!startSession || DragWordSettings::GetSettings().showOnSessionStart) {
    hub.GameStateTools()->ShowDragWordWindow();
  }
  if (auto* bonus = gameObject()->GetComponentInChildren<DailyLeagueBonusController>())
    bonus->CheckDailyBonus();
  hub.GameStateTools()->CountAbandonedDuel();
  // This only reads the mark. A value other than 0 stops the automatic offer, while the developer
  // panel's button calls LoadFromCoud without asking for it.
  if (engine::PlayerPrefs::GetInt(GameStateTools::kLoadFromCloudKey, 0) != 0) {
    engine::Log::Info("Восстановление из облака уже было предложено.");
  } else {
    hub.GameStateTools()->LoadFromCoud();
  }
}

void MainMenuSceneController::PlayButton() {
  // Goes through the hub's loader, which is also given the room; without a loader the press does
  // nothing.
  if (ILoader* loader = GameManager::Instance().Loader()) loader->LoadScene(kGameScene, RoomType::gameScene);
}

void MainMenuSceneController::TurnBlockPanel(bool on) {
  if (blockPanel_) blockPanel_->SetActive(on);
}

}  // namespace tg

namespace tg {

// Registers the windows first and then the three scenes below. What a step asks for by name must
// be in this list: HandlePrivacy, for example, fetches the gdprPanel window before any menu
// exists.
void RegisterStartupScenes() {
  RegisterGdprPanel();
  RegisterBlackScreen();
  RegisterLoadingPanel();
  RegisterMessageWindow();
  RegisterCloudLoadWindow();
  RegisterPlayGamesSignInWindow();
  RegisterInputWindow();
  RegisterLoginWithWindow();
  RegisterChangeNameWindow();
  RegisterProviderSignInWindow();
  RegisterMultiplayerDevWindow();
  RegisterSLNViewerWindow();
  RegisterNoAdOfferWindow();
  RegisterShopWindows();
  RegisterEntityInfoWindow();
  RegisterRewardItemsWindow();
  RegisterLetterArt();
  RegisterGameScene();
  RegisterTimerWord();  // on the game scene, beside the crossword controller
  RegisterNewAquariumUnitWindow();
  RegisterMapScene();
  RegisterPiratesWindows();
  RegisterDuelWindows();
  RegisterBackendHarnessWindow();
  RegisterLeagueWindows();
  RegisterLeagueMarketWindow();
  RegisterUserProfileWindow();
  RegisterDragWordWindow();
  RegisterDesignCrossWindow();
  RegisterBattleScene();
  engine::SceneManager& scenes = engine::Scenes();
  using namespace ui_build;
  constexpr const char* kSea = "gradient:#137A80:#061224";
  scenes.Register(kLogoScene, [](engine::Scene&) {
    engine::GameObject* canvas = Canvas("LogoCanvas", 0);
    Picture(Cover("Background", canvas), kSea, engine::Color::white());
    // The holder has no size of its own, because LogoGraphic measures its pieces by its own size
    // field.
    auto* logo = Place("LogoSpine", canvas, {0.5f, 0.5f}, {0, 260}, {0, 0})->AddComponent<LogoGraphic>();
    // Left without a text key, since the hub cannot translate yet; StartupController::Start fills
    // it in.
    engine::Text* title = Label("Logo", canvas, "", -190, 96);
    Picture(Place("LoadingTrack", canvas, {0.5f, 0.5f}, {0, -330}, {700, 24}), "rounded:0.5",
            engine::palette::Alpha(engine::palette::abyss, 0.5f));
    // StartupController::Update finds the bar by this name, so the two must change together.
    engine::GameObject* bar = Place("LoadingImage", canvas, {0.5f, 0.5f}, {0, -330}, {700, 24});
    auto* image = Picture(bar, "rounded:0.5", engine::palette::pearl);
    // Filled makes fillAmount cut the picture off along its width, so its rounded end is not
    // stretched as the bar grows.
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Horizontal;
    image->fillAmount = 0;
    // It closes in the colour "Init" opens on, so the hand-over does not show.
    engine::GameObject* curtain = Panel("Curtain", canvas, kInitBackground, false);
    auto* group = curtain->AddComponent<engine::CanvasGroup>();
    // Transparent until PlayIntro fades it in. It is built after the logo and the bar, so it
    // covers both when it closes.
    group->alpha = 0;
    auto* controller = canvas->AddComponent<StartupController>();
    // These references are set after AddComponent, so the controller reads them in Start and
    // later, not while it is being added.
    controller->spine = logo;
    controller->canvasGroup = group;
    controller->title = title;
  });
  scenes.Register(kInitScene, [](engine::Scene&) {
    engine::GameObject* canvas = Canvas("InitCanvas", 0);
    Panel("Background", canvas, kInitBackground, false);
    engine::GameObject* black = Panel("BlackPanel", canvas, engine::Color::black(), false);
    // InitSceneController::Awake looks for "BlackPanel" and takes this group from it; without the
    // group the fade would not show.
    black->AddComponent<engine::CanvasGroup>();
    canvas->AddComponent<InitSceneController>();
  });
  scenes.Register(kMainMenuScene, [](engine::Scene&) {
    engine::GameObject* canvas = Canvas("MainMenu", 0);
    BuildAquarium(canvas);  // its water is the background
    Label("Title", canvas, "mainMenuTitle", 500, 96);
    // MainMenuSceneController::Setup searches for this component to check the daily bonus, and
    // skips the check if it finds none.
    canvas->AddComponent<DailyLeagueBonusController>();
    BuildLeagueButton(canvas, {-150, -740}, /*mainMenu=*/true);
    BuildLeagueMarketButton(canvas, {-150, -1000});
    BuildDevelopLeaguesButton(canvas);
    canvas->AddComponent<MainMenuSceneController>();
    // The play button is the start overlay: it fades while the player watches the aquarium.
    engine::GameObject* play = Button("PlayButton", canvas, "play", -200, {});
    // The button is made with an empty action because the overlay lives on the button itself; the
    // press is bound once the overlay exists.
    auto* overlay = play->AddComponent<StartButtonController>();
    overlay->canvasGroup = play->AddComponent<engine::CanvasGroup>();
    Clickable(play, Call(overlay, &StartButtonController::Press));
    OptionsPanel* options = BuildOptionsScreen(canvas);
    Button("OptionsButton", canvas, "options", -400, Call(options, &OptionsPanel::Show));
    // The letter of support's reward packs; it hides itself while none is pending.
    engine::GameObject* letter = PictureButton("OpenLetter", canvas, {1, 1}, {-130, -660}, {170, 170},
                                               "icon-letter", engine::Color::white(), {});
    Clickable(letter, Call(letter->AddComponent<LetterGiftPack>(), &LetterGiftPack::OpenLetter));
    BuildProfileButton(canvas);
    BuildShopButton(canvas);
    // The pirate battles once the first was offered, under the shop; it hides itself while the game is off.
    BuildPiratesButton(canvas);
    // The duel, under the pirates; it hides itself while duels are off.
    BuildCrabGameButton(canvas);
    BuildNoAdOfferTimeButton(canvas, {130, -670});
    BuildMenuBattleButton(canvas);
    // Above where the ad banner stays when it is shown.
    BuildNoAdsOfferPanel(*Place("OfferSlot", canvas, {0.5f, 0}, {0, 260}, {860, 150}),
                         NoAdsPlace::aquariumScene);
    // The options screen was built before many of the buttons, so it is moved to the end to lie
    // over them.
    options->gameObject()->SetAsLastSibling();
    BuildGPGSPanelButton(canvas);  // its panel over every screen of the menu
    // Lies over the menu built so far and takes the taps while active; it starts off and is
    // switched by TurnBlockPanel. The quit panel is built after it and so stays above the block.
    Panel("BlockPanel", canvas, engine::Color::clear(), true)->SetActive(false);
    BuildQuitPanel(canvas);
  });
}

}  // namespace tg
