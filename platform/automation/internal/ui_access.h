// What the driver asks of the UI toolkit and the cameras about one object: where it is on the
// screen, what it says, whether a finger could press it, and typing into its field.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/internal/math.h"

namespace zv {
class GameObject;
class World;
}

namespace zv::automation {

// Centre in screen units (the 1080 x 1920 canvas, origin bottom-left): a UI element's rect, else a
// world object's position through the main camera.
std::optional<Vec2> screenCentreOf(GameObject& object);
// The text of its text element (or the input field's text), as set.
std::optional<std::string> textOf(GameObject& object);
// "#RRGGBBAA" of its image, sprite or text.
std::optional<std::string> colorOf(GameObject& object);
// For buttons and input fields.
std::optional<bool> interactableOf(GameObject& object);
// The screen point a click would press, or nothing with the reason when it is not clickable
// (inactive, no button, not interactable, covered by another element).
std::optional<Vec2> clickPoint(GameObject& object, std::string& why);
// Input fields: focus, then one character at a time with the on-edit behaviour after each.
std::optional<std::string> typeInto(GameObject& object, const std::string& utf8, std::string& error);
std::optional<std::string> clearField(GameObject& object, std::string& error);
std::optional<std::string> submitField(GameObject& object, std::string& error);
// Whether the object holds a text element that is drawn.
bool hasText(GameObject& object);

}  // namespace zv::automation
