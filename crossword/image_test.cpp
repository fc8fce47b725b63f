/*
 * Swaps a background picture and slides it sideways. Show picks the picture, works out its width
 * and travel and resets the sweep; Update then moves it a little each frame. Show runs on the
 * controller's pre-start event and on a key press, and does nothing without an image or any
 * pictures to choose from.
 */
#include "crossword/image_test.h"

#include "crossword/cross_controller.h"
#include "crossword/find_in_scene.h"
#include "engine/art/sprite_art.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"

namespace tg {

void ImageTest::Start() {
  if (!crossController) crossController = FindInActiveScene<CrossController>();
  if (CrossController* cross = crossController.get())
    preStart_ = cross->onPreStart.Subscribe([this] { UpdateImage(); });
}

void ImageTest::OnDisable() {
  preStart_.reset();
}

void ImageTest::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::I)) UpdateImage();
  engine::Image* image = mainImage.get();
  if (!image) return;
  if (keepAspect_) FitWidth();
  if (!panning_) return;
  // One sweep takes 1000 s, so a travel of 800 units moves the picture 0.8 units a second.
  fraction_ += engine::Time::deltaTime() / kSweepSeconds;
  // Turning round causes no visible jump: forward at t = 1 and backward at t = 0 both place the
  // picture at xMax.
  if (fraction_ > 1) {
    forward_ = !forward_;
    fraction_ = 0;
  }
  const float t = static_cast<float>(fraction_);
  engine::RectTransform& rect = image->transform();
  const float x = forward_ ? xMax * t : xMax * (1 - t);
  rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
}

void ImageTest::UpdateImage() {
  Show(false);
}

void ImageTest::UpdateImageV() {
  Show(true);
}

// Dereferences mainImage unchecked; Update calls it only after testing the image.
void ImageTest::FitWidth() {
  engine::RectTransform& rect = mainImage->transform();
  const float height = rect.rect().height;
  rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, height * aspect_);
}

void ImageTest::Show(bool keepAspect) {
  engine::Image* image = mainImage.get();
  if (!image || fons.empty()) return;
  const std::string& picture = fons[engine::Random::Range(0, static_cast<int>(fons.size()))];
  image->sprite = picture;
  panning_ = false;
  const engine::SpriteArt::Entry* art = engine::Art().Find(picture);
  engine::RectTransform& rect = image->transform();
  // Height and position are read before the anchors and pivot change below, because those calls
  // alter what the rectangle reports.
  const engine::Rect before = rect.rect();
  // Without a known aspect the picture keeps the rectangle's present proportions, or becomes
  // square if that has no height.
  aspect_ = art && art->aspect > 0 ? art->aspect : (before.height > 0 ? before.width / before.height : 1);
  const float y = rect.anchoredPosition().y;
  const engine::Vector2 size{before.height * aspect_, before.height};
  // Anchored at the left edge, the kept size over the whole height.
  engine::RectTransform* holder = rect.parent();
  const float parentHeight = holder ? holder->rect().height : 0;
  rect.SetAnchors({0, 0}, {0, 1});
  rect.SetPivot({0, 0.5f});
  // The anchors now span the parent's height, so the vertical delta is a difference: a 900 high
  // picture in a 1080 high parent needs -180.
  rect.SetSizeDelta({size.x, size.y - parentHeight});
  engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  // Screen pixels are divided by the canvas scale to match the picture's units. A 1920 pixel
  // screen at scale 1 and a 2400 wide picture give -480, a slide to the left; a picture narrower
  // than the screen gives a positive value and slides right.
  xMax = engine::Screen::size().x / scale - size.x;
  rect.SetAnchoredPosition({0, y});
  keepAspect_ = keepAspect;
  forward_ = true;
  // Starts at a random point in the first nine tenths of the sweep.
  fraction_ = engine::Random::Range(0.f, 0.9f);
  panning_ = true;
}

}  // namespace tg
