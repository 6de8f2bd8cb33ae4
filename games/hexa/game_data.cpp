/*
 * Turns a GameData into bytes and back and keeps those bytes in one file. encode pushes the fields
 * through a Writer in a fixed order; decode pulls them through a Reader in the same order and
 * gives a record only when every read succeeds and no byte is left over. The bytes carry no field
 * names, so the two field lists must match exactly. load tells a missing file from an undecodable
 * one and tries to rename the latter before it returns nothing.
 */
#include "games/hexa/game_data.h"

#include <chrono>
#include <system_error>

#include "platform/engine/engine.h"
#include "platform/system/system.h"

namespace zv::games::hexa {
namespace {

constexpr char kTag[4] = {'Z', 'U', 'R', 'O'};
// A new value here makes decode refuse older files, which load then moves aside, so the player
// starts from defaults.
constexpr std::uint8_t kVersion = 1;
// More than any record: a larger file is not ours.
constexpr std::size_t kMaxFileBytes = 4096;

class Writer {
 public:
  void flag(bool b) { out_.push_back(b ? '\1' : '\0'); }
  // Goes through unsigned so that shifting a negative value is well defined: 10 becomes the bytes
  // 0A 00 00 00, and -1 becomes four FF.
  void number(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<char>((u >> shift) & 0xFFu));
  }
  template <std::size_t N>
  void flags(const std::array<bool, N>& a) {
    number(static_cast<std::int32_t>(N));
    for (bool b : a) flag(b);
  }
  template <std::size_t N>
  void numbers(const std::array<std::int32_t, N>& a) {
    number(static_cast<std::int32_t>(N));
    for (std::int32_t v : a) number(v);
  }
  std::string out_;
};

class Reader {
 public:
  explicit Reader(const std::string& in) : in_(in) {}
  bool flag(bool& b) {
    if (pos_ >= in_.size()) return false;
    const auto c = static_cast<unsigned char>(in_[pos_++]);
    // A byte other than 0 or 1 fails the whole decode instead of counting as true.
    if (c > 1) return false;
    b = c == 1;
    return true;
  }
  bool number(std::int32_t& v) {
    // The unsigned subtraction cannot wrap, because pos_ never moves past the end of the input.
    if (in_.size() - pos_ < 4) return false;
    std::uint32_t u = 0;
    // The cast to unsigned char stops a byte such as FF from sign-extending into the higher bits.
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<unsigned char>(in_[pos_++])) << (8 * i);
    v = static_cast<std::int32_t>(u);
    return true;
  }
  template <std::size_t N>
  bool flags(std::array<bool, N>& a) {
    std::int32_t n = 0;
    // The stored length must equal the array's own, so changing a count such as kSkinCount makes
    // older files undecodable.
    if (!number(n) || n != static_cast<std::int32_t>(N)) return false;
    for (bool& b : a)
      if (!flag(b)) return false;
    return true;
  }
  template <std::size_t N>
  bool numbers(std::array<std::int32_t, N>& a) {
    std::int32_t n = 0;
    if (!number(n) || n != static_cast<std::int32_t>(N)) return false;
    for (std::int32_t& v : a)
      if (!number(v)) return false;
    return true;
  }
  bool atEnd() const { return pos_ == in_.size(); }
  bool header() {
    if (in_.size() < 5 || in_.compare(0, 4, kTag, 4) != 0 || static_cast<std::uint8_t>(in_[4]) != kVersion) return false;
    pos_ = 5;
    return true;
  }

 private:
  // Held by reference: the string must outlive the Reader.
  const std::string& in_;
  std::size_t pos_ = 0;
};

// A free name beside the unreadable file, so an earlier kept copy is never replaced.
std::filesystem::path asideName(const std::filesystem::path& file) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Tries the bare time stamp first, then the suffixes -1, -2 and so on. exists gives false on an
  // error, so that ends the loop too.
  for (int n = 0;; ++n) {
    std::filesystem::path candidate = file;
    candidate += ".unreadable-" + std::to_string(stamp) + (n ? "-" + std::to_string(n) : "");
    std::error_code ec;
    if (!std::filesystem::exists(candidate, ec)) return candidate;
  }
}

}  // namespace

GameData GameData::defaults() {
  GameData d;
  // Marks the record as set up; LoadGameData treats one with this flag still true like a missing
  // file.
  d.isGameStartedFirstTime = false;
  d.points = 10;
  d.levels[0] = true;
  d.skinUnlocked[0] = true;
  return d;
}

std::string encode(const GameData& d) {
  Writer w;
  w.out_.append(kTag, 4);
  w.out_.push_back(static_cast<char>(kVersion));
  w.flag(d.isGameStartedFirstTime);
  w.flag(d.isMusicOn);
  w.flag(d.fbBtnClicked);
  w.flag(d.twitterBtnClicked);
  w.number(d.bestScore);
  w.number(d.lastScore);
  w.flags(d.skinUnlocked);
  w.flags(d.achievements);
  w.number(d.selectedSkin);
  w.number(d.points);
  w.flags(d.levels);
  w.numbers(d.starAchieved);
  return w.out_;
}

std::optional<GameData> decode(const std::string& bytes) {
  Reader r(bytes);
  GameData d;
  const bool whole = r.header() && r.flag(d.isGameStartedFirstTime) && r.flag(d.isMusicOn) &&
                     r.flag(d.fbBtnClicked) && r.flag(d.twitterBtnClicked) && r.number(d.bestScore) &&
                     r.number(d.lastScore) && r.flags(d.skinUnlocked) && r.flags(d.achievements) &&
                     r.number(d.selectedSkin) && r.number(d.points) && r.flags(d.levels) &&
                     r.numbers(d.starAchieved) && r.atEnd();
  if (!whole) return std::nullopt;
  return d;
}

GameDataFile GameDataFile::inDataFolder() {
  return GameDataFile(sys::SystemServices::instance().data.path() / kGameDataFileName);
}

std::optional<GameData> GameDataFile::load() const {
  const sys::FileRead read = sys::readRegularFile(file_, kMaxFileBytes);
  if (read.refusal == sys::ReadRefusal::Missing) return std::nullopt;
  // Bytes that do not decode fall through to the renaming below, as does a read refused for any
  // reason but a missing file.
  if (read.bytes)
    if (auto data = decode(*read.bytes)) return data;
  const std::filesystem::path aside = asideName(file_);
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  if (ec) log::error("GameData.dat unreadable and could not be kept aside: " + ec.message());
  else log::warn("GameData.dat unreadable, kept as " + aside.filename().string() + "; starting from defaults");
  return std::nullopt;
}

bool GameDataFile::save(const GameData& data) const {
  std::string error;
  if (sys::writeFileAtomic(file_, encode(data), 0644, &error)) return true;
  log::error("GameData.dat not saved: " + error);
  return false;
}

}  // namespace zv::games::hexa
