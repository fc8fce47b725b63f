// A date field of stored records: the date is kept as the text "dd.MM.yyyy H:mm" (no seconds).
#pragma once

#include <string>

#include "engine/core/clock.h"
#include "engine/format/date_text.h"
#include "engine/json/record.h"

namespace tg {

struct UDateTime {
  engine::CivilTime dateTime;  // not stored itself
  std::string _dateTime;       // its stored text

  UDateTime() = default;
  explicit UDateTime(const engine::CivilTime& t) : dateTime(t) {}
  operator engine::CivilTime() const { return dateTime; }

  void OnBeforeSerialize() { _dateTime = engine::ToDateText(dateTime); }
  // A text that does not parse leaves the date at its zero value.
  void OnAfterDeserialize() { dateTime = engine::ParseDateText(_dateTime).value_or(engine::CivilTime{}); }
  TG_RECORD(_dateTime)
};

}  // namespace tg
