// A named object pool: blocks, falling pieces and the perfect-placement effect are taken from it
// instead of being created per tap. Each item keeps its objects in creation order; the first
// inactive one is handed out, and an item that may expand grows by one when all are in use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace zv::games::stack {

enum class ObjectPoolItems { Block = 0, leftoverBlock = 1, Perfectfx = 2 };
std::string_view poolItemName(ObjectPoolItems item);

struct PoolItem {
  std::string itemName;
  GameObject* objectToPool = nullptr;  // a template
  int amountToPool = 0;
  bool shouldExpand = false;
};

inline constexpr std::string_view kPoolItemNotFound =
    "Item with this name not found. Compare the assigned name and the name being passed";

class ObjectPooler : public Component {
 public:
  // Scene data.
  std::vector<PoolItem> itemsToPool;
  // One list per pool item, in the same order.
  std::vector<std::vector<GameObject*>> pooledItemsList;

  GameObject* GetPooledObject(std::string_view item, bool active);
  GameObject* GetPooledObject(ObjectPoolItems item, bool active) { return GetPooledObject(poolItemName(item), active); }
  GameObject* GetPooledObject(std::string_view item, Vec3 position, bool active);
  GameObject* GetPooledObject(ObjectPoolItems item, Vec3 position, bool active) {
    return GetPooledObject(poolItemName(item), position, active);
  }
  // Placed at the reference's position and rotation.
  GameObject* GetPooledObject(std::string_view item, const Transform& reference, bool active);
  GameObject* GetPooledObject(ObjectPoolItems item, const Transform& reference, bool active) {
    return GetPooledObject(poolItemName(item), reference, active);
  }

  void disablePooled(std::string_view item);
  void disableAllPooled();

  void awake() override;

 private:
  int indexOf(std::string_view item) const;
  GameObject* create(std::size_t index);
};

}  // namespace zv::games::stack
