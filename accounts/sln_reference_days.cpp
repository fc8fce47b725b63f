/*
 * Keeps the stored sessions and the reference week, and finds the session best suited for a
 * reminder. AllSessions and ReferenceWeek are loaded and saved as whole records, and changes pass
 * from step to step through the store. SLNReferenceDays moves finished days out of the sessions
 * into the week; SLNDataService weighs a list of sessions in memory and picks one. Day arithmetic
 * is plain division because a local day here is exactly 86400 seconds.
 */
#include "accounts/sln_reference_days.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/stored_document.h"
#include "engine/core/engine.h"

namespace tg {

namespace LocalTimeService {

double Now() {
  return engine::WallClock().LocalNow();
}

engine::CivilTime NowDate() {
  return engine::CivilFromSeconds(Now());
}

double ConvertToUnixTimestamp(const engine::CivilTime& date) {
  return std::floor(engine::SecondsFromCivil(date));
}

engine::CivilTime ConvertFromUnixTimestamp(double t) {
  return engine::CivilFromSeconds(t);
}

double GetStartOfDay(double t) {
  // Floor also holds before 1970: 90000 gives 86400, and -1 gives -86400.
  return std::floor(t / 86400.0) * 86400.0;
}

engine::CivilTime GetStartOfDate(const engine::CivilTime& date) {
  return engine::CivilFromSeconds(GetStartOfDay(engine::SecondsFromCivil(date)));
}

const char* DayOfWeekName(const engine::CivilTime& date) {
  static constexpr const char* kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
  // The double modulo keeps a negative weekday in range: -1 becomes 6, Saturday.
  return kNames[((date.weekday % 7) + 7) % 7];
}

}  // namespace LocalTimeService

namespace {

double HoursOfDay(double startOfSessionDay, double t) {
  return (t - startOfSessionDay) / 3600.0;
}

}  // namespace

Session Session::StartNow() {
  double now = LocalTimeService::Now();
  return Session{now, now, 0};
}

double Session::GetSessionLength() const {
  return std::max(0.0, endTime - startTime);
}

double Session::GetStartTimeNormalized() const {
  return HoursOfDay(LocalTimeService::GetStartOfDay(startTime), startTime);
}

// A session from 23:30 to 00:30 runs from 23.5 to 24.5, so its length stays 1 hour.
double Session::GetEndTimeNormalized() const {
  // Past midnight the hours keep counting from the start day's 00:00.
  return HoursOfDay(LocalTimeService::GetStartOfDay(startTime), endTime);
}

AllSessions AllSessions::Load() {
  AllSessions all;
  LoadStoredRecord(kStorageKey, all);
  return all;
}

void AllSessions::Save() const {
  AllSessions stored = *this;
  for (Session& s : stored.sessions) s.weight = 0;  // computed when needed
  SaveStoredRecord(kStorageKey, stored);
}

ReferenceWeek ReferenceWeek::Load() {
  ReferenceWeek week;
  LoadStoredRecord(kStorageKey, week);
  return week;
}

void ReferenceWeek::Save() const {
  SaveStoredRecord(kStorageKey, *this);
}

// The result points into days, so it is valid only while this week lives and days is unchanged.
const ReferenceDay* ReferenceWeek::Find(const std::string& dayOfWeek) const {
  auto it = std::find_if(days.begin(), days.end(), [&](const ReferenceDay& d) { return d.dayOfWeek == dayOfWeek; });
  return it == days.end() ? nullptr : &*it;
}

void SLNReferenceDays::CheckStoredSessionAndUpdateDaysReferences() {
  // The set gives each date once, in ascending order, so of two stored Mondays the older is folded
  // first and the newer is compared with the outcome.
  std::set<double> dates;
  for (const Session& s : AllSessions::Load().sessions) dates.insert(LocalTimeService::GetStartOfDay(s.startTime));
  double today = LocalTimeService::GetStartOfDay(LocalTimeService::Now());
  for (double date : dates) {
    if (date == today) continue;
    // The order matters: the fold reads the day's sessions from the store, and clearing removes
    // them whether or not the fold took them.
    UpdateReferenceOfTheDay(date);
    ClearSessionsByDate(date);
  }
}

void SLNReferenceDays::UpdateReferenceOfTheDay(double dayStart) {
  std::string name = LocalTimeService::DayOfWeekName(engine::CivilFromSeconds(dayStart));
  ReferenceWeek week = ReferenceWeek::Load();
  std::vector<Session> daySessions;
  for (const Session& s : AllSessions::Load().sessions)
    if (LocalTimeService::GetStartOfDay(s.startTime) == dayStart) daySessions.push_back(s);
  double total = 0;
  for (const Session& s : daySessions) total += s.GetSessionLength();
  if (const ReferenceDay* ref = week.Find(name)) {
    double refTotal = 0;
    for (const Session& s : ref->sessions) refTotal += s.GetSessionLength();
    double ageDays = (LocalTimeService::Now() - ref->updatedTime) / 86400.0;
    // With the default 30 days, a 2-hour reference 10 days old is kept against a 1-hour day but
    // replaced by one of 2 hours or more; once 30 days old it gives way to either.
    if (ageDays < settings_.refUpdateTimeInDays && total < refTotal) return;
  }
  UpdateDayOfWeek(name, std::move(daySessions));
}

void SLNReferenceDays::UpdateDayOfWeek(const std::string& dayOfWeek, std::vector<Session> sessions) {
  ReferenceWeek week = ReferenceWeek::Load();
  for (Session& s : sessions) s.weight = 0;
  ReferenceDay day{dayOfWeek, std::move(sessions), LocalTimeService::Now()};
  auto it = std::find_if(week.days.begin(), week.days.end(),
                         [&](const ReferenceDay& d) { return d.dayOfWeek == dayOfWeek; });
  if (it != week.days.end())
    *it = std::move(day);
  else
    week.days.push_back(std::move(day));
  week.Save();
}

void SLNReferenceDays::ClearSessionsByDate(double dayStart) {
  AllSessions all = AllSessions::Load();
  std::erase_if(all.sessions,
                [dayStart](const Session& s) { return LocalTimeService::GetStartOfDay(s.startTime) == dayStart; });
  all.Save();
}

SLNDataService::SLNDataService(std::vector<Session> sessions, float maxGapHours)
    : sessionsNormalized_(std::move(sessions)), maxGap_(maxGapHours) {
  CalcSessionWeight();
}

// Each later session that starts less than maxGap_ hours after the run's end doubles the weight.
// With a gap of 1, sessions at 9:00-9:30, 10:00-10:20 and 15:00-15:10 weigh 2, 1 and 1. The list
// must hold one day in order of start, since only hours of the day are compared and only later
// entries are looked at.
void SLNDataService::CalcSessionWeight() {
  for (size_t i = 0; i < sessionsNormalized_.size(); ++i) {
    Session& s = sessionsNormalized_[i];
    s.weight = 1;
    double runEnd = s.GetEndTimeNormalized();
    for (size_t j = i + 1; j < sessionsNormalized_.size(); ++j) {
      const Session& t = sessionsNormalized_[j];
      if (t.GetStartTimeNormalized() - runEnd < maxGap_) {
        s.weight *= 2;
        runEnd = t.GetEndTimeNormalized();
      }
    }
  }
}

int SLNDataService::GetOptimalTimeIndex() const {
  int best = 0;
  double bestValue = 0;
  for (size_t i = 0; i < sessionsNormalized_.size(); ++i) {
    double value = sessionsNormalized_[i].GetLengthNormalized() * sessionsNormalized_[i].weight;
    // Half an hour with weight 2 gives 1 and beats 0.9 hours with weight 1. The first of equal
    // values wins.
    if (value > bestValue) {
      bestValue = value;
      best = static_cast<int>(i);
    }
  }
  return best;
}

std::optional<Session> SLNDataService::GetOptimalSession() const {
  // GetOptimalTimeIndex gives 0 for an empty list too, so emptiness is checked first.
  if (sessionsNormalized_.empty()) return std::nullopt;
  return sessionsNormalized_[GetOptimalTimeIndex()];
}

}  // namespace tg
