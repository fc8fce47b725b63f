/*
 * Writes analytics calls to local files instead of sending them. Each SDK class turns its calls
 * into a kind and a set of JSON fields, and Record in the base class appends them as one line to
 * that SDK's file. Start also records the call, then answers its callback at once, later or not at
 * all, as the settings say. AnalyticsSdks reads those settings when it is constructed, so they are
 * in place before an SDK taken from it can be started.
 */
#include "platform/analytics_sdk.h"

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace platform {

namespace {
std::string AnalyticsDir() {
  return engine::Engine::Current().dataDir() + "/analytics";
}

// The key is the SDK's name as passed to its constructor, so "devtodev" is all lower case. An SDK
// without an entry keeps its defaults, while an entry with a missing or unknown answer, such as
// "soon", gets "now".
void LoadSettings(AnalyticsSdk& sdk, const nlohmann::json& all) {
  auto it = all.find(sdk.name());
  if (it == all.end() || !it->is_object()) return;
  auto a = it->find("answer");
  std::string answer = a != it->end() && a->is_string() ? a->get<std::string>() : "now";
  if (answer == "late")
    sdk.settings.answer = SdkAnswer::late;
  else if (answer == "never")
    sdk.settings.answer = SdkAnswer::never;
  else
    sdk.settings.answer = SdkAnswer::now;
  if (auto s = it->find("lateSeconds"); s != it->end() && s->is_number())
    sdk.settings.lateSeconds = s->get<double>();
}
}  // namespace

AnalyticsSdk::AnalyticsSdk(std::string name) : name_(std::move(name)) {}
AnalyticsSdk::~AnalyticsSdk() = default;

std::string AnalyticsSdk::filePath() const {
  return AnalyticsDir() + "/" + name_ + ".jsonl";
}

// Does not look at initialized_, so events sent before the SDK is ready are written too. Null
// fields add nothing beyond kind and utc; a field with one of those two names would replace the
// value set here.
void AnalyticsSdk::Record(std::string_view kind, SdkParams fields) {
  SdkParams line;
  line["kind"] = kind;
  line["utc"] = engine::WallClock().UtcNow();
  for (auto& [key, value] : fields.items()) line[key] = value;
  std::error_code ec;
  // The error code is not checked, because a folder that could not be made shows up as a failed
  // open just below.
  std::filesystem::create_directories(AnalyticsDir(), ec);
  std::ofstream out(filePath(), std::ios::app);
  if (!out) {
    engine::Log::Warning("analytics: cannot write " + filePath());
    return;
  }
  // An indent of -1 keeps the record on one line, and line breaks inside strings are escaped. The
  // replace handler swaps invalid UTF-8 for a replacement character, where the default would
  // throw.
  out << line.dump(-1, ' ', false, SdkParams::error_handler_t::replace) << '\n';
}

void AnalyticsSdk::Start(SdkParams fields, std::function<void()> onReady) {
  // Callers may pass null fields: indexing by a key turns null into an object, so {} becomes
  // {"answer": "now"} under the default settings.
  fields["answer"] = settings.answer == SdkAnswer::now    ? "now"
                     : settings.answer == SdkAnswer::late ? "late"
                                                          : "never";
  Record("start", std::move(fields));
  auto ready = [this, onReady = std::move(onReady)] {
    // Set before onReady runs, so the callback sees the SDK as initialized, and the "ready" line
    // stands ahead of any events the callback records.
    initialized_ = true;
    Record("ready", {});
    if (onReady) onReady();
  };
  switch (settings.answer) {
    case SdkAnswer::now:
      // Runs onReady before Start returns, so callers must have set up whatever the callback uses
      // beforehand.
      ready();
      break;
    case SdkAnswer::late: {
      // The ready lambda holds a raw this. The weak pointer expires with the SDK, so a timer that
      // fires after its destruction does nothing.
      std::weak_ptr<char> alive = alive_;
      engine::Tween::DelayedCall(settings.lateSeconds, [alive, ready] {
        if (!alive.expired()) ready();
      });
      break;
    }
    // The callback is dropped and initialized() stays false, though events are still recorded.
    case SdkAnswer::never:
      break;
  }
}

void FacebookSdk::LogAppEvent(const std::string& name, double valueToSum, SdkParams parameters) {
  Record("event", {{"name", name}, {"valueToSum", valueToSum}, {"params", std::move(parameters)}});
}

void EngineAnalyticsSdk::CustomEvent(const std::string& name, SdkParams parameters) {
  Record("event", {{"name", name}, {"params", std::move(parameters)}});
}

void AmplitudeSdk::Init(const std::string& apiKey, std::function<void()> onReady) {
  // The key itself stays out of the file.
  Start({{"apiKeySet", !apiKey.empty()}}, std::move(onReady));
}

void AmplitudeSdk::LogEvent(const std::string& name, SdkParams properties) {
  Record("event", {{"name", name}, {"params", std::move(properties)}});
}

void AmplitudeSdk::SetUserProperty(const std::string& name, SdkParams value) {
  Record("userProperty", {{"name", name}, {"value", std::move(value)}});
}

void FirebaseAnalyticsSdk::LogEvent(const std::string& name, SdkParams parameters) {
  Record("event", {{"name", name}, {"params", std::move(parameters)}});
}

// The app id is written as it is, but of the secret only whether one was given.
void DevToDevSdk::Initialize(const std::string& appId, const std::string& secret,
                             std::function<void()> onReady) {
  Start({{"appId", appId}, {"secretSet", !secret.empty()}}, std::move(onReady));
}

void DevToDevSdk::CustomEvent(const std::string& name, SdkParams parameters) {
  Record("event", {{"name", name}, {"params", std::move(parameters)}});
}

// The price is a float widened to double in the JSON, so 0.99 is written as roughly 0.99000001.
void DevToDevSdk::RealPayment(const std::string& transactionId, float price, const std::string& productId,
                              const std::string& currency) {
  Record(
      "purchase",
      {{"transactionId", transactionId}, {"price", price}, {"productId", productId}, {"currency", currency}});
}

void TenjinSdk::Connect(const std::string& apiKey, std::function<void()> onReady) {
  Start({{"apiKeySet", !apiKey.empty()}}, std::move(onReady));
}

void TenjinSdk::Transaction(const std::string& productId, const std::string& currency, int quantity,
                            double unitPrice, const std::string& receipt, const std::string& signature) {
  Record("purchase", {{"productId", productId},
                      {"currency", currency},
                      {"quantity", quantity},
                      {"unitPrice", unitPrice},
                      {"receipt", receipt},
                      {"signature", signature}});
}

AnalyticsSdks::AnalyticsSdks(engine::Engine& engine) {
  std::ifstream in(engine.dataDir() + "/analytics/settings.json");
  if (!in) return;
  // With exceptions off, a syntax error gives a discarded value, which the next check catches
  // together with valid JSON that is not an object.
  nlohmann::json all = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (all.is_discarded() || !all.is_object()) {
    engine::Log::Warning("analytics: settings.json is not a JSON object; every SDK answers at once");
    return;
  }
  // An SDK added to the struct must be listed here too, or its entry in settings.json has no
  // effect.
  for (AnalyticsSdk* sdk : std::initializer_list<AnalyticsSdk*>{&facebook, &engineAnalytics, &amplitude,
                                                                &firebase, &devToDev, &tenjin})
    LoadSettings(*sdk, all);
}

AnalyticsSdks& AnalyticsSdks::Current() {
  return engine::Engine::Current().Service<AnalyticsSdks>();
}

}  // namespace platform
