/*
 * Lends out copies of named templates and takes them back for reuse. A copy is either waiting in
 * its template's list or lent out, and owned_ holds both kinds. The object's name links it to its
 * template, so it must not change while the pool owns it. Each copy carries a component that times
 * its delayed return and removes it from the lists on destruction.
 */
#include "games/roundball/object_pool.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace zv::games::roundball {

void ObjectPool::awake() {
  Singleton::awake();
  if (isDuplicate()) return;
  world().dontDestroyOnLoad(&gameObject());
  // The templates come with the first play scene and must outlive it, as the pool does.
  for (GameObject* t : objectPrefabs)
    if (t) world().dontDestroyOnLoad(t);
}

void ObjectPool::start() {
  // A duplicate pool must not make a second container or fill it with copies.
  if (isDuplicate()) return;
  containerObject = world().createObject("ObjectPool");
  world().dontDestroyOnLoad(containerObject);
  // The lists must exist before the loop, since PoolObject indexes them by template.
  pooledObjects.assign(objectPrefabs.size(), {});
  for (std::size_t i = 0; i < objectPrefabs.size(); ++i) {
    // With four templates, amounts {20, 2} and the default of 3, the pool makes 20, 2, 3 and 3
    // copies.
    const int amount = i < amountToBuffer.size() ? amountToBuffer[i] : defaultBufferAmount;
    for (int n = 0; n < amount; ++n) PoolObject(makeCopy(static_cast<int>(i)));
  }
}

void ObjectPool::onDestroy() {
  if (!isDuplicate()) {
    owned_.clear();
    lent_.clear();
    pooledObjects.clear();
  }
  Singleton::onDestroy();
}

int ObjectPool::templateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < objectPrefabs.size(); ++i)
    if (objectPrefabs[i] && objectPrefabs[i]->name() == name) return static_cast<int>(i);
  return -1;
}

GameObject* ObjectPool::makeCopy(int index) {
  const GameObject& original = *objectPrefabs[static_cast<std::size_t>(index)];
  GameObject* copy = world().instantiate(original, containerObject ? &containerObject->transform() : nullptr);
  // PoolObject finds the list by name, so the copy must bear exactly its template's name.
  copy->setName(original.name());
  if (!copy->getComponent<PooledObject>()) copy->addComponent<PooledObject>();
  owned_.push_back(copy);
  return copy;
}

std::size_t ObjectPool::waitingCount() const {
  std::size_t n = 0;
  for (const auto& list : pooledObjects) n += list.size();
  return n;
}

GameObject* ObjectPool::GetObjectForType(const std::string& objectType, bool onlyPooled) {
  const int index = templateIndex(objectType);
  if (index < 0) return nullptr;
  auto& waiting = pooledObjects[static_cast<std::size_t>(index)];
  GameObject* obj = nullptr;
  if (!waiting.empty()) {
    // Taken from the front while returns go to the back, so the copy that has waited longest is
    // used first.
    obj = waiting.front();
    waiting.erase(waiting.begin());
  } else if (onlyPooled) {
    return nullptr;
  } else {
    obj = makeCopy(index);
  }
  obj->transform().setParent(nullptr);
  obj->setActive(true);
  lent_.push_back(obj);
  return obj;
}

void ObjectPool::PoolObject(GameObject* obj) {
  if (!obj || obj->isDestroyed()) return;
  const int index = templateIndex(obj->name());
  if (index < 0) {
    log::warn("ObjectPool: no template for \"" + obj->name() + "\"");
    return;
  }
  // An old timer left running could pull the object back after it had been lent out again.
  if (auto* pooled = obj->getComponent<PooledObject>()) pooled->cancelReturn();
  std::erase(lent_, obj);
  obj->setActive(false);
  obj->transform().setParent(containerObject ? &containerObject->transform() : nullptr);
  auto& waiting = pooledObjects[static_cast<std::size_t>(index)];
  // Returning an object twice must not list it twice, or two borrowers would get the same one.
  if (std::find(waiting.begin(), waiting.end(), obj) == waiting.end()) waiting.push_back(obj);
}

void ObjectPool::PoolObjectAfter(GameObject* obj, float seconds) {
  if (!obj) return;
  if (auto* pooled = obj->getComponent<PooledObject>()) pooled->returnAfter(seconds);
  else PoolObject(obj);
}

void ObjectPool::ReclaimAll() {
  // Iterates over a copy because PoolObject erases from lent_.
  const std::vector<GameObject*> out = lent_;
  for (GameObject* obj : out) PoolObject(obj);
}

void ObjectPool::forget(GameObject& obj) {
  std::erase(owned_, &obj);
  std::erase(lent_, &obj);
  for (auto& list : pooledObjects) std::erase(list, &obj);
}

void PooledObject::returnAfter(float seconds) {
  // One return at most is pending, so a new delay replaces the old one.
  cancelReturn();
  pending_ = startSequence(wait(seconds));
}

void PooledObject::cancelReturn() {
  if (pending_) stopSequence(pending_);
  pending_ = {};
}

Sequence PooledObject::wait(float seconds) {
  co_await WaitSeconds{seconds};
  // Cleared before PoolObject, whose cancelReturn would otherwise stop the very sequence that is
  // running.
  pending_ = {};
  if (auto* pool = ObjectPool::instance()) pool->PoolObject(&gameObject());
}

void PooledObject::onDestroy() {
  if (auto* pool = ObjectPool::instance()) pool->forget(gameObject());
}

}  // namespace zv::games::roundball
