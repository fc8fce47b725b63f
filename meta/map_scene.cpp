/*
 * Builds the level map's object tree in code when the scene is loaded. Art is registered first,
 * then the canvas is filled from back to front: background, scrolling sheets, pool and title band.
 * The sheets are created empty; the pool's templates say how to build each kind of piece, and the
 * loaded layouts name those pieces by id. The controller is added last and receives the finished
 * scroll view.
 */
#include "meta/map_scene.h"

#include <string>

#include "core/scene_names.h"
#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "meta/fish_art.h"
#include "meta/map_objects.h"
#include "meta/map_scene_controller.h"
#include "meta/map_sheet.h"
#include "ui/skeleton_graphic.h"
#include "ui/ui_build.h"

namespace tg {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace pal = engine::palette;
using namespace ui_build;
using State = LevelMapButton::LevelState;

constexpr float kButton = 170;

// The root carries the button logic, while the face below it holds the picture and the number and
// takes the click. The number's text starts empty, and the face starts with the closed sprite, the
// same one the closed state names.
GameObject* BuildLevelButton(GameObject* parent) {
  GameObject* root = Place("LevelButton", parent, {0.5f, 0.5f}, {0, 0}, {kButton, kButton});
  GameObject* face = Cover("Face", root);
  engine::Image* image = Picture(face, "map-level-closed", Color::white(), true);
  Fit(Write(Cover("Number", face, 28), "", 60, pal::ink), 30);
  auto* button = root->AddComponent<LevelMapButton>();
  button->buttonImage = image;
  button->stateSetts = {{State::closed, "map-level-closed", 0.82f},
                        {State::current, "map-level-current", 1.18f},
                        {State::passed, "map-level-passed", 1}};
  Clickable(face, Call(button, &LevelMapButton::PressButton));
  return root;
}

// The fish marker over the level that earns the next fish: the fish swimming in a pale bubble, its kind
// given by the button that places it.
GameObject* BuildFishMarker(GameObject* parent) {
  // The bubble is added before the fish so that it lies behind it; both are raised by 8 to share a
  // centre. The graphic is left without a kind here.
  GameObject* root = Place("Fish", parent, {0.5f, 0.5f}, {0, 0}, {150, 110});
  Picture(Place("Bubble", root, {0.5f, 0.5f}, {0, 8}, {150, 150}), "orb", pal::Alpha(pal::seafoam, 0.4f));
  GameObject* fish = Place("Graphic", root, {0.5f, 0.5f}, {0, 8}, {120, 80});
  fish->AddComponent<SkeletonGraphic>();
  return root;
}

// A decoration: the sprite at its size, in its own colours unless tinted.
GameMapPool::Template Decoration(const std::string& id, const std::string& sprite, Vector2 size,
                                 Color tint = Color::white()) {
  // Everything is captured by value because the template outlives this call and builds objects
  // later, whenever the pool runs short. No MapObject is added here; the pool attaches it.
  return {id, [id, sprite, size, tint](GameObject* parent) {
            GameObject* go = Place(id, parent, {0.5f, 0.5f}, {0, 0}, size);
            Picture(go, sprite, tint);
            return go;
          }};
}

void BuildMapScene() {
  // Registered before the tree is built, since the pictures below refer to sprites by name.
  RegisterMapArt();
  RegisterFishArt();
  GameObject* canvas = Canvas("MapCanvas", 0);
  Picture(Cover("Background", canvas), "gradient:#1B8A8F:#061224", Color::white());
  Picture(Place("Light", canvas, {0.5f, 1}, {0, -380}, {1500, 900}), "map-light", Color::white());

  GameObject* view = Cover("MapScroll", canvas);
  Picture(view, "", Color::clear(), true);  // takes the drags between the buttons
  // Clips the content to the view, as the column of sheets is taller than what is shown.
  view->AddComponent<engine::RectMask2D>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  // Clamped stops the scrolling at the ends of the content, so no empty space shows past the first
  // or last sheet.
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  // Stretched to the view's width and hung from its top edge, with a height of one sheet times the
  // number of sheets. That height sets how far the map can scroll, so it must follow any change to
  // either constant.
  GameObject* content = Span("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0},
                             {0, kMapSheetHeight * MapSceneController::kSheets});
  scroll->SetViewport(&view->transform());
  scroll->SetContent(&content->transform());
  // The sheets all get the same zero offset here; this loop does not spread them along the
  // content. Their names count from 1, while the layout ids below count from 0.
  for (int i = 0; i < MapSceneController::kSheets; ++i) {
    GameObject* sheet = Span("Sheet" + std::to_string(i + 1), content, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                             {0, kMapSheetHeight});
    sheet->AddComponent<MapSheet>();
  }

  GameObject* pool = GameObject::Create("MapPool", canvas);
  GameObject* idle = GameObject::Create("Idle", pool);
  // The inactive parent keeps idle pieces hidden. As the pool's root it is where pieces are built
  // and where SetToPool returns them, so a piece must be moved out of it to be seen.
  idle->SetActive(false);
  auto* mapPool = pool->AddComponent<GameMapPool>();
  mapPool->root = idle;
  // The ids must match the objectId values in the layouts exactly: the pool compares strings, and
  // an id without a template is logged and yields null. A new kind of piece therefore needs an
  // entry here before a layout can use it.
  mapPool->templates = {
      {kLevelButtonId, &BuildLevelButton},
      {kMapFishId, &BuildFishMarker},
      Decoration("pathDot", "circle", {24, 24}, pal::Alpha(pal::sandLight, 0.55f)),
      Decoration("seaweed", "map-seaweed", {130, 330}),
      Decoration("coral", "map-coral", {220, 220}),
      Decoration("rock", "map-rock", {260, 160}),
      Decoration("shell", "shell", {110, 100}),
      Decoration("starfish", "star", {100, 100}, pal::coral),
      Decoration("bubbles", "map-bubbles", {120, 220}),
      Decoration("fishShadow", "fish", {170, 106}, pal::Alpha(pal::abyss, 0.35f)),
  };
  auto* sheets = pool->AddComponent<MapSheetsController>();
  sheets->mapPool = mapPool;
  // A missing layout is logged by Load and left out, so a position in sheetSettings does not prove
  // which sheet it is; the id kept in each entry does.
  for (const char* id : {"sheet_0", "sheet_1", "sheet_2", "sheet_3", "buttons"})
    if (std::optional<MapSheetSettings> layout = MapSheetSettings::Load(id))
      sheets->sheetSettings.push_back(std::move(*layout));

  // The buttons pass under a band that keeps the caption clear, with a soft lower edge.
  GameObject* title = Span("TitleBar", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 190});
  Picture(title, "gradient:#0B1F3AF7:#0B1F3AD9", Color::white());
  // Hangs 70 below the bar, from its bottom edge. It starts with the alpha the bar ends on, D9,
  // and fades to 00, so no seam shows; together they reach 190 + 70 = 260 down from the top.
  Picture(Span("Edge", title, {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 70}), "gradient:#0B1F3AD9:#0B1F3A00",
          Color::white());
  Fit(WriteKey(Place("Title", title, {0.5f, 0.5f}, {0, 0}, {900, 120}), "mapTitle", 72, pal::pearl), 40);

  auto* controller = canvas->AddComponent<MapSceneController>();
  controller->mapScroll = scroll;
}

}  // namespace

void RegisterMapScene() {
  // Only hands over the builder; nothing is created until the scene manager calls it.
  engine::Scenes().Register(kMapScene, [](engine::Scene&) { BuildMapScene(); });
}

}  // namespace tg
