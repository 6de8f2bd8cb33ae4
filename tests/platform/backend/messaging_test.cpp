/*
 * Checks push messages from the sending side of the backend to the clients' events. A client is
 * tied to an installation id and gets its token after start(); messages then reach it through a
 * topic it subscribed to or through that token. The tests also drop clients and restart the
 * backend, to show that tokens and waiting messages belong to the installation and not to one
 * client object.
 */
#include <gtest/gtest.h>

#include "tests/platform/backend/backend_fixture.h"

namespace zv::testing {
namespace {

class MessagingTest : public BackendFixture {
 protected:
  backend::core::OutgoingMessage note(const std::string& title) { return {title, "body of " + title, {{"k", "v"}}}; }
};

TEST_F(MessagingTest, OneTokenPerInstallationDeliveredAtStart) {
  Client& c = connect("install-1");
  std::vector<std::string> tokens;
  auto sub = c.messaging().tokenReceived().scoped([&](std::string t) { tokens.push_back(t); });
  c.messaging().start();
  pumpUntil([&] { return tokens.size() == 1; });
  EXPECT_EQ(tokens[0].size(), 64u);

  // The clients go before the backend they are connected to. The new client passes the same
  // installation id, which is what the token has to follow.
  clients.clear();
  stopBackend();
  startBackend();
  Client& again = connect("install-1");
  std::string second;
  auto sub2 = again.messaging().tokenReceived().scoped([&](std::string t) { second = t; });
  again.messaging().start();
  pumpUntil([&] { return !second.empty(); });
  EXPECT_EQ(second, tokens[0]) << "the same installation keeps its token";
}

TEST_F(MessagingTest, TopicAndTokenMessagesReachTheMessageEvent) {
  Client& subscriber = connect("phone-a");
  Client& bystander = connect("phone-b");
  std::vector<backend::Message> got, other;
  auto s1 = subscriber.messaging().messageReceived().scoped([&](backend::Message m) { got.push_back(m); });
  auto s2 = bystander.messaging().messageReceived().scoped([&](backend::Message m) { other.push_back(m); });
  subscriber.messaging().start();
  bystander.messaging().start();
  ASSERT_TRUE(await(subscriber.messaging().subscribe("news")).isCompleted());
  EXPECT_TRUE(await(subscriber.messaging().subscribe("bad topic!")).isFaulted());

  // Returns how many installations the send was for: 1 while the subscriber alone holds the topic,
  // although both clients are started, and 0 once it has unsubscribed.
  auto sendTopic = [&](const std::string& title) {
    return backend->host().call([&](backend::core::Service& s) { return s.sendToTopic("news", note(title)); });
  };
  EXPECT_EQ(sendTopic("contest"), 1);
  pumpUntil([&] { return got.size() == 1; });
  EXPECT_EQ(got[0].title, "contest");
  EXPECT_EQ(got[0].body, "body of contest");
  EXPECT_EQ(got[0].from, "/topics/news");
  EXPECT_EQ(got[0].data.at("k"), "v");

  std::string token = *bystander.messaging().token();
  backend->host().call([&](backend::core::Service& s) { return s.sendToToken(token, note("direct")); });
  pumpUntil([&] { return other.size() == 1; });
  EXPECT_EQ(other[0].title, "direct");
  EXPECT_EQ(other[0].from, "");

  ASSERT_TRUE(await(subscriber.messaging().unsubscribe("news")).isCompleted());
  EXPECT_EQ(sendTopic("after"), 0);
  // A message delivered by mistake would need time to arrive, so things settle before the count is
  // checked.
  settle();
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(MessagingTest, AMessageSentWhileTheAppIsAwayArrivesAtTheNextStart) {
  std::string token;
  {
    Client& c = connect("tablet");
    c.messaging().start();
    pumpUntil([&] { return c.messaging().token().has_value(); });
    token = *c.messaging().token();
    ASSERT_TRUE(await(c.messaging().subscribe("offers")).isCompleted());
    // This destroys the client that c refers to. The block ends here, so the dead reference cannot
    // be used further down.
    clients.clear();
  }
  backend->host().call([&](backend::core::Service& s) { return s.sendToTopic("offers", note("while away")); });
  Client& c = connect("tablet");
  std::vector<std::string> titles;
  // The handler is attached before start(), so the message kept for this installation has a
  // receiver when it is delivered.
  auto sub = c.messaging().messageReceived().scoped([&](backend::Message m) { titles.push_back(m.title); });
  c.messaging().start();
  pumpUntil([&] { return titles.size() == 1; });
  EXPECT_EQ(titles[0], "while away");
}

}  // namespace
}  // namespace zv::testing
