// The notification planner's records and clock. Times here are seconds from 1970-01-01 of the device's
// local date and time (the local wall clock read as if it were UTC), so a session's hours count from
// 00:00 of its own local day whatever the time zone or daylight-saving period.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/settings_document.h"
#include "engine/core/clock.h"
#include "engine/json/record.h"

namespace tg {

namespace LocalTimeService {
double Now();
engine::CivilTime NowDate();
double ConvertToUnixTimestamp(const engine::CivilTime& date);
engine::CivilTime ConvertFromUnixTimestamp(double t);
double GetStartOfDay(double t);
engine::CivilTime GetStartOfDate(const engine::CivilTime& date);
// "Sunday" ... "Saturday".
const char* DayOfWeekName(const engine::CivilTime& date);
}  // namespace LocalTimeService

struct Session {
  double startTime = 0;
  double endTime = 0;
  float weight = 0;
  TG_RECORD(startTime, endTime, weight)

  static Session StartNow();
  float Weight() const { return weight; }
  double GetSessionLength() const;
  double GetStartTimeNormalized() const;
  double GetEndTimeNormalized() const;
  double GetLengthNormalized() const { return GetEndTimeNormalized() - GetStartTimeNormalized(); }
};

struct AllSessions {
  static constexpr const char* kStorageKey = "Sessions";
  std::vector<Session> sessions;
  TG_RECORD(sessions)

  static AllSessions Load();
  void Save() const;
};

struct ReferenceDay {
  std::string dayOfWeek;
  std::vector<Session> sessions;
  double updatedTime = 0;
  TG_RECORD(dayOfWeek, sessions, updatedTime)
};

struct ReferenceWeek {
  static constexpr const char* kStorageKey = "ReferenceWeek";
  std::vector<ReferenceDay> days;
  TG_RECORD(days)

  static ReferenceWeek Load();
  void Save() const;
  const ReferenceDay* Find(const std::string& dayOfWeek) const;
};

struct SLNSettings {
  float maxIntervalForSessionWeightsInHours = 1;
  int refUpdateTimeInDays = 30;
  // Planning is off until the remote document turns it on.
  bool disableSLN = true;
  bool useTestNotification = false;
  TG_RECORD(maxIntervalForSessionWeightsInHours, refUpdateTimeInDays, disableSLN, useTestNotification)
  TG_SETTINGS_JSON()

  static SLNSettings GetSettings() { return ReadSettingsDocument<SLNSettings>(SettName::notificationSettings); }
};

// Folds past days' sessions into the reference week, one reference day per weekday.
class SLNReferenceDays {
 public:
  explicit SLNReferenceDays(const SLNSettings& settings) : settings_(settings) {}

  // Every stored day before today becomes its weekday's reference (when it qualifies) and leaves
  // "Sessions"; today's sessions stay.
  void CheckStoredSessionAndUpdateDaysReferences();
  void UpdateReferenceOfTheDay(double dayStart);
  static void UpdateDayOfWeek(const std::string& dayOfWeek, std::vector<Session> sessions);
  static void ClearSessionsByDate(double dayStart);

 private:
  SLNSettings settings_;
};

// The sessions' weights and the best one to remind at.
class SLNDataService {
 public:
  SLNDataService(std::vector<Session> sessions, float maxGapHours);

  const std::vector<Session>& sessionsNormalized() const { return sessionsNormalized_; }
  int GetOptimalTimeIndex() const;
  std::optional<Session> GetOptimalSession() const;

 private:
  void CalcSessionWeight();

  std::vector<Session> sessionsNormalized_;
  float maxGap_;
};

}  // namespace tg
