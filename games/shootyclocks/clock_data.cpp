/*
 * Turns a level record into JSON and back. Writing keeps the order in which the fields are listed,
 * while reading looks each field up by name and accepts any order. Every failure in reading is an
 * exception caught in levelFromJson, so a caller gets a complete level or none.
 */
#include "games/shootyclocks/clock_data.h"

namespace zv::games::shootyclocks {
namespace {

using nlohmann::ordered_json;

ordered_json vec(Vec2 v) { return {{"x", v.x}, {"y", v.y}}; }

Vec2 vecFrom(const nlohmann::json& j) { return {j.at("x").get<float>(), j.at("y").get<float>()}; }

// An enumeration stored as an int, refused outside its range so a bad file never makes a value
// the game has no look for.
int enumIn(const nlohmann::json& j, const char* field, int last) {
  const int v = j.at(field).get<int>();
  // The exception ends the whole read, and its text reaches the caller as the error: a clockType
  // of 6 gives "clockType 6 is out of range".
  if (v < 0 || v > last) throw std::out_of_range(std::string(field) + " " + std::to_string(v) + " is out of range");
  return v;
}

}  // namespace

ordered_json toJson(const LevelData& level) {
  ordered_json clocks = ordered_json::array();
  for (const ClockData& c : level.listClockData)
    clocks.push_back({{"isShootingClock", c.isShootingClock},
                      {"clockType", int(c.clockType)},
                      {"arrowRoratingDirection", int(c.arrowRoratingDirection)},
                      {"arrowRotatingSpeed", c.arrowRotatingSpeed},
                      {"position", vec(c.position)},
                      {"scale", vec(c.scale)}});
  return {{"levelNumber", level.levelNumber}, {"getStarTime", level.getStarTime}, {"listClockData", clocks}};
}

std::optional<LevelData> levelFromJson(std::string_view text, std::string* error) {
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    LevelData level;
    level.levelNumber = j.at("levelNumber").get<int>();
    level.getStarTime = j.at("getStarTime").get<float>();
    for (const nlohmann::json& c : j.at("listClockData")) {
      ClockData d;
      d.isShootingClock = c.at("isShootingClock").get<bool>();
      // The limits here and on the next line are the last values of the two enumerations and must
      // grow with them.
      d.clockType = ClockType(enumIn(c, "clockType", 5));
      // The key's spelling has to match the one toJson writes, since at() throws on a missing key.
      d.arrowRoratingDirection = ArrowRotatingDirection(enumIn(c, "arrowRoratingDirection", 1));
      d.arrowRotatingSpeed = c.at("arrowRotatingSpeed").get<float>();
      d.position = vecFrom(c.at("position"));
      d.scale = vecFrom(c.at("scale"));
      level.listClockData.push_back(d);
    }
    return level;
  } catch (const std::exception& e) {
    // Malformed text, a missing field and a wrong type all end here; on success `error` is left
    // untouched.
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace zv::games::shootyclocks
