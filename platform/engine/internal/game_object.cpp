/*
 * Keeps an object's active state and its component list, and tells the World when either changes.
 * Calls on a component travel through its owner to the World, which decides whether it is live and
 * runs its sequences. attach() is what sets that owner, so these calls need an attached component.
 */
#include "platform/engine/internal/game_object.h"

#include <atomic>

#include "platform/engine/internal/world.h"

namespace zv {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  // The walk starts at the object itself, so one inactive, template or detached object on the way
  // to the root is enough for false. destroyed_ is not tested here.
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (!o.activeSelf_ || o.template_ || o.detached_) return false;
  }
  return true;
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  // Read before the flag flips: under an inactive parent the flag changes but the effective state
  // does not, and the World needs the old value to tell.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  world_->activeHierarchyChanged(*this, was);
}

Component* GameObject::attach(std::unique_ptr<Component> c, Component::Cloner cloner) {
  c->owner_ = this;
  c->cloner_ = cloner;
  // Stays valid as the vector grows, because only the owning pointers move.
  Component* raw = c.get();
  components_.push_back(std::move(c));
  componentsChanged();
  world_->componentAttached(*this, *raw);
  return raw;
}

void GameObject::componentsChanged() {
  // One count for the whole process, so that an object made where a destroyed one was never
  // shows that one's version.
  static std::atomic<std::uint64_t> lastVersion{0};
  componentsVersion_ = ++lastVersion;
}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  owner_->world().componentEnabledChanged(*this, enabled);
}

bool Component::isActiveAndEnabled() const { return owner_->world().isLive(*this); }

SequenceHandle Component::startSequence(Sequence sequence) {
  if (destroyed_ || !isActiveAndEnabled()) return {};  // an inactive component cannot run steps
  return owner_->world().sequences().start(this, std::move(sequence));
}

void Component::stopSequence(SequenceHandle handle) { owner_->world().sequences().stop(handle); }
void Component::stopAllSequences() { owner_->world().sequences().stopAllOf(this); }

}  // namespace zv
