// The Players page's search: a player is found by id, by e-mail, by the whole nickname or by its
// start, the exact nickname first, each player once.
#include <gtest/gtest.h>

#include "server/console/console_pages.h"
#include "tests/backend/temp_dir.h"

namespace zv::server::console {
namespace {

// Runs the page's snapshot directly on a Service in a temporary folder, with no server or HTTP in
// between.
TEST(PlayersSearch, FindsByIdEmailNicknameAndTheStartOfANickname) {
  zv::testing::TempDir dir;
  core::ServiceOptions options;
  options.dataDir = dir.path();
  options.passwordCost = core::PasswordCost::minimum();
  core::Service service(options);
  // The sign-up calls below are made on session 1; whatever is sent to it is ignored.
  service.openSession(1, [](Json) {});
  auto signUp = [&](const std::string& email, const std::string& nickname) {
    std::string uid;
    std::vector<core::ServiceCall> calls;
    calls.push_back({1, {{"op", "auth.create"}, {"email", email}, {"password", "secret1"}},
                     [&](Json r) { uid = r["value"].value("uid", ""); }});
    // The reply callback fills uid, a local captured by reference, so it has to run within
    // handle(): the next line already builds the path from it.
    service.handle(calls);
    service.operatorWrite("/users/" + uid + "/nickname", nickname);
    return uid;
  };
  // Alican signs up before Ali, so a search that kept the sign-up order would fail the first check
  // below.
  const std::string alican = signUp("alican@example.com", "Alican");
  const std::string ali = signUp("ali@example.com", "Ali");
  const std::string veli = signUp("veli@example.com", "Veli");

  const Page* players = findPage("players");
  ASSERT_NE(players, nullptr);
  // Returns the ids as a list in page order, so comparing it checks the order and catches a player
  // listed twice.
  auto found = [&](const std::string& q) {
    std::vector<std::string> uids;
    const Json page = players->snapshot(service, {{"q", q}}, {});
    for (const Json& row : page["results"]) uids.push_back(row["uid"]);
    return uids;
  };
  // Ali matches both as the whole nickname and as its start, yet may appear only once.
  EXPECT_EQ(found("Ali"), (std::vector<std::string>{ali, alican})) << "the exact nickname first, then by its start";
  EXPECT_EQ(found("Alic"), (std::vector<std::string>{alican}));
  EXPECT_EQ(found("veli@example.com"), (std::vector<std::string>{veli}));
  EXPECT_EQ(found(veli), (std::vector<std::string>{veli}));
  EXPECT_TRUE(found("Zeynep").empty());
}

}  // namespace
}  // namespace zv::server::console
