/*
 * Runs the static Resources calls against a temporary assets folder and a fresh world that reads
 * it. Text is looked up on disk by a path without extension, while templates and shared assets
 * come from builders and factories registered under a path in the current context. The files are
 * written before the world is made, and the world is dropped before the folder is removed.
 * Failures are expected as an empty optional or a null pointer, in most cases with a line in the
 * log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An assets folder of the test's own, and a world that reads it.
struct AssetsFolder {
  fs::path dir;
  AssetsFolder() {
    // mkdtemp replaces the X's in place, so it needs a writable buffer and not a constant string.
    std::string pattern = (fs::temp_directory_path() / "tg-assets-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  ~AssetsFolder() {
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Write(const std::string& relative, const std::string& content) const {
    fs::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative, std::ios::binary) << content;
  }
  engine::testing::World::Options Options() const {
    engine::testing::World::Options o;
    o.assetsDir = dir.string();
    return o;
  }
};

struct ResourcesTest : ::testing::Test {
  AssetsFolder assets;
  std::unique_ptr<engine::testing::World> world;
  void SetUp() override {
    // The first three bytes are the UTF-8 byte order mark; the text expected below starts at the
    // brace.
    assets.Write("words_rus/crosswords.txt", "\xEF\xBB\xBF{\"id\":1}\nЁлка");
    assets.Write("MyLeagueOptions.json", R"({"useCommonAvatarPath":true})");
    assets.Write("stats", "EARN_EXP,DUEL_WIN");
    // Two files share the path "both"; the .txt one is expected to win.
    assets.Write("both.txt", "text first");
    assets.Write("both.json", "{}");
    assets.Write("nested/plain.txt", "no mark");
    fs::create_directories(assets.dir / "folder.txt");  // a folder is no asset
    // Lands beside the assets folder, so the paths that climb out point at a file that really
    // exists. The folder's destructor does not reach it, hence the removal in TearDown.
    assets.Write("../outside.txt", "secret");
    world = std::make_unique<engine::testing::World>(assets.Options());
  }
  void TearDown() override {
    world.reset();
    std::error_code ec;
    fs::remove(assets.dir.parent_path() / "outside.txt", ec);
  }
};

TEST_F(ResourcesTest, LoadsTextByPathWithoutExtensionAndStripsTheMark) {
  // `nullopt` means no such asset, which an empty string could not tell apart from an empty file.
  struct Row {
    const char* path;
    std::optional<std::string> text;
  };
  const Row rows[] = {
      {"words_rus/crosswords", "{\"id\":1}\nЁлка"},
      {"MyLeagueOptions", R"({"useCommonAvatarPath":true})"},
      {"stats", "EARN_EXP,DUEL_WIN"},
      {"both", "text first"},
      {"nested/plain", "no mark"},
      {"nested/./plain", "no mark"},
      {"words_rus/missing", std::nullopt},
      {"folder", std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(Resources::LoadText(r.path), r.text) << r.path;
  EXPECT_FALSE(world->Logged("Resources"));  // a missing asset is the caller's to report
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
  // "nested/../../outside" goes one folder down and two up, ending one above the root. The other
  // forms are a bare parent, an absolute path, backslashes and the empty path.
  for (const char* path :
       {"../outside", "nested/../../outside", "..", "/etc/hostname", "nested\\..\\..\\outside", ""}) {
    EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
    // A missing file gives an empty result as well, so only the logged line shows that the path
    // was refused and not just looked up in vain.
    EXPECT_TRUE(world->Logged("refused the path \"" + std::string(path) + "\"")) << path;
  }
}

// Records when Awake runs and what the builder had set by then.
struct Panel : Component {
  // Null until the builder sets it. Awake writes through it, so waking the component inside
  // AddComponent would crash.
  std::vector<std::string>* journal = nullptr;
  std::string title;
  void Awake() override { journal->push_back("Awake " + title); }
  void OnEnable() override { journal->push_back("OnEnable " + title); }
};

TEST_F(ResourcesTest, InstantiateBuildsBeforeAwake) {
  std::vector<std::string> journal;
  Resources::RegisterTemplate("Windows/Wins/Shop", [&](GameObject& root) {
    auto* p = root.AddComponent<Panel>();
    p->journal = &journal;
    journal.push_back("built");
    // Set as the builder's last field, after "built" is noted; "Awake Shop" in the journal
    // therefore shows that Awake waited for it.
    p->title = "Shop";
    GameObject::Create("Ok", &root);
  });
  GameObject* parent = GameObject::Create("Canvas");
  GameObject* shop = Resources::Instantiate("Windows/Wins/Shop", parent);
  ASSERT_NE(shop, nullptr);
  // The object is named after the last part of the template's path.
  EXPECT_EQ(shop->name(), "Shop");
  EXPECT_EQ(shop->parent(), parent);
  EXPECT_NE(shop->FindChild("Ok"), nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"built", "Awake Shop", "OnEnable Shop"}));
  // Each call is a new object.
  EXPECT_NE(Resources::Instantiate("Windows/Wins/Shop"), shop);
}

TEST_F(ResourcesTest, UnknownOrFailingTemplateGivesNull) {
  EXPECT_EQ(Resources::Instantiate("Windows/Wins/Nothing"), nullptr);
  EXPECT_TRUE(world->Logged("no template \"Windows/Wins/Nothing\""));
  std::vector<std::string> journal;
  Resources::RegisterTemplate("Broken", [&](GameObject& root) {
    root.AddComponent<Panel>()->journal = &journal;
    // Thrown after a component is attached, so there is a partly built object to clean up. The
    // caller must see null and not the exception.
    throw std::runtime_error("bad data");
  });
  EXPECT_EQ(Resources::Instantiate("Broken"), nullptr);
  EXPECT_TRUE(world->Logged("the template \"Broken\" failed: bad data"));
  EXPECT_EQ(GameObject::Find("Broken"), nullptr);
  EXPECT_TRUE(journal.empty());  // the half-built object never woke
}

struct GameSettings {
  int coins = 0;
};

TEST_F(ResourcesTest, SharedAssetIsOneInstancePerContext) {
  // The 100 differs from the default 0, so it shows that the object came from this factory.
  auto factory = [] { return std::make_unique<GameSettings>(GameSettings{100}); };
  Resources::RegisterAsset<GameSettings>("GameSettings/GameSettings", factory);
  GameSettings* a = Resources::LoadAsset<GameSettings>("GameSettings/GameSettings");
  ASSERT_NE(a, nullptr);
  a->coins = 5;
  EXPECT_EQ(Resources::LoadAsset<GameSettings>("GameSettings/GameSettings"), a);
  EXPECT_EQ(a->coins, 5);  // used in place, not copied
  // The path is known but holds a GameSettings; asking for another type gives null instead of a
  // wrongly typed pointer.
  EXPECT_EQ(Resources::LoadAsset<int>("GameSettings/GameSettings"), nullptr);
  EXPECT_EQ(Resources::LoadAsset<GameSettings>("GameSettings/Other"), nullptr);
  EXPECT_TRUE(world->Logged("is of another type"));
  EXPECT_TRUE(world->Logged("no asset \"GameSettings/Other\""));

  // A new context starts from nothing.
  world.reset();
  // The old world has to be gone first: a plain assignment would build the new one while the old
  // was still alive.
  world = std::make_unique<engine::testing::World>(assets.Options());
  EXPECT_EQ(Resources::LoadAsset<GameSettings>("GameSettings/GameSettings"), nullptr);
  Resources::RegisterAsset<GameSettings>("GameSettings/GameSettings", factory);
  // 100 again and not 5: the edit went with the old context, and so did the registration.
  EXPECT_EQ(Resources::LoadAsset<GameSettings>("GameSettings/GameSettings")->coins, 100);
}

}  // namespace
