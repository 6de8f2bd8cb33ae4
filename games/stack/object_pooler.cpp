/*
 * Keeps ready-made objects per item name and lends them out. awake fills one list per entry of
 * itemsToPool, under the same index; GetPooledObject finds the entry by name and returns its first
 * inactive object, or makes one if the entry may grow. Being inactive is the only sign that an
 * object is free, so switching it off is how it goes back.
 */
#include "games/stack/object_pooler.h"

#include "platform/engine/engine.h"

namespace zv::games::stack {

std::string_view poolItemName(ObjectPoolItems item) {
  switch (item) {
    case ObjectPoolItems::Block: return "Block";
    case ObjectPoolItems::leftoverBlock: return "leftoverBlock";
    case ObjectPoolItems::Perfectfx: return "Perfectfx";
  }
  return "";
}

void ObjectPooler::awake() {
  pooledItemsList.assign(itemsToPool.size(), {});
  for (std::size_t i = 0; i < itemsToPool.size(); ++i)
    for (int k = 0; k < itemsToPool[i].amountToPool; ++k) create(i);
}

GameObject* ObjectPooler::create(std::size_t index) {
  const PoolItem& item = itemsToPool[index];
  // An entry without a template yields no objects, and a request for it ends in null.
  if (!item.objectToPool) return nullptr;
  GameObject* o = world().instantiate(*item.objectToPool, &transform());
  o->setName(item.itemName);
  o->setActive(false);
  pooledItemsList[index].push_back(o);
  return o;
}

int ObjectPooler::indexOf(std::string_view item) const {
  // Names must match exactly, and of duplicates the first entry wins.
  for (std::size_t i = 0; i < itemsToPool.size(); ++i)
    if (itemsToPool[i].itemName == item) return static_cast<int>(i);
  return -1;
}

GameObject* ObjectPooler::GetPooledObject(std::string_view item, bool active) {
  const int index = indexOf(item);
  if (index < 0) {
    log::error(kPoolItemNotFound);
    return nullptr;
  }
  // Gives each entry a list even if awake has not made them yet.
  if (pooledItemsList.size() < itemsToPool.size()) pooledItemsList.resize(itemsToPool.size());
  for (GameObject* o : pooledItemsList[std::size_t(index)])
    if (!o->activeSelf()) {
      // With active false the object still counts as free: a second request before it is switched
      // on returns the same one.
      o->setActive(active);
      return o;
    }
  if (!itemsToPool[std::size_t(index)].shouldExpand) return nullptr;
  GameObject* o = create(std::size_t(index));
  if (o) o->setActive(active);
  return o;
}

GameObject* ObjectPooler::GetPooledObject(std::string_view item, Vec3 position, bool active) {
  // Placed before it wakes, so what it does on activation sees where it is.
  GameObject* o = GetPooledObject(item, false);
  if (!o) return nullptr;
  o->transform().setPosition(position);
  o->setActive(active);
  return o;
}

GameObject* ObjectPooler::GetPooledObject(std::string_view item, const Transform& reference, bool active) {
  GameObject* o = GetPooledObject(item, false);
  if (!o) return nullptr;
  // Position and rotation are taken over; the scale stays as the object last had it.
  o->transform().setPosition(reference.position());
  o->transform().setEulerAngles(reference.eulerAngles());
  o->setActive(active);
  return o;
}

void ObjectPooler::disablePooled(std::string_view item) {
  const int index = indexOf(item);
  if (index < 0 || std::size_t(index) >= pooledItemsList.size()) return;
  for (GameObject* o : pooledItemsList[std::size_t(index)])
    if (o->activeSelf()) o->setActive(false);
}

void ObjectPooler::disableAllPooled() {
  for (auto& list : pooledItemsList)
    for (GameObject* o : list)
      if (o->activeSelf()) o->setActive(false);
}

}  // namespace zv::games::stack
