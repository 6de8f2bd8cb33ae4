// The engine: what every scene is made of.
//
//   World         scenes built by registered builder functions and loaded by name (sync or
//                 async), objects that survive scene loads, templates instantiated by deep copy,
//                 destroy at the end of the frame, the systems a world runs (world.h)
//   GameObject    a named, tagged object with an active flag, a parent and a Transform, holding
//                 components (game_object.h, transform.h)
//   Component     behaviour with the lifecycle awake, onEnable, start, fixedUpdate, update,
//                 lateUpdate, onDisable, onDestroy; owns its Sequences (component.h)
//   Sequence      timed steps as C++20 coroutines: wait seconds, real seconds, frames, end of
//                 frame, until a condition; stopped with their component (sequence.h)
//   Event<...>    multicast events (event.h)
//   Time, Input   the frame's clock (delta, unscaled, scale, fixed step, frame count, target rate)
//                 and the pointer and keys (time.h, input.h)
//   PrefsStore    the preferences store the hub and the games share (prefs_store.h)
//   Operations    named operations the automation driver's `call` invokes (operations.h)
//   log, Random, math, Singleton  the log, one seedable random source, vectors and rectangles,
//                 the one-instance-per-world helper
//
// Everything else in platform/engine/internal/ is for the platform's own modules.
#pragma once

#include "platform/engine/internal/component.h"
#include "platform/engine/internal/event.h"
#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/input.h"
#include "platform/engine/internal/log.h"
#include "platform/engine/internal/math.h"
#include "platform/engine/internal/operations.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/sequence.h"
#include "platform/engine/internal/singleton.h"
#include "platform/engine/internal/time.h"
#include "platform/engine/internal/transform.h"
#include "platform/engine/internal/world.h"
