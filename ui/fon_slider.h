// A background slider piece of the scenes; it does nothing.
#pragma once

#include "engine/scene/component.h"

namespace tg {

class FonSlider : public engine::Component {};

}  // namespace tg
