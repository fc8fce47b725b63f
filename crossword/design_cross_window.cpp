/*
 * Lays words out on a movable grid and gathers them into a level record. A touch is converted to a
 * grid position, which finds or creates the selected cell; a word from the letter circle is then
 * written from that cell, and Export reads the words back from their first cells. gridObjects must
 * list the cells that stand in the scene, so removing one means both dropping its entry and
 * destroying its object. The templates at the end build the window and its cells, and are
 * registered together.
 */
#include "crossword/design_cross_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/proxy.h"
#include "crossword/design_grid_object.h"
#include "crossword/letter.h"
#include "crossword/letter_circle.h"
#include "crossword/letter_circle_build.h"
#include "crossword/letter_circle_letters.h"
#include "engine/art/palette.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"
#include "ui/window_card.h"

namespace tg {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace pal = engine::palette;

// The letters of a word, one UTF-8 string each.
std::vector<std::string> Letters(const std::string& word) {
  // Split by code point, not by byte, so a two-byte Cyrillic letter stays whole and the count
  // agrees with the positions that CreateWord pairs the letters with.
  std::vector<std::string> out;
  for (char32_t c : engine::Utf8ToU32(word)) out.push_back(engine::U32ToUtf8(c));
  return out;
}

}  // namespace

void DesignCrossWindow::Start() {
  Win_Basic::Start();
  // A cell is the same size on every screen: kCellUnits canvas units, in touch units here.
  if (engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>())
    gridSize = kCellUnits * canvas->scaleFactor();
}

// On every enable, not only the first start: a window shown again after a disable hears the circle too.
void DesignCrossWindow::OnEnable() {
  Win_Basic::OnEnable();
  if (InputCircleManager* circle = inputManager.get())
    onWord_ = circle->onInputWord.Subscribe([this](const std::string& w) { OnInputWord(w); });
}

// Dropping the subscription stops the circle from calling into a disabled window; the next
// OnEnable makes a new one.
void DesignCrossWindow::OnDisable() {
  onWord_.reset();
  Win_Basic::OnDisable();
}

void DesignCrossWindow::Show(Action onComplete) {
  Win_Basic::Show(std::move(onComplete));
  if (engine::InputField* field = inputField.get()) field->ActivateInputField();
}

// Starts a new layout: the grid is emptied first, even if the typed word then proves too short for
// the circle.
void DesignCrossWindow::SetWord() {
  Clear();
  engine::InputField* field = inputField.get();
  mainWord = field ? field->text() : "";
  // Letters are counted, not bytes: "кот" is six bytes but three letters and passes, while "от"
  // with two leaves the circle as it was.
  if (engine::Utf8Length(mainWord) > 2)
    if (InputCircleManager* circle = inputManager.get()) circle->SetWord(mainWord);
}

void DesignCrossWindow::Clear() {
  // Backwards, because a word's first cell is listed before its other letters: the children are
  // destroyed before the object that parents them. A reference whose cell is already gone is
  // skipped.
  for (auto it = gridObjects.rbegin(); it != gridObjects.rend(); ++it)
    if (DesignGridObject* cell = it->get()) engine::Destroy(cell->gameObject());
  gridObjects.clear();
  currentSelectedGridObject = nullptr;
}

void DesignCrossWindow::ClickOnGridPanel() {
  // While the grid is being moved, a click must not select or create a cell; EndDrag lifts this.
  if (drag) return;
  ClickOnGridPos(GetCurrentClickGridPos());
}

