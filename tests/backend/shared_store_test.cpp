// Several hosts on one store, as server instances on one PostgreSQL database (or app processes on
// one SQLite folder): what one host writes reaches the listeners the others hold, and the daily
// close runs once however many hosts reach 18:00 together.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <chrono>
#include <mutex>
#include <thread>

#include "backend/pg_db.h"
#include "backend/record_fields.h"
#include "backend/schema.h"
#include "backend/service.h"
#include "backend/tree_store.h"
#include "tests/backend/service_fixture.h"
#include "tests/backend/test_store.h"

namespace zv::backend::core {
namespace {

class Host {
 public:
  Host(const std::filesystem::path& dir, const std::string& store, std::atomic<std::int64_t>& clock) {
    ServiceOptions o;
    o.dataDir = dir;
    o.store = store;
    o.passwordCost = PasswordCost::minimum();
    o.clock = [&clock] { return clock.load(); };
    service = std::make_unique<Service>(o);
    service->openSession(1, [this](Json push) {
      std::lock_guard lock(mutex);
      pushes.push_back(std::move(push));
    });
  }
  Json call(Json request) {
    Json reply;
    std::vector<ServiceCall> calls;
    calls.push_back({1, std::move(request), [&](Json r) { reply = std::move(r); }});
    service->handle(calls);
    return reply;
  }
  // The values the listener has been sent so far, ticking until `last` arrives (or 3 s pass).
  std::vector<Json> valuesUntil(const Json& last) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
      std::vector<Json> values;
      {
        std::lock_guard lock(mutex);
        for (const Json& p : pushes)
          if (p.value("push", "") == "value") values.push_back(p["value"]);
      }
      if ((!values.empty() && values.back() == last) || std::chrono::steady_clock::now() > deadline) return values;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      service->tick();
    }
  }

  std::unique_ptr<Service> service;
  std::mutex mutex;
  std::vector<Json> pushes;
};

class SharedStoreTest : public ::testing::Test {
 protected:
  // Hosts of one SQLite store share its folder; hosts of a PostgreSQL store each have their own.
  std::filesystem::path folder(const char* host) { return store.empty() ? dir.path() : dir.path() / host; }

  zv::testing::TempDir dir;
  const std::string store = zv::testing::freshTestStore();
  std::atomic<std::int64_t> clock{kNoonMs};
};

// The other host hears of each change and reads the value itself: the listener ends on the last
// value written and never steps back to an older one.
TEST_F(SharedStoreTest, AListenerHearsAnotherHostsWritesInOrder) {
  Host writer(folder("a"), store, clock);
  Host reader(folder("b"), store, clock);
  Json reply = reader.call({{"op", "auth.create"}, {"email", "b@example.com"}, {"password", "secret1"}});
  const std::string uid = reply["value"].value("uid", "");
  const std::string coin = "/users/" + uid + "/coin";
  reader.call({{"op", "db.listen"}, {"id", 1}, {"path", coin}});
  for (int i = 1; i <= 20; ++i) writer.service->operatorWrite(coin, i);

  std::vector<Json> heard = reader.valuesUntil(20);
  ASSERT_FALSE(heard.empty()) << Json(reader.pushes).dump();
  EXPECT_EQ(heard.back(), 20) << Json(reader.pushes).dump();
  for (std::size_t i = 1; i < heard.size(); ++i) {
    if (heard[i - 1].is_number() && heard[i].is_number()) {
      EXPECT_LT(heard[i - 1], heard[i]) << "in order";
    }
  }
}

// Three hosts reach 18:00 at the same moment: the day is closed once and the winner credited once.
TEST_F(SharedStoreTest, HostsRacingTheDailyCloseCloseItOnce) {
  std::vector<std::unique_ptr<Host>> hosts;
  for (const char* name : {"a", "b", "c"}) hosts.push_back(std::make_unique<Host>(folder(name), store, clock));
  Json reply = hosts[0]->call({{"op", "auth.create"}, {"email", "w@example.com"}, {"password", "secret1"}});
  const std::string uid = reply["value"].value("uid", "");
  hosts[0]->service->operatorWrite("/users/" + uid + "/hexa", 40);

  clock = kNoonMs + 6 * kHourMs + 1000;  // 18:00:01 UTC
  std::vector<std::thread> racing;
  for (auto& h : hosts) racing.emplace_back([&h] { h->service->tick(); });
  for (auto& t : racing) t.join();

  EXPECT_EQ(hosts[1]->service->operatorRead("/users/" + uid + "/totalwin"), 1);
  Json contests = hosts[2]->service->operatorRead("/contests");
  ASSERT_EQ(contests.size(), 1u) << contests.dump();
  EXPECT_EQ(contests.begin().value()["hexa"][uid], 40);
}

