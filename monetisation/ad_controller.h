// Advertisements. The least the core needs: a controller the first scene creates and initialises.
#pragma once

namespace tg {

class IAdController {
 public:
  virtual ~IAdController() = default;
  virtual void Init() = 0;
  virtual bool IsInited() const = 0;
};

class AdController final : public IAdController {
 public:
  void Init() override;
  bool IsInited() const override { return inited_; }

 private:
  bool inited_ = false;
};

}  // namespace tg
