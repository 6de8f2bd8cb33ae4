// A session token resumes its player on a new connection for as long as it lives, and not after:
// a month-old token is refused even though its row has not been swept yet.
#include "tests/backend/service_fixture.h"

#include "backend/accounts.h"
#include "backend/error_texts.h"

namespace zv::backend::core {
namespace {

using SessionToken = ServiceFixture;

TEST_F(SessionToken, ResumesWithinItsLifetimeAndIsRefusedAfter) {
  Json created = call({{"op", "auth.create"}, {"email", "ada@example.com"}, {"password", "secret1"}});
  ASSERT_TRUE(created.value("ok", false)) << created.dump();
  const std::string token = created["value"].value("token", std::string());
  const std::string uid = created["value"].value("uid", std::string());
  ASSERT_GE(token.size(), 22u) << "at least 128 bits of letters and digits";

  struct Case {
    const char* when;
    std::int64_t age;
    bool resumes;
  } cases[] = {
      {"an hour later", kHourMs, true},
      {"just inside its lifetime", Accounts::kTokenLifetimeMs - 1, true},
      {"just past its lifetime", Accounts::kTokenLifetimeMs + 1, false},
  };
  SessionId next = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    now = kNoonMs + c.age;
    const SessionId session = next++;
    service->openSession(session, [](Json) {});
    Json reply;
    std::vector<ServiceCall> calls;
    calls.push_back({session, Json{{"op", "auth.resume"}, {"token", token}}, [&](Json r) { reply = std::move(r); }});
    service->handle(calls);
    EXPECT_EQ(reply.value("ok", false), c.resumes) << reply.dump();
    if (c.resumes) {
      EXPECT_EQ(reply["value"].value("uid", std::string()), uid);
    } else {
      EXPECT_EQ(reply.value("error", std::string()), errors::kCredentialExpired);
    }
  }
}

}  // namespace
}  // namespace zv::backend::core
