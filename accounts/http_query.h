// A GET request as a routine: the finished request goes to `result` (also when it failed), and a
// network error is logged after that.
#pragma once

#include <functional>
#include <string>

#include "engine/routine/routine.h"
#include "engine/web/web_request.h"

namespace tg::HTTPQuery {

engine::Routine GetRequest(std::string uri, std::function<void(engine::WebRequest&)> result,
                           double timeoutSeconds = 10);

}  // namespace tg::HTTPQuery
