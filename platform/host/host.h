// The host: runs the app. It composes the world, its systems and the device services from the
// command line (options.h) and drives the frame loop in a window, headless, or under the
// automation driver (app_host.h).
#pragma once

#include "platform/host/internal/app_host.h"
#include "platform/host/internal/options.h"
