/*
 * Writes each mail as one .eml file and lists the folder by reading back only the headers. The two
 * sides meet in the file name: it starts with the time, which gives list() its order, and it gains
 * the .eml ending only through the final rename, which is how list() passes over mails still being
 * written.
 */
#include "backend/mail_outbox.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <stdexcept>

#include "backend/credentials.h"

namespace zv::backend::core {

namespace {
// Milliseconds are cut to whole seconds and shown in UTC, to match the fixed +0000: 1500 gives
// "Thu, 01 Jan 1970 00:00:01 +0000".
std::string rfc2822Date(std::int64_t nowMs) {
  std::time_t t = static_cast<std::time_t>(nowMs / 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
  return buf;
}

// The match is case-sensitive and the colon must follow the name directly. A different header, or
// a value of nothing but spaces, gives an empty string.
std::string headerValue(const std::string& line, std::string_view name) {
  if (line.size() > name.size() + 1 && line.compare(0, name.size(), name) == 0 && line[name.size()] == ':') {
    std::string v = line.substr(name.size() + 1);
    v.erase(0, v.find_first_not_of(' '));
    return v;
  }
  return {};
}
}  // namespace

std::filesystem::path MailOutbox::write(const Mail& mail, std::int64_t nowMs) {
  std::filesystem::create_directories(folder_);
  // Names sort by time, and the random part keeps two mails of one millisecond apart.
  char stamp[32];
  // Zero padding makes text order equal number order: 999 becomes 000000000000999 and sorts before
  // 000000000001000.
  std::snprintf(stamp, sizeof stamp, "%015lld", static_cast<long long>(nowMs));
  std::string name = std::string(stamp) + "-" + randomAlphanumeric(8) + ".eml";
  std::filesystem::path tmp = folder_ / ("." + name + ".tmp");
  {
    std::ofstream out(tmp, std::ios::binary);
    out << "From: Zorvana <no-reply@zorvana.invalid>\r\n";
    out << "To: " << mail.to << "\r\n";
    out << "Subject: " << mail.subject << "\r\n";
    out << "Date: " << rfc2822Date(nowMs) << "\r\n";
    out << "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n";
    for (auto& [k, v] : mail.extraHeaders) out << k << ": " << v << "\r\n";
    out << "\r\n" << mail.body;
    // Flushed before the check, so bytes still in the buffer that cannot be written are reported
    // here.
    out.flush();
    if (!out) throw std::runtime_error("could not write mail to " + tmp.string());
  }
  std::filesystem::path final = folder_ / name;
  // The block above has closed the stream by now, so the whole text is in the file before it gets
  // its final name.
  std::filesystem::rename(tmp, final);
  return final;
}

std::vector<OutboxEntry> MailOutbox::list() const {
  std::vector<OutboxEntry> out;
  std::error_code ec;
  // With ec given, a folder that does not exist yet yields an empty list instead of an exception.
  for (auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".eml") continue;
    OutboxEntry e{entry.path(), {}, {}, {}};
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) break;  // end of headers
      if (auto v = headerValue(line, "To"); !v.empty()) e.to = v;
      if (auto v = headerValue(line, "Subject"); !v.empty()) e.subject = v;
      if (auto v = headerValue(line, "Date"); !v.empty()) e.date = v;
    }
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.file.filename() < b.file.filename(); });
  return out;
}

}  // namespace zv::backend::core
