// What an operator may change from the console, each an audited change of the backend:
//   coins.adjust   {uid, delta, reason}
//   promo.create   {code, coins, reason?}      promo.disable {code, reason?}
//   message.send   {topic, title, body, reason?}
//   version.set    {version, reason?}
//   review.list    {}                          the held scores and coin changes
//   review.player  {uid}                       a player's recorded play and coin ledger
//   review.decide  {kind: "score"|"coins", id, decision: "release"|"reject", reason}
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/service.h"

namespace zv::server::console {

struct Action {
  std::string name;
  std::function<backend::core::Json(backend::core::Service&, const backend::core::Json& body, const std::string& actor)>
      run;
};

const Action* findAction(std::string_view name);

// The refusal of coins.adjust while the player's coin change waits for review (409).
inline constexpr std::string_view kDecideHeldCoinsFirst =
    "Held for review: release or reject the player's held coin change before adjusting their coins.";

}  // namespace zv::server::console
