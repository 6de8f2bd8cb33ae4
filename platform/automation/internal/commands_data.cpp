// pref, setPref, db, setDb, log, opened, screenshot, network, ads, call: what the device and the
// backend hold, and the operations controls are bound to.
#include "platform/automation/internal/driver.h"
#include "platform/engine/internal/log.h"
#include "platform/engine/internal/operations_json.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/world.h"
#include "platform/system/internal/reachability.h"
#include "platform/system/internal/share_sheet.h"
#include "platform/system/internal/url_opener.h"

namespace zv::automation {

namespace {

// Picks the preference space for pref and setPref. A missing or null "space" means the default
// one; any other value that is not text is an error rather than a silent fallback.
PrefsSpace spaceOf(Driver& d, const Json& q) {
  std::string space;
  if (auto it = q.find("space"); it != q.end() && !it->is_null()) {
    if (!it->is_string()) throw CommandError("argument \"space\" must be a text");
    space = it->get<std::string>();
  }
  return d.context().prefs->space(space);
}

// Throws instead of returning null, so callers can use the reference without a check.
GameObject& objectAt(Driver& d, const Json& q) {
  std::string path = requireString(q, "path");
  GameObject* o = d.context().world->findByPath(path);
  if (!o) throw CommandError("no object at \"" + path + "\"");
  return *o;
}

}  // namespace

// Handlers keep a reference to the driver, so it must outlive them. They ask for the context when
// a command runs, not at registration, and report bad input by throwing CommandError.
void addDataCommands(Driver& d) {
  d.addCommand("pref", [&d](const Json& q, Json& r) {
    std::string key = requireString(q, "key");
    auto value = spaceOf(d, q).get(key);
    // An unknown key is a normal answer: "exists" is false and no value field follows.
    r["exists"] = value.has_value();
    if (!value) return;
    // The name of the reply field carries the stored type, so a caller can tell int 1 from float
    // 1.
    switch (prefTypeOf(*value)) {
      case PrefType::Int: r["int"] = std::get<std::int32_t>(*value); break;
      case PrefType::Float: r["float"] = std::get<float>(*value); break;
      case PrefType::String: r["string"] = std::get<std::string>(*value); break;
    }
  });

  d.addCommand("setPref", [&d](const Json& q, Json&) {
    std::string key = requireString(q, "key");
    PrefsSpace space = spaceOf(d, q);
    // The first of "int", "float" and "string" that is present wins and the rest are ignored.
    // Values are checked before the write, so a rejected command stores nothing.
    if (auto it = q.find("int"); it != q.end()) {
      if (!it->is_number_integer()) throw CommandError("\"int\" must be a whole number");
      // Read as 64 bits first so that the range can be tested: 2147483648 is refused here, where a
      // direct 32-bit read would change the value.
      auto v = it->get<std::int64_t>();
      if (v < INT32_MIN || v > INT32_MAX) throw CommandError("\"int\" must fit in 32 bits");
      space.setInt(key, static_cast<std::int32_t>(v));
    } else if (auto f = q.find("float"); f != q.end()) {
      // Whole numbers pass too, so {"float": 3} stores 3.0 as a float.
      if (!f->is_number()) throw CommandError("\"float\" must be a number");
      space.setFloat(key, f->get<float>());
    } else if (auto s = q.find("string"); s != q.end()) {
      if (!s->is_string()) throw CommandError("\"string\" must be a text");
      space.setString(key, s->get<std::string>());
    } else {
      throw CommandError("setPref needs one of \"int\", \"float\" or \"string\"");
    }
  });

  d.addCommand("db", [&d](const Json& q, Json& r) {
    std::string path = requireString(q, "path");
    if (!d.context().readDb) throw CommandError("the backend is not available");
    std::string error;
    auto value = d.context().readDb(path, error);
    // The error text alone marks a failed read; no value and no error means there is nothing at
    // the path.
    if (!error.empty()) throw CommandError(error);
    // A JSON null and an absent value look the same to the caller: "exists" false and "value"
    // null.
    r["exists"] = value.has_value() && !value->is_null();
    r["value"] = value ? *value : Json();
  });

  d.addCommand("setDb", [&d](const Json& q, Json&) {
    std::string path = requireString(q, "path");
    // Tests for presence only, so an explicit null goes through to writeDb.
    if (q.find("value") == q.end()) throw CommandError("missing argument \"value\"");
    if (!d.context().writeDb) throw CommandError("the backend is not available");
    std::string error;
    // Here the returned flag decides, unlike in db, and the error text may be empty, hence the
    // fallback message.
    if (!d.context().writeDb(path, q.at("value"), error)) throw CommandError(error.empty() ? "the write failed" : error);
  });

  d.addCommand("log", [](const Json& q, Json& r) {
    std::size_t since = 0;
    if (auto it = q.find("since"); it != q.end() && !it->is_null()) {
      // Both -1 and 1.5 are refused; without the sign check, -1 would turn into a huge unsigned
      // line number.
      if (!it->is_number_integer() || it->get<std::int64_t>() < 0)
        throw CommandError("\"since\" must be a line number from 0");
      since = it->get<std::size_t>();
    }
    std::size_t next = 0;
    r["lines"] = log::linesSince(since, &next);
    r["next"] = next;
  });

  d.addCommand("opened", [&d](const Json&, Json& r) {
    // A host without a URL opener or share sheet gets empty lists, not an error, so both fields
    // are present in the reply either way.
    r["urls"] = d.context().urls ? d.context().urls->opened() : std::vector<std::string>{};
    Json shares = Json::array();
    if (d.context().shares)
      for (auto& s : d.context().shares->shares())
        shares.push_back({{"subject", s.subject}, {"text", s.text}, {"image", s.imageFile.string()}});
    r["shares"] = shares;
  });

  d.addCommand("screenshot", [&d](const Json& q, Json& r) {
    std::string file = requireString(q, "file");
    if (!d.context().screenshot) throw CommandError("screenshots are not available");
    std::string error;
    auto shot = d.context().screenshot(file, error);
    // The empty result marks the failure; the error text only explains it.
    if (!shot) throw CommandError(error.empty() ? "the screenshot could not be written" : error);
    r["width"] = shot->width;
    r["height"] = shot->height;
  });

  d.addCommand("network", [&d](const Json& q, Json&) {
    const Json& v = requireArg(q, "reachable");
    if (!v.is_boolean()) throw CommandError("\"reachable\" must be true or false");
    d.context().reachability->setReachable(v.get<bool>());
  });

  d.addCommand("ads", [&d](const Json& q, Json&) {
    // Left empty when not given, so the host can tell "leave this alone" from an explicit false.
    std::optional<bool> fill;
    std::optional<std::string> finish;
    if (auto it = q.find("fill"); it != q.end()) {
      if (!it->is_boolean()) throw CommandError("\"fill\" must be true or false");
      fill = it->get<bool>();
    }
    if (auto it = q.find("finish"); it != q.end()) {
      if (!it->is_string() || (*it != "reward" && *it != "close"))
        throw CommandError("\"finish\" must be \"reward\" or \"close\"");
      finish = it->get<std::string>();
    }
    // Checked after both arguments are parsed, so a command that would change nothing is an error,
    // and a badly typed argument is reported first.
    if (!fill && !finish) throw CommandError("ads needs \"fill\" or \"finish\"");
    if (!d.context().ads) throw CommandError("adverts are not available");
    std::string error;
    if (!d.context().ads(fill, finish, error)) throw CommandError(error);
  });

  d.addCommand("call", [&d](const Json& q, Json& r) {
    GameObject& o = objectAt(d, q);
    std::string component = requireString(q, "component");
    std::string method = requireString(q, "method");
    Json args = Json::array();
    // Missing and null "args" both mean a call without arguments; a single bare value must still
    // be wrapped in an array.
    if (auto it = q.find("args"); it != q.end() && !it->is_null()) {
      if (!it->is_array()) throw CommandError("\"args\" must be an array");
      args = *it;
    }
    auto outcome = Operations::invoke(o, component, method, args);
    if (!outcome.ok) throw CommandError(outcome.error);
    // "result" is left out when the operation gives nothing back, so callers should test for the
    // field.
    if (outcome.result) r["result"] = *outcome.result;
  });
}

}  // namespace zv::automation
