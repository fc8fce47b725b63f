/*
 * Turns layout texts into records, applies those records to placed objects, and lends the objects
 * out of a pool. Load only fetches a text; GetSheetInfo parses it when asked. In the pool an
 * object is idle exactly when it is inactive, so activating it is what marks it as taken and
 * SetToPool is what frees it.
 */
#include "meta/map_objects.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"

namespace tg {

std::optional<MapSheetInfo> MapSheetSettings::GetSheetInfo() const {
  MapSheetInfo info;
  engine::JsonResult result = engine::FromJsonOverwrite(json, info);
  if (!result) {
    engine::Log::Error("Map layout \"" + id + "\" does not read: " + result.error);
    return std::nullopt;
  }
  // A member that does not read costs only itself: it is logged and the rest of the layout is
  // still returned.
  for (const std::string& member : result.skipped)
    engine::Log::Error("Map layout \"" + id + "\": " + member + " does not read");
  return info;
}

std::optional<MapSheetSettings> MapSheetSettings::Load(const std::string& id) {
  std::optional<std::string> text = engine::Resources::LoadText("map/" + id);
  if (!text) {
    engine::Log::Error("Map layout \"" + id + "\" is missing");
    return std::nullopt;
  }
  return MapSheetSettings{id, std::move(*text)};
}

void MapObject::SetByInfo(const MapObjectInfo& info) {
  engine::RectTransform& t = transform();
  t.SetLocalPosition(info.pos.GetVector3());
  const float s = info.scale.GetFloat();
  // A scale of -0.8 becomes (-0.8, 0.8, 1): mirrored left to right but upright.
  t.SetLocalScale({s, std::fabs(s), 1});
}

MapObjectInfo MapObject::GetObjectInfo() const {
  const engine::RectTransform& t = gameObject()->transform();
  // The x scale alone is enough, as it holds both the size and the mirroring sign.
  return {objectId, Vector2Short(t.localPosition()), FloatShort(t.localScale().x)};
}

MapObject* GameMapPool::GetPoolObjectById(const std::string& id) {
  for (engine::Ref<MapObject>& ref : poolObjects) {
    // References whose object is gone give null and are passed over. The caller must activate the
    // result, or the next request for this id returns the same object.
    MapObject* object = ref.get();
    if (object && object->objectId == id && !object->gameObject()->activeSelf()) return object;
  }
  return CreatePoolObject(id);
}

MapObject* GameMapPool::CreatePoolObject(const std::string& id) {
  for (const Template& t : templates) {
    if (t.objectId != id) continue;
    engine::GameObject* go = t.build(root.get() ? root.get() : gameObject());
    go->SetActive(false);
    MapObject* object = go->GetComponent<MapObject>();
    // A template's builder need not add a MapObject; one is attached here when missing, and the id
    // is always taken from the template.
    if (!object) object = go->AddComponent<MapObject>();
    object->objectId = id;
    poolObjects.emplace_back(object);
    return object;
  }
  engine::Log::Error("Pool prefab id=[" + id + "] not found!");
  return nullptr;
}

void GameMapPool::SetToPool(MapObject* object) {
  if (!object) return;
  // The object keeps its place in poolObjects, so GetPoolObjectById can hand it out again.
  object->gameObject()->SetActive(false);
  object->gameObject()->SetParent(root.get() ? root.get() : gameObject(), false);
}

}  // namespace tg
