/*
 * Checks two separate pieces: the letter tile handed out by the pool, and the reader that picks
 * one level's JSON out of a text with one entry a line. The tile test follows one object from
 * registration through showing and hiding its letter to being placed in a board cell. The reader
 * test runs the same checks over different line ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "crossword/json_cross_file_reader.h"
#include "crossword/letter.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/text.h"
#include "ui/pool.h"

namespace tg {
namespace {

TEST(CrossLetter, ThePoolMakesATileThatShowsItsLetterOnlyWhenOpenAndFillsItsCell) {
  engine::testing::World world;
  RegisterCrossLetter();
  RegisterCrossLetter();  // a second registration adds no second prefab
  PoolObject* obj = Pool::instance().GetPoolObj(kCrossLetterPoolId, {0, 0, 0});
  ASSERT_TRUE(obj);
  Letter* letter = obj->GetComponent<Letter>();
  ASSERT_TRUE(letter && letter->text);
  EXPECT_EQ(letter->text->text(), "");

  letter->SetLetter("Ё", LetterState::open, {3, 4});
  EXPECT_EQ(letter->text->text(), "Ё");
  // The tile hands back letter, cell and state as they were set, not just the text on show.
  EXPECT_EQ(letter->GetLetterData(), LetterData("Ё", {3, 4}, LetterState::open));
  letter->UpdateState(LetterState::close);
  // Closing clears only the visible text.
  EXPECT_EQ(letter->text->text(), "");
  EXPECT_EQ(letter->GetLetterData().state, LetterState::close);

  engine::GameObject* cell = engine::GameObject::Create("3-4");
  cell->transform().SetSizeDelta({90, 90});
  // A wrong scale on purpose: after the tile is switched off and on in its cell, it must be back
  // at 1 and stretched to all four edges.
  obj->gameObject()->transform().SetLocalScale({0.2f, 0.2f, 1});
  obj->gameObject()->SetParent(cell, false);
  obj->gameObject()->SetActive(false);
  obj->gameObject()->SetActive(true);
  const engine::RectTransform& t = obj->gameObject()->transform();
  EXPECT_EQ(t.anchorMin(), (engine::Vector2{0, 0}));
  EXPECT_EQ(t.anchorMax(), (engine::Vector2{1, 1}));
  EXPECT_EQ(t.offsetMin(), (engine::Vector2{0, 0}));
  EXPECT_EQ(t.offsetMax(), (engine::Vector2{0, 0}));
  EXPECT_FLOAT_EQ(t.localScale().x, 1);
}

TEST(JsonCrossFileReader, GivesTheEntryOfAnIdInsideTheSourceAndNoneOutside) {
  engine::testing::World world;
  engine::GameObject* go = engine::GameObject::Create("Reader");
  JsonCrossFileReader* reader = go->AddComponent<JsonCrossFileReader>();
  // Both sources hold three entries; the empty lines between them take up no id, so "c" is 2.
  for (const char* source : {"{\"id\":\"a\"}\r\r{\"id\":\"b\"}\r{\"id\":\"c\"}\r",
                             "{\"id\":\"a\"}\n\n{\"id\":\"b\"}\r\n{\"id\":\"c\"}\n"}) {
    reader->jsonFile = source;
    EXPECT_EQ(reader->GetJsonById(0), "{\"id\":\"a\"}");
    EXPECT_EQ(reader->GetJsonById(2), "{\"id\":\"c\"}");
    EXPECT_EQ(reader->GetJsonById(3), std::nullopt);
    EXPECT_EQ(reader->GetJsonById(-1), std::nullopt);
    // GetJson takes its id from this field, counted from 0 as well.
    reader->readId = 1;
    EXPECT_EQ(reader->GetJson(), "{\"id\":\"b\"}");
  }
  EXPECT_TRUE(world.Logged("JsonCrossFileReader: no level 3, the source holds 3"));
  // With an empty source even id 0 has no entry.
  reader->jsonFile.clear();
  EXPECT_EQ(reader->GetJsonById(0), std::nullopt);
}

}  // namespace
}  // namespace tg
