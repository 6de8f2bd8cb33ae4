// Animation: keyframed clips played by an animator state machine, curves, tweens and the look
// guide's motion.
//
//   Animator        states, transitions on triggers and parameters, clips on an object (animator.h)
//   AnimationClip, AnimationCurve  keyframed properties and the curves they follow
//   tween / easing  values moved over time with an easing, on a component's sequences (tween.h)
//   motion          the look guide's panel fades, rises and counter rolls as one-liners (motion.h)
#pragma once

#include "platform/anim/internal/animation_clip.h"
#include "platform/anim/internal/animation_curve.h"
#include "platform/anim/internal/animator.h"
#include "platform/anim/internal/easing.h"
#include "platform/anim/internal/motion.h"
#include "platform/anim/internal/tween.h"
