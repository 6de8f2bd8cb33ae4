// Where the spikes of a ring and the collectable point go, as plain functions of the score, the
// arena's radius and the random draws, so the rules can be checked without a scene.
//
// Angles are degrees measured clockwise from the top of the arena: a spike at angle a sits at
// (R·sin a, R·cos a) in the arena's space and is turned by 180 − a, so that it points at the
// centre.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/engine.h"

namespace zv::games::roundball {

// The full turn the arena's sizes are written against (2π as a float).
inline constexpr float kFullTurnRadians = 6.2831855f;

// The opening ring closes the whole wall: two spikes per unit of circumference.
int openingSpikeCount(float radius);

// A ring grows by one spike every three points.
int ringSpikeCount(int score);
// The widest gap between two spikes of a ring (whole degrees), so that the ring never passes 360.
int ringMaxStep(int count);
// Half a unit of the wall, in degrees: the narrowest gap a ball could not pass anyway.
float ringMinStep(float radius);

// Draws a float in [min, max]; the scene passes the app's seeded random source.
using RandomRange = std::function<float(float, float)>;

// The angles of a ring at this score: each step drawn from the upper half of
// [minStep, maxStep], starting from 0. Once the score makes maxStep smaller than that half's
// lower end, every step is maxStep, so the ring still ends within count × maxStep ≤ 360.
std::vector<float> ringAngles(int score, float radius, const RandomRange& draw);

struct SpikePose {
  Vec2 localPosition;
  float localRotation = 0;  // degrees about the screen axis
};
SpikePose spikePose(float angleDegrees, float radius);

// The point's place: r along the sine but not along the cosine, so the point stays in a band
// of ±1 about the arena's middle.
Vec3 pointPosition(float r, int angleDegrees);

}  // namespace zv::games::roundball
