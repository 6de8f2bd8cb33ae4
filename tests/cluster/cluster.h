// Several zorvana-server executables on one throwaway PostgreSQL database, with HAProxy in front
// (deploy/haproxy.cfg, given this run's ports), all on loopback. Instances can be killed, stopped
// and started again on the same ports, so HAProxy's view of them stays the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/backend/temp_dir.h"
#include "tests/server/child_process.h"

namespace zv::cluster::testing {

using server::testing::ChildProcess;

// Short heartbeats and leases, so a dead instance's players go offline within a second or two.
inline constexpr std::int64_t kLeaseMs = 1000;

class Cluster {
 public:
  explicit Cluster(int instances);
  ~Cluster();

  std::uint16_t port() const { return balancerPort_; }  // HAProxy
  std::uint16_t instancePort(int i) const { return ports_[static_cast<std::size_t>(i)]; }
  const std::string& store() const { return store_; }

  void kill(int i);  // SIGKILL: no clean end of anything
  void stop(int i);  // SIGTERM, and waits for it to exit
  void stopAll();
  // Starts the given instances at the same moment; waits until each has logged its start. The
  // lines each logged up to then come back in `lines` (a close done at start is logged before).
  void start(const std::vector<int>& which, std::vector<std::string>* lines = nullptr);
  void startAll(std::vector<std::string>* lines = nullptr);
  // Runs a statement on the store directly, as an operator with psql would.
  void execOnStore(const std::string& sql);
  // Waits until HAProxy sends requests through (it counts an instance up after one check).
  bool balancerAnswers();

 private:
  std::vector<std::string> instanceArgs(int i) const;

  zv::testing::TempDir dir_;
  std::string store_;
  std::vector<std::uint16_t> ports_;
  std::uint16_t balancerPort_ = 0;
  std::vector<std::unique_ptr<ChildProcess>> instances_;
  std::unique_ptr<ChildProcess> balancer_;
};

}  // namespace zv::cluster::testing
