// get, children, texts, find: reading the scene.
#include "platform/automation/internal/driver.h"
#include "platform/automation/internal/ui_access.h"
#include "platform/engine/internal/world.h"

namespace zv::automation {

namespace {

// Throws instead of returning null, so callers use the reference unchecked. "get" does its own
// lookup because there a missing object is an answer, not an error.
GameObject& objectAt(Driver& d, const Json& q) {
  std::string path = requireString(q, "path");
  GameObject* o = d.context().world->findByPath(path);
  if (!o) throw CommandError("no object at \"" + path + "\"");
  return *o;
}

Json vec3(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Texts under `root` (or every root) that are active in the hierarchy, in drawing order.
void collectTexts(World& w, GameObject& o, Json& items, bool onlyActive) {
  // An inactive object ends the walk for its whole subtree, as nothing below it can be active in
  // the hierarchy. A "texts" call on an inactive path therefore gives an empty list.
  if (onlyActive && !o.activeInHierarchy()) return;
  if (hasText(o))
    if (auto t = textOf(o)) items.push_back({{"path", w.pathOf(o)}, {"text", *t}});
  for (auto* c : o.transform().children()) collectTexts(w, c->gameObject(), items, onlyActive);
}

}  // namespace

void addSceneCommands(Driver& d) {
  // A missing object still replies ok, with "exists" false and no other fields, so a driver can
  // poll for something to appear. Properties the object lacks are left out rather than sent as
  // null.
  d.addCommand("get", [&d](const Json& q, Json& r) {
    std::string path = requireString(q, "path");
    GameObject* o = d.context().world->findByPath(path);
    r["exists"] = o != nullptr;
    if (!o) return;
    r["active"] = o->activeSelf();
    r["activeInHierarchy"] = o->activeInHierarchy();
    if (auto t = textOf(*o)) r["text"] = *t;
    // True here doesn't promise that a click will work: click also needs the object active and
    // uncovered.
    if (auto i = interactableOf(*o)) r["interactable"] = *i;
    // The inverse of the scaling in tap and pointer: (540, 480) becomes 0.5, 0.25 and can be sent
    // back as x and y. An object off the screen gives values outside 0 to 1, which those commands
    // refuse.
    if (auto s = screenCentreOf(*o)) r["screen"] = Json::array({s->x / kScreenWidth, s->y / kScreenHeight});
    r["world"] = vec3(o->transform().position());
    r["scale"] = vec3(o->transform().localScale());
    if (auto c = colorOf(*o)) r["color"] = *c;
  });

  d.addCommand("children", [&d](const Json& q, Json& r) {
    GameObject& o = objectAt(d, q);
    // Starts as an array because a default Json is null, which is what a childless object would
    // otherwise reply.
    Json names = Json::array();
    for (auto* c : o.transform().children()) names.push_back(c->gameObject().name());
    r["names"] = names;
  });

  d.addCommand("texts", [&d](const Json& q, Json& r) {
    World& w = *d.context().world;
    Json items = Json::array();
    if (q.contains("path") && !q.at("path").is_null()) collectTexts(w, objectAt(d, q), items, true);
    else
      for (auto* root : w.rootObjects()) collectTexts(w, *root, items, true);
    r["items"] = items;
  });

  d.addCommand("find", [&d](const Json& q, Json& r) {
    World& w = *d.context().world;
    std::optional<std::string> exact, part;
    if (auto it = q.find("text"); it != q.end() && !it->is_null()) exact = requireString(q, "text");
    if (auto it = q.find("contains"); it != q.end() && !it->is_null()) part = requireString(q, "contains");
    if (!exact && !part) throw CommandError("find needs \"text\" or \"contains\"");
    bool all = false;
    if (auto it = q.find("all"); it != q.end() && !it->is_null()) {
      if (!it->is_boolean()) throw CommandError("\"all\" must be true or false");
      all = it->get<bool>();
    }
    Json paths = Json::array();
    for (auto* o : w.allObjectsInOrder()) {
      if (!all && !o->activeInHierarchy()) continue;
      if (!hasText(*o)) continue;
      auto t = textOf(*o);
      if (!t) continue;
      // With both arguments given, either match is enough: text "OK" with contains "Level" finds
      // "OK" and "Level 3". Matching is case-sensitive, and an object is listed once even if both
      // match.
      if ((exact && *t == *exact) || (part && t->find(*part) != std::string::npos)) paths.push_back(w.pathOf(*o));
    }
    r["paths"] = paths;
  });
}

}  // namespace zv::automation
