/*
 * Runs WebRequest transfers through one curl multi handle. Start turns a request into a curl easy
 * handle in transfers_, or parks it in refused_ when its URL is not http or https. Poll, run by
 * the Jobs-phase hook, advances curl, writes outcomes into the requests and only then runs
 * callbacks. Curl writes straight into the request's own members, so a Transfer shares ownership
 * of it until Remove detaches the handle. While a request waits in either list, its client_ points
 * here, which is how WebRequest::Abort reaches this client.
 */
#include "engine/web/web_client.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/jobs/main_thread_jobs.h"
#include "engine/web/web_request.h"

namespace engine {

// Held by unique_ptr because curl keeps the address of errorText, which must not move when the
// vector grows.
struct WebClient::Transfer {
  std::shared_ptr<WebRequest> request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* m) {
  return static_cast<CURLM*>(m);
}

bool AllowedUrl(const std::string& url) {
  return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

// Curl may call this many times for one body. Returning less than it was given would end the
// transfer with CURLE_WRITE_ERROR.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& headers = *static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    headers.clear();  // a new response (after a redirect): only the last one's headers are kept
  } else if (size_t colon = line.find(':'); colon != line.npos) {
    // Only the first colon separates, so a value such as 10:30 stays whole.
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  return size * count;
}

}  // namespace

WebClient::WebClient(Engine& engine) : engine_(engine) {
  // Shared by every WebClient in the process: curl's global set-up runs once, however many engine
  // contexts come and go.
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  engine_.Service<MainThreadJobs>();  // its drain hook comes before ours
  hook_ = engine_.AddHook(Phase::Jobs, [this] { Poll(); });
  // A transfer in flight is polled every frame: its reply comes within one.
  wake_ = engine_.AddWakeSource([this] {
    return transfers_.empty() && refused_.empty() ? std::numeric_limits<double>::infinity()
                                                  : engine_.time().unscaledTime;
  });
}

// Callers may still hold requests after this, so each is left finished, with client_ null so that
// a later Abort does not reach a destroyed client. The hook and wake source go first because their
// lambdas capture this.
WebClient::~WebClient() {
  engine_.RemoveHook(hook_);
  engine_.RemoveWakeSource(wake_);
  while (!transfers_.empty()) {
    WebRequest& r = *transfers_.back()->request;
    r.callback_ = nullptr;
    r.result_ = WebResult::aborted;
    r.error_ = "The engine shut down before the request finished";
    // The request is filled in above because this may release its last owner; taking the last
    // index shifts no others.
    Remove(transfers_.size() - 1);
  }
  for (auto& r : refused_) {
    r->callback_ = nullptr;
    r->result_ = WebResult::aborted;
    r->error_ = "The engine shut down before the request finished";
    r->client_ = nullptr;
  }
  refused_.clear();
  curl_multi_cleanup(Multi(multi_));
}

WebClient& WebClient::Current() {
  return Engine::Current().Service<WebClient>();
}

void WebClient::Start(std::shared_ptr<WebRequest> request) {
  WebRequest& r = *request;
  if (!AllowedUrl(r.url_)) {
    Log::Error("WebRequest: refused the URL " + r.url_ + " (only http and https are allowed)");
    r.client_ = this;
    refused_.push_back(std::move(request));  // fails at the next poll, as a transfer would
    return;
  }
  auto t = std::make_unique<Transfer>();
  CURL* easy = curl_easy_init();
  t->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // AllowedUrl sees just the first URL; this holds redirect targets to the same two schemes.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r.response_);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &r.responseHeaders_);
  // A timeout of 3 gives 3000 ms. The cap of 1e6 seconds gives 1,000,000,000 ms, which fits a
  // 32-bit long; 0 means no limit to curl.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::min(r.timeout_, 1e6) * 1000));
  switch (r.method_) {
    case WebRequest::Method::get:
      break;
    case WebRequest::Method::head:
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
      break;
    case WebRequest::Method::post:
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // The explicit size lets a body contain NUL bytes. Curl does not copy the body, so body_
      // must stay unchanged until the transfer ends.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body_.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body_.data());
      // No "Expect: 100-continue" round trip: our servers answer at once.
      t->headers = curl_slist_append(t->headers, "Expect:");
      break;
  }
  for (const auto& [name, value] : r.requestHeaders_) {
    // "Name;" is curl's way to send a header with an empty value.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    t->headers = curl_slist_append(t->headers, line.c_str());
  }
  // Curl keeps this pointer without copying the list, so Remove frees the list after the easy
  // handle.
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
  t->request = std::move(request);
  curl_multi_add_handle(Multi(multi_), easy);
  r.client_ = this;
  transfers_.push_back(std::move(t));
}

