/*
 * Moves 3D bodies, reports when boxes start or stop overlapping, and answers ray casts by testing
 * the registered boxes one by one. A fixed step integrates all bodies first, then compares the
 * pairs overlapping now with those kept from the last step; the differences become callbacks. The
 * body and box lists hold plain pointers and own nothing, so whatever is added has to be removed
 * before it dies. Callbacks may remove boxes, so lists and links are brought up to date before
 * handlers run.
 */
#include "platform/physics/internal/physics3d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/log.h"
#include "platform/physics/internal/box_overlap3d.h"
#include "platform/physics/internal/contact_listener.h"
#include "platform/physics/internal/listener_lookup.h"

namespace zv {

namespace {

// Raised on the box's object and, when the box sits on a child, on its body's object.
// `link` is the box's physics link, which keeps who hears it.
template <class Link, class F>
void raiseOn(BoxCollider3D& box, Link& link, F&& call) {
  // Copied, so a handler that changes who listens does not disturb the loop. Whether a receiver is
  // enabled is checked right before its call, so an earlier handler can still switch it off.
  std::vector<std::pair<Component*, ContactListener3D*>> receivers = link.heardBySelf.of(box.gameObject());
  if (Rigidbody3D* rb = box.attachedRigidbody(); rb && &rb->gameObject() != &box.gameObject()) {
    const auto& more = link.heardByBody.of(rb->gameObject());
    receivers.insert(receivers.end(), more.begin(), more.end());
  }
  for (auto [c, l] : receivers)
    if (c->isActiveAndEnabled()) call(*l);
}

}  // namespace

Physics3D::~Physics3D() {
  // The World tears its objects down before its systems; this only guards against a stray link.
  for (auto* rb : bodies_) rb->link_.value = {};
  for (auto* box : boxes_) box->link_.value = {};
}

Physics3D* Physics3D::current() {
  Physics3D* p = World::current().system<Physics3D>();
  if (!p) log::error("3D physics query without a Physics3D system in the world");
  return p;
}

void Physics3D::addBody(Rigidbody3D& rb) {
  rb.link_->system = this;
  bodies_.push_back(&rb);
}

void Physics3D::removeBody(Rigidbody3D& rb) {
  std::erase(bodies_, &rb);
  rb.link_.value = {};
}

void Physics3D::addCollider(BoxCollider3D& box) {
  box.link_->system = this;
  // Serials only go up, so a box that is removed and added again gets a new one. They also give
  // the older-first order within a pair.
  box.link_->serial = nextSerial_++;
  boxes_.push_back(&box);
}

// Only the boxes left behind in a trigger pair hear an exit; the leaving box hears nothing, and
// solid pairs end silently. The partners are gathered while the pairs are erased, because the
// pairs are gone by the time the handlers run.
void Physics3D::removeCollider(BoxCollider3D& box) {
  std::vector<BoxCollider3D*> leftInTrigger;
  std::erase_if(overlapping_, [&](const Pair& p) {
    if (p.a != &box && p.b != &box) return false;
    if (p.trigger) leftInTrigger.push_back(p.a == &box ? p.b : p.a);
    return true;
  });
  std::erase(boxes_, &box);
  box.link_.value = {};
  if (unloading_) return;
  for (BoxCollider3D* other : leftInTrigger) {
    if (!other->link_->system) continue;  // went in an earlier handler
    raiseOn(*other, other->link_.value, [&](ContactListener3D& c) { c.onTriggerExit(box.gameObject()); });
  }
}

void Physics3D::sceneUnloading(World&) {
  // Stays set until the next fixed step, so boxes removed in between raise no exits.
  unloading_ = true;
  gravity_ = {0, -9.81f, 0};
}

void Physics3D::fixedStep(World&, float dt) {
  unloading_ = false;
  for (std::size_t i = 0; i < bodies_.size(); ++i) integrate(*bodies_[i], dt);
  updateOverlaps();
}

void Physics3D::integrate(Rigidbody3D& rb, float dt) {
  Vec3 acceleration = rb.link_->pendingAcceleration;
  // Cleared before the kinematic check, so pushes on a kinematic body are dropped rather than
  // saved up for when it falls again.
  rb.link_->pendingAcceleration = {};
  if (rb.kinematic_) return;
  if (rb.useGravity_) acceleration += gravity_;
  // Semi-implicit Euler with the same drag model as the 2D bodies.
  rb.velocity_ += acceleration * dt;
  // Dividing keeps the factor above 0 and at most 1, so strong drag slows a body but never
  // reverses it: drag 50 with dt 0.02 gives 0.5. Negative drag counts as 0.
  rb.velocity_ *= 1 / (1 + dt * std::max(rb.drag_, 0.0f));
  rb.angularVelocity_ *= 1 / (1 + dt * std::max(rb.angularDrag_, 0.0f));
  Transform& t = rb.transform();
  t.setPosition(t.position() + rb.velocity_ * dt);
  float speed = rb.angularVelocity_.length();
  // Also keeps the division by speed below away from zero. The vector's direction is the axis, its
  // length the rate of turning.
  if (speed * dt > 1e-6f) {
    Mat4 turned = Mat4::rotationAboutAxis(rb.angularVelocity_ / speed, speed * dt) *
                  Mat4::rotationEuler(t.eulerAngles());
    t.setEulerAngles(turned.eulerDegrees());
  }
}

void Physics3D::updateOverlaps() {
  struct Touch {
    Pair pair;
    physics_detail::BoxOverlap overlap;  // normal from b towards a
  };
  std::vector<Touch> now;
  std::vector<physics_detail::OrientedBox> shapes;
  std::vector<Rigidbody3D*> owners;
  shapes.reserve(boxes_.size());
  for (auto* box : boxes_) {
    shapes.push_back(physics_detail::OrientedBox::fromUnitCube(box->boxToWorld()));
    owners.push_back(box->attachedRigidbody());
  }
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    // Only a box with a body leads a pair. With boxes 0 and 2 on different bodies and 1 on none, 0
    // meets 1 and 2, then 2 meets just 1.
    if (!owners[i]) continue;
    for (std::size_t j = 0; j < boxes_.size(); ++j) {
      if (i == j || owners[j] == owners[i]) continue;
      if (owners[j] && j < i) continue;  // met already from the other side
      bool trigger = boxes_[i]->trigger_ || boxes_[j]->trigger_;
      bool falling = !owners[i]->kinematic_ || (owners[j] && !owners[j]->kinematic_);
      if (!trigger && !falling) continue;
      auto hit = physics_detail::overlap(shapes[i], shapes[j]);
      if (!hit) continue;
      // Keep each pair in one order (older box first) so that it compares equal across steps.
      bool iFirst = boxes_[i]->link_->serial < boxes_[j]->link_->serial;
      Touch t{{iFirst ? boxes_[i] : boxes_[j], iFirst ? boxes_[j] : boxes_[i], trigger}, *hit};
      // The overlap was measured as i against j, so swapping the boxes must turn the normal round
      // too.
      if (!iFirst) t.overlap.normal = -t.overlap.normal;
      now.push_back(t);
    }
  }

