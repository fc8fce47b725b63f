/*
 * Checks which durations reach the device when the game asks for vibration. A recording vibrator
 * takes the device's place and logs its calls in order, while the options and session flags are
 * plain objects that the static Vibrator state points to. Each test fills in the options before
 * its first call, because that call reads them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/options.h"
#include "core/temp_variables.h"
#include "engine/testing/world.h"
#include "platform/device.h"
#include "ui/vibrator.h"

using namespace tg;

namespace {

struct RecordingVibrator final : platform::IVibrator {
  std::vector<long>* calls;
  explicit RecordingVibrator(std::vector<long>* c) : calls(c) {}
  bool HasVibrator() const override { return true; }
  void Vibrate(long milliseconds) override { calls->push_back(milliseconds); }
  // Cancel is logged as -1, a value no duration here uses, so one list shows both kinds of call in
  // order.
  void Cancel() override { calls->push_back(-1); }
};

struct VibratorTest : ::testing::Test {
  engine::testing::World world;
  tg::Options options;
  TempVariables temp;
  std::vector<long> calls;

  void SetUp() override {
    platform::CurrentDevice().vibrator = std::make_unique<RecordingVibrator>(&calls);
    Vibrator::state().options = &options;
    Vibrator::state().tempVariables = &temp;
  }
};

TEST_F(VibratorTest, FirstCallUsesTheStoredDurationLaterCallsTheirOwn) {
  options.SetValue(OptionName::Vibration, true);
  options.SetValue(OptionName::VibroDuration, 1);
  Vibrator::Vibrate(500);
  Vibrator::Vibrate(500);
  Vibrator::Vibration();
  Vibrator::Cancel();
  // The first 500 is replaced by the stored 1, the second goes through as 500, Vibration uses the
  // stored 1 again, and Cancel adds -1.
  EXPECT_EQ(calls, (std::vector<long>{1, 500, 1, -1}));
}

TEST_F(VibratorTest, AfterAnUpdateTheDurationIsResetToOne) {
  options.SetValue(OptionName::Vibration, true);
  options.SetValue(OptionName::VibroDuration, 40);
  temp.firstSessionAfterUpdate = true;
  Vibrator::Vibration();
  // The reset is written back to the options, not just applied to this call: the stored 40 is
  // gone.
  EXPECT_EQ(options.GetValue<int>(OptionName::VibroDuration), 1);
  EXPECT_EQ(calls, (std::vector<long>{1}));
}

TEST_F(VibratorTest, VibrationOffReachesNoDeviceUntilTheSwitchAllowsIt) {
  options.SetValue(OptionName::Vibration, false);
  Vibrator::Vibration();
  Vibrator::Vibrate(300);
  EXPECT_TRUE(calls.empty());
  Vibrator::state().on = true;  // as the vibration switch writes it
  Vibrator::Vibrate(300);
  // The stored option is still false here, so the state's own flag decides.
  EXPECT_EQ(calls, (std::vector<long>{300}));
}

}  // namespace
