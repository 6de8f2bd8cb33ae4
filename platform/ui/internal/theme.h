// The look guide as named constants: every colour and size the UI uses comes from here, so the hub
// and the eight games share one palette.
#pragma once

#include <cstdint>

#include "platform/engine/internal/math.h"

namespace zv::ui::theme {

constexpr Color rgb(std::uint32_t hex, float alpha = 1.0f) {
  return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}

// --- colour ---
inline constexpr Color kBackgroundTop = rgb(0x241B5C);
inline constexpr Color kBackgroundBottom = rgb(0x120E33);
inline constexpr Color kSurface = rgb(0x2F2A72);
inline constexpr Color kSurfaceBorder = rgb(0x4A44A0);
inline constexpr Color kTextPrimary = rgb(0xFFFFFF);
inline constexpr Color kTextSecondary = rgb(0xB9B5E0);
inline constexpr Color kGold = rgb(0xF7C948);
inline constexpr Color kSuccess = rgb(0x3DDC97);
inline constexpr Color kError = rgb(0xFF5C7A);
inline constexpr Color kHighlight = rgb(0x4CC9F0);
inline constexpr Color kModalDim = rgb(0x000000, 0.6f);
// Text on a gold or highlight fill: the dark end of the background reads best there.
inline constexpr Color kTextOnAccent = rgb(0x120E33);

// --- type (logical units) ---
inline constexpr float kTitleSize = 72;
inline constexpr float kHeadingSize = 52;
inline constexpr float kBodySize = 40;
inline constexpr float kCaptionSize = 30;
inline constexpr float kMinTextSize = 26;

// --- shapes and spacing ---
inline constexpr float kSafeMargin = 48;
inline constexpr float kCornerRadius = 32;
inline constexpr float kPanelPadding = 40;
inline constexpr float kBorderWidth = 3;
inline constexpr float kPrimaryButtonHeight = 128;
inline constexpr float kSecondaryButtonHeight = 96;
inline constexpr float kHomeButtonSize = 112;
inline constexpr float kPressedScale = 0.96f;
inline constexpr float kPressedDarken = 0.9f;  // colour multiplier: 10 % darker
inline constexpr float kDisabledOpacity = 0.4f;

// --- motion (seconds) ---
inline constexpr float kPanelInSeconds = 0.2f;
inline constexpr float kPanelOutSeconds = 0.15f;
inline constexpr float kToastSeconds = 2.0f;
inline constexpr float kCounterRollSeconds = 0.3f;
inline constexpr float kSpinnerDelaySeconds = 0.1f;

}  // namespace zv::ui::theme