  // Pairs compare with their trigger flag, so a pair whose flag changes while overlapping counts
  // as one gone and one fresh.
  std::vector<Pair> current;
  for (auto& t : now) current.push_back(t.pair);
  std::vector<Pair> gone;
  for (const Pair& p : overlapping_)
    if (std::find(current.begin(), current.end(), p) == current.end()) gone.push_back(p);
  std::vector<Touch> fresh;
  for (const Touch& t : now)
    if (std::find(overlapping_.begin(), overlapping_.end(), t.pair) == overlapping_.end()) fresh.push_back(t);
  overlapping_ = std::move(current);

  // Removing a box resets its link, so its serial no longer matches. This lets the second side of
  // a pair stay quiet when a handler of the first side removed either box.
  struct Handle {
    BoxCollider3D* box;
    std::uint64_t serial;
    bool linked() const { return box->link_->serial == serial; }
  };
  auto velocityOf = [](Rigidbody3D* rb) { return rb ? rb->velocity() : Vec3{}; };
  for (const Touch& t : fresh) {
    Handle a{t.pair.a, t.pair.a->link_->serial}, b{t.pair.b, t.pair.b->link_->serial};
    auto side = [&](Handle self, Handle other, Vec3 normal) {
      if (!self.linked() || !other.linked()) return;
      if (t.pair.trigger) {
        raiseOn(*self.box, self.box->link_.value, [&](ContactListener3D& c) { c.onTriggerEnter(other.box->gameObject()); });
        return;
      }
      Collision3D view;
      view.collider = other.box;
      view.rigidbody = other.box->attachedRigidbody();
      view.gameObject = &other.box->gameObject();
      view.normal = normal;
      view.point = t.overlap.point;
      // A body moving at 3 towards a box without one sees -3 along that axis, since a missing body
      // counts as standing still.
      view.relativeVelocity = velocityOf(view.rigidbody) - velocityOf(self.box->attachedRigidbody());
      raiseOn(*self.box, self.box->link_.value, [&](ContactListener3D& c) { c.onCollisionEnter(view); });
    };
    side(a, b, t.overlap.normal);
    side(b, a, -t.overlap.normal);
  }
  for (const Pair& p : gone) {
    if (!p.trigger) continue;
    Handle a{p.a, p.a->link_->serial}, b{p.b, p.b->link_->serial};
    // The links are checked again for the second exit, because the first one's handlers may remove
    // a box.
    if (a.linked() && b.linked()) raiseOn(*p.a, p.a->link_.value, [&](ContactListener3D& c) { c.onTriggerExit(p.b->gameObject()); });
    if (a.linked() && b.linked()) raiseOn(*p.b, p.b->link_.value, [&](ContactListener3D& c) { c.onTriggerExit(p.a->gameObject()); });
  }
}

