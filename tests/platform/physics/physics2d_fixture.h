// A world with 2D physics and helpers to put bodies in it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/internal/world.h"
#include "platform/physics/internal/colliders2d.h"
#include "platform/physics/internal/physics2d.h"

namespace zv::testing2d {

// Seconds per world step; run() divides by it, so one second is 50 steps.
inline constexpr float kStep = 0.02f;

// Records every contact callback its object receives, in order.
struct ContactLog : Component, ContactListener2D {
  std::vector<std::string> events;  // "enter:<other>", "stay:<other>", "exit:<other>", "trigger-enter:<other>", ...
  // Full contact data of the collision enters, in the same order as their entries in events.
  // Trigger callbacks add nothing here.
  std::vector<Collision2D> enters;

  void onCollisionEnter2D(const Collision2D& c) override {
    events.push_back("enter:" + c.otherName());
    enters.push_back(c);
  }
  void onCollisionStay2D(const Collision2D& c) override { events.push_back("stay:" + c.otherName()); }
  void onCollisionExit2D(const Collision2D& c) override { events.push_back("exit:" + c.otherName()); }
  void onTriggerEnter2D(Collider2D& other) override { events.push_back("trigger-enter:" + other.name()); }
  void onTriggerStay2D(Collider2D& other) override { events.push_back("trigger-stay:" + other.name()); }
  void onTriggerExit2D(Collider2D& other) override { events.push_back("trigger-exit:" + other.name()); }

  // Compares whole strings, so "enter:a" does not count "trigger-enter:a".
  int count(const std::string& event) const {
    int n = 0;
    for (auto& e : events) n += e == event ? 1 : 0;
    return n;
  }
  // The events with the stays left out: what changed, in order.
  std::vector<std::string> changes() const {
    std::vector<std::string> out;
    // Searching for the substring drops both the "stay:" and the "trigger-stay:" entries.
    for (auto& e : events)
      if (e.find("stay:") == std::string::npos) out.push_back(e);
    return out;
  }
};

// Each test gets a fresh world with its own physics system. The helpers create objects in that
// world, and steps() or run() then advance it.
class Physics2DTest : public ::testing::Test {
 protected:
  World world;
  // Must stay declared after world: its initializer calls world.addSystem, and members are
  // initialized in declaration order.
  Physics2D& physics = world.addSystem<Physics2D>();

  GameObject* box(const std::string& name, Vec2 position, Vec2 size = {1, 1},
                  RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition({position, 0});
    o->addComponent<Rigidbody2D>()->setBodyType(type);
    o->addComponent<BoxCollider2D>()->setSize(size);
    return o;
  }

  // Unlike box(), adds no Rigidbody2D, only the collider.
  GameObject* staticBox(const std::string& name, Vec2 position, Vec2 size = {1, 1}) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition({position, 0});
    o->addComponent<BoxCollider2D>()->setSize(size);
    return o;
  }

  // The object keeps its default position; the height goes into the edge's two points instead.
  GameObject* ground(const std::string& name = "ground", float y = 0, float halfWidth = 10) {
    GameObject* o = world.createObject(name);
    o->addComponent<EdgeCollider2D>()->setPoints({{-halfWidth, y}, {halfWidth, y}});
    return o;
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step(kStep);
  }
  // Adding 0.5 before the cast rounds to the nearest step count, so a quotient a hair under 50
  // still gives 50 steps and not 49.
  void run(float seconds) { steps(static_cast<int>(seconds / kStep + 0.5f)); }
};

}  // namespace zv::testing2d
