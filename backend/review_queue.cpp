/*
 * Turns the review structs into JSON for display and an operator's word into a decision. The queue
 * form is built from the two single-hold forms, so a field added to a hold's JSON appears in the
 * queue as well. It only copies what the caller filled in and reads nothing from the store.
 */
#include "backend/review_queue.h"

namespace zv::backend::core {

// The match is exact and case-sensitive: "Release", "release " and empty text all give nullopt.
std::optional<ReviewDecision> parseReviewDecision(std::string_view text) {
  if (text == "release") return ReviewDecision::Release;
  if (text == "reject") return ReviewDecision::Reject;
  return std::nullopt;
}

Json toJson(const ScoreHold& h) {
  return {{"id", h.id},           {"uid", h.uid},       {"game", h.game},         {"score", h.score},
          {"contestDay", h.contestDay}, {"heldMs", h.heldMs}, {"playedMs", h.playedMs}, {"allowed", h.allowed},
          {"connection", h.connection}, {"state", h.state},   {"decidedMs", h.decidedMs}, {"decidedBy", h.decidedBy}};
}

Json toJson(const CoinHold& h) {
  return {{"id", h.id},         {"uid", h.uid},         {"accepted", h.accepted},   {"written", h.written},
          {"allowed", h.allowed}, {"heldMs", h.heldMs}, {"connection", h.connection}, {"state", h.state},
          {"decidedMs", h.decidedMs}, {"decidedBy", h.decidedBy}};
}

Json toJson(const ReviewQueue& q) {
  // Both lists are created up front so an empty queue gives [] and not null.
  Json out = {{"scores", Json::array()}, {"coins", Json::array()}};
  for (const ScoreHold& h : q.scores) out["scores"].push_back(toJson(h));
  for (const CoinHold& h : q.coins) out["coins"].push_back(toJson(h));
  return out;
}

Json toJson(const PlayerReview& r) {
  Json out = {{"uid", r.uid}, {"fromMs", r.fromMs}, {"play", Json::array()}, {"visits", Json::array()},
              {"coins", nullptr}, {"ledger", Json::array()}};
  for (const GamePlay& g : r.play) out["play"].push_back({{"game", g.game}, {"playedMs", g.playedMs}, {"runs", g.runs}});
  // A visit without an end time keeps its leftMs key, with null as the value.
  for (const PlayVisit& v : r.visits)
    out["visits"].push_back({{"game", v.game}, {"enteredMs", v.enteredMs}, {"leftMs", v.leftMs ? Json(*v.leftMs) : Json()}});
  // Without an account "coins" stays null. The allowance is held in thousandths, so 5000 goes out
  // as 5.
  if (r.coins)
    out["coins"] = {{"accepted", r.coins->accepted}, {"acceptedMs", r.coins->acceptedMs},
                    {"allowance", r.coins->allowanceMilli / 1000}};
  for (const CoinChange& c : r.ledger)
    out["ledger"].push_back({{"atMs", c.atMs}, {"old", c.oldValue}, {"new", c.newValue}, {"connection", c.connection},
                             {"cause", c.cause}});
  return out;
}

}  // namespace zv::backend::core
