/*
 * Exercises accounts from the client's side: registration, sign-in, sign-out, password reset and
 * deletion, with the exact error text for each failure. Results and state changes reach the test
 * through the main-thread queue, so it pumps with `await` or `pumpUntil` before looking at them.
 * Where a client cannot see enough, as with the mail outbox or a record left without its account,
 * the test asks the backend directly. The fixture's folder and hand-moved clock make restarts and
 * expiry testable.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "tests/platform/backend/backend_fixture.h"

namespace zv::testing {
namespace {

class AuthTest : public BackendFixture {};

struct AccountErrorCase {
  const char* name;
  bool registering;  // create user, else sign in
  const char* email;
  const char* password;
  const char* expected;
};

// Each failure the hub tells apart by its text, produced in the situation it stands for.
const AccountErrorCase kAccountErrors[] = {
    {"address in use", true, "taken@example.com", "secret1", "The email address is already in use by another account."},
    {"address in use, other case", true, "Taken@Example.com", "secret1",
     "The email address is already in use by another account."},
    {"five-character password", true, "new@example.com", "12345",
     "The given password is invalid. [ Password should be at least 6 characters ]"},
    {"malformed address at registration", true, "not-an-address", "secret1", "The email address is badly formatted."},
    {"address with a blank", true, "a b@example.com", "secret1", "The email address is badly formatted."},
    {"wrong password", false, "taken@example.com", "wrong-one",
     "The password is invalid or the user does not have a password."},
    {"unknown address", false, "nobody@example.com", "secret1",
     "There is no user record corresponding to this identifier. The user may have been deleted."},
    {"malformed address at sign-in", false, "taken@", "secret1", "The email address is badly formatted."},
};

TEST_F(AuthTest, EachAccountFailureHasItsText) {
  Client& c = connect();
  // Several rows depend on this account: the duplicates need its address taken, and "wrong-one"
  // needs it to have another password. Signing out afterwards lets every row check that a failure
  // leaves nobody signed in.
  signUp(c, "taken@example.com");
  c.auth().signOut();
  for (const auto& tc : kAccountErrors) {
    auto pending = tc.registering ? c.auth().createUser(tc.email, tc.password) : c.auth().signIn(tc.email, tc.password);
    auto result = await(pending);
    ASSERT_TRUE(result.isFaulted()) << tc.name;
    EXPECT_EQ(result.error(), tc.expected) << tc.name;
    EXPECT_FALSE(c.auth().currentUser()) << tc.name;
  }
}

TEST_F(AuthTest, RegistrationSignsInWithARandomIdAndRaisesStateChanged) {
  Client& c = connect();
  std::vector<std::optional<backend::User>> changes;
  // `sub` is declared after `changes`, so it is destroyed first, before the vector its callback
  // writes to.
  auto sub = c.auth().stateChanged().scoped([&](std::optional<backend::User> u) { changes.push_back(u); });

  bool calledInside = false;
  auto pending = c.auth().createUser("first@example.com", "secret1");
  pending.then([&](const Completion<backend::User>&) { calledInside = true; });
  // Nothing has drained the queue since `createUser`, so a callback that had run by now must have
  // run inside the call.
  EXPECT_FALSE(calledInside) << "callbacks run from the queue, never inside the call";

  auto done = await(pending);
  ASSERT_TRUE(done.isCompleted()) << done.error();
  const std::string uid = done.value().userId;
  EXPECT_EQ(uid.size(), 28u);
  // The parameter is `unsigned char` because `std::isalnum` is undefined for negative values.
  EXPECT_TRUE(std::all_of(uid.begin(), uid.end(), [](unsigned char ch) { return std::isalnum(ch); }));
  ASSERT_TRUE(c.auth().currentUser());
  EXPECT_EQ(c.auth().currentUser()->userId, uid);

  // The state change is waited for separately, as it need not be in the queue by the time the
  // call's own result is.
  pumpUntil([&] { return !changes.empty(); });
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0]->userId, uid);

  c.auth().signOut();
  // The current user is gone at once, without pumping; the matching event still has to come
  // through the queue.
  EXPECT_FALSE(c.auth().currentUser());
  pumpUntil([&] { return changes.size() == 2; });
  EXPECT_FALSE(changes[1].has_value());
}

TEST_F(AuthTest, AnAccountWorksFromASecondDeviceAfterARestart) {
  std::string uid = signUp(connect(), "player@example.com");
  stopBackend();  // the first device's app exits
  // The new backend opens the same data folder, so the account must have been stored there.
  // Signing in with "PLAYER" in capitals also shows that the case of an address is ignored.
  startBackend();
  Client& second = connect();
  auto done = await(second.auth().signIn("PLAYER@example.com", "secret1"));
  ASSERT_TRUE(done.isCompleted()) << done.error();
  EXPECT_EQ(done.value().userId, uid);
}

// Returns the code from the mail's header line, or an empty string if the file cannot be read or
// has no such line. The prefix is 22 characters long, hence `substr(22)`. Mail lines end in "\r\n"
// and `getline` removes just the "\n", so the "\r" is cut off by hand.
std::string resetCodeFromOutbox(const std::filesystem::path& mailFile) {
  std::ifstream in(mailFile);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("X-Zorvana-Reset-Code: ", 0) == 0) {
      std::string code = line.substr(22);
      if (!code.empty() && code.back() == '\r') code.pop_back();
      return code;
    }
  }
  return {};
}

TEST_F(AuthTest, PasswordResetMailCarriesAOneTimeCodeThatExpires) {
  Client& c = connect();
  signUp(c, "forgetful@example.com", "old-password");
  c.auth().signOut();

  EXPECT_EQ(await(c.auth().sendPasswordResetEmail("nobody@example.com")).error(),
            "There is no user record corresponding to this identifier. The user may have been deleted.");
  ASSERT_TRUE(await(c.auth().sendPasswordResetEmail("forgetful@example.com")).isCompleted());

  auto outbox = backend->host().call([](backend::core::Service& s) { return s.outbox(); });
  ASSERT_EQ(outbox.size(), 1u);
  EXPECT_EQ(outbox[0].to, "forgetful@example.com");
  std::string code = resetCodeFromOutbox(outbox[0].file);
  ASSERT_FALSE(code.empty());
  std::stringstream mail;
  mail << std::ifstream(outbox[0].file).rdbuf();
  EXPECT_NE(mail.str().find("\r\n\r\n"), std::string::npos);
  // The search starts at the blank line that ends the headers. From the start of the file it would
  // find the code in its header and prove nothing about the body.
  EXPECT_NE(mail.str().find(code, mail.str().find("\r\n\r\n")), std::string::npos) << "the body tells the code";

  // Gives an empty string on success and the exception's text on failure, so both outcomes can be
  // compared in one line.
  auto complete = [&](const std::string& c0, const std::string& pw) {
    return backend->host().call([&](backend::core::Service& s) {
      try {
        s.completePasswordReset(c0, pw);
        return std::string();
      } catch (const std::exception& e) {
        return std::string(e.what());
      }
    });
  };
  EXPECT_EQ(complete(code, "new-password"), "");
  EXPECT_EQ(complete(code, "another-one"), "The password reset code is invalid or has expired.") << "one use only";
  EXPECT_TRUE(await(c.auth().signIn("forgetful@example.com", "old-password")).isFaulted());
  EXPECT_TRUE(await(c.auth().signIn("forgetful@example.com", "new-password")).isCompleted());

  c.auth().signOut();
  ASSERT_TRUE(await(c.auth().sendPasswordResetEmail("forgetful@example.com")).isCompleted());
  // `outbox` is a copy from before the second mail, so it is fetched again; the earlier mail is
  // still listed, which makes two.
  outbox = backend->host().call([](backend::core::Service& s) { return s.outbox(); });
  ASSERT_EQ(outbox.size(), 2u);
  // The backend reads its time from `now`, so this ages the second code by two hours. That code
  // was never used, which leaves expiry as the reason for the refusal.
  now += 2 * kHourMs;
  EXPECT_EQ(complete(resetCodeFromOutbox(outbox[1].file), "third-password"),
            "The password reset code is invalid or has expired.");
}

TEST_F(AuthTest, DeletingTheUserRemovesTheAccountButNotTheRecord) {
  Client& c = connect();
  EXPECT_EQ(await(c.auth().deleteCurrentUser()).error(), "No user is currently signed in.");
  std::string uid = signUpWithRecord(c, "leaving@example.com", "leaver");

  ASSERT_TRUE(await(c.auth().deleteCurrentUser()).isCompleted());
  EXPECT_FALSE(c.auth().currentUser());
  EXPECT_EQ(await(c.auth().signIn("leaving@example.com", "secret1")).error(),
            "There is no user record corresponding to this identifier. The user may have been deleted.");
  // Read through the backend because no one is signed in any more, and the access rules refuse
  // "/users" to a signed-out client.
  EXPECT_EQ(backend->read("/users/" + uid + "/nickname"), Json("leaver"));
  EXPECT_TRUE(await(c.auth().createUser("leaving@example.com", "secret1")).isCompleted())
      << "the address can register again";
}

}  // namespace
}  // namespace zv::testing
