#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/backend/backend_fixture.h"

namespace zv::testing {
namespace {

class CrashDurabilityTest : public BackendFixture {};

// The child process: signs in, marks itself online with an on-disconnect removal, then keeps up
// to 32 coin writes in flight and reports every acknowledged value through the pipe, until the
// parent kills it.
[[noreturn]] void writeUntilKilled(const backend::core::ServiceOptions& options, int ackPipe) {
  MainThreadQueue queue;
  backend::EmbeddedBackend embedded(options);
  auto client = embedded.connect(queue);
  auto signIn = client->auth().signIn("crash@example.com", "secret1");
  while (!signIn.done()) queue.drain();
  if (!signIn.result().isCompleted()) _exit(2);
  auto record = client->database().reference("/users/" + signIn.result().value().userId);
  record.child("isOnline").set(1);
  record.child("isOnline").onDisconnect().remove();
  int inFlight = 0;
  for (std::int32_t next = 1;; ++next) {
    record.child("coin").set(next).then([&inFlight, next, ackPipe](const Completion<void>& c) {
      --inFlight;
      if (c.isCompleted() && write(ackPipe, &next, sizeof next) != sizeof next) _exit(3);
    });
    ++inFlight;
    while (inFlight >= 32) queue.drain();
  }
}

TEST_F(CrashDurabilityTest, EveryAcknowledgedWriteSurvivesAKill) {
  std::string uid = signUpWithRecord(connect(), "crash@example.com");
  stopBackend();

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    writeUntilKilled(options(), fds[1]);
  }
  close(fds[1]);
  std::int32_t acked = 0;
  for (int received = 0; received < 300; ++received) {
    std::int32_t value = 0;
    ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value)) << "the writer died early";
    acked = std::max(acked, value);
  }
  kill(child, SIGKILL);  // somewhere between writes, with more in flight
  int status = 0;
  waitpid(child, &status, 0);
  std::int32_t value = 0;
  while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) acked = std::max(acked, value);
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  now += kHourMs;
  startBackend();
  Json record = backend->read("/users/" + uid);
  // Writes are carried out in order, so the stored balance at or past the last acknowledged one
  // means every acknowledged write was kept.
  EXPECT_GE(record.value("coin", 0), acked);
  EXPECT_FALSE(record.contains("isOnline")) << "the killed session's on-disconnect write ran at the next start";
  EXPECT_TRUE(record.contains("songorulme"));
  EXPECT_EQ(backend->read("/OnlineUsers"), Json(0));
}

}  // namespace
}  // namespace zv::testing
