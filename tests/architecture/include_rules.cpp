#include "tests/architecture/include_rules.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zv::architecture {

namespace {

namespace fs = std::filesystem;

// Each top folder and the top folders it may include. A folder missing here is not ours (a
// system or third-party header reached with quotes) and is never a violation.
struct Layer {
  std::string_view folder;
  std::vector<std::string_view> mayInclude;  // empty: anything of the project
  std::string_view why;
};

const std::vector<Layer>& layers() {
  static const std::vector<Layer> table = {
      {"catalog", {"catalog"}, "the game table sits below everything and includes nothing of the project"},
      {"common", {"common", "catalog"}, "the shared helpers sit at the bottom, above the game table only"},
      {"backend", {"backend", "catalog", "common"}, "the backend core knows nothing of the engine, the hub or the games"},
      {"server", {"server", "backend", "catalog", "common"}, "the network host depends on the backend core only"},
      {"platform", {"platform", "backend", "catalog", "common"}, "the platform never sees the hub or the games"},
      {"app", {"app", "platform", "catalog", "common"},
       "the hub reaches the backend only through platform/backend and never sees the games"},
      {"games", {"games", "platform", "catalog", "common"},
       "the games meet the hub only through the preferences store and \"games_ads\""},
      {"apps", {}, ""},
      {"examples", {}, ""},
      {"tests", {}, ""},
      {"bench", {}, ""},
  };
  return table;
}

// Inside app/, the hub's parts stack the same way: the settings at the bottom, the shell on them,
// the contest, the rewards and the adverts side by side on the shell (none sees another: what one
// needs of another is handed over by the scene), and the scene on top, composing them all.
const std::vector<Layer>& hubParts() {
  static const std::vector<Layer> table = {
      {"settings", {"settings"}, "the hub's settings and texts sit below every other part of the hub"},
      {"shell", {"shell", "settings"},
       "the shell learns what it needs of the contest, rewards and adverts through its links, set by the scene"},
      {"contest", {"contest", "shell", "settings"},
       "the contest stands on the shell; the rewards and adverts reach it only through the scene"},
      {"rewards", {"rewards", "shell", "settings"},
       "the rewards stand on the shell; the contest and adverts reach them only through the scene"},
      {"ads", {"ads", "shell", "settings"},
       "the adverts stand on the shell; the contest and rewards reach them only through the scene"},
      {"scene", {}, ""},
  };
  return table;
}

std::string_view topFolder(std::string_view path) { return path.substr(0, path.find('/')); }

// "app/<part>/..." -> "<part>"; empty for a path that is not inside a part of app/.
std::string_view hubPartOf(std::string_view path) {
  if (topFolder(path) != "app") return {};
  const auto rest = path.substr(path.find('/') + 1);
  const auto slash = rest.find('/');
  return slash == std::string_view::npos ? std::string_view() : rest.substr(0, slash);
}

std::optional<std::string> brokenHubPartRule(std::string_view fromFile, std::string_view target) {
  const auto fromPart = hubPartOf(fromFile), toPart = hubPartOf(target);
  if (fromPart.empty() || toPart.empty()) return std::nullopt;
  for (const auto& part : hubParts()) {
    if (part.folder != fromPart) continue;
    if (part.mayInclude.empty() ||
        std::find(part.mayInclude.begin(), part.mayInclude.end(), toPart) != part.mayInclude.end())
      return std::nullopt;
    std::string allowed;
    for (auto folder : part.mayInclude) allowed += (allowed.empty() ? "" : ", ") + ("app/" + std::string(folder)) + "/";
    return "app/" + std::string(fromPart) + "/ may include only " + allowed + " of the hub: " + std::string(part.why);
  }
  return std::nullopt;  // a folder of app/ the table does not know yet
}

const Layer* layerOf(std::string_view path) {
  const auto top = topFolder(path);
  for (const auto& layer : layers())
    if (layer.folder == top) return &layer;
  return nullptr;
}

// "platform/<module>/internal/..." at any depth below the module.
bool isPlatformInternal(std::string_view target) {
  if (topFolder(target) != "platform") return false;
  const auto afterTop = target.substr(target.find('/') + 1);
  const auto slash = afterTop.find('/');
  return slash != std::string_view::npos && afterTop.substr(slash).find("/internal/") != std::string_view::npos;
}

// The path in `#include "path"` or `#include <path>`, if the line is an include.
std::optional<std::string> includedPath(std::string_view line) {
  auto skipSpace = [&] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipSpace();
  if (line.empty() || line.front() != '#') return std::nullopt;
  line.remove_prefix(1);
  skipSpace();
  if (line.substr(0, 7) != "include") return std::nullopt;
  line.remove_prefix(7);
  skipSpace();
  if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
  const char close = line.front() == '"' ? '"' : '>';
  line.remove_prefix(1);
  const auto end = line.find(close);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(line.substr(0, end));
}

// Where an include lands, relative to the root: beside the including file if it exists there
// (quoted includes are searched there first), otherwise from the root (the project's include path).
std::string resolve(const fs::path& root, std::string_view fromFile, const std::string& target) {
  const fs::path beside = (fs::path(fromFile).parent_path() / target).lexically_normal();
  const std::string besideText = beside.generic_string();
  if (besideText.rfind("..", 0) != 0 && fs::exists(root / beside)) return besideText;
  return fs::path(target).lexically_normal().generic_string();
}

void scanFile(const fs::path& root, const std::string& relative, std::vector<IncludeViolation>& out) {
  std::ifstream in(root / relative);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const auto target = includedPath(line);
    if (!target) continue;
    const std::string landed = resolve(root, relative, *target);
    if (auto rule = brokenIncludeRule(relative, landed)) out.push_back({relative, number, landed, std::move(*rule)});
  }
}

}  // namespace

std::optional<std::string> brokenIncludeRule(std::string_view fromFile, std::string_view target) {
  const Layer* from = layerOf(fromFile);
  const Layer* to = layerOf(target);
  if (!from || !to) return std::nullopt;
  const auto fromTop = topFolder(fromFile);
  // The examples teach the same public headers the hub and the games build on.
  if ((fromTop == "app" || fromTop == "games" || fromTop == "examples") && isPlatformInternal(target))
    return std::string(fromTop) + "/ uses a platform module through its public header, never its internal/ files";
  if (from->mayInclude.empty()) return std::nullopt;
  if (std::find(from->mayInclude.begin(), from->mayInclude.end(), to->folder) != from->mayInclude.end())
    return brokenHubPartRule(fromFile, target);
  std::string allowed;
  for (auto folder : from->mayInclude) allowed += (allowed.empty() ? "" : ", ") + std::string(folder) + "/";
  return std::string(fromTop) + "/ may include only " + allowed + ": " + std::string(from->why);
}

std::vector<IncludeViolation> findIncludeViolations(const fs::path& root) {
  std::vector<std::string> files;
  for (auto folder : kScannedFolders) {
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const auto ext = entry.path().extension();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
        files.push_back(entry.path().lexically_relative(root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<IncludeViolation> out;
  for (const auto& file : files) scanFile(root, file, out);
  return out;
}

std::string describe(const std::vector<IncludeViolation>& violations) {
  std::ostringstream text;
  for (const auto& v : violations) text << v.file << ':' << v.line << ": includes \"" << v.target << "\": " << v.rule << '\n';
  return text.str();
}

}  // namespace zv::architecture