// Lets go of the old selection, then takes the cell at the new position. The order matters: the
// old cell's arrow and highlight are put out first, since the same cell or word may be lit again
// below.
void DesignCrossWindow::ClickOnGridPos(Coords pos) {
  if (drag) return;
  engine::Log::Info(engine::Format("{0}, {1}", pos.x, pos.y));
  if (DesignGridObject* selected = currentSelectedGridObject.get()) {
    selected->TurnDir(false);
    if (DesignGridObject* root = selected->myRootObject.get()) root->SetWordSelected(false);
    // A free cell left for another position is removed, so stray taps leave no empty cells behind.
    // A tap on the same position keeps it, which lets the code below turn its direction.
    if (!(selected->gridPos == pos) && selected->IsEmpty()) {
      Forget(selected);
      engine::Destroy(selected->gameObject());
      currentSelectedGridObject = nullptr;
    }
  }
  // Where words cross, several cells share the position and the search returns the first one
  // listed, that is the earliest created.
  DesignGridObject* cell = GetOrCreateGridObject(pos);
  // The new selection is not stored yet, so this holds only for a repeated tap. On a free position
  // the first tap gives a horizontal cell, the second turns it vertical, the third horizontal
  // again.
  if (cell == currentSelectedGridObject.get() && cell->IsEmpty()) cell->SwitchDirection();
  if (DesignGridObject* root = cell->myRootObject.get()) root->SetWordSelected(true);
  currentSelectedGridObject = cell;
  // Comes after any switch of direction, because the arrow is rotated to the direction found at
  // this moment.
  cell->TurnDir(true);
}

void DesignCrossWindow::OnInputWord(const std::string& word) {
  DesignGridObject* selected = currentSelectedGridObject.get();
  const bool taken = selected && engine::Utf8Length(word) >= 2;
  // The circle waits for an answer before it takes the next word.
  if (InputCircleManager* circle = inputManager.get()) circle->SetCheckWordResult(taken);
  if (!taken) return;
  // A filled cell already belongs to a word, so the new word gets its own first cell on the same
  // position. It takes over the direction, which points across the existing word: with "кот" lying
  // horizontally from (2, 3), a word started on its "о" runs down from (3, 3).
  if (!selected->IsEmpty()) {
    selected->TurnDir(false);
    if (DesignGridObject* root = selected->myRootObject.get()) root->SetWordSelected(false);
    DesignGridObject* fresh = CreateGridObject(selected->gridPos);
    fresh->SetDirection(selected->direction);
    selected = fresh;
    currentSelectedGridObject = fresh;
  }
  CreateWord(word, selected);
  // CreateWord has turned the cell's direction by now, so the arrow points across the new word,
  // the way the next word from this cell would go.
  selected->TurnDir(true);
  selected->SetWordSelected(true);
}

void DesignCrossWindow::DeleteButton() {
  DesignGridObject* selected = currentSelectedGridObject.get();
  if (!selected) return;
  if (selected->IsEmpty()) {
    Forget(selected);
    engine::Destroy(selected->gameObject());
  } else if (DesignGridObject* root = selected->myRootObject.get()) {
    // Destroying the first cell's object takes its child letters along, but their list entries
    // have to be dropped one by one. The walk is over the root's own list while Forget edits
    // gridObjects, and the root is destroyed only after it. Words crossing this one have their own
    // cells and stay.
    for (const auto& ref : root->myLetters)
      if (DesignGridObject* cell = ref.get()) Forget(cell);
    Forget(root);
    engine::Destroy(root->gameObject());
  }
  currentSelectedGridObject = nullptr;
}

void DesignCrossWindow::BeginDrag() {
  const Vector2 touch = GetInputPosition();
  // Remembering the distance from touch to grid keeps the grid from jumping to the pointer. With
  // the grid at (200, 900) and a touch at (260, 850) the offset is (-60, 50); moving the touch to
  // (300, 850) puts the grid at (240, 900).
  dragOffset = GetLeftCornerRelativePos() - Vector3(touch.x, touch.y, 0);
  drag = true;
}

void DesignCrossWindow::Drag() {
  if (!drag) return;
  const Vector2 touch = GetInputPosition();
  if (GameObject* root = gridObjectsRoot.get())
    root->transform().SetPosition(Vector3(touch.x, touch.y, 0) + dragOffset);
}

void DesignCrossWindow::EndDrag() {
  drag = false;
}