// A leaderboard read on one instance does not wait for another instance's write transaction:
// only writers queue for the store's writer lock.
TEST_F(SharedStoreTest, ReadsDoNotWaitForAnotherHostsWriter) {
  if (!zv::testing::testingOnPostgres()) GTEST_SKIP() << "hosts on one SQLite file queue for its write lock";
  Host reader(folder("r"), store, clock);
  reader.service->operatorWrite("/users/u1/hexa", 5);
  reader.call({{"op", "auth.create"}, {"email", "r@example.com"}, {"password", "secret1"}});
  PgDb other(store);
  auto writing = std::make_unique<Transaction>(other);  // holds the writer lock

  auto answered = std::async(std::launch::async, [&] {
    return reader.call({{"op", "db.get"}, {"path", "/users"}, {"query", {{"orderByChild", "hexa"}, {"limitToLast", 10}}}});
  });
  const bool quick = answered.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  writing.reset();  // lets a read that did wait finish
  ASSERT_TRUE(quick) << "the read waited for the writer";
  Json reply = answered.get();
  EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
}

// Writers of different players' records run side by side on a shared store; a writer of the same
// record, or of anything reaching beyond one record (a referral credits the referrer), waits.
TEST_F(SharedStoreTest, WritersQueueOnlyForTheRecordsTheyShare) {
  if (!zv::testing::testingOnPostgres()) GTEST_SKIP() << "hosts on one SQLite file queue for its write lock";
  Host host(folder("h"), store, clock);
  Json created = host.call({{"op", "auth.create"}, {"email", "h@example.com"}, {"password", "secret1"}});
  const std::string uid = created["value"].value("uid", "");
  ASSERT_FALSE(uid.empty()) << created.dump();
  const Json ownScore = {{"op", "db.set"}, {"path", "/users/" + uid + "/hexa"}, {"value", 7}};
  // Refused in the end (no such referrer), but only once the store is its own.
  const Json referral = {{"op", "db.set"}, {"path", "/users/" + uid + "/reference"}, {"value", "someone"}};
  struct Case {
    const char* what;
    std::string heldRecord;  // what another instance is writing meanwhile
    Json request;
    bool waits;
    bool stored;
  };
  const Case cases[] = {
      {"a score while another player's record is written", "users/another", ownScore, false, true},
      {"a score while the same record is written", "users/" + uid, ownScore, true, true},
      {"a referral while another player's record is written", "users/another", referral, true, false},
  };
  PgDb other(store);
  for (const Case& c : cases) {
    auto writing = std::make_unique<Transaction>(other, Transaction::RecordWrites, std::vector<std::string>{c.heldRecord});
    auto answered = std::async(std::launch::async, [&] { return host.call(c.request); });
    const auto waitedFor = c.waits ? std::chrono::milliseconds(300) : std::chrono::milliseconds(5000);
    const bool answeredMeanwhile = answered.wait_for(waitedFor) == std::future_status::ready;
    writing.reset();  // lets a write that did wait go on
    EXPECT_EQ(answeredMeanwhile, !c.waits) << c.what;
    Json reply = answered.get();
    EXPECT_EQ(reply.value("ok", false), c.stored) << c.what << ": " << reply.dump();
  }
}

// Two instances crediting one count at once, each without the other's commit in view when it
// began: both credits land, as the count is added to in SQL rather than read and written back.
TEST_F(SharedStoreTest, CountsCreditedAtOnceByTwoInstancesBothLand) {
  if (!zv::testing::testingOnPostgres()) GTEST_SKIP() << "writers on one SQLite file never overlap";
  PgDb first(store), second(store);
  createSchema(first);
  TreeStore firstTree(first), secondTree(second);
  const Path coin = Path::parse("/users/u1/coin");
  {
    Transaction setUp(first);
    firstTree.set(coin, 10);
    setUp.commit();
  }
  // Record writers of other records share the store-wide lock, so nothing but the count's own row
  // orders them.
  auto crediting = std::make_unique<Transaction>(first, Transaction::RecordWrites, std::vector<std::string>{"a"});
  firstTree.addToCount(coin, 5, 0, 1000);
  auto other = std::async(std::launch::async, [&] {
    Transaction t(second, Transaction::RecordWrites, {"b"});
    secondTree.addToCount(coin, 7, 0, 1000);
    t.commit();
  });
  EXPECT_EQ(other.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout) << "waits for the row";
  crediting->commit();
  other.get();
  EXPECT_EQ(firstTree.read(coin), 22);
}

// Two players' first writes into an empty store, on two instances at once: both make the records'
// parent node, and neither write fails for the other having made it first.
TEST_F(SharedStoreTest, FirstWritesIntoAnEmptyStoreFromTwoInstancesBothLand) {
  if (!zv::testing::testingOnPostgres()) GTEST_SKIP() << "writers on one SQLite file never overlap";
  PgDb first(store), second(store);
  createSchema(first);
  TreeStore firstTree(first), secondTree(second);
  auto writing = std::make_unique<Transaction>(first, Transaction::RecordWrites, std::vector<std::string>{"users/a"});
  firstTree.set(Path::parse("/users/a/hexa"), 1);
  auto other = std::async(std::launch::async, [&] {
    Transaction t(second, Transaction::RecordWrites, {"users/b"});
    secondTree.set(Path::parse("/users/b/hexa"), 2);
    t.commit();
  });
  EXPECT_EQ(other.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout) << "waits for the node";
  writing->commit();
  EXPECT_NO_THROW(other.get());
  EXPECT_EQ(firstTree.read(Path::parse("/users")), (Json{{"a", {{"hexa", 1}}}, {"b", {{"hexa", 2}}}}));
}

}  // namespace
}  // namespace zv::backend::core
