// Outgoing mail as files: there is no mail relay here, so each message is written, complete with
// headers, into the outbox folder for a relay (or an operator) to pick up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zv::backend::core {

struct Mail {
  std::string to;
  std::string subject;
  std::string body;
  std::vector<std::pair<std::string, std::string>> extraHeaders;
};

struct OutboxEntry {
  std::filesystem::path file;
  std::string to;
  std::string subject;
  std::string date;
};

class MailOutbox {
 public:
  explicit MailOutbox(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Written under a temporary name and renamed, so a reader never sees half a message.
  std::filesystem::path write(const Mail& mail, std::int64_t nowMs);
  std::vector<OutboxEntry> list() const;  // oldest first
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace zv::backend::core
