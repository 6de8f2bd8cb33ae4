// The console's addresses, all under /console:
//   GET  /console/, /console/login, /console/<file>   the web files (built into the server)
//   POST /console/login   {email, password}         sets the session cookie; {email, csrf}
//   POST /console/logout                            ends the session
//   GET  /console/api/session                       {email, csrf} of the signed-in operator
//   GET  /console/api/stream/<page>?k=v             server-sent "snapshot" events of a page
//   POST /console/api/<action>   JSON body          an operator action (console_actions.h)
// Every answer carries a Content-Security-Policy that allows only the console's own files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/admission.h"
#include "server/console/console_pages.h"
#include "server/server_context.h"
#include "server/streams.h"

namespace zv::server::console {

struct Reply {
  unsigned status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
  // A page's event stream: the connection is handed over instead of answered.
  bool stream = false;
  const Page* page = nullptr;
  PageParams params;
  std::string token;
};

bool isConsoleTarget(std::string_view path);
// `done` may run on any thread.
void handleConsole(Context& cx, const Request& request, bool tls, const std::string& address,
                   std::function<void(Reply)> done);
Response toResponse(const Reply& reply, unsigned version);
// The headers every console answer carries (the policy above among them).
void addConsoleHeaders(http::fields& fields);

template <class Stream>
void startConsoleStream(Context& cx, Stream stream, Reply start, unsigned version,
                        std::unique_ptr<Admission::Slot> slot);

}  // namespace zv::server::console
