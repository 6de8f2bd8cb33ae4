/*
 * Holds all preferences in a two-level hash map, key space then key, and passes changes on to a
 * PrefsFile. The rows are loaded once, in the constructor; from then on reads touch only the map,
 * and a write or erase that would change nothing stops there. PrefsSpace is a thin handle that
 * forwards to the store with its space name and checks the value's type on reading. One
 * process-wide store sits behind open, instance and closeInstance.
 */
#include "platform/engine/internal/prefs_store.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/engine/internal/prefs_sqlite.h"

namespace zv {

namespace {

// Together with std::equal_to<>, the is_transparent tag lets find take a string_view without
// building a std::string. Stored and looked-up keys hash alike because both pass through
// string_view.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

// Bit-exact, so that writing -0.0 over 0.0 (or one NaN over another) still reaches the file.
bool sameValue(const PrefValue& a, const PrefValue& b) {
  // A change of type counts as a change: writing float 1.0 over integer 1 reaches the file.
  if (a.index() != b.index()) return false;
  if (const auto* fa = std::get_if<float>(&a)) {
    float fb = std::get<float>(b);
    // With ==, a NaN would differ from itself, and repeating it would cost a file write each time.
    return std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  return a == b;
}

std::unique_ptr<PrefsStore>& processStore() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

}  // namespace

struct PrefsStore::Impl {
  std::unique_ptr<detail::PrefsFile> file;
  StringMap<StringMap<PrefValue>> spaces;
};

// root_ only stores the pointer here, so passing this before construction ends is fine. Its empty
// name is the default key space.
PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()), root_(this, {}) {
  impl_->file = detail::PrefsFile::openInMemory();
}

PrefsStore::PrefsStore(const std::filesystem::path& file) : impl_(std::make_unique<Impl>()), root_(this, {}) {
  std::vector<detail::PrefRow> rows;
  impl_->file = detail::PrefsFile::open(file, rows);
  for (auto& row : rows) impl_->spaces[std::move(row.space)][std::move(row.key)] = std::move(row.value);
}

PrefsStore::~PrefsStore() = default;

PrefsStore& PrefsStore::open(const std::filesystem::path& dataDir) {
  // The new store is built before the previous one is destroyed. References and PrefsSpace handles
  // to the previous store dangle afterwards.
  processStore() = std::make_unique<PrefsStore>(dataDir / kFileName);
  return *processStore();
}

PrefsStore& PrefsStore::instance() {
  auto& store = processStore();
  if (!store) store = std::make_unique<PrefsStore>();
  return *store;
}

void PrefsStore::closeInstance() {
  if (processStore()) processStore()->flush();
  processStore().reset();
}

// The pointer leads into the map: it survives later insertions, but not the removal of its key.
const PrefValue* PrefsStore::find(const std::string& space, std::string_view key) const {
  auto s = impl_->spaces.find(space);
  if (s == impl_->spaces.end()) return nullptr;
  auto k = s->second.find(key);
  return k == s->second.end() ? nullptr : &k->second;
}

void PrefsStore::write(const std::string& space, std::string_view key, PrefValue value) {
  auto& keys = impl_->spaces[space];
  auto it = keys.find(key);
  if (it != keys.end() && sameValue(it->second, value)) return;
  // Must come before value is moved from below. The result is not checked: when the file write
  // fails, the map still takes the new value, which then lasts for this session.
  impl_->file->put(space, key, value);
  if (it != keys.end())
    it->second = std::move(value);
  else
    keys.emplace(std::string(key), std::move(value));
}

void PrefsStore::erase(const std::string& space, std::string_view key) {
  auto s = impl_->spaces.find(space);
  if (s == impl_->spaces.end()) return;
  auto k = s->second.find(key);
  if (k == s->second.end()) return;
  impl_->file->erase(space, key);
  s->second.erase(k);
}

void PrefsStore::eraseSpace(const std::string& space) {
  auto s = impl_->spaces.find(space);
  if (s == impl_->spaces.end() || s->second.empty()) return;
  impl_->file->eraseSpace(space);
  // The emptied inner map stays in place, which is why the check above also tests for empty.
  s->second.clear();
}

std::vector<std::string> PrefsStore::keysOf(const std::string& space) const {
  std::vector<std::string> out;
  auto s = impl_->spaces.find(space);
  if (s != impl_->spaces.end())
    for (auto& [key, value] : s->second) out.push_back(key);
  // Hash map order is unspecified; sorting gives callers a stable list.
  std::sort(out.begin(), out.end());
  return out;
}

void PrefsStore::deleteAll() {
  // Runs even when the map is empty, so it also removes rows that were skipped as unreadable on
  // loading.
  impl_->file->eraseAll();
  impl_->spaces.clear();
}

void PrefsStore::flush() { impl_->file->checkpoint(); }

bool PrefsStore::persistent() const { return impl_->file->persistent(); }

const std::filesystem::path& PrefsStore::file() const { return impl_->file->file(); }

// --- PrefsSpace ---

std::int32_t PrefsSpace::getInt(std::string_view key, std::int32_t fallback) const {
  const PrefValue* v = store_->find(name_, key);
  // No conversion between types: a key holding float 2.5 gives the fallback here, not 2.
  const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
  return i ? *i : fallback;
}

float PrefsSpace::getFloat(std::string_view key, float fallback) const {
  const PrefValue* v = store_->find(name_, key);
  const auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
}

std::string PrefsSpace::getString(std::string_view key, std::string_view fallback) const {
  const PrefValue* v = store_->find(name_, key);
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(fallback);
}

std::optional<PrefValue> PrefsSpace::get(std::string_view key) const {
  const PrefValue* v = store_->find(name_, key);
  if (!v) return std::nullopt;
  return *v;
}

// The argument's type selects the variant alternative, and with it the type that is stored.
void PrefsSpace::setInt(std::string_view key, std::int32_t value) { store_->write(name_, key, value); }
void PrefsSpace::setFloat(std::string_view key, float value) { store_->write(name_, key, value); }
void PrefsSpace::setString(std::string_view key, std::string_view value) {
  store_->write(name_, key, std::string(value));
}
void PrefsSpace::set(std::string_view key, PrefValue value) { store_->write(name_, key, std::move(value)); }
bool PrefsSpace::hasKey(std::string_view key) const { return store_->find(name_, key) != nullptr; }
void PrefsSpace::deleteKey(std::string_view key) { store_->erase(name_, key); }
void PrefsSpace::deleteAll() { store_->eraseSpace(name_); }
std::vector<std::string> PrefsSpace::keys() const { return store_->keysOf(name_); }

}  // namespace zv
