/*
 * Owns the objects, components, systems, scenes and sequences of a running game and drives them
 * frame by frame. Components move through awake, onEnable, start, onDisable and onDestroy by way
 * of goLive, runStarts, goDormant and tearDownComponent, with flags on each component recording
 * which callbacks have run. Destruction has two stages: detach runs the callbacks and unlinks a
 * subtree, and flushDestroyed later frees the memory, so raw pointers held during callbacks stay
 * usable until then. Building a scene or a clone is bracketed by deferred activation, so awake
 * sees a finished tree. step() fixes the order of all of this within a frame.
 */
#include "platform/engine/internal/world.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/internal/log.h"

namespace zv {

namespace {
// Scene handle of objects that outlive scene loads; performSceneLoad passes over roots and
// templates that carry it.
constexpr int kSurvivorScene = -1;
// A frame that falls far behind runs at most this many fixed steps, so a stall cannot snowball.
constexpr int kMaxFixedStepsPerFrame = 8;
// Starts that add components whose starts add components...: bounded per call.
constexpr int kMaxStartRounds = 16;

// Lists parents before their children. Callers walk this snapshot rather than the live child lists
// because callbacks may change the hierarchy meanwhile.
void collectSubtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (auto* c : o.transform().children()) collectSubtree(c->gameObject(), out);
}
}  // namespace

World* World::current_ = nullptr;

// Worlds nest: the newest one becomes current, and its destructor hands the role back to the one
// before it.
World::World() {
  previous_ = current_;
  current_ = this;
}

World::~World() {
  // Coroutine frames go first, while the components they may refer to still exist. The second
  // clear further down catches sequences started by the onDisable and onDestroy callbacks.
  sequences_.clear();
  // Every object gets its onDisable / onDestroy while the systems it may talk to still exist.
  std::vector<GameObject*> roots = roots_;
  // Walks a copy because detach erases from roots_.
  for (auto* r : roots) detach(*r);
  // Templates have no parent but are not in roots_ either, so the loop above does not reach them.
  for (auto& o : objects_)
    if (!o->detached_ && !o->transform().parent()) detach(*o);
  sequences_.clear();
  objects_.clear();
  systems_.clear();
  if (current_ == this) current_ = previous_;
}

World& World::current() {
  assert(current_ && "no World is running");
  return *current_;
}

bool World::hasCurrent() { return current_ != nullptr; }

// ---------------------------------------------------------------- objects

GameObject* World::createObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = objects_.back().get();
  if (parent) {
    // A child takes its parent's scene, so something created under a surviving object survives
    // scene loads too.
    o->scene_ = parent->gameObject().scene_;
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
  } else {
    o->scene_ = activeSceneHandle_;
    roots_.push_back(o);
  }
  return o;
}

// A template is kept out of roots_, which hides it from rootObjects() and from the searches built
// on it. Scene unloading therefore has to look for templates in objects_.
GameObject* World::createTemplate(std::string name) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = objects_.back().get();
  o->scene_ = activeSceneHandle_;
  o->template_ = true;
  return o;
}

GameObject* World::cloneRecursive(const GameObject& original, Transform* parent, CloneMap& map) {
  GameObject* copy = createObject(original.name_, parent);
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  copy->transform_.localPosition_ = original.transform_.localPosition_;
  copy->transform_.localEuler_ = original.transform_.localEuler_;
  copy->transform_.localScale_ = original.transform_.localScale_;
  // The local fields were written directly, without the setters, so the cached matrix has to be
  // invalidated by hand.
  copy->transform_.dirty_ = true;
  map.objects_[&original] = copy;
  for (auto& c : original.components_) {
    if (c->destroyed_) continue;
    if (!c->cloner_) {
      log::error("instantiate: a component of \"" + original.name_ + "\" cannot be copied and was left out");
      continue;
    }
    // The cloner is handed on with the new component, so a copy can itself be copied.
    Component* nc = copy->attach(std::unique_ptr<Component>(c->cloner_(*c)), c->cloner_);
    map.components_[c.get()] = nc;
  }
  for (auto* child : original.transform_.children_) cloneRecursive(child->gameObject(), &copy->transform_, map);
  return copy;
}

GameObject* World::instantiate(const GameObject& original, Transform* parent) {
  CloneMap map;
  // Activation is held back until the whole tree is copied and onCloned has run. The remapping
  // needs a complete map, since a component may refer to an object that is cloned after it.
  beginDeferredActivation();
  GameObject* copy = cloneRecursive(original, parent, map);
  for (auto& [from, to] : map.components_) to->onCloned(map);
  endDeferredActivation();
  return copy;
}

