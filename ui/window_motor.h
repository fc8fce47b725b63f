// Window motors: the component on a window's content that shows and hides it and owns its buttons. The
// window's container knows the content only through IWindowMotor. Motors animate on unscaled time, so
// windows move while the game's time scale is 0.
//
// A window derives from one of the motors (Win_Basic, Win_Instant, Win_Side), overrides what it needs
// (Show to fill itself before the base show, UpdateWindow to refresh when the window above closes,
// CloseButton to add steps) and binds its buttons to CloseButton() and ConfirmButton().
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace tg {

class IWindowMotor {
 public:
  using Action = std::function<void()>;

  // Called by the container only: onComplete runs when the window is shown / hidden.
  virtual void Show(Action onComplete) = 0;
  virtual void Hide(Action onComplete) = 0;
  // The refresh hook the manager calls on the window below the top when a window closes.
  virtual void UpdateWindow() = 0;
  virtual bool IsDestroyAfterClose() const = 0;
  virtual bool DontDestoyOnLoadNewScene() const = 0;

  virtual const Action& GetOnConfirmButton() const = 0;
  virtual void SetOnConfirmButton(Action fn) = 0;
  virtual const Action& GetOnCloseButton() const = 0;
  virtual void SetOnCloseButton(Action fn) = 0;
  virtual const Action& GetOnWindowMotorShown() const = 0;
  virtual void SetOnWindowMotorShown(Action fn) = 0;
  virtual const Action& GetOnWindowMotorHidden() const = 0;
  virtual void SetOnWindowMotorHidden(Action fn) = 0;

 protected:
  ~IWindowMotor() = default;
};

// What the three motors share: the flags set per window template, the four actions, the buttons and the
// instant hide.
class WindowMotor : public engine::Component, public IWindowMotor {
 public:
  // The content's group; taken from (or added to) the motor's object when it wakes.
  engine::CanvasGroup* canvasGroup = nullptr;
  // The container destroys the content once the window has closed.
  bool destroyAfterClose = false;
  // The window stays open across a scene change.
  bool dontDestroyOnLoadNewScene = false;
  // The canvas of the window below is switched off while this one is shown.
  bool hidePreviousWindowCanvas = false;

  void Awake() override;

  bool IsDestroyAfterClose() const override { return destroyAfterClose; }
  bool DontDestoyOnLoadNewScene() const override { return dontDestroyOnLoadNewScene; }
  const Action& GetOnConfirmButton() const override { return onConfirmButton_; }
  void SetOnConfirmButton(Action fn) override { onConfirmButton_ = std::move(fn); }
  const Action& GetOnCloseButton() const override { return onCloseButton_; }
  void SetOnCloseButton(Action fn) override { onCloseButton_ = std::move(fn); }
  const Action& GetOnWindowMotorShown() const override { return onWindowMotorShown_; }
  void SetOnWindowMotorShown(Action fn) override { onWindowMotorShown_ = std::move(fn); }
  const Action& GetOnWindowMotorHidden() const override { return onWindowMotorHidden_; }
  void SetOnWindowMotorHidden(Action fn) override { onWindowMotorHidden_ = std::move(fn); }

  // Closes the window through the manager, without raising onCloseButton.
  virtual void Close();
  // The close button: onCloseButton, then the close.
  virtual void CloseButton();
  // The confirm button: onConfirmButton; the window stays open.
  virtual void ConfirmButton();
  void UpdateWindow() override;

 protected:
  engine::CanvasGroup& Group();
  // Starts fading the content's group to `alpha` over `duration` unscaled seconds, replacing a running
  // fade of this motor.
  engine::Tween FadeTo(float alpha, double duration);
  // Switches the canvas of the window below the top on or off, when this motor is asked to.
  void SetPreviousCanvas(bool on) const;
  // Win_Instant's hide: the fade starts, the window vanishes at once, then onComplete, then
  // onWindowMotorHidden.
  void HideAtOnce(const Action& onComplete);
  void RaiseShown() const;
  void RaiseHidden() const;

 private:
  Action onConfirmButton_;
  Action onCloseButton_;
  Action onWindowMotorShown_;
  Action onWindowMotorHidden_;
  engine::Tween fade_;
};

}  // namespace tg
