// The advertisement controller as the hub sees it: the first scene creates and initialises it.
#pragma once

namespace tg {

class IAdController {
 public:
  virtual ~IAdController() = default;
  virtual void Init() = 0;
  virtual bool IsInited() const = 0;
};

}  // namespace tg
