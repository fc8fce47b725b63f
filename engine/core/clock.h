// The wall clock. Game timers use UTC unix seconds; a few planners work in local time. Both come from
// one injectable Clock so that tests move days without frames and frames without days.
#pragma once

#include <cstdint>

namespace engine {

struct CivilTime {
  int year = 1970, month = 1, day = 1;  // month 1..12
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;
  int weekday = 4;  // 0 = Sunday; 1970-01-01 was a Thursday
  bool operator==(const CivilTime&) const = default;
};

// Seconds since 1970-01-01 00:00 of the same calendar (UTC, or local wall time) and back.
CivilTime CivilFromSeconds(double seconds);
double SecondsFromCivil(const CivilTime& t);
int64_t DaysFromCivil(int year, int month, int day);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double UtcNow() const = 0;
  // Local wall time minus UTC at the given instant, in seconds.
  virtual int UtcOffsetSeconds(double utc) const = 0;

  // Seconds from 1970-01-01 of the device's local date and time.
  double LocalNow() const {
    double u = UtcNow();
    return u + UtcOffsetSeconds(u);
  }
  CivilTime UtcCivilNow() const { return CivilFromSeconds(UtcNow()); }
  CivilTime LocalCivilNow() const { return CivilFromSeconds(LocalNow()); }
};

class SystemClock final : public Clock {
 public:
  double UtcNow() const override;
  int UtcOffsetSeconds(double utc) const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(double utc = 1798243200.0 /* 2026-12-26 */, int offsetSeconds = 0)
      : now_(utc), offset_(offsetSeconds) {}
  double UtcNow() const override { return now_; }
  int UtcOffsetSeconds(double) const override { return offset_; }
  void Set(double utc) { now_ = utc; }
  void Advance(double seconds) { now_ += seconds; }
  void SetOffset(int seconds) { offset_ = seconds; }

 private:
  double now_;
  int offset_;
};

}  // namespace engine
