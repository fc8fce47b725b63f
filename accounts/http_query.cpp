/*
 * Runs a GET request as a coroutine that suspends until the request ends.
 */
#include "accounts/http_query.h"

#include "engine/core/log.h"

namespace tg::HTTPQuery {

// The uri and callback are taken by value, since reference arguments could dangle once the routine
// suspends.
engine::Routine GetRequest(std::string uri, std::function<void(engine::WebRequest&)> result,
                           double timeoutSeconds) {
  auto request = engine::WebRequest::Get(std::move(uri));
  request->SetTimeout(timeoutSeconds);
  co_await request->Send();
  if (result) result(*request);
  if (request->isNetworkError()) engine::Log::Error("Error While Sending: " + request->error());
}

}  // namespace tg::HTTPQuery
