// The preferences store: small values the app keeps on the device (best scores, flags, switches).
//
// Each key holds a 32-bit integer, a float or a text, and the store remembers which. An absent key,
// or a key read as a type it was not written with, reads as the caller's default. Keys live in key
// spaces: the default space, shared by the whole app, and named spaces that keep a few keys apart
// from the same names elsewhere.
//
// Every write reaches the file before the setter returns, as one SQLite transaction in WAL mode, so
// a process killed at any instant leaves either the old or the new value, never a torn one. A file
// that cannot be read as a store is logged, moved aside ("prefs.db.corrupt-<time>") and replaced by
// an empty store; the app starts either way.
//
// Reads come from memory; a write that repeats the stored value costs no I/O, so a game may write
// its best score every frame. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zv {

enum class PrefType { Int, Float, String };

// A stored value with its type; index order matches PrefType.
using PrefValue = std::variant<std::int32_t, float, std::string>;

inline PrefType prefTypeOf(const PrefValue& v) { return static_cast<PrefType>(v.index()); }

class PrefsStore;

// One key space of a store. A cheap handle: copy it freely while the store lives.
class PrefsSpace {
 public:
  std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  std::optional<PrefValue> get(std::string_view key) const;

  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  void set(std::string_view key, PrefValue value);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();  // this space's keys only
  std::vector<std::string> keys() const;

  const std::string& name() const { return name_; }

 private:
  friend class PrefsStore;
  PrefsSpace(PrefsStore* store, std::string name) : store_(store), name_(std::move(name)) {}
  PrefsStore* store_;
  std::string name_;
};

class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.db";

  // A store that lives in memory only (tests, or the last resort when no file can be opened).
  PrefsStore();
  // A store kept in `file`; its folder is created when missing.
  explicit PrefsStore(const std::filesystem::path& file);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // The app's store: open(dataDir) keeps dataDir/prefs.db as the process-wide instance. Calling
  // instance() before open() gives an in-memory store so code under test needs no set-up.
  static PrefsStore& open(const std::filesystem::path& dataDir);
  static PrefsStore& instance();
  static void closeInstance();  // the next instance() starts a fresh in-memory store

  // The default key space.
  std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const { return root_.getInt(key, fallback); }
  float getFloat(std::string_view key, float fallback = 0.0f) const { return root_.getFloat(key, fallback); }
  std::string getString(std::string_view key, std::string_view fallback = {}) const {
    return root_.getString(key, fallback);
  }
  std::optional<PrefValue> get(std::string_view key) const { return root_.get(key); }
  void setInt(std::string_view key, std::int32_t value) { root_.setInt(key, value); }
  void setFloat(std::string_view key, float value) { root_.setFloat(key, value); }
  void setString(std::string_view key, std::string_view value) { root_.setString(key, value); }
  void set(std::string_view key, PrefValue value) { root_.set(key, std::move(value)); }
  bool hasKey(std::string_view key) const { return root_.hasKey(key); }
  void deleteKey(std::string_view key) { root_.deleteKey(key); }

  // A named key space; the empty name is the default space.
  PrefsSpace space(std::string_view name) { return PrefsSpace(this, std::string(name)); }
  PrefsSpace& defaultSpace() { return root_; }

  // Removes every key of every space.
  void deleteAll();

  // Writes already persist at once; this also folds the journal into the main file and syncs it
  // to the disk, so the values survive a power cut too (call on quit).
  void flush();

  // False when the store runs in memory (asked for, or no file could be opened).
  bool persistent() const;
  const std::filesystem::path& file() const;

 private:
  friend class PrefsSpace;
  struct Impl;
  const PrefValue* find(const std::string& space, std::string_view key) const;
  void write(const std::string& space, std::string_view key, PrefValue value);
  void erase(const std::string& space, std::string_view key);
  void eraseSpace(const std::string& space);
  std::vector<std::string> keysOf(const std::string& space) const;

  std::unique_ptr<Impl> impl_;
  PrefsSpace root_;
};

}  // namespace zv