// ---------------------------------------------------------------- ray casts

std::vector<RaycastHit3D> Physics3D::cast(const Ray& ray, float maxDistance, std::uint32_t mask, bool hitTriggers,
                                          bool all) {
  std::vector<RaycastHit3D> hits;
  for (auto* box : boxes_) {
    int layer = box->gameObject().layer();
    // Shifting by a negative amount or by 32 and more is undefined, so such layers are never hit.
    if (layer < 0 || layer >= 32 || !(mask & (1u << layer))) continue;
    if (box->trigger_ && !hitTriggers) continue;
    auto hit = intersectBox(ray, box->boxToWorld(), {}, {1, 1, 1}, maxDistance);
    if (!hit || hit->distance <= 0) continue;  // missed, or the ray starts inside
    hits.push_back({box, &box->gameObject(), hit->point, hit->normal, hit->distance});
  }
  // The stable sort leaves boxes at equal distance in registration order, so the same one wins
  // each time.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit3D& l, const RaycastHit3D& r) { return l.distance < r.distance; });
  if (!all && hits.size() > 1) hits.erase(hits.begin() + 1, hits.end());
  return hits;
}

RaycastHit3D Physics3D::raycast(const Ray& ray, float maxDistance, std::uint32_t mask, bool hitTriggers) {
  Physics3D* p = current();
  if (!p) return {};
  auto hits = p->cast(ray, maxDistance, mask, hitTriggers, false);
  return hits.empty() ? RaycastHit3D{} : hits.front();
}

std::vector<RaycastHit3D> Physics3D::raycastAll(const Ray& ray, float maxDistance, std::uint32_t mask, bool hitTriggers) {
  Physics3D* p = current();
  return p ? p->cast(ray, maxDistance, mask, hitTriggers, true) : std::vector<RaycastHit3D>{};
}

}  // namespace zv
