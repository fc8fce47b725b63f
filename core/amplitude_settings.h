// The Amplitude settings document (amplitudeSettings): sampling shares per installation and per event.
// Built once, at the first use, and kept for the run: later remote updates do not reach it.
#pragma once

#include <string>
#include <vector>

#include "engine/json/record.h"

namespace tg {

class AmplitudeSettings {
 public:
  struct Event {
    std::string eventName;
    int partValue = 0;
  };

  int randomOf100 = 100;                    // per cent of installations that send unlisted events
  std::vector<std::string> eventSettsList;  // "eventName:percent"
  bool off = false;
  bool sendAdStartFinishEvent = false;
  TG_RECORD(randomOf100, eventSettsList, off, sendAdStartFinishEvent)

  // The cached settings of the current context; built when missing or when reinit is set.
  static AmplitudeSettings& GetSettings(bool reinit = false);

  bool IsEventUser(const std::string& eventName) const;
  // The installation's sample number, 1 to 99, drawn and stored at its first use.
  static int GetMyRandom();
  static void GenerateRandomValue();
  bool NeedToSendAdStartFinishEvents() const { return !off && sendAdStartFinishEvent; }
  std::string ToJSON() const { return engine::ToJson(*this); }

  // Parsed from eventSettsList; not stored.
  std::vector<Event> events;
  void ParseEvents();
};

}  // namespace tg
