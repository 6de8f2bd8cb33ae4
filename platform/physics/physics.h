// Physics: 2D rigid bodies over Box2D, stepped in the fixed step, and small 3D ray and box helpers.
//
//   Physics2D       the world system: gravity, layers that collide, ray casts and overlap queries
//                   (physics2d.h)
//   Rigidbody2D     a body: dynamic, kinematic or static; velocity, forces, constraints
//   BoxCollider2D, CircleCollider2D, PolygonCollider2D, EdgeCollider2D  its shapes; a trigger
//                   reports overlaps and pushes nothing (colliders2d.h, collider2d.h)
//   ContactListener2D / ContactListener3D  what a component implements, beside Component, to
//                   receive the contact callbacks of its object; Collision2D / Collision3D are
//                   what they are told (contact_listener.h, collision2d.h)
//   Physics3D, Rigidbody3D, BoxCollider3D  axis-aligned boxes that fall, land and trigger
//   Ray, RayIntersection  3D ray casts against planes and boxes (ray3d.h)
#pragma once

#include "platform/physics/internal/box_collider3d.h"
#include "platform/physics/internal/collider2d.h"
#include "platform/physics/internal/colliders2d.h"
#include "platform/physics/internal/collision2d.h"
#include "platform/physics/internal/contact_listener.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/physics/internal/physics3d.h"
#include "platform/physics/internal/ray3d.h"
#include "platform/physics/internal/rigidbody2d.h"
#include "platform/physics/internal/rigidbody3d.h"
