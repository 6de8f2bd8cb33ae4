// The engine log: diagnostic lines for developers and operators, never shown to players.
// Lines go to standard error and are kept in memory so the automation driver can read them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zv::log {

enum class Level { Info, Warning, Error };

void write(Level level, std::string_view message);
inline void info(std::string_view m) { write(Level::Info, m); }
inline void warn(std::string_view m) { write(Level::Warning, m); }
inline void error(std::string_view m) { write(Level::Error, m); }

// Lines as written (without a level prefix), numbered from 0 in order of writing.
std::vector<std::string> linesSince(std::size_t first, std::size_t* next = nullptr);
std::size_t lineCount();
void setEchoToStderr(bool echo);

}  // namespace zv::log
