// Turning colliders into Box2D fixtures, and keeping them in step with their transforms.
#include <cmath>

#include "platform/physics/internal/physics2d_impl.h"

namespace zv {

namespace {

using physics_detail::Affine2;

// Box2D welds corners closer than half its slop and needs a real area afterwards; a shape that
// thin (a collider scaled to zero while it grows in) is left out until it has a size.
bool usablePolygon(const b2Vec2* v, int n) {
  if (n < 3 || n > b2_maxPolygonVertices) return false;
  int distinct = 0;
  for (int i = 0; i < n; ++i) {
    bool unique = true;
    for (int j = 0; j < i && unique; ++j) unique = b2DistanceSquared(v[i], v[j]) > b2_linearSlop * b2_linearSlop;
    distinct += unique ? 1 : 0;
  }
  float area2 = 0;
  for (int i = 0; i < n; ++i) area2 += b2Cross(v[i], v[(i + 1) % n]);
  return distinct >= 3 && std::fabs(area2) * 0.5f > b2_linearSlop * b2_linearSlop;
}

class FixtureBuilder final : public ShapeSink2D {
 public:
  FixtureBuilder(b2Body& body, const Affine2& frame, Collider2D& collider, std::vector<b2Fixture*>& out)
      : body_(body), frame_(frame), out_(out) {
    def_.friction = collider.friction();
    def_.restitution = collider.bounciness();
    def_.density = collider.density();
    def_.isSensor = collider.isTrigger();
    def_.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
  }

  void polygon(const Vec2* points, int count) override {
    if (count < 3 || count > b2_maxPolygonVertices) return;
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) v[i] = toB2(frame_.apply(points[i]));
    if (!usablePolygon(v, count)) return;
    b2PolygonShape shape;
    shape.Set(v, count);
    add(shape);
  }

  void circle(Vec2 center, float radius) override {
    float r = radius * frame_.maxAxisScale();
    if (!(r >= b2_linearSlop)) return;
    b2CircleShape shape;
    shape.m_p = toB2(frame_.apply(center));
    shape.m_radius = r;
    add(shape);
  }

  void segment(Vec2 a, Vec2 b) override {
    b2Vec2 pa = toB2(frame_.apply(a)), pb = toB2(frame_.apply(b));
    if (b2DistanceSquared(pa, pb) < b2_linearSlop * b2_linearSlop) return;
    // Two-sided, unlike Box2D's chains: a screen border keeps a ball in whichever way it winds.
    b2EdgeShape shape;
    shape.SetTwoSided(pa, pb);
    add(shape);
  }

 private:
  void add(const b2Shape& shape) {
    def_.shape = &shape;
    out_.push_back(body_.CreateFixture(&def_));
  }

  b2Body& body_;
  const Affine2& frame_;
  std::vector<b2Fixture*>& out_;
  b2FixtureDef def_;
};

}  // namespace

void Physics2D::Impl::attach(Collider2D& collider) {
  auto& link = collider.link_.value;
  const GameObject& object = collider.gameObject();
  const Affine2 world = Affine2::fromMat4(collider.transform().localToWorld());
  const void* parent = object.transform().parent();

  // Unmoved since the last look, under the same body standing where it stood: nothing to do.
  auto bodyPoseNow = [&](float out[3]) {
    physics_detail::Pose2D p;
    if (link.rigidbody) p = link.rigidbody->link_->synced;
    else if (auto it = statics.find(&object); it != statics.end()) p = it->second.synced;
    out[0] = p.position.x, out[1] = p.position.y, out[2] = p.degrees;
  };
  if (!link.shapeDirty && link.body && link.seenEpoch == bodyEpoch && link.seenParent == parent &&
      world.equals(link.seenWorld)) {
    float pose[3];
    bodyPoseNow(pose);
    if (pose[0] == link.seenBodyPose[0] && pose[1] == link.seenBodyPose[1] && pose[2] == link.seenBodyPose[2]) return;
  }

  Rigidbody2D* rb = nearestBody(object);

  b2Body* target = nullptr;
  physics_detail::Pose2D bodyPose;
  if (rb) {
    target = rb->link_->body;
    bodyPose = rb->link_->synced;
  } else if (auto it = statics.find(&object); it != statics.end()) {
    target = it->second.body;
    bodyPose = it->second.synced;
  } else {
    bodyPose = poseOf(object.transform());
  }
  Affine2 frame = Affine2::pose(bodyPose.position, bodyPose.degrees).inverse() * world;
  world.store(link.seenWorld);
  link.seenParent = parent;
  link.seenEpoch = bodyEpoch;
  link.seenBodyPose[0] = bodyPose.position.x;
  link.seenBodyPose[1] = bodyPose.position.y;
  link.seenBodyPose[2] = bodyPose.degrees;
  if (!link.shapeDirty && link.body && link.body == target && frame.near(link.frame)) return;

  // Take the new body before letting go of the old: a static collider that only changed shape
  // keeps its static body.
  if (!rb) target = acquireStaticBody(object);
  detachFixtures(collider, false);
  FixtureBuilder builder(*target, frame, collider, link.fixtures);
  collider.describeShape(builder);
  link.body = target;
  link.rigidbody = rb;
  frame.store(link.frame);
  link.shapeDirty = false;
  if (rb) rb->link_->massDirty = true;
}

void Physics2D::Impl::detachFixtures(Collider2D& collider, bool quietly) {
  auto& link = collider.link_.value;
  for (b2Fixture* f : link.fixtures) destroyFixture(f, quietly);
  link.fixtures.clear();
  if (link.body && !link.rigidbody) releaseStaticBody(collider.gameObject());
  if (link.rigidbody) link.rigidbody->link_->massDirty = true;
  link.body = nullptr;
  link.rigidbody = nullptr;
}

void Physics2D::Impl::destroyFixture(b2Fixture* fixture, bool quietly) {
  for (auto it = kinematicOverlaps.begin(); it != kinematicOverlaps.end();) {
    if (it->first != fixture && it->second != fixture) {
      ++it;
      continue;
    }
    if (!quietly) contacts.ended(colliderOf(it->first), colliderOf(it->second));
    it = kinematicOverlaps.erase(it);
  }
  std::erase_if(kinematicTouches, [&](const KinematicTouch& t) { return t.a == fixture || t.b == fixture; });
  bool wasSilent = silent;
  silent = wasSilent || quietly;
  fixture->GetBody()->DestroyFixture(fixture);
  silent = wasSilent;
}

}  // namespace zv
