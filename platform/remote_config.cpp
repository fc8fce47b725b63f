/*
 * Fetches one JSON document per environment over HTTP and answers typed lookups from it.
 * Initialization and anonymous sign-in contact no server; they answer through main-thread jobs.
 * FetchConfigs ends in Finish, which picks the fetched document, the cached copy in the
 * preferences or an empty object, and then raises the completion event. Callbacks hold a weak
 * pointer to alive_ and do nothing once the object is gone. The service in use belongs to the
 * engine context and can be replaced there.
 */
#include "platform/remote_config.h"

#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/jobs/main_thread_jobs.h"
#include "engine/prefs/player_prefs.h"
#include "engine/web/web_request.h"

namespace platform {

const char* ConfigRequestStatusName(ConfigRequestStatus status) {
  switch (status) {
    case ConfigRequestStatus::None:
      return "None";
    case ConfigRequestStatus::Failed:
      return "Failed";
    case ConfigRequestStatus::Success:
      return "Success";
    case ConfigRequestStatus::Pending:
      return "Pending";
  }
  // Reached just by a value outside the enumeration, such as one cast from a number.
  return "None";
}

// Each setting is read on its own: one that is missing or of the wrong type keeps its default and
// does not affect the others.
RemoteConfigSettings RemoteConfigSettings::Load(const std::string& dataDir) {
  RemoteConfigSettings s;
  std::ifstream in(dataDir + "/remote_config.json");
  if (!in) return s;
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off, so bad text comes back as a discarded value.
  auto doc = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Error("remote_config.json is not a JSON object; remote configuration stays off");
    return s;
  }
  if (auto it = doc.find("baseUrl"); it != doc.end() && it->is_string()) s.baseUrl = it->get<std::string>();
  if (auto it = doc.find("timeoutSeconds"); it != doc.end() && it->is_number())
    s.timeoutSeconds = it->get<double>();
  if (auto env = doc.find("environments"); env != doc.end() && env->is_object()) {
    if (auto r = env->find("Russian"); r != env->end() && r->is_string())
      s.russianEnvironmentId = r->get<std::string>();
    if (auto e = env->find("English"); e != env->end() && e->is_string())
      s.englishEnvironmentId = e->get<std::string>();
  }
  while (!s.baseUrl.empty() && s.baseUrl.back() == '/') s.baseUrl.pop_back();
  // Trailing slashes are gone by now because FetchConfigs adds its own: base "cfg//" and
  // environment "a" give "cfg/a.json".
  return s;
}

const std::string& RemoteConfigSettings::EnvironmentFor(const std::string& languageName) const {
  // Any name other than "English", the empty one included, gets the Russian environment.
  return languageName == "English" ? englishEnvironmentId : russianEnvironmentId;
}

bool IRemoteConfig::HasKey(const std::string& key) const {
  return config().contains(key);
}

std::string IRemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = config().find(key);
  // No conversion takes place: a number under this key gives the default, not its text.
  return it != config().end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