// The header list is freed last of the curl objects because the easy handle refers to it. client_
// is cleared before the erase, which may destroy the request; later indexes drop by one.
void WebClient::Remove(size_t index) {
  Transfer& t = *transfers_[index];
  curl_multi_remove_handle(Multi(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  curl_slist_free_all(t.headers);
  t.request->client_ = nullptr;
  transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

void WebClient::Abort(WebRequest& request) {
  std::shared_ptr<WebRequest> keep = request.shared_from_this();  // the lists below may hold the last owner
  request.result_ = WebResult::aborted;
  request.error_ = "Request aborted";
  request.client_ = nullptr;
  std::erase_if(refused_, [&](auto& r) { return r.get() == &request; });
  for (size_t i = 0; i < transfers_.size(); ++i) {
    if (transfers_[i]->request.get() == &request) {
      Remove(i);
      return;
    }
  }
}

void WebClient::Poll() {
  if (transfers_.empty() && refused_.empty()) return;
  // Taken out first, so a refused request started by a callback lands in the emptied list and
  // fails at the next poll.
  std::vector<std::shared_ptr<WebRequest>> done = std::move(refused_);
  refused_.clear();
  for (auto& r : done) {
    r->result_ = WebResult::connectionError;
    r->error_ = "Unsupported protocol";
    r->client_ = nullptr;
  }
  if (!transfers_.empty()) {
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      CURLcode code = msg->data.result;  // read before the handle is removed: that frees `msg`
      auto it =
          std::find_if(transfers_.begin(), transfers_.end(), [easy](auto& t) { return t->easy == easy; });
      if (it == transfers_.end()) continue;
      Transfer& t = **it;
      WebRequest& r = *t.request;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.responseCode_);
      switch (code) {
        case CURLE_OK:
          // Curl reports CURLE_OK for error statuses too: a 404 arrives here and becomes
          // protocolError with "HTTP/1.1 404".
          if (r.responseCode_ >= 400) {
            r.result_ = WebResult::protocolError;
            r.error_ = "HTTP/1.1 " + std::to_string(r.responseCode_);
          } else {
            r.result_ = WebResult::success;
          }
          break;
        case CURLE_OPERATION_TIMEDOUT:
          r.result_ = WebResult::timeout;
          r.error_ = "Request timeout";
          break;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
          r.result_ = WebResult::dataProcessingError;
          r.error_ = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
          break;
        default:
          r.result_ = WebResult::connectionError;
          r.error_ = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
      }
      // This copy keeps the request alive once Remove destroys its transfer, and t with it.
      done.push_back(t.request);
      Remove(static_cast<size_t>(it - transfers_.begin()));
    }
  }
  // Callbacks last: they may start, abort or drop requests, and destroy their targets.
  for (auto& r : done) {
    // Moved out so that it runs at most once and its captures are released after the call. If an
    // earlier callback aborted this request, callback_ is already empty and it is skipped.
    WebRequest::Callback callback = std::move(r->callback_);
    r->callback_ = nullptr;
    if (!callback) continue;
    if (r->target_ && !ResolveObject(r->target_)) continue;
    try {
      callback(*r);
    } catch (const std::exception& e) {
      Log::Error("WebRequest callback failed for " + r->url_ + ": " + e.what());
    } catch (...) {
      Log::Error("WebRequest callback failed for " + r->url_);
    }
  }
}

}  // namespace engine
