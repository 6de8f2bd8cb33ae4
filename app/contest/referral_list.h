// The referral side apart from the screen: the ready-made message a player shares with their code,
// and the order of the list of players who named them (newest first).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/backend.h"

namespace zv::app {

inline constexpr std::string_view kShareSubject = "Zorvana";

// The message around the player's referral code (their id) and the store page.
std::string referralShareText(bool turkish, std::string_view code, std::string_view storePage);

// Newest first by `createdAt` (a number in milliseconds; one that is absent or not a number counts
// as 0, so it goes last); equal times keep their order.
void sortNewestFirst(std::vector<backend::Snapshot>& entries);

}  // namespace zv::app