GameObject* World::instantiate(const GameObject& original, Vec3 position, Vec3 euler, Transform* parent) {
  CloneMap map;
  beginDeferredActivation();
  GameObject* copy = cloneRecursive(original, parent, map);
  // Placed before activation ends, so awake and onEnable already see the requested position and
  // rotation.
  copy->transform().setPosition(position);
  copy->transform().setEulerAngles(euler);
  for (auto& [from, to] : map.components_) to->onCloned(map);
  endDeferredActivation();
  return copy;
}

GameObject* CloneMap::remap(GameObject* original) const {
  if (!original) return nullptr;
  auto it = objects_.find(original);
  // A reference into the cloned tree moves to its copy, while one to an outside object is kept. If
  // a cloned door points at its own handle and at a shared player, the copy gets the new handle
  // and the same player.
  return it == objects_.end() ? original : it->second;
}

Transform* CloneMap::remap(Transform* original) const {
  if (!original) return nullptr;
  return &remap(&original->gameObject())->transform();
}

void World::destroy(GameObject* object, float delaySeconds) {
  if (!object || object->destroyed_ || object->detached_) return;
  if (delaySeconds > 0) {
    // The deadline is in scaled time, so it does not approach while the time scale is 0. At time
    // 10 a delay of 2.5 falls due at the first flush with time at or past 12.5. The object is not
    // marked yet, so an earlier destroy still takes effect.
    delayedDestroys_.push_back({object, time_.time + delaySeconds});
    return;
  }
  // Marked now but torn down in flushDestroyed; the mark makes repeated calls do nothing.
  object->destroyed_ = true;
  destroyQueue_.push_back(object);
}

void World::destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // The component is not marked here, so it can be queued twice; tearDownComponent ignores the
  // second entry.
  componentDestroyQueue_.push_back(component);
}

// Callbacks and unlinking happen inside this call, but the memory stays until flushDestroyed.
// Singleton::awake depends on that when it destroys the object it is running on.
void World::destroyImmediate(GameObject* object) {
  if (!object || object->detached_) return;
  detach(*object);
}

void World::dontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Applies to the whole tree from its root, because a scene load detaches entire roots and would
  // take a marked child along with an unmarked parent.
  GameObject& root = object->transform().root()->gameObject();
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  for (auto* o : subtree) o->scene_ = kSurvivorScene;
}

// Keeps callbacks paired: onDisable runs only if onEnable did, and onDestroy only if awake did.
// The enable flag is cleared before the callback so that a nested call cannot run onDisable twice.
void World::tearDownComponent(Component& c) {
  if (c.destroyed_) return;
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.onDisable();
  }
  sequences_.stopAllOf(&c);
  if (c.awoken_) c.onDestroy();
  sequences_.stopAllOf(&c);  // onDestroy may have started one
  c.destroyed_ = true;
  graveyardDirty_ = true;
}

void World::detach(GameObject& object) {
  if (object.detached_) return;
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  // The whole subtree is marked before any callback runs, so goLive will not enable one of its
  // components in the middle of the teardown.
  for (auto* o : subtree) o->destroyed_ = true;
  for (auto* o : subtree)
    for (std::size_t i = 0; i < o->components_.size(); ++i) tearDownComponent(*o->components_[i]);
  // Systems hear of the loss after the component callbacks and while the tree is still linked.
  for (auto* o : subtree)
    for (auto& s : systems_) s->objectDestroyed(*o);
  // Only the top of the subtree is unlinked; links inside it may stay because its objects are
  // freed together.
  if (Transform* p = object.transform_.parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &object.transform_), sib.end());
    object.transform_.parent_ = nullptr;
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
  }
  for (auto* o : subtree) o->detached_ = true;
  graveyardDirty_ = true;
}

