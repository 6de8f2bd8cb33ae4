// The automation driver: one JSON command per input line, exactly one JSON reply line per command.
// Nothing moves between commands; frames run only inside advance, frames, tap and click.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "platform/automation/internal/context.h"

namespace zv::automation {

// A command's handler fills `reply` (besides "ok") or throws CommandError with a sentence.
using CommandHandler = std::function<void(const Json& request, Json& reply)>;

struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Driver {
 public:
  explicit Driver(Context context);

  // One input line in, one reply line out (without the newline). Never throws.
  std::string handleLine(const std::string& line);
  // Reads commands until end of input or `quit`; returns the exit code.
  int run(std::istream& in, std::ostream& out);
  bool quitRequested() const { return quit_; }

  Context& context() { return ctx_; }
  void addCommand(const std::string& name, CommandHandler handler) { commands_[name] = std::move(handler); }

  // Helpers shared by the command files.
  Json stateReply() const;
  void runFrames(int n);

 private:
  Context ctx_;
  std::map<std::string, CommandHandler> commands_;
  bool quit_ = false;
};

// Argument helpers: throw CommandError with a clear sentence when missing or of the wrong type.
const Json& requireArg(const Json& request, const char* name);
std::string requireString(const Json& request, const char* name);
double requireNumber(const Json& request, const char* name);

// The command groups, each in its own file.
void addTimeCommands(Driver& d);
void addSceneCommands(Driver& d);
void addInputCommands(Driver& d);
void addDataCommands(Driver& d);

}  // namespace zv::automation
