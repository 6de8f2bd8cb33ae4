// The record values moved to the shell, whose profile load reads them too; this name stays while
// the referral list, being reworked beside it, still includes it.
#pragma once

#include "app/shell/record_values.h"