void World::flushDestroyed() {
  if (!delayedDestroys_.empty()) {
    std::vector<DelayedDestroy> due;
    // Due entries are moved out first, so destroy() runs after the list has settled. They join
    // destroyQueue_ and are torn down in this same flush.
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
      if (d.at > time_.time) return false;
      due.push_back(d);
      return true;
    });
    for (auto& d : due) {
      // The address is looked up among the owned objects before anything is read through it.
      bool alive = std::any_of(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == d.object; });
      if (alive) destroy(d.object);
    }
  }
  // Callbacks may destroy more; keep going until nothing is left marked.
  for (int round = 0; round < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    // The queue is emptied before its entries are processed, so destroys requested by callbacks
    // land in a fresh one for the next round. Whatever is left after 64 rounds waits for the next
    // flush.
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto* o : objects) detach(*o);
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto* c : comps) tearDownComponent(*c);
  }
  if (!graveyardDirty_) return;
  graveyardDirty_ = false;
  // The raw pointer lists are purged before the owners are freed, because these tests read through
  // the pointers. objects_ has to be last.
  std::erase_if(components_, [](Component* c) { return c->destroyed_ || c->owner_->detached_; });
  std::erase_if(startQueue_, [](Component* c) { return c->destroyed_ || c->owner_->detached_; });
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.object->detached_; });
  for (auto& o : objects_)
    if (!o->detached_ && std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; }) > 0)
      o->componentsChanged();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->detached_; });
}

// ---------------------------------------------------------------- lifecycle

bool World::isLive(const Component& c) const {
  return !c.destroyed_ && c.enabled_ && c.awoken_ && c.owner_->activeInHierarchy();
}

// Brings a component as far as its state allows, and can be called again without repeating a
// callback. awake runs once even for a disabled component; onEnable and the start queue also need
// enabled_. start itself is left to runStarts.
void World::goLive(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  // awake may have destroyed or deactivated its own object, so the state is checked again before
  // onEnable.
  if (c.destroyed_ || !c.owner_->activeInHierarchy() || c.owner_->destroyed_) return;
  if (c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    c.onEnable();
  }
  if (c.enabled_ && !c.started_ && !c.startQueued_ && !c.destroyed_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
}

void World::goDormant(Component& c) {
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.onDisable();
  }
  // Runs even if onEnable never did, since a disabled component may still own sequences. A queued
  // start is left in place, and runStarts drops it if the component is not live by then.
  sequences_.stopAllOf(&c);
}

void World::componentAttached(GameObject& object, Component& component) {
  components_.push_back(&component);
  if (deferDepth_ > 0) {
    // The object is queued once per attached component, so it can appear several times;
    // endDeferredActivation skips components that are already live.
    pendingActivation_.push_back(&object);
    return;
  }
  if (object.activeInHierarchy()) goLive(component);
}

void World::componentEnabledChanged(Component& c, bool enabled) {
  if (!c.owner_->activeInHierarchy()) return;
  if (deferDepth_ > 0 && !c.awoken_) return;  // the pending activation will see the new flag
  if (enabled) goLive(c);
  else goDormant(c);
}

void World::activeHierarchyChanged(GameObject& object, bool wasActive) {
  bool now = object.activeInHierarchy();
  // The caller passes the state from before its change, so moving an object between two active
  // parents triggers no callbacks.
  if (now == wasActive) return;
  if (now) {
    if (deferDepth_ > 0) pendingActivation_.push_back(&object);
    else activateSubtree(object);
  } else {
    deactivateSubtree(object);
  }
}

void World::activateSubtree(GameObject& object) {
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  for (auto* o : subtree) {
    // Tested per object and at this moment: a descendant may be switched off itself, or an earlier
    // callback may have deactivated it.
    if (!o->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) goLive(*o->components_[i]);
  }
}

void World::deactivateSubtree(GameObject& object) {
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  for (auto* o : subtree)
    for (std::size_t i = 0; i < o->components_.size(); ++i) goDormant(*o->components_[i]);
}

void World::endDeferredActivation() {
  // Brackets nest, so an instantiate inside a scene builder activates nothing until the builder's
  // own bracket closes.
  if (--deferDepth_ > 0) return;
  auto pending = std::move(pendingActivation_);
  pendingActivation_.clear();
  for (auto* o : pending) {
    if (o->detached_ || !o->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      // Passes over components that are already awake and enabled, which makes duplicate entries
      // harmless.
      if (!c.awoken_ || (c.enabled_ && !c.enableCalled_)) goLive(c);
    }
  }
}

void World::runStarts() {
  for (int round = 0; round < kMaxStartRounds && !startQueue_.empty(); ++round) {
    // Starts queued by a start go into a new list for the next round. After 16 rounds the rest
    // stays queued for the next call.
    auto batch = std::move(startQueue_);
    startQueue_.clear();
    for (auto* c : batch) {
      // Cleared before the live check, so that goLive can queue a skipped component again later.
      c->startQueued_ = false;
      if (c->started_ || !isLive(*c)) continue;  // queued again when it comes back to life
      c->started_ = true;
      c->start();
    }
  }
}

