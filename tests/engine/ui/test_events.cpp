/*
 * Simulates a pointer over small UI scenes and checks which objects are hit, which handlers run
 * and in what order. Test components write each event they receive into a shared journal, which a
 * test takes and compares after stepping the world, since input is handled as frames run. The same
 * gestures then exercise Button, through its click count and tint, and ScrollRect, through the
 * position and velocity of its content. A gesture is a press, moves and a release with frames
 * between them, and how many pixels are moved in a frame matters to the drag and velocity checks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::uitest;

namespace {

using Journal = std::vector<std::string>;

// Notes the pointer events that reach it.
struct Clicker : Component,
                 IPointerEnterHandler,
                 IPointerExitHandler,
                 IPointerDownHandler,
                 IPointerUpHandler,
                 IPointerClickHandler {
  // The journal is borrowed, not owned, so it has to outlive the component.
  explicit Clicker(Journal* j) : journal(j) {}
  Journal* journal;
  void Note(const std::string& what) { journal->push_back(name() + "." + what); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
};

// Adds the drag events to the click ones, so a single object shows how the two interleave. The
// begin entry holds the horizontal distance since the press, the drag entry the horizontal
// movement of that event, both cut to whole numbers.
struct Dragger : Clicker, IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
  using Clicker::Clicker;
  void OnInitializePotentialDrag(PointerEventData&) override { Note("potential"); }
  void OnBeginDrag(PointerEventData& d) override {
    Note("begin " + std::to_string(int(d.position.x - d.pressPosition.x)));
  }
  void OnDrag(PointerEventData& d) override { Note("drag " + std::to_string(int(d.delta.x))); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
};

struct PointerEventTest : UiTest {
  Journal journal;  // declared after the world's base: handlers are gone before it is
  // Hands over the entries so far and leaves the journal empty, so each comparison covers only
  // what happened since the last one.
  Journal Take() { return std::exchange(journal, {}); }
  // Takes a point in canvas units and returns the hit names in the raycast's own order, topmost
  // first.
  std::vector<std::string> Hits(Vector2 canvasPoint) {
    std::vector<std::string> out;
    for (const RaycastResult& r : EventSystem::Current().RaycastAll(ScreenOf(canvasPoint)))
      out.push_back(r.gameObject->name());
    return out;
  }
};
using Names = std::vector<std::string>;

TEST_F(PointerEventTest, RaycastListsTargetsTopmostFirstAndSkipsWhatCannotBeHit) {
  struct Scene {
    GameObject *overlay, *back, *backChild, *front, *overlayCanvas;
  };
  // Each case gets a fresh scene because its change alters the objects. At the default point (175,
  // 0) all four images overlap: Back reaches x = 200, BackChild spans 100 to 200, Front 0 to 200
  // and Overlay -250 to 250.
  auto build = [&] {
    Scene s;
    s.back = ImageBox("Back", canvasObject, {400, 400})->gameObject();
    s.backChild = ImageBox("BackChild", s.back, {100, 100}, {150, 0})->gameObject();
    s.front = ImageBox("Front", canvasObject, {200, 200}, {100, 0})->gameObject();
    s.overlayCanvas = GameObject::Create("OverlayCanvas");
    s.overlayCanvas->AddComponent<Canvas>()->sortingOrder = 10;
    s.overlay = ImageBox("Overlay", s.overlayCanvas, {500, 500})->gameObject();
    return s;
  };
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    Names hits;
    Vector2 at = {175, 0};
  } cases[] = {
      {"sorting order, then hierarchy", [](Scene&) {}, {"Overlay", "Front", "BackChild", "Back"}},
      {"raycastTarget off",
       [](Scene& s) { s.overlay->GetComponent<Image>()->raycastTarget = false; },
       {"Front", "BackChild", "Back"}},
      {"canvas group lets pointers through",
       [](Scene& s) { s.front->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       {"Overlay", "BackChild", "Back"}},
      {"inactive", [](Scene& s) { s.front->SetActive(false); }, {"Overlay", "BackChild", "Back"}},
      {"disabled graphic",
       [](Scene& s) { s.front->GetComponent<Image>()->SetEnabled(false); },
       {"Overlay", "BackChild", "Back"}},
      {"disabled canvas",
       [](Scene& s) { s.overlayCanvas->GetComponent<Canvas>()->SetEnabled(false); },
       {"Front", "BackChild", "Back"}},
      {"sorting order below",
       [](Scene& s) { s.overlayCanvas->GetComponent<Canvas>()->sortingOrder = -1; },
       {"Front", "BackChild", "Back", "Overlay"}},
      {"outside its parent",
       [](Scene& s) {
         // BackChild now spans x from 160 to 260. The point at 230 lies outside Back and Front but
         // still hits the child, as a parent without a mask does not limit its children.
         s.backChild->transform().SetAnchoredPosition({210, 0});
       },
       {"Overlay", "BackChild"},
       {230, 0}},
      {"outside its parent's mask",
       [](Scene& s) {
         s.back->AddComponent<RectMask2D>();
         // Same placement as the case before, but the mask on Back ends at 200, so the clipped
         // part of the child can no longer be hit.
         s.backChild->transform().SetAnchoredPosition({210, 0});
       },
       {"Overlay"},
       {230, 0}},
  };
  for (const Case& c : cases) {
    Scene s = build();
    c.change(s);
    EXPECT_EQ(Hits(c.at), c.hits) << c.what;
    // BackChild goes with its parent. The fixture's canvas is kept, so leftovers would show up in
    // the next case's hits.
    DestroyImmediate(s.back);
    DestroyImmediate(s.front);
    DestroyImmediate(s.overlayCanvas);
  }
}

TEST_F(PointerEventTest, ClickNeedsTheReleaseOverThePressedObject) {
  GameObject* button = Box("Button", canvasObject, {200, 100});
  button->AddComponent<Clicker>(&journal);
  ImageBox("Icon", button, {200, 100});  // the hit graphic; its parent handles the events
  ImageBox("Elsewhere", canvasObject, {100, 100}, {0, 400});
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(Take(), (Journal{"Button.enter", "Button.down", "Button.up", "Button.click"}));
  Move(ScreenOf({0, 400}));
  world.Step();
  EXPECT_EQ(Take(), (Journal{"Button.exit"}));
  // The image under the pointer has no handlers, yet it counts as being over the UI. The point
  // tried next has no graphic at all.
  EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject());
  Move(ScreenOf({0, -400}));
  world.Step();
  EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject());

  Press(ScreenOf({0, 0}));
  world.Step();
  // The up event goes to the object that was pressed, wherever the release happens. No click
  // follows, because the pointer is over another object by then, and the exit comes after the up.
  Release(ScreenOf({0, 400}));
  world.Step();
  EXPECT_EQ(Take(), (Journal{"Button.enter", "Button.down", "Button.up", "Button.exit"}));
}

TEST_F(PointerEventTest, DragStartsPastTheThresholdAndIsNoClick) {
  ImageBox("Card", canvasObject, {300, 300})->gameObject()->AddComponent<Dragger>(&journal);
  Vector2 p = ScreenOf({0, 0});
  Press(p);
  world.Step();
  Move(p + Vector2{5, 0});
  world.Step();
  EXPECT_EQ(Take(), (Journal{"Card.enter", "Card.down", "Card.potential"})) << "5 px is no drag yet";
  Move(p + Vector2{30, 0});
  world.Step();
  Move(p + Vector2{60, 0});
  world.Step();
  Release(p + Vector2{60, 0});
  world.Step();
  // Begin reports 30 px from the press, while the first drag reports 25, the step from 5 to 30 in
  // that frame. Up comes before end, and no click follows a drag.
  EXPECT_EQ(Take(), (Journal{"Card.begin 30", "Card.drag 25", "Card.drag 30", "Card.up", "Card.end"}));
}

TEST_F(PointerEventTest, DraggingAListTakesThePressAwayFromItsButton) {
  GameObject* list = ImageBox("List", canvasObject, {600, 600})->gameObject();
  list->AddComponent<Dragger>(&journal);
  // The item handles presses but not drags, so one gesture has two receivers: the item gets the
  // down, and the list above it gets the potential drag.
  ImageBox("Item", list, {200, 100})->gameObject()->AddComponent<Clicker>(&journal);
  Vector2 p = ScreenOf({0, 0});
  Press(p);
  world.Step();
  EXPECT_EQ(Take(), (Journal{"Item.enter", "List.enter", "Item.down", "List.potential"}));
  Move(p + Vector2{0, 40});
  world.Step();
  // Once the list's drag begins, the item is sent its up early and loses the press. The move is
  // vertical, so the horizontal figures are 0.
  EXPECT_EQ(Take(), (Journal{"List.begin 0", "Item.up", "List.drag 0"}));
  Release(p + Vector2{0, 40});
  world.Step();
  EXPECT_EQ(Take(), (Journal{"List.end"})) << "no click for the item";
}

TEST_F(PointerEventTest, ButtonClicksOnlyWhileInteractableAndTintsByState) {
  GameObject* object = Box("PlayButton", canvasObject, {200, 100});
  auto* button = object->AddComponent<Button>();
  Image* image = object->AddComponent<Image>();  // after the button: it still finds its graphic
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Vector2 p = ScreenOf({0, 0});
  Tap(p);
  EXPECT_EQ(clicks, 1);

  Press(p);
  // Gives the tint time to reach the new state's colour before it is compared.
  world.StepFor(0.2);
  EXPECT_EQ(image->tint, button->colors.pressedColor);
  Release(p);
  world.StepFor(0.2);
  EXPECT_EQ(image->tint, button->colors.highlightedColor) << "the pointer is still over it";
  EXPECT_EQ(clicks, 2);

  button->SetInteractable(false);
  Tap(p);
  EXPECT_EQ(clicks, 2);
  world.StepFor(0.2);
  EXPECT_EQ(image->tint, button->colors.disabledColor);

  button->SetInteractable(true);
  // The group sits on the canvas, above the button. The button's own flag stays on, so the refused
  // tap can only come from the group.
  auto* group = canvasObject->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(p);
  EXPECT_EQ(clicks, 2) << "a canvas group above switches it off";
  group->interactable = true;
  Tap(p);
  EXPECT_EQ(clicks, 3);
}

struct ScrollTest : PointerEventTest {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  void SetUp() override {
    PointerEventTest::SetUp();
    GameObject* view = ImageBox("View", canvasObject, {400, 400})->gameObject();
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Content of 1200 in a view of 400 leaves 800 units of travel.
    content = &Box("Content", view, {400, 1200})->transform();
    // Anchored and pivoted at the top centre, so y = 0 shows the top of the content, and a growing
    // y moves it up towards y = 800 at the bottom.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    world.Step();
  }
  // Press, pass the threshold, then move by `by` more over `frames` frames, and release.
  void Drag(Vector2 by, int frames = 1, bool release = true) {
    Vector2 p = ScreenOf({0, 0});
    Press(p);
    world.Step();
    // A first move of 20 px in the drag's direction passes the threshold. It does not scroll the
    // content, so by is the distance the content is asked to follow.
    p += Vector2{0, by.y > 0 ? 20.f : -20.f};
    Move(p);
    world.Step();
    for (int i = 0; i < frames; ++i) {
      // Equal steps keep the pace constant from frame to frame, which the velocity checks rely on.
      p += by / static_cast<float>(frames);
      Move(p);
      world.Step();
    }
    // Without the release the finger stays down, and the caller carries on the gesture from 20 px
    // plus by.
    if (release) {
      Release(p);
      world.Step();
    }
  }
};

TEST_F(ScrollTest, ContentFollowsTheDragAndStaysInsideWhenClamped) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  std::vector<Vector2> changes;
  scroll->onValueChanged.Add([&](Vector2 v) { changes.push_back(v); });
  Drag({0, 300});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300) << "the move past the threshold counts from there";
  ASSERT_FALSE(changes.empty());
  // The normalized position is 1 at the top and 0 at the bottom, so 300 of 800 units down gives
  // 0.625.
  EXPECT_NEAR(changes.back().y, 1 - 300.f / 800, 1e-4);
  Drag({0, -500});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << "clamped at the top";
  Drag({0, 1500});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800) << "clamped at the bottom";
  // By the same scale, 0.25 stands for (1 - 0.25) * 800 = 600.
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
}

TEST_F(ScrollTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
  // Inertia is off, so the return to the edge comes from the spring alone.
  scroll->inertia = false;
  Drag({0, -200}, 1, false);
  float stretched = content->anchoredPosition().y;
  EXPECT_LT(stretched, -50.f);
  EXPECT_GT(stretched, -200.f) << "rubber resistance";
  // Released at 20 + 200 px below the press, where the finger already is, so letting go adds no
  // movement.
  Release(ScreenOf({0, -220}));
  world.StepFor(1);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
}

TEST_F(ScrollTest, InertiaCarriesTheContentOnAfterRelease) {
  Drag({0, 240}, 4);
  float released = content->anchoredPosition().y;
  EXPECT_GT(scroll->velocity().y, 0);
  world.StepFor(0.5);
  float later = content->anchoredPosition().y;
  EXPECT_GT(later, released + 10);
  world.StepFor(5);
  EXPECT_EQ(scroll->velocity().y, 0) << "it comes to rest";
  // The content may coast as far as the bottom edge at 800, with half a unit of slack for the
  // spring settling.
  EXPECT_LE(content->anchoredPosition().y, 800.5f);
}

// An endless list shifts its content back while the finger is down: the drag goes on from the shifted
// place at the finger's pace, and the measured velocity does not take the shift for a flick.
TEST_F(ScrollTest, AShiftDuringADragKeepsTheDragAndItsPace) {
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  Drag({0, 200}, 4, false);
  const float before = content->anchoredPosition().y;
  const float pace = scroll->velocity().y;
  scroll->ShiftContent({0, -150});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, before - 150);
  // The finger's new place: 20 px for the threshold, the 200 px already dragged and 50 px more,
  // which is the same 50 px a frame as before.
  Vector2 p = ScreenOf({0, 0}) + Vector2{0, 20 + 200 + 50};
  Move(p);
  world.Step();
  // The content must follow by 50 from its shifted place. A position worked out from the drag's
  // original start would jump back by the 150 just removed.
  EXPECT_NEAR(content->anchoredPosition().y, before - 150 + 50, 0.5f);
  EXPECT_LT(std::fabs(scroll->velocity().y), 2 * std::fabs(pace) + 1);
  // Counting the shift as movement would make this frame 50 - 150 = -100 and turn the velocity
  // negative.
  EXPECT_GT(scroll->velocity().y, 0);
}

}  // namespace
