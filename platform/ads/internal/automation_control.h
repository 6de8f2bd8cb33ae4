// The automation `ads` command: whether advert requests fill from now on, and finishing the
// advert on screen ("reward" plays the rewarded video to its end, "close" closes it unrewarded).
#pragma once

#include <optional>
#include <string>

namespace zv::ads {

// False, with a sentence in `error`, when the installed service can't be steered or nothing on
// screen can finish that way. `fill` is applied even when `finish` then fails.
bool automationControl(std::optional<bool> fill, std::optional<std::string> finish, std::string& error);

}  // namespace zv::ads