PlayerWordsData DesignCrossWindow::Export() {
  PlayerWordsData data;
  // Only a word's first cell is its own root, so each word is taken once and free cells are passed
  // over.
  for (const auto& ref : gridObjects)
    if (DesignGridObject* cell = ref.get(); cell && cell->IsWordRoot()) data.words.push_back(cell->word);
  // The stable sort keeps words of equal length in list order: "кот", "ток", "сток" become "сток",
  // "кот", "ток".
  std::stable_sort(data.words.begin(), data.words.end(), [](const Word& a, const Word& b) {
    return engine::Utf8Length(a.text) > engine::Utf8Length(b.text);
  });
  engine::Log::Info(ToJson(data));
  return data;
}

Vector2 DesignCrossWindow::GetInputPosition() const {
  return engine::Input::mousePosition();
}

// The origin is the position of gridObjectsRoot, where cell (0, 0) is placed, and not the
// leftTopCorner marker. It moves with a drag, so both conversions below stay right afterwards.
Vector3 DesignCrossWindow::GetLeftCornerRelativePos() const {
  GameObject* root = gridObjectsRoot.get();
  return root ? root->transform().position() : Vector3();
}

// Grid y grows downwards while screen y grows upwards, hence the minus. With the origin at (200,
// 900) and a gridSize of 50, cell (2, 3) lands at (300, 750).
Vector3 DesignCrossWindow::ConvertGridPosToWorld(Coords gridPos) const {
  const Vector3 o = GetLeftCornerRelativePos();
  return {o.x + gridSize * static_cast<float>(gridPos.x), o.y - gridSize * static_cast<float>(gridPos.y), 0};
}

Coords DesignCrossWindow::GetCurrentClickGridPos() const {
  return GridPosOf(GetInputPosition());
}

Coords DesignCrossWindow::GridPosOf(Vector2 touch) const {
  const Vector3 o = GetLeftCornerRelativePos();
  // The inverse of ConvertGridPosToWorld: with that origin and size, a touch at (310, 740) gives
  // 2.2 and 3.2, so cell (2, 3). Rounding also works left of and above the origin, where -0.6
  // becomes -1; a plain cast would make it 0.
  return {static_cast<int>(std::lround((touch.x - o.x) / gridSize)),
          static_cast<int>(std::lround((o.y - touch.y) / gridSize))};
}

DesignGridObject* DesignCrossWindow::GetGridObjectByPos(Coords pos) const {
  for (const auto& ref : gridObjects)
    if (DesignGridObject* cell = ref.get(); cell && cell->gridPos == pos) return cell;
  return nullptr;
}

DesignGridObject* DesignCrossWindow::GetOrCreateGridObject(Coords gridPos) {
  if (DesignGridObject* cell = GetGridObjectByPos(gridPos)) return cell;
  return CreateGridObject(gridPos);
}

// Adds a cell even where one already stands, as crossing words need; callers that want the
// existing one use GetOrCreateGridObject.
DesignGridObject* DesignCrossWindow::CreateGridObject(Coords gridPos) {
  GameObject* go = engine::Resources::Instantiate(cellTemplate, gridObjectsRoot.get());
  // Without the template a bare object still carries the cell's data, and the cell's methods skip
  // the missing label, frame and arrow.
  if (!go) go = GameObject::Create("Cell", gridObjectsRoot.get());
  DesignGridObject* cell = go->GetComponent<DesignGridObject>();
  if (!cell) cell = go->AddComponent<DesignGridObject>();
  go->SetName(engine::Format("{0}-{1}", gridPos.x, gridPos.y));
  go->transform().SetPosition(ConvertGridPosToWorld(gridPos));
  cell->Setup(gridPos);
  gridObjects.emplace_back(cell);
  return cell;
}

