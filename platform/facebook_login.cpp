/*
 * Runs one login at a time: the request parks its callback, the login page answers through
 * CompleteLogin or CancelLogin, and Finish hands the outcome to the callback. The token and first
 * name are set just by a successful sign-in and stay until LogOut.
 */
#include "platform/facebook_login.h"

#include "engine/core/context_slot.h"
#include "platform/backend_sdk.h"

namespace platform {

FacebookLogin& FacebookLogin::Current() {
  return engine::PerContext<FacebookLogin>();
}

void FacebookLogin::LogInWithReadPermissions(std::vector<std::string> permissions, LoginCallback onDone) {
  // A second login while one is open answers the first as cancelled.
  if (pending_) Finish("");
  requested_ = std::move(permissions);
  pending_ = std::move(onDone);
  if (onLoginRequested) {
    onLoginRequested();
  } else {
    Finish("no login page on this device");
  }
}

void FacebookLogin::CompleteLogin(const std::string& account, const std::string& password) {
  if (!pending_) return;
  BackendSdk::Current().ProviderSignIn(
      "facebook", account, password, "", [this, account](const BackendResult& result) {
        // A failure leaves an earlier token in place; the error code stands in for a missing
        // message.
        if (!result.ok) return Finish(result.errorMessage.empty() ? result.errorCode : result.errorMessage);
        token_ = AccessToken{result.data.value("credential", std::string()), account, requested_};
        firstName_ = result.data.value("displayName", std::string());
        Finish("");
      });
}

void FacebookLogin::CancelLogin() {
  Finish("");
}

void FacebookLogin::Finish(const std::string& error) {
  // The member is emptied before the call, so a callback that starts another login keeps its new
  // pending callback.
  LoginCallback done = std::move(pending_);
  pending_ = nullptr;
  if (done) done(error);
}

void FacebookLogin::LogOut() {
  token_.reset();
  firstName_.clear();
}

void FacebookLogin::GraphRequest(const std::string& path,
                               std::function<void(const std::optional<engine::Json>&)> onDone) {
  std::optional<engine::Json> answer;
  // The path must match exactly. A user without a known name gets an empty object, not nothing.
  if (token_ && path == "/me?fields=first_name") {
    answer = engine::Json::object();
    if (!firstName_.empty()) (*answer)["first_name"] = firstName_;
  }
  if (onDone) onDone(answer);
}

}  // namespace platform
