// The whole UI toolkit in one include, for code that builds screens.
//
//   Canvas, RectTransform  the screen-space root and anchored rectangles (canvas.h, rect_transform.h)
//   Image, Text            pictures and text with rich-text colour tags and Turkish glyphs
//   Button, Toggle, Slider, InputField (on-edit and end-of-edit), ScrollRect: the controls
//   GridLayout, VerticalLayout, HorizontalLayout  layout groups; the two lists are one ListLayout
//                          along either axis (layout_group.h)
//   UiSystem               lays out, routes the pointer to the topmost element and draws
//   builders, theme, align the shared ways of making the app's screens and its look
//   Visual, Graphic        what a drawn element is, for elements written outside the toolkit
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
#include "platform/ui/internal/visual.h"