void World::reparent(GameObject& object, GameObject* newParent) {
  // Called by Transform::setParent before the links change: keep the root list in step.
  bool isRoot = object.transform_.parent_ == nullptr;
  if (isRoot && newParent) roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
  if (!isRoot && !newParent) roots_.push_back(&object);
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  // An object takes its new parent's scene. When it becomes a root, a survivor remains a survivor
  // and anything else joins the active scene.
  int scene = newParent ? newParent->scene_ : (object.scene_ == kSurvivorScene ? kSurvivorScene : activeSceneHandle_);
  for (auto* o : subtree) o->scene_ = scene;
}

int World::rootIndex(const GameObject& object) const {
  int i = 0;
  for (auto* r : roots_) {
    if (r == &object) return i;
    // roots_ mixes scenes, so only roots of the same scene count. With A, survivor S and B in the
    // list, B has index 1. An object that is not a root gives -1.
    if (r->scene_ == object.scene_) ++i;
  }
  return -1;
}

// The index counts roots of the object's own scene. Moving C to 1 in A, S, B, C (S a survivor)
// first removes C, counts A, passes S and stops at B, giving A, S, C, B. An index past the end
// appends.
void World::setRootIndex(GameObject& object, int index) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
  int seen = 0;
  auto it = roots_.begin();
  for (; it != roots_.end(); ++it) {
    if ((*it)->scene_ != object.scene_) continue;
    if (seen == index) break;
    ++seen;
  }
  roots_.insert(it, &object);
}

// ---------------------------------------------------------------- finding

std::vector<GameObject*> World::rootObjects() const {
  std::vector<GameObject*> out;
  for (auto* r : roots_)
    if (r->scene_ == activeSceneHandle_ && !r->detached_) out.push_back(r);
  for (auto* r : roots_)
    if (r->scene_ == kSurvivorScene && !r->detached_) out.push_back(r);
  return out;
}

void World::collectInOrder(GameObject& object, std::vector<GameObject*>& out) const {
  out.push_back(&object);
  for (auto* c : object.transform().children()) collectInOrder(c->gameObject(), out);
}

std::vector<GameObject*> World::allObjectsInOrder() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  // Depth first, parents before children, with the active scene ahead of the survivors. This order
  // decides which of several matches the find functions return.
  for (auto* r : rootObjects()) collectInOrder(*r, out);
  return out;
}

GameObject* World::find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    // One leading slash is dropped, so "/a/b" is looked up as "a/b", while "//a" keeps its prefix
    // for findByPath.
    GameObject* o = findByPath(name.front() == '/' && name.substr(0, 2) != "//" ? name.substr(1) : name);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  // An inactive match is passed over and the search goes on, whereas the path branch above gives
  // up if its one result is inactive.
  for (auto* o : allObjectsInOrder())
    if (o->name_ == name && o->activeInHierarchy()) return o;
  return nullptr;
}

GameObject* World::findByPath(std::string_view path) const {
  if (path.empty()) return nullptr;
  // With "//" the first name may sit at any depth, and only the first object bearing it is tried.
  // Without the prefix it has to be a root, and further roots of the same name are tried when the
  // rest of the path fails.
  if (path.substr(0, 2) == "//") {
    path.remove_prefix(2);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto* o : allObjectsInOrder()) {
      if (o->name_ != first) continue;
      if (rest.empty()) return o;
      if (Transform* t = o->transform().find(rest)) return &t->gameObject();
      return nullptr;  // under the first object of that name, as the path syntax says
    }
    return nullptr;
  }
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (auto* r : rootObjects()) {
    if (r->name_ != first) continue;
    if (rest.empty()) return r;
    if (Transform* t = r->transform().find(rest)) return &t->gameObject();
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (auto* o : allObjectsInOrder())
    if (o->tag_ == tag && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto* o : allObjectsInOrder())
    if (o->tag_ == tag && o->activeInHierarchy()) out.push_back(o);
  return out;
}

std::string World::pathOf(const GameObject& object) const {
  std::string path = object.name_;
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name_ + "/" + path;
  return path;
}

// ---------------------------------------------------------------- scenes

void World::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> World::sceneNames() const {
  std::vector<std::string> out;
  for (auto& [n, b] : scenes_) out.push_back(n);
  return out;
}

bool World::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    log::error("scene \"" + std::string(name) + "\" is not registered");
    return false;
  }
  // During a frame the load waits until the end of step(), and a later request replaces an earlier
  // one. True therefore means accepted, not loaded.
  if (inFrame_) pendingSyncLoad_ = std::string(name);
  else performSceneLoad(std::string(name));
  return true;
}

