/*
 * Plans local reminders and records the current run as a session. SLNController ties the parts
 * together: Init loads the settings and folds past days into the reference week, after which
 * GetNotification lets NotificationConstructor assemble the texts and a time. The constructor
 * calls back into the controller for translations and for the hour taken from the weekday's
 * reference day, while league reminders get their time from the tournament state. Meanwhile
 * SLNSessionTimer keeps writing the run into AllSessions, the store that Init reads.
 */
#include "accounts/sln_controller.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/proxy.h"
#include "core/settings_controller.h"
#include "engine/core/log.h"
#include "engine/core/engine.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"

namespace tg {

namespace {

constexpr double kDay = 86400;
constexpr double kThreeHours = 10800;

// Types other than the retention ones give 0, so their planning starts from today.
int RetentionDays(NotificationType type) {
  switch (type) {
    case NotificationType::push_retention_d1: return 1;
    case NotificationType::push_retention_d3: return 3;
    case NotificationType::push_retention_d5: return 5;
    case NotificationType::push_retention_d7: return 7;
    case NotificationType::push_retention_d14: return 14;
    case NotificationType::push_retention_d28: return 28;
    default: return 0;
  }
}

std::string LocalTimeText(double t) {
  engine::CivilTime c = engine::CivilFromSeconds(t);
  return engine::Format("{0:D4}-{1:D2}-{2:D2} {3:D2}:{4:D2}:{5:D2}", c.year, c.month, c.day, c.hour, c.minute,
                        c.second);
}

}  // namespace

void SessionTimer::Update() {
  timer += static_cast<float>(engine::Time::unscaledDeltaTime());
  if (timer < updateFreq) return;
  // The overshoot is dropped, not carried over: with updateFreq 10 and a frame ending at 10.3, the
  // next call comes at least 10 s after that frame.
  timer = 0;
  if (onUpdate) onUpdate();
}

SLNSessionTimer::SLNSessionTimer() : currentSession_(Session::StartNow()) {
  if (!engine::Engine::Find()) return;
  object_ = engine::GameObject::Create("SessionTimer");
  engine::DontDestroyOnLoad(object_);
  SessionTimer* timer = object_->AddComponent<SessionTimer>();
  timer->Init(kUpdateFreq);
  timer->onUpdate = [this] { UpdateCurrentSession(); };
}

SLNSessionTimer::~SLNSessionTimer() {
  // The SessionTimer object can outlive this one and its callback holds this, so the callback is
  // cut here; object_ is touched only while the engine exists.
  if (object_ && engine::Engine::Find())
    if (SessionTimer* timer = object_->GetComponent<SessionTimer>()) timer->onUpdate = nullptr;
}

void SLNSessionTimer::UpdateCurrentSession() {
  currentSession_.endTime = LocalTimeService::Now();
  UpdateSessionList();
}

void SLNSessionTimer::UpdateSessionList() {
  // The list is read afresh on each update because SLNReferenceDays changes the same store; a
  // session no longer in it is added again.
  AllSessions all = AllSessions::Load();
  auto it = std::find_if(all.sessions.begin(), all.sessions.end(), [this](const Session& s) {
    // The start time serves as the session's key, and the 0.01 s tolerance absorbs small rounding
    // in stored numbers.
    return std::abs(s.startTime - currentSession_.startTime) < 0.01;
  });
  if (it == all.sessions.end())
    all.sessions.push_back(currentSession_);
  else
    it->endTime = currentSession_.endTime;
  all.Save();
}

const char* ToString(NotificationTextType type) {
  switch (type) {
    case NotificationTextType::title: return "title";
    case NotificationTextType::subtitle: return "subtitle";
    case NotificationTextType::message: return "message";
  }
  return "";
}

NotificationConstructor::NotificationConstructor(ISLNController& controller, TournamentSource tournament)
    : controller_(controller), tournament_(std::move(tournament)) {}

std::string NotificationConstructor::GetNotificationText(NotificationType notificationType,
                                                         NotificationTextType textType) {
  const char* textName = ToString(textType);
  if (!*textName) return {};
  return controller_.GetTranslate(engine::Format("{0}_{1}", ToString(notificationType), textName));
}

std::string NotificationConstructor::GetNotificationText(NotificationType notificationType,
                                                         NotificationTextType textType, int variantID) {
  return controller_.GetTranslate(
      engine::Format("{0}_{1}_{2}", ToString(notificationType), ToString(textType), variantID));
}

Notification NotificationConstructor::GetNotification(NotificationType notificationType) {
  Notification n;
  n.pushType = notificationType;
  n.messageText = GetNotificationText(notificationType, NotificationTextType::message);
  n.titleText = GetNotificationText(notificationType, NotificationTextType::title);
  n.subtitleText = GetNotificationText(notificationType, NotificationTextType::subtitle);
  n.pushTime = GetBestNotificationTime(notificationType);
  // A time of 0 means not planned. The texts are filled in all the same, so a caller has to look
  // at pushType.
  if (n.pushTime == 0) n.pushType = NotificationType::canceled;
  return n;
}

double NotificationConstructor::GetBestNotificationTime(NotificationType notificationType) {
  double now = LocalTimeService::Now();
  if (notificationType == NotificationType::testNotification) {
    double at = now + 120;
    engine::Log::Info("testPush current time: " + LocalTimeText(now));
    engine::Log::Info("testPushTime: " + LocalTimeText(at));
    return at;
  }
  // Whole days on the local calendar, so the wall-clock hour stays across a daylight-saving change.
  double base = now + RetentionDays(notificationType) * kDay;
  // League types are told by the word "league" in their name; a new one without it would be
  // planned from the reference day instead.
  if (std::string(ToString(notificationType)).find("league") == std::string::npos)
    return LocalTimeService::ConvertToUnixTimestamp(
        controller_.GetOptimalTimeForPush(engine::CivilFromSeconds(base)));
  return GetLeagueNotificationTime(notificationType);
}

double NotificationConstructor::GetLeagueNotificationTime(NotificationType notificationType) {
  std::optional<CoreTournamentState> game = tournament_ ? tournament_() : std::nullopt;
  if (!game) return 0;
  double now = LocalTimeService::Now();
  // A player without points gets only the join reminder, three hours from now. This stands before
  // the timer check, so it needs no running timer.
  if (game->playerPoints == 0)
    return notificationType == NotificationType::push_league_join_tournament ? now + kThreeHours : 0;
  if (!game->hasTimer || game->secondsLeft <= 0) return 0;
  // Forecasts are in hours and -1 means none: 1.5 gives now + 5400, -1 gives 0.
  auto inHours = [now](double hours) { return hours != -1 ? now + hours * 3600 : 0; };
  switch (notificationType) {
    case NotificationType::push_league_end_in_hour_1:
      // With 5400 s left this is now + 1800; with an hour or less left it gives 0.
      return game->secondsLeft - 3600 > 0 ? now + game->secondsLeft - 3600 : 0;
    case NotificationType::push_league_lost_first_place: return inHours(game->timeToOutFirstPlace);
    case NotificationType::push_league_lost_upzone: return inHours(game->timeToOutPromotionZone);
    case NotificationType::push_league_outzone: return inHours(game->timeToEnterDemotionZone);
    case NotificationType::push_league_tournament_is_over: return inHours(game->timeOfFinal);
    case NotificationType::push_league_enter_outzone: return game->playerInDemotionZone ? now + kThreeHours : 0;
    default: return 0;
  }
}

std::optional<CoreTournamentState> SLNController::HubTournament() {
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  ILeagueController* leagues = objects ? objects->LeagueController() : nullptr;
  return leagues ? leagues->CoreTournament() : std::nullopt;
}

// Both members receive *this before the fields declared after them exist, so their constructors
// must not call back into the controller.
SLNController::SLNController(NotificationConstructor::TournamentSource tournament,
                             LocalNotificationsSender::Host senderHost)
    : localNotificationSender(*this, std::move(senderHost)),
      notificationConstructor(*this, std::move(tournament)) {}

// Keeps the date and replaces only the clock time: if the best session of Wednesday's reference
// day began at 08:15:20, a Wednesday gives that same date at 08:15:20, whatever date the session
// had. Without a reference day or sessions the time is 19:00.
engine::CivilTime SLNController::GetOptimalTimeForPush(const engine::CivilTime& dateTime) {
  engine::CivilTime at = LocalTimeService::GetStartOfDate(dateTime);
  ReferenceWeek week = ReferenceWeek::Load();
  const ReferenceDay* ref = week.Find(LocalTimeService::DayOfWeekName(dateTime));
  std::optional<Session> best;
  if (ref && !ref->sessions.empty())
    best = SLNDataService(ref->sessions, notificationSettings.maxIntervalForSessionWeightsInHours)
               .GetOptimalSession();
  if (!best) {
    at.hour = 19;
    return at;
  }
  engine::CivilTime start = engine::CivilFromSeconds(best->startTime);
  at.hour = start.hour;
  at.minute = start.minute;
  at.second = start.second;
  return at;
}

std::optional<Notification> SLNController::GetNotification(NotificationType notificationType) {
  if (!inited) {
    engine::Log::Info("Smart Local Notification System is not inited! Call Init() first.");
    return std::nullopt;
  }
  return notificationConstructor.GetNotification(notificationType);
}

std::string SLNController::GetTranslate(const std::string& term) {
  return Translate(term);
}

void SLNController::SendNotifications() {
  localNotificationSender.SetupAndSend();
}

// The settings come first because the folding rule reads refUpdateTimeInDays from them. inited is
// set last, and until then GetNotification returns nothing.
void SLNController::Init() {
  notificationSettings = SLNSettings::GetSettings();
  valueVariator_ = std::make_unique<ValueVariator>(
      "SLN_", SettingsController::Current().GetByName(SettName::notificationVariants));
  SLNReferenceDays(notificationSettings).CheckStoredSessionAndUpdateDaysReferences();
  inited = true;
}

}  // namespace tg
