#include "platform/automation/internal/driver.h"

#include <iostream>

#include "common/bounded_json.h"
#include "platform/engine/internal/world.h"
#include "platform/system/internal/clock.h"

namespace zv::automation {

namespace {
// A line is a command with its arguments: a `setDb` value or `call` arguments nest inside it, and
// nothing a driver sends needs more than 64 levels. The size is larger than other outside JSON
// because a `setDb` may load a whole prepared tree in one line.
constexpr common::JsonLimits kLineLimits{.maxBytes = 16u << 20, .maxDepth = 64};
}  // namespace

const Json& requireArg(const Json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end() || it->is_null()) throw CommandError(std::string("missing argument \"") + name + "\"");
  return *it;
}

std::string requireString(const Json& request, const char* name) {
  const Json& v = requireArg(request, name);
  if (!v.is_string()) throw CommandError(std::string("argument \"") + name + "\" must be a text");
  return v.get<std::string>();
}

double requireNumber(const Json& request, const char* name) {
  const Json& v = requireArg(request, name);
  if (!v.is_number()) throw CommandError(std::string("argument \"") + name + "\" must be a number");
  return v.get<double>();
}

Driver::Driver(Context context) : ctx_(std::move(context)) {
  addTimeCommands(*this);
  addSceneCommands(*this);
  addInputCommands(*this);
  addDataCommands(*this);
  addCommand("quit", [this](const Json&, Json&) { quit_ = true; });
}

Json Driver::stateReply() const {
  World& w = *ctx_.world;
  Json r;
  r["scene"] = w.activeSceneName();
  r["frame"] = w.time().frameCount;
  r["time"] = w.time().time;
  r["unscaledTime"] = w.time().unscaledTime;
  r["timeScale"] = w.time().timeScale;
  r["utc"] = ctx_.clock ? ctx_.clock->nowIso() : "";
  return r;
}

void Driver::runFrames(int n) {
  for (int i = 0; i < n; ++i) ctx_.runFrame();
}

std::string Driver::handleLine(const std::string& line) {
  Json reply = Json::object();
  try {
    common::BoundedParse parsed = common::parseBoundedJson(line, kLineLimits);
    if (!parsed) {
      if (parsed.error == "malformed JSON") throw CommandError("the line is not a JSON object");
      throw CommandError("the line is refused: " + parsed.error);
    }
    Json request = std::move(*parsed.value);
    if (!request.is_object()) throw CommandError("the line is not a JSON object");
    // The command's name: "cmd" as documented in our examples; "command", "op" and "action" are
    // accepted too, since drivers written against other tools name it so.
    auto cmd = request.end();
    for (const char* key : {"cmd", "command", "op", "action"})
      if (cmd == request.end()) cmd = request.find(key);
    if (cmd == request.end() || !cmd->is_string()) throw CommandError("missing argument \"cmd\" (the command's name)");
    auto handler = commands_.find(cmd->get<std::string>());
    if (handler == commands_.end()) throw CommandError("unknown command \"" + cmd->get<std::string>() + "\"");
    handler->second(request, reply);
    Json ok = {{"ok", true}};
    ok.update(reply);
    reply = std::move(ok);
  } catch (const CommandError& e) {
    reply = {{"ok", false}, {"error", e.what()}};
  } catch (const Json::exception& e) {
    reply = {{"ok", false}, {"error", std::string("bad argument: ") + e.what()}};
  } catch (const std::exception& e) {
    reply = {{"ok", false}, {"error", std::string("the command failed: ") + e.what()}};
  }
  // Invalid UTF-8 from a text element must not make the reply itself unprintable.
  return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int Driver::run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quit_ && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    out << handleLine(line) << '\n';
    out.flush();
  }
  return 0;
}

}  // namespace zv::automation