std::shared_ptr<SceneLoadOperation> World::loadSceneAsync(std::string_view name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->scene_ = std::string(name);
  if (!hasScene(name)) {
    log::error("scene \"" + std::string(name) + "\" is not registered");
    return op;  // never completes, like a request for a scene that is not in the build
  }
  pendingAsyncLoads_.push_back(op);
  return op;
}

void World::performSceneLoad(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  for (auto& s : systems_) s->sceneUnloading(*this);
  // Collected first because detach erases from roots_.
  std::vector<GameObject*> doomed;
  for (auto* r : roots_)
    if (r->scene_ != kSurvivorScene) doomed.push_back(r);
  for (auto* r : doomed) detach(*r);
  for (auto& o : objects_)
    if (o->template_ && o->scene_ != kSurvivorScene && !o->detached_) detach(*o);
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  // The old scene is freed before the builder creates anything.
  flushDestroyed();

  activeScene_ = name;
  ++activeSceneHandle_;
  gravity2D_ = {0, -9.81f};
  SceneBuilder builder = it->second;  // the builder may register scenes
  // The builder runs with activation held back, so awake callbacks find the complete scene.
  // sceneLoaded follows those callbacks, but the new components' start waits for the next
  // runStarts.
  beginDeferredActivation();
  builder(*this);
  endDeferredActivation();
  log::info("scene loaded: " + name);
  sceneLoaded.raise(name);
}

// ---------------------------------------------------------------- frame

void World::step(double unscaledDt) {
  // Written as a negation so that NaN becomes 0 as well as negative values.
  if (!(unscaledDt >= 0)) unscaledDt = 0;
  inFrame_ = true;
  TimeState& t = time_;
  t.unscaledDeltaTime = static_cast<float>(unscaledDt);
  t.unscaledTime += unscaledDt;
  // Sums in double so that a long run of 1/60 s frames adds up to whole seconds.
  const double scaled = std::min(unscaledDt, double(t.maximumDeltaTime)) * t.timeScale;
  // After a stall of 2 s at scale 1 and the default maximum, scaled time moves by 1/3 s while
  // unscaledTime moves by the full 2 s.
  t.deltaTime = static_cast<float>(scaled);
  t.time += scaled;
  ++t.frameCount;
  input_.beginFrame();

  if (!pendingAsyncLoads_.empty()) {
    // Only the newest request wins; every operation reports done.
    auto ops = std::move(pendingAsyncLoads_);
    // Emptied before loading, so requests made by the new scene's callbacks wait for the next
    // frame.
    pendingAsyncLoads_.clear();
    performSceneLoad(ops.back()->scene_);
    for (auto& op : ops) {
      op->done_ = true;
      op->completed.raise();
    }
  }

  mainThread_.drain();
  runStarts();
  for (auto& s : systems_) s->earlyUpdate(*this);

  const float frameDelta = t.deltaTime;
  fixedAccumulator_ += scaled;
  int steps = 0;
  // The remainder carries over: a 0.05 s frame with 0.02 s steps runs two and keeps about 0.01.
  // The test for a positive step prevents an endless loop.
  while (fixedAccumulator_ >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    // The ninth pass drops the backlog. A 1/3 s frame holds 16 steps of 0.02 s, of which 8 run.
    if (++steps > kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;
      break;
    }
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    // Code in fixedUpdate that reads Time::deltaTime gets the step length; the frame's value is
    // put back after each step.
    t.deltaTime = t.fixedDeltaTime;
    for (auto& s : systems_) s->fixedStep(*this, t.fixedDeltaTime);
    forEachLiveComponent([](Component& c) { c.fixedUpdate(); });
    t.inFixedStep = false;
    t.deltaTime = frameDelta;
  }

  // Second pass, so components added by fixed steps get start before this frame's update.
  runStarts();
  forEachLiveComponent([](Component& c) { c.update(); });
  sequences_.resumeAfterUpdate();
  forEachLiveComponent([](Component& c) { c.lateUpdate(); });
  for (auto& s : systems_) s->lateFrame(*this);
  // Before render, so objects destroyed this frame are no longer drawn.
  flushDestroyed();
  for (auto& s : systems_) s->render(*this);
  sequences_.resumeEndOfFrame();

  if (!pendingSyncLoad_.empty()) {
    std::string name = std::move(pendingSyncLoad_);
    // inFrame_ is still true during this load, so a loadScene from the new scene's callbacks is
    // stored and handled at the end of the next frame.
    pendingSyncLoad_.clear();
    performSceneLoad(name);
  }
  inFrame_ = false;
}

}  // namespace zv
