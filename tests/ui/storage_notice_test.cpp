// The player is told, in the message window and in their language, when progress cannot be saved and
// when a damaged save was set aside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/game_manager.h"
#include "engine/core/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/faulty_disk.h"
#include "engine/testing/world.h"
#include "engine/ui/text.h"
#include "platform/localization.h"
#include "ui/message_window.h"
#include "ui/storage_notice.h"
#include "ui/ui_parts.h"
#include "ui/windows_manager.h"

namespace fs = std::filesystem;
using engine::PrefsState;

namespace {

// One way for a start to go wrong: what is done to the directory or disk between two runs, and the
// state and message key expected from the second run.
struct Start {
  const char* name;
  void (*prepare)(const fs::path& dir, engine::testing::FaultyDisk& disk);  // after a first run
  PrefsState state;
  const char* key;
};

const Start kStarts[] = {
    {"ReadOnlyFile",
     [](const fs::path& dir, engine::testing::FaultyDisk&) {
       // Leaves the file readable but takes away its write permission, so the stored values can be
       // loaded and not saved.
       fs::permissions(dir / "prefs.sqlite3", fs::perms::owner_read | fs::perms::group_read);
     },
     PrefsState::readOnly, "saveReadOnly"},
    {"FullDisk", [](const fs::path&, engine::testing::FaultyDisk& disk) { disk.SetFull(true); },
     PrefsState::full, "saveDiskFull"},
    {"DamagedFile",
     [](const fs::path& dir, engine::testing::FaultyDisk&) {
       // Opening the stream truncates the file, so the whole database is replaced by text that
       // SQLite cannot read.
       std::ofstream(dir / "prefs.sqlite3", std::ios::binary) << "not a database";
     },
     PrefsState::corruptSetAside, "saveCorrupt"},
};

struct StorageNoticeTest : ::testing::Test {
  // Declared before the world and therefore destroyed after it, so the simulated disk outlives the
  // store that writes to it.
  engine::testing::FaultyDisk disk;
  fs::path dir;
  std::unique_ptr<engine::testing::World> world;

  StorageNoticeTest() {
    // mkdtemp overwrites the X characters in place, which is why the pattern is a mutable string.
    // Each test gets a new directory of its own.
    std::string pattern = (fs::temp_directory_path() / "tg-notice-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  ~StorageNoticeTest() override {
    // The world goes first so that its store is closed before the files are removed. The calls
    // below take an error code because an exception must not leave a destructor, and the file may
    // not exist.
    world.reset();
    std::error_code ec;
    fs::permissions(dir / "prefs.sqlite3", fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  void Run() {
    // The old world is closed before the new one opens the same directory; creating the new one
    // first would have two stores on one file. Preferences are kept on disk here, so that what one
    // run leaves behind is seen by the next.
    world.reset();
    engine::testing::World::Options o;
    o.dataDir = dir.string();
    o.inMemoryPrefs = false;
    world = std::make_unique<engine::testing::World>(o);
  }
  // The hub with the window layer's parts, built up to the step that adds the notice.
  void StartHub(const char* language) {
    // The language is set before the hub is created, because the start-up chooses its language
    // from the device when none is stored.
    engine::Application::SetSystemLanguage(language);
    tg::RegisterMessageWindow();
    tg::GameManager::InstallParts(std::make_unique<tg::UiParts>());
    tg::GameManager::Instance().Create({});
    world->Step(10);
  }
  // Returns null when the window does not exist, is hidden or has no content, so the tests can use
  // null to mean that the player sees no message.
  static tg::MessageWindow* Shown() {
    tg::WindowContainer* win = tg::WindowsManager::instance().FindWindowContainerByWinName("messageWindow");
    if (!win || !win->isShown() || !win->GetContent()) return nullptr;
    return win->GetContent()->GetComponent<tg::MessageWindow>();
  }
  // A missing translation turns into a marker that names the key, so a window showing the bare key
  // cannot match it by accident.
  static std::string Translation(const std::string& key) {
    return platform::Localization::Current().GetTranslation(key).value_or("(none for " + key + ")");
  }
};

TEST_F(StorageNoticeTest, AStartOnASaveThatCannotBeWrittenOrReadTellsThePlayerInTheirLanguage) {
  for (const Start& s : kStarts) {
    for (const char* language : {"en", "ru"}) {
      SCOPED_TRACE(std::string(s.name) + " " + language);
      disk.SetFull(false);
      Run();
      // The first run saves a value so that there is a database file to lock or damage. The world
      // is closed before prepare touches the file, and the second run starts on the result.
      engine::PlayerPrefs::SetInt("level", 4);
      world.reset();
      s.prepare(dir, disk);

      Run();
      StartHub(language);
      EXPECT_EQ(engine::Engine::Current().Service<engine::PrefsService>().state(), s.state);
      tg::MessageWindow* message = Shown();
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(message->messageText->text(), Translation(s.key));
      EXPECT_NE(Translation(s.key), s.key);
      EXPECT_TRUE(
          tg::WindowsManager::instance().FindWindowContainerByWinName("messageWindow")->keepAcrossScenes())
          << "the start-up's scene changes must not take it away";

      // Closes the store, makes the file writable again and deletes it, so that the next language
      // or failure starts from an empty directory.
      world.reset();
      disk.SetFull(false);
      std::error_code ec;
      fs::permissions(dir / "prefs.sqlite3", fs::perms::owner_write, fs::perm_options::add, ec);
      fs::remove(dir / "prefs.sqlite3", ec);
    }
  }
}

TEST_F(StorageNoticeTest, ADiskThatFillsDuringPlayIsToldOnceAndItsRecoveryQuietly) {
  Run();
  StartHub("en");
  EXPECT_EQ(Shown(), nullptr) << "a store that saves says nothing";

  disk.SetFull(true);
  // The writes are what make the full disk show; before them the store has nothing to save and no
  // window is open.
  engine::PlayerPrefs::SetInt("level", 5);
  engine::PlayerPrefs::SetInt("coins", 50);
  world->Step(2);
  tg::MessageWindow* message = Shown();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->messageText->text(), Translation("saveDiskFull"));
  EXPECT_TRUE(world->Logged("StorageNotice: full"));

  message->CloseButton();
  world->StepFor(0.5);
  disk.SetFull(false);
  // Waits one whole retry interval and half a second more, so that at least one retry falls after
  // the disk has room again. The test makes no new write: the store recovers by itself.
  world->StepFor(engine::PrefsService::kRetrySeconds + 0.5);
  EXPECT_EQ(engine::Engine::Current().Service<engine::PrefsService>().state(), PrefsState::ok);
  EXPECT_EQ(Shown(), nullptr) << "saving again needs no window";
}

TEST(StorageNoticeKeys, EveryStateThatCannotSaveHasATextInEveryLanguage) {
  engine::testing::World world;
  EXPECT_EQ(tg::StorageNotice::MessageKey(PrefsState::ok), "");
  for (const char* language : {"English", "Russian"}) {
    platform::Localization::Current().SetCurrentLanguage(language);
    for (PrefsState s : {PrefsState::readOnly, PrefsState::full, PrefsState::corruptSetAside}) {
      std::string key = tg::StorageNotice::MessageKey(s);
      EXPECT_FALSE(key.empty()) << engine::ToString(s);
      // The lookup gives an optional, so a key without a text in this language is empty and fails
      // here.
      EXPECT_TRUE(platform::Localization::Current().GetTranslation(key)) << language << " " << key;
    }
  }
}

}  // namespace
