/*
 * Finds, reads and replaces text files by name under one assets folder. load() and save() both go
 * through fileOf(), which checks the name and tries the extensions in order, so a save lands in
 * the file a load would read.
 */
#include "platform/system/internal/text_resources.h"

#include <system_error>

#include "platform/engine/internal/log.h"
#include "platform/system/internal/file_io.h"
#include "platform/system/internal/paths.h"

#ifndef ZV_SOURCE_ASSETS_DIR
#define ZV_SOURCE_ASSETS_DIR ""
#endif

namespace zv::sys {

namespace fs = std::filesystem;

namespace {

// Names are relative paths inside the assets folder; "../x" or "/etc/x" are not resources.
bool validName(std::string_view name) {
  if (name.empty()) return false;
  fs::path p{std::string(name)};
  // An absolute right-hand side of `/` would replace dir_ altogether, so such names must stop
  // here.
  if (p.is_absolute() || p.has_root_name()) return false;
  // Compared part by part: "a/../b" is refused, while "a..b" is an ordinary name.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

fs::path TextResources::findAssetsDir(const Environment& env) {
  std::error_code ec;
  // The variable wins without a check that the folder exists.
  if (auto dir = env.nonEmpty("ZV_ASSETS_DIR")) return fs::path(*dir);
  if (fs::path exe = executableDir(); !exe.empty()) {
    // An executable in /usr/bin gives /usr/share/zorvana/assets once lexically_normal() has folded
    // the "..".
    fs::path installed = exe / ".." / "share" / "zorvana" / "assets";
    if (fs::is_directory(installed, ec)) return installed.lexically_normal();
  }
  return fs::path(ZV_SOURCE_ASSETS_DIR);
}

std::optional<fs::path> TextResources::fileOf(std::string_view name) const {
  if (!validName(name)) return std::nullopt;
  std::error_code ec;
  for (const char* ext : kExtensions) {
    fs::path candidate = dir_ / (std::string(name) + ext);
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> TextResources::load(std::string_view name) const {
  auto file = fileOf(name);
  if (!file) return std::nullopt;
  auto text = readFile(*file);
  if (!text) log::warn("text resource " + std::string(name) + ": cannot read " + file->string());
  return text;
}

bool TextResources::save(std::string_view name, std::string_view text) const {
  if (!validName(name)) {
    log::error("text resource: invalid name \"" + std::string(name) + "\"");
    return false;
  }
  // With only Foo.json present, saving "Foo" rewrites Foo.json. A new name always gains ".txt",
  // even "Foo.txt", which becomes Foo.txt.txt.
  fs::path file = fileOf(name).value_or(dir_ / (std::string(name) + ".txt"));
  std::string error;
  if (!ensureDir(file.parent_path(), &error) || !writeFileAtomic(file, text, 0644, &error)) {
    log::error("text resource " + std::string(name) + ": cannot save: " + error);
    return false;
  }
  return true;
}

}  // namespace zv::sys
