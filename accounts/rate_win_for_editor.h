// The rate dialog: five stars and two buttons whose meaning follows the stars. A high rating leads to the
// store page, a low one to a feedback mail. The game stands still while it is open.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/i_review_prompt.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace tg {

class RateWindow;

class RateWinForEditor final : public engine::Component {
 public:
  enum class ReviewAction { refuse = 0, postpone = 1, feedback = 2, rate = 3 };

  // The dialog of this context, built on first use and kept across scenes.
  static RateWinForEditor& instance();
  static RateWinForEditor* Find();

  void Awake() override;
  void OnDestroy() override;

  void Show(RatePlace place);
  void Setup() { TurnButtons(); }
  void StarPressed(int id);
  void RightButton();
  void LeftButton();
  ReviewAction GetReviewActionWithRightButton() const;
  ReviewAction GetReviewActionWithLeftButton() const { return ReviewAction::postpone; }
  void OnReviewAction(ReviewAction reviewAction);
  void Close();
  void TurnButtons();
  bool IsOpen() const { return open_; }

  // Scene values.
  std::string supportEmail = "support@tideglass.example";
  std::string iOSAppId;
  engine::Text* title = nullptr;
  engine::Text* message = nullptr;
  engine::Text* rightButton = nullptr;
  engine::Text* leftButton = nullptr;
  std::array<engine::Image*, 5> starRoot{};
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::GameObject* buttonsRoot = nullptr;
  double timescale = 1;
  int currentStars = 0;
  bool debug = false;
  RatePlace ratePlace = RatePlace::mainMenu;
  // Where the answers go; the hub's review prompt by default.
  std::function<RateWindow&()> rules;
  std::function<bool(const std::string&)> openUrl;

 private:
  void SetKey(engine::Text* text, const std::string& key, bool upper);
  void LogAnswer(const char* action, bool withPlace);

  bool open_ = false;
};

// The rate dialog's layout, made once per context.
void BuildRateWinForEditor(engine::GameObject& root);

}  // namespace tg