void DesignCrossWindow::CreateWord(const std::string& word, DesignGridObject* gridObject) {
  const std::vector<std::string> letters = Letters(word);
  if (!gridObject || letters.empty()) return;
  gridObject->SetLetter(letters.front());
  // Records the position and direction of the word, so it must run before the direction is turned
  // at the end.
  gridObject->SetWord(word);
  const std::vector<Coords> poses = GetLettersPoses(word, gridObject->gridPos, gridObject->direction);
  // Starts at 1 because the given cell itself holds the first letter.
  for (size_t i = 1; i < letters.size(); ++i) {
    DesignGridObject* cell = CreateGridObject(poses[i]);
    cell->SetLetter(letters[i]);
    cell->gameObject()->SetParent(gridObject->gameObject(), true);
    // Takes the direction across the root's, so the root must still point along the word here.
    // Were it turned before the loop, the letters would point along their own word.
    cell->SetRootObject(gridObject);
    gridObject->AddLetter(cell);
  }
  // Pointing to itself is what marks a cell as a word's first one, for IsWordRoot and so for
  // Export.
  gridObject->myRootObject = gridObject;
  gridObject->direction = Across(gridObject->direction);
}

std::vector<Coords> DesignCrossWindow::GetLettersPoses(const std::string& word, Coords startPos,
                                                       Direction dir) {
  std::vector<Coords> poses;
  const int length = static_cast<int>(engine::Utf8Length(word));
  // "кот" from (2, 3) takes (2, 3), (3, 3), (4, 3) horizontally, or (2, 3), (2, 4), (2, 5)
  // vertically.
  for (int i = 0; i < length; ++i)
    poses.push_back(dir == Direction::horizontal ? Coords(startPos.x + i, startPos.y)
                                                 : Coords(startPos.x, startPos.y + i));
  return poses;
}

// Drops the list entry only; destroying the object is left to the caller.
void DesignCrossWindow::Forget(DesignGridObject* cell) {
  std::erase_if(gridObjects, [cell](const engine::Ref<DesignGridObject>& ref) { return ref.get() == cell; });
}

// ---- the templates ----

