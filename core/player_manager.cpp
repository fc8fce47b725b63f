/*
 * Keeps one player record in an engine service, reads it from the preferences on first access and
 * writes it back whole as JSON. The functions reach the record through State(), which does that
 * first load. Money, energy and word changes end in Changed(), which saves and then raises the
 * wallet event. Level marks are saved without an event, and the difficulty raises the settings
 * event instead.
 */
#include "core/player_manager.h"

#include "core/wallet.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"

namespace tg {

namespace {
using Json = nlohmann::ordered_json;

struct PlayerManagerState {
  explicit PlayerManagerState(engine::Engine&) {}
  PlayerData data;
  bool loaded = false;
  engine::Event<> onWalletUpdate;
  engine::Event<> onSettingsUpdate;
};

PlayerManagerState& State() {
  auto& s = engine::Engine::Current().Service<PlayerManagerState>();
  // The flag goes up before Load, so a call that came back here during the load would not start a
  // second one.
  if (!s.loaded) {
    s.loaded = true;
    PlayerManager::Load();
  }
  return s;
}

// Leaves the field as it was when the key is absent or the type does not fit, so callers set
// defaults first. A list fails as a whole: one number among strings keeps the previous list.
template <class T>
void Read(const Json& doc, const char* key, T& field) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  try {
    field = it->get<T>();
  } catch (const Json::exception&) {
    // a wrong-typed member keeps its value
  }
}

// Saves before raising the event, so listeners run when the new values are already stored.
void Changed() {
  PlayerManager::Save();
  State().onWalletUpdate.Invoke();
}
}  // namespace

Json PlayerData::ToJson() const {
  Json levels = Json::array();
  for (const LevelsData& l : levelsData) levels.push_back({{"id", l.id}, {"gotSuper", l.gotSuper}});
  Json doc;
  doc["id"] = id;
  doc["currentFoundWords"] = currentFoundWords;
  doc["openedLetters"] = openedLetters;
  doc["openedAnyLetters"] = openedAnyLetters;
  doc["currentFoundExistWords"] = currentFoundExistWords;
  doc["energy"] = energy;
  doc["money"] = money;
  doc["levelsData"] = std::move(levels);
  doc["superGameDifficult"] = superGameDifficult;
  return doc;
}

std::optional<PlayerData> PlayerData::FromJson(const std::string& text) {
  // With exceptions off, broken text gives a discarded value, which the next line turns into an
  // empty result.
  Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  PlayerData d;
  // A record without an energy member gets the starting 350, not the 0 of the struct.
  d.energy = PlayerManager::initEnergy;
  Read(doc, "id", d.id);
  Read(doc, "currentFoundWords", d.currentFoundWords);
  // Taken only when it is an array, because AddOpenedLetter appends to it and push_back throws on
  // most other JSON types.
  if (auto it = doc.find("openedLetters"); it != doc.end() && it->is_array()) d.openedLetters = *it;
  Read(doc, "openedAnyLetters", d.openedAnyLetters);
  Read(doc, "currentFoundExistWords", d.currentFoundExistWords);
  Read(doc, "energy", d.energy);
  Read(doc, "money", d.money);
  if (auto it = doc.find("levelsData"); it != doc.end() && it->is_array()) {
    for (const Json& e : *it) {
      if (!e.is_object()) continue;
      LevelsData l;
      Read(e, "id", l.id);
      Read(e, "gotSuper", l.gotSuper);
      d.levelsData.push_back(std::move(l));
    }
  }
  Read(doc, "superGameDifficult", d.superGameDifficult);
  return d;
}

namespace PlayerManager {

PlayerData& Data() {
  return State().data;
}

void Load() {
  // Fetches the service directly: State() would load the record first, and this function would
  // then load it again.
  auto& s = engine::Engine::Current().Service<PlayerManagerState>();
  s.loaded = true;
  // Starts from a fresh record, which stays in place when the stored text is empty or is not a
  // JSON object.
  s.data = PlayerData{};
  s.data.energy = initEnergy;
  std::string text = engine::PlayerPrefs::GetString(kStorageKey, "");
  engine::Log::Info("load>" + text);
  if (text.empty()) return;
  if (auto parsed = PlayerData::FromJson(text)) s.data = std::move(*parsed);
}

void Save() {
  // Data() loads the record first if needed, so an early Save does not overwrite the stored one
  // with defaults. The replace handler substitutes invalid UTF-8, where the default handler would
  // throw.
  engine::PlayerPrefs::SetString(kStorageKey,
                                 Data().ToJson().dump(-1, ' ', false, Json::error_handler_t::replace));
}

bool TryToSpendMoney(int amount) {
  PlayerData& d = Data();
  // The whole balance may be spent: 50 of 50 leaves 0, while 51 of 50 returns false with nothing
  // saved or raised.
  if (d.money < amount) return false;
  d.money -= amount;
  Changed();
  return true;
}

bool TryToSpendEnergy(int amount) {
  PlayerData& d = Data();
  if (d.energy < amount) return false;
  d.energy -= amount;
  Changed();
  return true;
}

int AddMoney(int amount) {
  Data().money = SaturatingAdd(Data().money, amount);
  Changed();
  // Read again after the event, so the result includes what a listener changed meanwhile.
  return Data().money;
}

int AddEnergy(int amount) {
  Data().energy = SaturatingAdd(Data().energy, amount);
  Changed();
  return Data().energy;
}

void SetCurrentID(const std::string& id) {
  PlayerData& d = Data();
  // Setting the same id again must keep the words and letters found so far; only a different id
  // clears them.
  if (id == d.id) return;
  d.currentFoundWords.clear();
  d.openedLetters = Json::array();
  d.openedAnyLetters.clear();
  d.id = id;
  Changed();
}

void AddFoundWord(const std::string& word) {
  Data().currentFoundWords.push_back(word);
  Changed();
}

void AddFoundExistWord(const std::string& word) {
  Data().currentFoundExistWords.push_back(word);
  Changed();
}

void AddOpenedLetter(const Json& letterData) {
  Data().openedLetters.push_back(letterData);
  Changed();
}

void AddOpenedAnyLetter(const std::string& letter) {
  Data().openedAnyLetters.push_back(letter);
  Changed();
}

// Changes the record in memory only; the stored copy follows with the next operation that saves.
void ResetLastSave() {
  PlayerData& d = Data();
  d.currentFoundWords.clear();
  d.currentFoundExistWords.clear();
  d.openedLetters = Json::array();
  d.openedAnyLetters.clear();
}

// Replaces the first entry with the same id or appends a new one, so repeated calls for a level do
// not pile up entries.
void AddLevelData(const LevelsData& levelsData) {
  auto& levels = Data().levelsData;
  bool replaced = false;
  for (LevelsData& l : levels) {
    if (l.id == levelsData.id) {
      l = levelsData;
      replaced = true;
      break;
    }
  }
  if (!replaced) levels.push_back(levelsData);
  Save();
}

std::optional<LevelsData> GetLevelData(const std::string& id) {
  for (const LevelsData& l : Data().levelsData)
    if (l.id == id) return l;
  return std::nullopt;
}

void SetSuperGameDifficult(int difficult) {
  Data().superGameDifficult = difficult;
  Save();
  State().onSettingsUpdate.Invoke();
}

engine::Event<>& onWalletUpdate() {
  return State().onWalletUpdate;
}
engine::Event<>& onSettingsUpdate() {
  return State().onSettingsUpdate;
}

}  // namespace PlayerManager
}  // namespace tg
