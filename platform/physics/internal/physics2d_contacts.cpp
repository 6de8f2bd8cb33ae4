// Contact bookkeeping and the callbacks game code hears. Box2D reports fixture contacts from
// inside its step, where nothing may touch the world; they are only counted there, and callbacks
// go out after the step from a copied list, so handlers are free to destroy objects and add bodies.
#include <algorithm>

#include "platform/physics/internal/contact_listener.h"
#include "platform/physics/internal/listener_lookup.h"
#include "platform/physics/internal/physics2d_impl.h"

namespace zv {

namespace {

enum class Phase { Enter, Stay, Exit };

struct ContactEvent {
  Phase phase;
  bool trigger;
  Collider2D* a;
  std::uint64_t serialA;
  Rigidbody2D* bodyA;
  Collider2D* b;
  std::uint64_t serialB;
  Rigidbody2D* bodyB;
  Vec2 velocityA, velocityB;
};

template <class F>
struct QueryCallback final : b2QueryCallback {
  explicit QueryCallback(F f) : fn(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
  F fn;
};

// Raised on the collider's object and, when the collider sits on a child, on its body's object.
// `link` is the collider's physics link, which keeps who hears it.
template <class Link>
void raiseOn(Collider2D& self, Link& link, Rigidbody2D* selfBody, Phase phase, bool trigger, Collider2D& other,
             const Collision2D& view) {
  std::vector<std::pair<Component*, ContactListener2D*>> receivers = link.heardBySelf.of(self.gameObject());
  if (selfBody && &selfBody->gameObject() != &self.gameObject()) {
    const auto& more = link.heardByBody.of(selfBody->gameObject());
    receivers.insert(receivers.end(), more.begin(), more.end());
  }
  for (auto [c, l] : receivers) {
    if (!c->isActiveAndEnabled()) continue;
    if (trigger) {
      if (phase == Phase::Enter) l->onTriggerEnter2D(other);
      else if (phase == Phase::Stay) l->onTriggerStay2D(other);
      else l->onTriggerExit2D(other);
    } else {
      if (phase == Phase::Enter) l->onCollisionEnter2D(view);
      else if (phase == Phase::Stay) l->onCollisionStay2D(view);
      else l->onCollisionExit2D(view);
    }
  }
}

}  // namespace

void Physics2D::Impl::BeginContact(b2Contact* contact) {
  if (silent) return;
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* x = colliderOf(fa);
  Collider2D* y = colliderOf(fb);
  if (!x || !y || x == y) return;
  contacts.began(x, y, fa->IsSensor() || fb->IsSensor(), velocityOf(fa->GetBody()), velocityOf(fb->GetBody()));
}

void Physics2D::Impl::EndContact(b2Contact* contact) {
  if (silent) return;
  Collider2D* x = colliderOf(contact->GetFixtureA());
  Collider2D* y = colliderOf(contact->GetFixtureB());
  if (!x || !y || x == y) return;
  contacts.ended(x, y);
}

// The manifold Box2D would make for two shapes, whichever their order; false for pairs it never
// collides (two segments).
bool Physics2D::Impl::collide(b2Fixture* f, b2Fixture* g, KinematicTouch& out) {
  auto rank = [](b2Shape::Type t) { return t == b2Shape::e_edge ? 0 : t == b2Shape::e_polygon ? 1 : 2; };
  if (rank(f->GetType()) > rank(g->GetType())) {  // edge before polygon before circle
    std::swap(f, g);
  }
  const b2Transform& xf = f->GetBody()->GetTransform();
  const b2Transform& xg = g->GetBody()->GetTransform();
  b2Manifold m;
  m.pointCount = 0;
  const b2Shape* a = f->GetShape();
  const b2Shape* b = g->GetShape();
  auto circle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
  auto polygon = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
  b2Shape::Type ta = f->GetType(), tb = g->GetType();
  if (ta == b2Shape::e_edge && tb == b2Shape::e_circle)
    b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(a), xf, circle(b), xg);
  else if (ta == b2Shape::e_edge && tb == b2Shape::e_polygon)
    b2CollideEdgeAndPolygon(&m, static_cast<const b2EdgeShape*>(a), xf, polygon(b), xg);
  else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle)
    b2CollidePolygonAndCircle(&m, polygon(a), xf, circle(b), xg);
  else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon)
    b2CollidePolygons(&m, polygon(a), xf, polygon(b), xg);
  else if (ta == b2Shape::e_circle && tb == b2Shape::e_circle)
    b2CollideCircles(&m, circle(a), xf, circle(b), xg);
  if (m.pointCount == 0) return false;
  out.a = f;
  out.b = g;
  out.pointCount = m.pointCount;
  out.manifold.Initialize(&m, xf, a->m_radius, xg, b->m_radius);
  return true;
}

