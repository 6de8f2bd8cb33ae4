// Darar Aziz's object pool: one per run of the app, kept over scene loads with its container, the
// object "ObjectPool" that holds every pooled object while it waits. It hands out copies of its
// templates ("spike", "point", "WallHit", "Dead") and takes them back.
//
// What it hands out is put in the play scene (spikes and points under the arena), so it would go
// with that scene. Before the game leaves its scene it calls ReclaimAll, which brings every lent
// object back to the container; should the scene go some other way (the hub taking the game
// back), each pooled object that is destroyed leaves the pool's lists as it goes, so the pool
// never hands out a destroyed object and makes new copies instead.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace zv::games::roundball {

class ObjectPool : public Singleton<ObjectPool> {
 public:
  // Scene data: the templates, and how many copies of each to make at start (entry i for
  // template i; defaultBufferAmount where the list is shorter).
  std::vector<GameObject*> objectPrefabs;
  std::vector<int> amountToBuffer;
  int defaultBufferAmount = 3;
  GameObject* containerObject = nullptr;  // made at start, named "ObjectPool"
  std::vector<std::vector<GameObject*>> pooledObjects;

  // A waiting copy of the template of that name, active and with no parent; a new copy when none
  // waits, unless `onlyPooled` (then null). Null for a name no template has.
  GameObject* GetObjectForType(const std::string& objectType, bool onlyPooled);
  // Deactivates the object, puts it under the container and back in its template's list.
  void PoolObject(GameObject* obj);
  // Pools the object after `seconds` of game time; a pool call before then makes it a no-op.
  void PoolObjectAfter(GameObject* obj, float seconds);
  // Takes back everything handed out and not yet returned.
  void ReclaimAll();

  // Copies the pool made and still holds or has lent out.
  std::size_t ownedCount() const { return owned_.size(); }
  std::size_t lentCount() const { return lent_.size(); }
  std::size_t waitingCount() const;

  // A pooled object is going away for good.
  void forget(GameObject& obj);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  int templateIndex(const std::string& name) const;
  GameObject* makeCopy(int index);

  std::vector<GameObject*> owned_;
  std::vector<GameObject*> lent_;
};

// On every copy the pool makes: tells the pool when the copy is destroyed, and runs its
// delayed return (an effect shown for a while) on the copy itself, so the return happens even
// when the scene that asked for it has gone.
class PooledObject : public Component {
 public:
  void returnAfter(float seconds);
  void cancelReturn();
  void onDestroy() override;

 private:
  Sequence wait(float seconds);
  SequenceHandle pending_;
};

}  // namespace zv::games::roundball
