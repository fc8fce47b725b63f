/*
 * Builds requests and looks up their reply headers; the transfer itself is WebClient's work. A
 * request is filled in first, then Send passes it to the current context's client, which writes
 * the result back into it. The sent_ flag allows one Send per request: a second one logs a
 * warning, keeps the first callback and drops its own.
 */
#include "engine/web/web_request.h"

#include <strings.h>

#include "engine/core/log.h"
#include "engine/web/web_client.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(Method::get, std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  std::shared_ptr<WebRequest> r(new WebRequest(Method::post, std::move(url)));
  r->body_ = std::move(body);
  if (!contentType.empty()) r->SetRequestHeader("Content-Type", contentType);
  return r;
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(Method::head, std::move(url)));
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  // The length 3 is given because the literal holds a NUL, which would otherwise end it early.
  auto unsafe = [](const std::string& s) { return s.find_first_of(std::string("\r\n\0", 3)) != s.npos; };
  if (name.empty() || unsafe(name) || unsafe(value) || name.find(':') != name.npos) {
    Log::Error("WebRequest: refused the header \"" + name + "\" for " + url_);
    return;
  }
  for (auto& [n, v] : requestHeaders_) {
    // Names match without regard to case, so setting "content-type" after Post replaces the value
    // and keeps the first spelling.
    if (strcasecmp(n.c_str(), name.c_str()) == 0) {
      v = value;
      return;
    }
  }
  requestHeaders_.emplace_back(name, value);
}

std::shared_ptr<WebRequest> WebRequest::Send(Callback onDone) {
  return Start(ObjectId{}, std::move(onDone));
}

std::shared_ptr<WebRequest> WebRequest::Send(const Object* target, Callback onDone) {
  return Start(target ? target->id() : ObjectId{}, std::move(onDone));
}

std::shared_ptr<WebRequest> WebRequest::Start(ObjectId target, Callback onDone) {
  if (sent_) {
    Log::Warning("WebRequest: sent twice: " + url_);
    return shared_from_this();
  }
  sent_ = true;
  target_ = target;
  callback_ = std::move(onDone);
  WebClient::Current().Start(shared_from_this());
  return shared_from_this();
}

void WebRequest::Abort() {
  // Cleared even when client_ is null: a finished request may still be waiting for its callback in
  // Poll.
  callback_ = nullptr;
  if (client_) client_->Abort(*this);
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  for (const auto& [n, v] : responseHeaders_) {
    if (n.size() == name.size() && strncasecmp(n.data(), name.data(), name.size()) == 0) return v;
  }
  return std::nullopt;
}

}  // namespace engine