// Box2D only lets a pair touch when one body is dynamic. A kinematic trigger zone crossing static
// pieces (or a kinematic body crossing a static trigger), and kinematic bodies asking for full
// contacts, still have to report: those pairs are tested here after every step.
void Physics2D::Impl::findKinematicOverlaps() {
  std::set<FixturePair> now;
  kinematicTouches.clear();
  auto wantsFullContacts = [](const b2Body* b) {
    const Rigidbody2D* rb = reinterpret_cast<const Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer);
    return rb && b->GetType() == b2_kinematicBody && rb->fullKinematicContacts_;
  };
  for (auto* rb : bodies) {
    b2Body* body = rb->link_->body;
    if (!body || body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        QueryCallback query([&](b2Fixture* g) {
          b2Body* other = g->GetBody();
          if (other == body || other->GetType() == b2_dynamicBody || !other->IsEnabled()) return true;
          FixturePair key = std::less<b2Fixture*>{}(f, g) ? FixturePair{f, g} : FixturePair{g, f};
          if (now.count(key)) return true;  // two kinematic bodies meet from both sides
          bool sensor = f->IsSensor() || g->IsSensor();
          if (!sensor && !wantsFullContacts(body) && !wantsFullContacts(other)) return true;
          for (int gc = 0; gc < g->GetShape()->GetChildCount(); ++gc) {
            if (sensor) {
              if (!b2TestOverlap(f->GetShape(), child, g->GetShape(), gc, body->GetTransform(), other->GetTransform()))
                continue;
            } else {
              KinematicTouch touch{};
              if (!collide(f, g, touch)) continue;
              kinematicTouches.push_back(touch);
            }
            now.insert(key);
            break;
          }
          return true;
        });
        world.QueryAABB(&query, f->GetAABB(child));
      }
    }
  }
  for (const FixturePair& p : now)
    if (!kinematicOverlaps.count(p))
      contacts.began(colliderOf(p.first), colliderOf(p.second), p.first->IsSensor() || p.second->IsSensor(),
                     velocityOf(p.first->GetBody()), velocityOf(p.second->GetBody()));
  for (const FixturePair& p : kinematicOverlaps)
    if (!now.count(p)) contacts.ended(colliderOf(p.first), colliderOf(p.second));
  kinematicOverlaps = std::move(now);
}