std::string IRemoteConfig::GetJson(const std::string& key, const std::string& defaultValue) const {
  auto it = config().find(key);
  // Strings belong to GetString and are refused here, and null counts as absent. Numbers,
  // booleans, arrays and objects come back as compact JSON.
  if (it == config().end() || it->is_string() || it->is_null()) return defaultValue;
  // Invalid UTF-8 is replaced, where the default handler would throw.
  return it->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool IRemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
  auto it = config().find(key);
  return it != config().end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

long IRemoteConfig::GetInt(const std::string& key, long defaultValue) const {
  auto it = config().find(key);
  // The parser keeps 3 and 3.0 apart: the first gives 3, the second is a floating-point number and
  // gives the default.
  return it != config().end() && it->is_number_integer() ? it->get<long>() : defaultValue;
}

HttpRemoteConfig::HttpRemoteConfig(RemoteConfigSettings settings) : settings_(std::move(settings)) {}
HttpRemoteConfig::~HttpRemoteConfig() {
  *alive_ = false;
}

// Both answers come from a later frame, as the real service's do.
void HttpRemoteConfig::InitializeServices(Done onDone) {
  std::weak_ptr<bool> alive = alive_;
  engine::MainThreadJobs::Current().AddJob([alive, onDone] {
    if (!alive.expired() && onDone) onDone(true, "");
  });
}

void HttpRemoteConfig::SignInAnonymously(Done onDone) {
  std::weak_ptr<bool> alive = alive_;
  engine::MainThreadJobs::Current().AddJob([this, alive, onDone] {
    // Must come before any member access, since the job can outlive the object.
    if (alive.expired()) return;
    signedIn_ = true;
    if (onDone) onDone(true, "");
  });
}

std::string HttpRemoteConfig::CacheKey(const std::string& environmentId) {
  return "RemoteConfigCache_" + environmentId;
}

void HttpRemoteConfig::FetchConfigs() {
  std::weak_ptr<bool> alive = alive_;
  // Without an address or an environment no request is sent. The failure is still posted as a job,
  // so the completion event does not fire inside this call.
  if (settings_.baseUrl.empty() || environmentId_.empty()) {
    engine::MainThreadJobs::Current().AddJob([this, alive] {
      if (!alive.expired()) Finish(ConfigRequestStatus::Failed, std::nullopt);
    });
    return;
  }
  auto request = engine::WebRequest::Get(settings_.baseUrl + "/" + environmentId_ + ".json");
  request->SetTimeout(settings_.timeoutSeconds);
  request->Send([this, alive](engine::WebRequest& r) {
    // Checked ahead of the result, because each path below uses members.
    if (alive.expired()) return;
    if (r.result() != engine::WebResult::success) {
      engine::Log::Warning("RemoteConfig: fetch failed: " + r.error());
      Finish(ConfigRequestStatus::Failed, std::nullopt);
      return;
    }
    // A successful transfer can still carry an error page or an array; either counts as a failed
    // fetch, so it does not overwrite the cache.
    auto doc = nlohmann::ordered_json::parse(r.text(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      engine::Log::Warning("RemoteConfig: the configuration is not a JSON object");
      Finish(ConfigRequestStatus::Failed, std::nullopt);
      return;
    }
    Finish(ConfigRequestStatus::Success, std::move(doc));
  });
}

// The status is passed on as given, so a failed fetch reports Failed even when the cache supplies
// values; requestOrigin tells where they came from.
void HttpRemoteConfig::Finish(ConfigRequestStatus status, std::optional<nlohmann::ordered_json> fetched) {
  ConfigResponse response;
  response.requestStatus = status;
  if (fetched) {
    config_ = std::move(*fetched);
    // Stored per environment, so one language's configuration does not stand in for another's.
    engine::PlayerPrefs::SetString(CacheKey(environmentId_), config_.dump());
    response.requestOrigin = ConfigOrigin::Remote;
  } else {
    std::string cached = engine::PlayerPrefs::GetString(CacheKey(environmentId_), "");
    // An empty cache becomes a null value, which fails the object test below and leads to the
    // default branch.
    auto doc =
        cached.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json::parse(cached, nullptr, false);
    if (!doc.is_discarded() && doc.is_object()) {
      config_ = std::move(doc);
      response.requestOrigin = ConfigOrigin::Cached;
    } else {
      // Drops the values of an earlier fetch, so lookups return the callers' defaults.
      config_ = nlohmann::ordered_json::object();
      response.requestOrigin = ConfigOrigin::Default;
    }
  }
  // Raised last, when config_ already holds what the response describes, so handlers can read it
  // at once.
  fetchCompleted_(response);
}

RemoteConfigService::RemoteConfigService(engine::Engine& engine)
    : service(std::make_unique<HttpRemoteConfig>(RemoteConfigSettings::Load(engine.dataDir()))) {}

// The reference is good until SetRemoteConfig replaces the service, which destroys the old one.
IRemoteConfig& RemoteConfig() {
  return *engine::Engine::Current().Service<RemoteConfigService>().service;
}

void SetRemoteConfig(std::unique_ptr<IRemoteConfig> service) {
  // A null pointer is ignored, so RemoteConfig() keeps an object to dereference.
  if (service) engine::Engine::Current().Service<RemoteConfigService>().service = std::move(service);
}

}  // namespace platform
