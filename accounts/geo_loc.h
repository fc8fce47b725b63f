// The region lookup on the hub's object; adding it starts nothing.
#pragma once

#include "engine/scene/component.h"

namespace tg {

class GeoLoc final : public engine::Component {};

}  // namespace tg