void Physics2D::Impl::dispatchContacts() {
  using physics_detail::PairKey;
  using physics_detail::PairState;

  // Snapshot the contact points of the touching solid pairs, seen from each pair's collider a.
  for (auto& entry : contacts.pairs()) entry.second.points.clear();
  auto collect = [&](const b2Fixture* fa, const b2Fixture* fb, const b2WorldManifold& wm, int count) {
    Collider2D* x = colliderOf(fa);
    Collider2D* y = colliderOf(fb);
    if (!x || !y || x == y) return;
    PairState* p = contacts.find(x, y);
    if (!p) return;
    // Box2D's normal points from fixture A to fixture B; a's normal points from b towards a.
    Vec2 normal = fromB2(wm.normal);
    if (PairKey::of(x, y).a == x) normal = -normal;
    for (int i = 0; i < count; ++i) p->points.push_back({fromB2(wm.points[i]), normal, wm.separations[i]});
  };
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    collect(c->GetFixtureA(), c->GetFixtureB(), wm, c->GetManifold()->pointCount);
  }
  for (const KinematicTouch& t : kinematicTouches) collect(t.a, t.b, t.manifold, t.pointCount);

  // Decide every pair's callbacks before running any: handlers change the world.
  std::vector<std::pair<PairKey, PairState*>> pairs;
  pairs.reserve(contacts.pairs().size());
  for (auto& [key, p] : contacts.pairs()) pairs.emplace_back(key, &p);
  std::sort(pairs.begin(), pairs.end(), [](const auto& l, const auto& r) { return l.second->order < r.second->order; });

  std::vector<ContactEvent> events;
  events.reserve(pairs.size());
  for (auto& [key, p] : pairs) {
    auto push = [&, key = key, p = p](Phase phase, bool trigger) {
      bool entering = phase == Phase::Enter;
      events.push_back({phase, trigger, key.a, key.a->link_->serial, key.a->link_->rigidbody, key.b,
                        key.b->link_->serial, key.b->link_->rigidbody,
                        entering ? p->beginVelocityA : velocityOf(key.a->link_->body),
                        entering ? p->beginVelocityB : velocityOf(key.b->link_->body)});
    };
    bool touching = p->touching > 0;
    if (p->announced) {
      if (!touching) {
        push(Phase::Exit, p->announcedTrigger);
      } else if (p->announcedTrigger != p->trigger) {  // a collider turned into a trigger or back
        push(Phase::Exit, p->announcedTrigger);
        push(Phase::Enter, p->trigger);
      } else {
        push(Phase::Stay, p->trigger);
      }
    } else if (touching) {
      push(Phase::Enter, p->trigger);
    } else if (p->beganSinceDispatch) {  // touched and parted within one step
      push(Phase::Enter, p->trigger);
      push(Phase::Exit, p->trigger);
    }
    p->beganSinceDispatch = false;
  }

  Collision2D view;
  for (const ContactEvent& e : events) {
    // Handlers run between events: each one may have unlinked a collider of a later event, in which
    // case its exit was raised when it went.
    auto linked = [&] { return e.a->link_->serial == e.serialA && e.b->link_->serial == e.serialB; };
    if (!linked()) continue;
    PairState* p = contacts.find(e.a, e.b);
    if (!p) continue;
    if (e.phase == Phase::Enter) {
      p->announced = true;
      p->announcedTrigger = e.trigger;
    } else if (!p->announced) {
      continue;
    } else if (e.phase == Phase::Exit) {
      p->announced = false;
    }
    // The points were taken before any handler ran; a handler cannot reach them.
    bool withPoints = !e.trigger && e.phase != Phase::Exit;
    auto fill = [&](Collider2D* self, Rigidbody2D* selfBody, Vec2 selfVelocity, Collider2D* other,
                    Rigidbody2D* otherBody, Vec2 otherVelocity, float normalSign) {
      view.other = other;
      view.otherRigidbody = otherBody;
      view.otherObject = &other->gameObject();
      view.self = self;
      view.selfRigidbody = selfBody;
      view.relativeVelocity = otherVelocity - selfVelocity;
      view.contacts.clear();
      if (withPoints)
        for (const ContactPoint2D& cp : p->points) view.contacts.push_back({cp.point, cp.normal * normalSign, cp.separation});
    };
    fill(e.a, e.bodyA, e.velocityA, e.b, e.bodyB, e.velocityB, 1);
    raiseOn(*e.a, e.a->link_.value, e.bodyA, e.phase, e.trigger, *e.b, view);
    if (!linked() || !(p = contacts.find(e.a, e.b))) continue;
    fill(e.b, e.bodyB, e.velocityB, e.a, e.bodyA, e.velocityA, -1);
    raiseOn(*e.b, e.b->link_.value, e.bodyB, e.phase, e.trigger, *e.a, view);
  }
  contacts.compact();
}

void Physics2D::Impl::raiseFarewells(Collider2D& leaving,
                                     const std::vector<physics_detail::ContactTracker::Farewell>& farewells) {
  for (const auto& f : farewells) {
    Collider2D* other = f.other;
    if (other->link_->serial == 0) continue;  // unlinked by an earlier farewell's handler
    Collision2D v;
    v.other = &leaving;
    v.otherObject = &leaving.gameObject();
    v.self = other;
    v.selfRigidbody = other->link_->rigidbody;
    v.relativeVelocity = -velocityOf(other->link_->body);
    raiseOn(*other, other->link_.value, other->link_->rigidbody, Phase::Exit, f.trigger, leaving, v);
  }
}

}  // namespace zv
