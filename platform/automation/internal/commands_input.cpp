// click, type, clear, submit, tap, pointer, key: a finger and a keyboard.
#include <map>

#include "platform/automation/internal/driver.h"
#include "platform/automation/internal/ui_access.h"
#include "platform/engine/internal/world.h"

namespace zv::automation {

namespace {

std::optional<Key> keyNamed(const std::string& name) {
  // Names are matched exactly and in lower case, so "Enter" is unknown. Two pairs are aliases:
  // "escape" gives the same key as "back", and "return" the same as "enter".
  static const std::map<std::string, Key> keys = {
      {"back", Key::Back},   {"escape", Key::Back}, {"left", Key::Left},         {"right", Key::Right},
      {"up", Key::Up},       {"down", Key::Down},   {"space", Key::Space},       {"enter", Key::Enter},
      {"return", Key::Enter}, {"tab", Key::Tab},    {"backspace", Key::Backspace}, {"delete", Key::Delete},
      {"home", Key::Home},   {"end", Key::End}};
  auto it = keys.find(name);
  if (it == keys.end()) return std::nullopt;
  return it->second;
}

Vec2 viewportPoint(const Json& q) {
  double x = requireNumber(q, "x"), y = requireNumber(q, "y");
  // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
  if (!(x >= 0 && x <= 1 && y >= 0 && y <= 1)) throw CommandError("\"x\" and \"y\" are viewport coordinates from 0 to 1");
  return {static_cast<float>(x) * kScreenWidth, static_cast<float>(y) * kScreenHeight};
}

GameObject& objectAt(Driver& d, const Json& q) {
  std::string path = requireString(q, "path");
  GameObject* o = d.context().world->findByPath(path);
  if (!o) throw CommandError("no object at \"" + path + "\"");
  return *o;
}

// A press on one frame and a release on the next, like a quick finger.
void pressAndRelease(Driver& d, Vec2 screen) {
  Input& in = d.context().world->input();
  in.press(0, screen);
  d.runFrames(1);
  in.release(0, screen);
  d.runFrames(1);
}

}  // namespace

void addInputCommands(Driver& d) {
  // Changes one touch and runs no frame, so the driver must send "frames" or "advance" between
  // phases for the world to see them apart. A drag is down, frames, move, frames, up.
  d.addCommand("pointer", [&d](const Json& q, Json&) {
    std::string phase = requireString(q, "phase");
    Vec2 at = viewportPoint(q);
    int id = 0;
    if (auto it = q.find("id"); it != q.end() && !it->is_null()) {
      // A number with a fraction part, even 1.0, is refused because JSON stores it as a float. An
      // absent or null id means touch 0, the one tap and click use.
      if (!it->is_number_integer() || *it < 0 || *it > 9) throw CommandError("\"id\" must be a touch index from 0 to 9");
      id = it->get<int>();
    }
    Input& in = d.context().world->input();
    if (phase == "down") in.press(id, at);
    else if (phase == "move") in.move(id, at);
    else if (phase == "up") in.release(id, at);
    else throw CommandError("\"phase\" must be \"down\", \"move\" or \"up\"");
  });

  d.addCommand("key", [&d](const Json& q, Json&) {
    std::string name = requireString(q, "key");
    auto key = keyNamed(name);
    if (!key) throw CommandError("unknown key \"" + name + "\"");
    std::string phase = "press";
    if (auto it = q.find("phase"); it != q.end() && !it->is_null()) phase = requireString(q, "phase");
    Input& in = d.context().world->input();
    // "down" and "up" run no frames, so a key stays held across later commands until its own "up"
    // arrives. Only "press" moves time, by two frames.
    if (phase == "down") in.keyDown(*key);
    else if (phase == "up") in.keyUp(*key);
    else if (phase == "press") {
      in.keyDown(*key);
      d.runFrames(1);
      in.keyUp(*key);
      d.runFrames(1);
    } else {
      throw CommandError("\"phase\" must be \"down\", \"up\" or \"press\"");
    }
  });

  // Presses a place, not a control: unlike click, it doesn't ask whether the object is selectable
  // or covered, so whatever lies on top may get the touch. When a path is given, x and y are
  // ignored.
  d.addCommand("tap", [&d](const Json& q, Json& r) {
    Vec2 at;
    if (q.contains("path")) {
      GameObject& o = objectAt(d, q);
      auto centre = screenCentreOf(o);
      if (!centre) throw CommandError("the object has no position on the screen");
      if (!o.activeInHierarchy()) throw CommandError("the object is not active");
      at = *centre;
    } else {
      at = viewportPoint(q);
    }
    // The point was copied out beforehand, and the object isn't touched again once frames run,
    // since a handler may destroy it.
    pressAndRelease(d, at);
    r = d.stateReply();
  });

  d.addCommand("click", [&d](const Json& q, Json& r) {
    GameObject& o = objectAt(d, q);
    std::string why;
    auto centre = clickPoint(o, why);
    if (!centre) throw CommandError("not clickable" + (why.empty() ? std::string() : ": " + why));
    pressAndRelease(d, *centre);
    // Read after both frames, so the reply shows the scene and time that follow the release.
    r = d.stateReply();
  });

  // Success doesn't mean the whole text went in: a full field stops the typing early. The reply
  // carries what the field then holds, for the driver to compare.
  d.addCommand("type", [&d](const Json& q, Json& r) {
    GameObject& o = objectAt(d, q);
    std::string text = requireString(q, "text");
    std::string error;
    auto result = typeInto(o, text, error);
    // The optional is tested, not the string, so a field left empty still counts as success.
    if (!result) throw CommandError(error);
    r["text"] = *result;
  });

  d.addCommand("clear", [&d](const Json& q, Json& r) {
    GameObject& o = objectAt(d, q);
    std::string error;
    auto result = clearField(o, error);
    if (!result) throw CommandError(error);
    r["text"] = *result;
  });

  d.addCommand("submit", [&d](const Json& q, Json& r) {
    GameObject& o = objectAt(d, q);
    std::string error;
    auto result = submitField(o, error);
    if (!result) throw CommandError(error);
    r["text"] = *result;
  });
}

}  // namespace zv::automation
