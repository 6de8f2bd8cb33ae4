// The look guide's motion for the hub's panels: a panel fades in over 0.2 s while its card rises
// into place. Hiding is immediate, so what the player can tap and what the panel's flag says
// never disagree.
#pragma once

namespace zv {
class GameObject;
}

namespace zv::app {

// Activates the panel and plays its entrance (when it has a CanvasGroup; its child "card" rises).
void showPanel(GameObject* panel);
void hidePanel(GameObject* panel);
void setShown(GameObject* panel, bool shown);
bool isShown(const GameObject* panel);
// Switches the object off and on and pulses it: the attention animation of counters.
void replayAttention(GameObject* object);

}  // namespace zv::app
