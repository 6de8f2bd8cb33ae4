// The whole UI toolkit in one include, for code that builds screens.
#pragma once

#include "platform/ui/internal/align.h"
#include "platform/ui/internal/builders.h"
#include "platform/ui/internal/button.h"
#include "platform/ui/internal/canvas.h"
#include "platform/ui/internal/image.h"
#include "platform/ui/internal/input_field.h"
#include "platform/ui/internal/layout_group.h"
#include "platform/ui/internal/rect_transform.h"
#include "platform/ui/internal/scroll_rect.h"
#include "platform/ui/internal/slider.h"
#include "platform/ui/internal/text.h"
#include "platform/ui/internal/theme.h"
#include "platform/ui/internal/toggle.h"
#include "platform/ui/internal/ui_system.h"
