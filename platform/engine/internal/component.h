// Behaviour attached to an object. The frame loop calls, in this order over a component's life:
// awake, onEnable, start (before its first update), fixedUpdate / update / lateUpdate every frame,
// onDisable, onDestroy. Physics contacts reach the components that implement the physics layer's
// contact listeners (platform/physics/contact_listener.h).
#pragma once

#include <string>

#include "platform/engine/internal/sequence.h"

namespace zv {

class GameObject;
class Transform;
class World;
class CloneMap;

class Component {
 public:
  Component() = default;
  // Copies carry the settings of the original, never its place in a world or its run state.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy: receives updates.
  bool isActiveAndEnabled() const;

  SequenceHandle startSequence(Sequence sequence);
  void stopSequence(SequenceHandle handle);
  void stopAllSequences();

  // Lifecycle.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // After a template is instantiated: point references at objects inside the template to their
  // copies (map.remap(ptr)).
  virtual void onCloned(const CloneMap&) {}

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
  bool started_ = false;
  bool destroyed_ = false;
  bool startQueued_ = false;
  using Cloner = Component* (*)(const Component&);
  Cloner cloner_ = nullptr;
};

}  // namespace zv
