// HTTP requests whose replies arrive on the main thread.
//
//   auto req = WebRequest::Get(url);
//   req->SetTimeout(3);
//   req->Send(this, [](WebRequest& r) { ... });   // dropped if `this` is gone by then
//   co_await req;                                 // or wait from a routine
//
// Transfers run on libcurl's multi interface, polled once per frame in the Jobs phase (after the
// main-thread jobs); completion callbacks run there. Only http and https URLs are accepted, redirects
// included. Requests still running when the engine context ends are aborted without callbacks.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class WebClient;

enum class WebResult {
  inProgress,
  success,
  connectionError,      // no connection, refused, name not resolved, refused URL
  protocolError,        // the server answered with an error status (400 and above)
  dataProcessingError,  // the reply could not be received or decoded
  timeout,
  aborted,  // Abort(), or the engine context ended first
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Method { get, post, head };
  using Callback = std::function<void(WebRequest&)>;

  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                          std::string contentType = "application/x-www-form-urlencoded");
  static std::shared_ptr<WebRequest> Head(std::string url);

  // Before Send. A name or value with a line break or NUL is refused and logged: it would forge headers.
  void SetRequestHeader(const std::string& name, const std::string& value);
  // Seconds for the whole transfer; 0 (the default) waits as long as the transfer goes on.
  void SetTimeout(double seconds) { timeout_ = seconds > 0 ? seconds : 0; }

  // Starts the transfer in the current engine context. `onDone` runs on the main thread in a later
  // frame's Jobs phase, never inside Send. Returns this request, so that it can be awaited at once.
  std::shared_ptr<WebRequest> Send(Callback onDone = {});
  // As Send, but the callback is dropped silently when `target` is gone by the time the reply arrives.
  std::shared_ptr<WebRequest> Send(const Object* target, Callback onDone);
  // Stops the transfer and drops the callback; the request is done with result aborted (a request that
  // has already finished keeps its result).
  void Abort();

  bool isDone() const { return result_ != WebResult::inProgress; }
  WebResult result() const { return result_; }
  bool isNetworkError() const {
    return result_ == WebResult::connectionError || result_ == WebResult::timeout ||
           result_ == WebResult::aborted;
  }
  bool isHttpError() const { return result_ == WebResult::protocolError; }
  long responseCode() const { return responseCode_; }
  const std::string& text() const { return response_; }
  const std::string& error() const { return error_; }
  // The last response's header, by case-insensitive name.
  std::optional<std::string> GetResponseHeader(std::string_view name) const;
  const std::vector<std::pair<std::string, std::string>>& responseHeaders() const { return responseHeaders_; }
  const std::string& url() const { return url_; }
  Method method() const { return method_; }

 private:
  friend class WebClient;
  WebRequest(Method method, std::string url) : method_(method), url_(std::move(url)) {}
  std::shared_ptr<WebRequest> Start(ObjectId target, Callback onDone);

  Method method_;
  std::string url_;
  std::string body_;
  std::vector<std::pair<std::string, std::string>> requestHeaders_;
  double timeout_ = 0;

  bool sent_ = false;
  WebClient* client_ = nullptr;  // set while the transfer runs
  ObjectId target_;
  Callback callback_;

  WebResult result_ = WebResult::inProgress;
  long responseCode_ = 0;
  std::string response_;
  std::string error_;
  std::vector<std::pair<std::string, std::string>> responseHeaders_;
};

}  // namespace engine
