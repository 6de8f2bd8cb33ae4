// The automation driver: one JSON command per input line, exactly one JSON reply line per
// command, over the running world (driver.h); the host fills in what it drives (context.h).
#pragma once

#include "platform/automation/internal/context.h"
#include "platform/automation/internal/driver.h"
