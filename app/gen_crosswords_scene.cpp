/*
 * Builds the crossword generator screen and runs its search. Awake loads the word lists and links
 * the generator parts; Generate then sets a flag, and Update runs one controller cycle per frame
 * until a word list can be laid out or the search gives up. The layouts live in cross, where the
 * buttons step through or re-sort them, and ShowLayout redraws the board from that state. The
 * scene builder hands the tool its text and board references after adding it; the methods check
 * them before use.
 */
#include "app/gen_crosswords_scene.h"

#include <filesystem>
#include <string>

#include "core/game_manager.h"
#include "core/i_loader.h"
#include "core/proxy.h"
#include "core/scene_names.h"
#include "engine/art/palette.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "tools/file_saver.h"
#include "ui/text_asset_by_language.h"
#include "ui/ui_build.h"

namespace tg {

namespace {

using engine::GameObject;
namespace pal = engine::palette;
using namespace ui_build;

// A missing list is logged and read as empty text, so Awake still completes its wiring.
std::string LanguageAsset(const char* name) {
  const std::string folder =
      TextAssetByLanguage::GetFolderByGameLanguage(GameManager::Instance().GameLanguage());
  std::optional<std::string> text = engine::Resources::LoadText(folder + "/" + name);
  if (!text) engine::Log::Error("No word list at \"" + folder + "/" + name + "\"");
  return text.value_or("");
}

GameObject* ToolButton(const std::string& name, GameObject* parent, const std::string& key,
                       engine::Color tint, std::function<void()> onClick) {
  GameObject* go =
      PictureButton(name, parent, {0.5f, 0.5f}, {0, 0}, {180, 110}, "card:0.45", tint, std::move(onClick));
  Fit(Write(Cover("Label", go, 10), Translate(key), 34, pal::pearl), 18);
  return go;
}

}  // namespace

void GenCrosswordsTool::Awake() {
  anagramms.Load(LanguageAsset("dict.txt"));
  randomWord.Load(LanguageAsset("goodWords6.txt"));
  const bool english = GameManager::Instance().GameLanguage() == GameLanguage::English;
  controller.extraLetters =
      english ? tools::GenCrossController::kEnglishLetters : tools::GenCrossController::kRussianLetters;
  // These point at the tool's own members, so they hold only while the tool stays where it is in
  // memory.
  controller.genAnagramms = &anagramms;
  controller.genRandomWord = &randomWord;
  controller.genCross = &cross;
  // The link runs back as well: the word search is given the controller's own excludeDict, not a
  // copy, so later changes there reach it.
  anagramms.excludeDict = &controller.excludeDict;
  cross.fileSaveName = kFile;
  tools::FileSaver::SetFolder(
      (std::filesystem::path(engine::Application::persistentDataPath()) / tools::FileSaver::kFolderName)
          .string());
}

// Pressing it during a search starts the cycle count again, which extends the search.
void GenCrosswordsTool::GenButton() {
  running_ = true;
  cycles_ = 0;
  if (engine::Text* text = status.get()) text->SetText(Translate("genCrossSearching"));
}

void GenCrosswordsTool::Update() {
  if (!running_) return;
  // One cycle a frame: a pack, its words and the layout search over them.
  std::optional<std::vector<std::string>> list = controller.Cycle();
  // An absent list ends the search at once, without counting a cycle. Reaching the limit does not
  // discard the last cycle: with maxCycles 3 the third one sets gaveUp, yet its words are still
  // tried first, and a layout found then counts as success.
  const bool gaveUp = !list || ++cycles_ >= controller.maxCycles;
  // An empty list costs a cycle and, below the limit, the next frame tries again; the check also
  // guards front() below.
  if (list && !list->empty() && cross.Generate(*list)) {
    running_ = false;
    if (engine::Text* title = titleWord.get()) title->SetText(engine::ToUpperUtf8(list->front()));
    ShowLayout();
  } else if (gaveUp) {
    running_ = false;
    engine::Log::Error("No layout after " + std::to_string(cycles_) + " cycles");
    if (engine::Text* text = status.get()) text->SetText(Translate("genCrossNotFound"));
  }
}

void GenCrosswordsTool::NextButton() {
  cross.NextSorted();
  ShowLayout();
}

void GenCrosswordsTool::PrevButton() {
  cross.PrevSorted();
  ShowLayout();
}

void GenCrosswordsTool::ReSortButton() {
  cross.ReSorted();
  ShowLayout();
}

void GenCrosswordsTool::ExportButton() {
  if (cross.sorted.empty()) return;
  const bool saved = cross.Export();
  if (engine::Text* text = status.get())
    text->SetText(Translate(saved ? "genCrossSaved" : "genCrossNotSaved") + " " + kFile);
}

void GenCrosswordsTool::BackButton() {
  if (ILoader* loader = GameManager::Instance().Loader()) loader->LoadScene(kGameScene, RoomType::gameScene);
}

void GenCrosswordsTool::ShowLayout() {
  GameObject* show = gridShow.get();
  if (!show) return;
  // Backwards, so the indexes still to visit stay valid even if a destroyed child leaves the list
  // at once. Old tiles go before the empty check, which leaves a blank board when there is no
  // layout.
  for (size_t i = show->childCount(); i-- > 0;) engine::Destroy(show->GetChild(i));
  if (cross.sorted.empty()) return;
  const tools::GenCross::FieldGrid& layout = cross.sorted[cross.currentSortedIndex];
  // The outer index is the column; front() needs at least one.
  const int columns = static_cast<int>(layout.grid.size());
  const int rows = columns > 0 ? static_cast<int>(layout.grid.front().size()) : 0;
  for (int x = 0; x < columns; ++x)
    for (int y = 0; y < rows; ++y) {
      const tools::GenCross::Cell& cell = layout.grid[x][y];
      if (cell.state != tools::GenCross::CellState::filled) continue;
      // Centres the layout on the board, row 0 at the top. With 5 columns of 84 units x runs from
      // -168 to 168, with 4 from -126 to 126; tiles are 78 wide, leaving a gap of 6.
      GameObject* tile =
          Place(std::to_string(x) + "-" + std::to_string(y), show, {0.5f, 0.5f},
                {(x - (columns - 1) / 2.f) * kCell, ((rows - 1) / 2.f - y) * kCell}, {kCell - 6, kCell - 6});
      Picture(tile, "rounded:0.22", pal::Alpha(pal::pearl, 0.4f));
      Write(Cover("Letter", tile), engine::ToUpperUtf8(engine::U32ToUtf8(std::u32string(1, cell.letter))), 52,
            pal::pearl);
    }
  // The index counts from 0, so the first of 12 layouts reads "1 / 12".
  if (engine::Text* text = status.get())
    text->SetText(std::to_string(cross.currentSortedIndex + 1) + " / " + std::to_string(cross.sortedCount));
}

void RegisterGenCrosswordsScene(engine::SceneManager& scenes) {
  scenes.Register(kGenCrosswordsScene, [](engine::Scene&) {
    GameObject* canvas = Canvas("GenCanvas", 0);
    Picture(Cover("Background", canvas), "gradient:#148086:#07162B", engine::Color::white());
    GameObject* root = GameObject::Create("GenCrosswords", canvas);
    auto* tool = root->AddComponent<GenCrosswordsTool>();
    Fit(Write(Place("Title", canvas, {0.5f, 1}, {0, -110}, {900, 110}), Translate("genCrossTitle"), 60,
              pal::pearl),
        30);
    tool->titleWord =
        Write(Place("TitleWord", canvas, {0.5f, 1}, {0, -220}, {900, 90}), "", 56, pal::goldLight);
    GameObject* board = Place("Board", canvas, {0.5f, 0.5f}, {0, 120}, {980, 980});
    Picture(board, "card:0.06", pal::Alpha(pal::abyss, 0.55f));
    tool->gridShow = Place("GridShow", board, {0.5f, 0.5f}, {0, 0}, {0, 0});
    tool->status =
        Fit(Write(Place("Status", canvas, {0.5f, 0}, {0, 560}, {900, 80}), "", 44, pal::pearl), 24);
    // Five buttons of 180 with four gaps of 16 take 964 of the 1040 units; a sixth would not fit.
    GameObject* buttons = Place("Buttons", canvas, {0.5f, 0}, {0, 420}, {1040, 120});
    auto* row = buttons->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(16);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    using T = GenCrosswordsTool;
    ToolButton("GenButton", buttons, "genCrossGenerate", pal::coral, Call(tool, &T::GenButton));
    ToolButton("PrevButton", buttons, "genCrossPrev", pal::teal, Call(tool, &T::PrevButton));
    ToolButton("NextButton", buttons, "genCrossNext", pal::teal, Call(tool, &T::NextButton));
    ToolButton("ReSortButton", buttons, "genCrossReSort", pal::navy, Call(tool, &T::ReSortButton));
    ToolButton("ExportButton", buttons, "genCrossExport", pal::teal, Call(tool, &T::ExportButton));
    GameObject* back = PictureButton("BackButton", canvas, {0.5f, 0}, {0, 230}, {420, 130}, "card:0.45",
                                     pal::coral, Call(tool, &T::BackButton));
    Fit(Write(Cover("Label", back, 18), Translate("genCrossBack"), 52, pal::pearl), 26);
  });
}

}  // namespace tg
