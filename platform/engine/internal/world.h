// The running game: every object, the scenes and their loading, time, input, sequences and the
// systems (physics, rendering, UI) that hook into the frame. One frame, in order:
//   input ages → due async scene load → main-thread work (backend completions, advert events)
//   → start → early update (UI pointer routing) → fixed steps (physics, fixedUpdate) → start
//   → update → sequences → lateUpdate → destroy what was marked → render → end-of-frame
//   sequences → pending scene load.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/internal/event.h"
#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/input.h"
#include "platform/engine/internal/main_thread_queue.h"
#include "platform/engine/internal/sequence.h"
#include "platform/engine/internal/time.h"

namespace zv {

class World;

// A piece of the runtime that takes part in every frame. All hooks are optional.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void earlyUpdate(World&) {}
  virtual void fixedStep(World&, float /*dt*/) {}
  virtual void lateFrame(World&) {}
  virtual void render(World&) {}
  virtual void objectDestroyed(GameObject&) {}
  virtual void sceneUnloading(World&) {}
};

// Maps objects and components of a template to their copies while it is instantiated.
class CloneMap {
 public:
  GameObject* remap(GameObject* original) const;
  Transform* remap(Transform* original) const;
  template <class T>
  T* remap(T* original) const {
    if (!original) return nullptr;
    auto it = components_.find(original);
    return it == components_.end() ? original : static_cast<T*>(it->second);
  }

 private:
  friend class World;
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

class SceneLoadOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  const std::string& sceneName() const { return scene_; }
  Event<> completed;

 private:
  friend class World;
  std::string scene_;
  bool done_ = false;
};

using SceneBuilder = std::function<void(World&)>;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code runs in (the latest one created and still alive).
  static World& current();
  static bool hasCurrent();

  // --- objects ---
  GameObject* createObject(std::string name, Transform* parent = nullptr);
  // A template: kept with the scene, never updated, found or drawn; copied by instantiate().
  GameObject* createTemplate(std::string name);
  GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* instantiate(const GameObject& original, Vec3 position, Vec3 eulerDegrees, Transform* parent = nullptr);
  template <class T>
  T* instantiate(const T& originalComponent, Transform* parent = nullptr) {
    GameObject* copy = instantiate(originalComponent.gameObject(), parent);
    return copy ? copy->template getComponent<T>() : nullptr;
  }
  // Marks for destruction at the end of the frame (after a delay in scaled seconds when given).
  void destroy(GameObject* object, float delaySeconds = 0);
  void destroy(Component* component);
  // Takes the object out of the scene now (callbacks run now); memory goes at the end of the frame.
  void destroyImmediate(GameObject* object);
  void dontDestroyOnLoad(GameObject* object);

  // --- finding ---
  // By name: the first active object of that name. A name with '/' is a path from a root.
  GameObject* find(std::string_view name) const;
  // The automation path syntax: "a/b/c" from a root, "//name" anywhere, "//parent/child";
  // inactive objects included.
  GameObject* findByPath(std::string_view path) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  // Roots of the active scene followed by the survivors of scene loads, in order.
  std::vector<GameObject*> rootObjects() const;
  // Every object in scene order (depth first), including inactive ones; templates excluded.
  std::vector<GameObject*> allObjectsInOrder() const;
  std::string pathOf(const GameObject& object) const;

  // --- scenes ---
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  std::vector<std::string> sceneNames() const;
  // Replaces the active scene at the end of this frame (at once when called between frames).
  bool loadScene(std::string_view name);
  // Replaces the active scene at the start of the next frame.
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  Event<const std::string&> sceneLoaded;
  // Per-scene settings that systems read (2D gravity, background).
  Vec2 sceneGravity2D() const { return gravity2D_; }
  void setSceneGravity2D(Vec2 g) { gravity2D_ = g; }

  // --- frame ---
  void step(double unscaledDeltaSeconds);
  bool inFrame() const { return inFrame_; }
  TimeState& time() { return time_; }
  Input& input() { return input_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  SequenceScheduler& sequences() { return sequences_; }

  // --- systems ---
  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto sys = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *sys;
    systems_.push_back(std::move(sys));
    return ref;
  }
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  std::size_t objectCount() const { return objects_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  // Object bookkeeping used by GameObject, Component and Transform.
  void componentAttached(GameObject& object, Component& component);
  void componentEnabledChanged(Component& component, bool enabled);
  void activeHierarchyChanged(GameObject& object, bool wasActiveInHierarchy);
  void reparent(GameObject& object, GameObject* newParent);
  int rootIndex(const GameObject& object) const;
  void setRootIndex(GameObject& object, int index);

  void goLive(Component& c);
  void goDormant(Component& c);
  bool isLive(const Component& c) const;
  void activateSubtree(GameObject& object);
  void deactivateSubtree(GameObject& object);
  void runStarts();
  void flushDestroyed();
  void detach(GameObject& object);
  void tearDownComponent(Component& c);
  void performSceneLoad(const std::string& name);
  void beginDeferredActivation() { ++deferDepth_; }
  void endDeferredActivation();
  GameObject* cloneRecursive(const GameObject& original, Transform* parent, CloneMap& map);
  void collectInOrder(GameObject& object, std::vector<GameObject*>& out) const;
  template <class F>
  void forEachLiveComponent(F&& f);

  static World* current_;
  World* previous_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;  // attach order; update order
  std::vector<Component*> startQueue_;
  std::vector<GameObject*> pendingActivation_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  struct DelayedDestroy {
    GameObject* object;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  bool graveyardDirty_ = false;
  int deferDepth_ = 0;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string activeScene_;
  int activeSceneHandle_ = 0;
  std::string pendingSyncLoad_;
  std::vector<std::shared_ptr<SceneLoadOperation>> pendingAsyncLoads_;
  Vec2 gravity2D_{0, -9.81f};

  TimeState time_;
  double fixedAccumulator_ = 0;
  Input input_;
  MainThreadQueue mainThread_;
  SequenceScheduler sequences_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  bool inFrame_ = false;
};

template <class F>
void World::forEachLiveComponent(F&& f) {
  // Components attached during the pass join the next one.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->destroyed_ || !c->started_ || !isLive(*c)) continue;
    f(*c);
  }
}

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
  for (auto* o : allObjectsInOrder())
    if (includeInactive || o->activeInHierarchy())
      if (auto* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto* o : allObjectsInOrder())
    if (includeInactive || o->activeInHierarchy())
      for (auto* t : o->getComponents<T>()) out.push_back(t);
  return out;
}

}  // namespace zv