namespace {

using namespace ui_build;

// 92 units in a step of 100, which leaves a gap of 8 between neighbouring cells.
constexpr float kCell = DesignCrossWindow::kCellUnits - 8;

void BuildDesignGridObject(GameObject& root) {
  root.transform().SetSizeDelta({kCell, kCell});
  auto* cell = root.AddComponent<DesignGridObject>();
  cell->normalColor = pal::pearl;
  cell->selectedColor = pal::goldLight;
  cell->frame = Picture(&root, "rounded:0.22", pal::Alpha(pal::pearl, 0.4f));
  cell->letterText = Write(Cover("Letter", &root), "", 60, pal::pearl);
  // A pivot of no size in the cell's centre, with shaft and head set off to its right, so rotating
  // it swings the arrow around the cell. The head sits 92 * 0.62, about 57 units out, past the
  // cell's edge at 46.
  GameObject* dir = Place("Dir", &root, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Picture(Place("Shaft", dir, {0.5f, 0.5f}, {kCell * 0.42f, 0}, {kCell * 0.36f, 10}), "rounded:0.5",
          pal::coral);
  Picture(Place("Head", dir, {0.5f, 0.5f}, {kCell * 0.62f, 0}, {24, 24}), "orb", pal::coral);
  cell->dirRoot = dir;
  dir->SetActive(false);
}

// A caption button of the card, as the window's other buttons are drawn.
GameObject* CardButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                       Vector2 size, engine::Color tint, const std::string& key,
                       std::function<void()> onClick) {
  GameObject* go = PictureButton(name, parent, anchor, offset, size, "card:0.45", tint, std::move(onClick));
  Fit(Write(Cover("Label", go, 18), Translate(key), 48, pal::pearl), 24);
  return go;
}

void BuildDesignCrossWindow(GameObject& root) {
  GameObject* card = BuildWindowCard(&root, {1040, 1860});
  auto* window = root.AddComponent<DesignCrossWindow>();
  window->scaledRoot = card;
  window->destroyAfterClose = true;
  Fit(Write(Place("Title", card, {0.5f, 1}, {0, -80}, {760, 100}), Translate("designCrossTitle"), 58,
            pal::pearl),
      30);
  CornerCloseButton(window, card, "CloseButton");

  GameObject* box = Place("InputField", card, {0.5f, 1}, {-170, -200}, {620, 110});
  Picture(box, "rounded:0.3", pal::pearl, true);
  auto* field = box->AddComponent<engine::InputField>();
  field->characterLimit = kMaxWordLetters;
  field->placeholder = Translate("designCrossWordHint");
  field->textComponent =
      Fit(Write(Cover("Text", box, 24), "", 48, pal::ink, false, engine::TextAnchor::MiddleLeft), 22);
  window->inputField = field;
  CardButton("SetWord", card, {0.5f, 1}, {330, -200}, {300, 110}, pal::teal, "designCrossSetWord",
             Call(window, &DesignCrossWindow::SetWord));
  Fit(Write(Place("Help", card, {0.5f, 1}, {0, -300}, {960, 80}), Translate("designCrossHelp"), 34,
            pal::Alpha(pal::pearl, 0.8f)),
      20);

  GameObject* panel = Place("GridPanel", card, {0.5f, 1}, {0, -750}, {980, 800});
  Picture(panel, "card:0.06", pal::Alpha(pal::abyss, 0.55f), true);
  // Cells dragged beyond the panel are clipped at its edge instead of covering the rest of the
  // card.
  panel->AddComponent<engine::RectMask2D>();
  auto* events = panel->AddComponent<engine::EventTrigger>();
  using Type = engine::EventTriggerType;
  const engine::Ref<DesignCrossWindow> self(window);
  // Adapts a method without parameters to a pointer event. The event's data can be ignored because
  // the methods read the touch position from Input, and the reference yields null once the window
  // is gone.
  const auto forward = [self](void (DesignCrossWindow::*method)()) {
    return [self, method](engine::PointerEventData&) {
      if (DesignCrossWindow* w = self.get()) (w->*method)();
    };
  };
  events->on(Type::PointerClick).Add(forward(&DesignCrossWindow::ClickOnGridPanel));
  events->on(Type::BeginDrag).Add(forward(&DesignCrossWindow::BeginDrag));
  events->on(Type::Drag).Add(forward(&DesignCrossWindow::Drag));
  events->on(Type::EndDrag).Add(forward(&DesignCrossWindow::EndDrag));
  GameObject* corner = Place("LeftTopCorner", panel, {0, 1}, {22, -22}, {22, 22});
  Picture(corner, "orb", pal::goldLight);
  window->leftTopCorner = corner;
  // Has no size, as it serves only as the cells' parent and origin; being inside the panel, it
  // brings them under the mask.
  window->gridObjectsRoot = Place("GridObjectsRoot", panel, {0, 1}, {80, -80}, {0, 0});

  GameObject* bottom = Span("Bottom", card, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 700});
  CardButton("DeleteButton", bottom, {0, 0}, {150, 330}, {250, 130}, pal::coral, "designCrossDelete",
             Call(window, &DesignCrossWindow::DeleteButton));
  CardButton("Export", bottom, {1, 0}, {-150, 330}, {250, 130}, pal::teal, "designCrossExport",
             Call(window, &DesignCrossWindow::Export));
  window->inputManager = BuildLetterCircle(bottom, {"DesignCircle", 320, 470, 620});
}

}  // namespace

void RegisterDesignCrossWindow() {
  RegisterInputLetterObject();
  RegisterCrossLetter();
  // The key is the default of cellTemplate, by which CreateGridObject asks for its cells.
  engine::Resources::RegisterTemplate(DesignCrossWindow::kCellTemplate, &BuildDesignGridObject);
  engine::Resources::RegisterTemplate("Windows/Wins/designCrossWindow", &BuildDesignCrossWindow);
}

}  // namespace tg
