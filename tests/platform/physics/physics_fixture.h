/*
 * Gives each test a fresh world with physics, and a listener that turns messages into short
 * strings. The builders create and place an object, add its collider and, for dynamic ones, a
 * Rigidbody2D, then return the component for further setup. Time moves only when a test advances
 * it, for instance through steps().
 */
#pragma once
// A world with physics and small builders for bodies and colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody2d.h"

namespace spire::test {

// 50 steps make one simulated second.
constexpr float kStep = 0.02f;

// Writes every physics message it receives as "id.kind:otherName".
struct MessageLog : Behaviour<MessageLog> {
  // Either pointer may be null, which skips that record; a vector that is set must outlive the
  // messages sent to this log.
  std::vector<std::string>* lines = nullptr;
  std::vector<Collision2D>* contacts = nullptr;
  std::string id;
  void note(const char* kind, const Collider2D& other) {
    if (lines) lines->push_back(id + "." + kind + ":" + other.object().name());
  }
  void onTriggerEnter(Collider2D& o) override { note("enter", o); }
  void onTriggerStay(Collider2D& o) override { note("stay", o); }
  void onTriggerExit(Collider2D& o) override { note("exit", o); }
  void onContactBegin(const Collision2D& c) override {
    note("contact", *c.collider);
    if (contacts) contacts->push_back(c);
  }
  void onContactEnd(const Collision2D& c) override { note("end", *c.collider); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  World world;
  // Members initialise in declaration order, so this must stay below world.
  PhysicsWorld2D& physics = world.getOrAddSystem<PhysicsWorld2D>();

  void steps(int n) {
    for (int i = 0; i < n; ++i) physics.step(kStep);
  }
  SceneObject& object(const std::string& name, Vec2 pos, SceneObject* parent = nullptr) {
    SceneObject& o = world.createObject(name, parent);
    // Set after parenting and in world space, so pos is not relative to the parent.
    o.transform().setPosition(Vec3(pos.x, pos.y, 0));
    return o;
  }
  // Static because no Rigidbody2D is added; under a parent with a body, the collider moves with
  // that body.
  BoxCollider2D& staticBox(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
    auto& b = object(name, pos, parent).addComponent<BoxCollider2D>();
    b.setSize(size);
    return b;
  }
  Rigidbody2D& dynamicBox(const std::string& name, Vec2 pos, Vec2 size = {1, 1}) {
    SceneObject& o = object(name, pos);
    o.addComponent<BoxCollider2D>().setSize(size);
    return o.addComponent<Rigidbody2D>();
  }
  Rigidbody2D& dynamicCircle(const std::string& name, Vec2 pos, float radius = 0.5f) {
    SceneObject& o = object(name, pos);
    o.addComponent<CircleCollider2D>().setRadius(radius);
    return o.addComponent<Rigidbody2D>();
  }
  static Vec2 pos2(const SceneObject& o) {
    Vec3 p = o.transform().position();
    return {p.x, p.y};
  }
};

}  // namespace spire::test
