/*
 * Runs web requests on one worker thread that drives a curl multi handle, and brings their results
 * back to the main thread. A request is registered and queued by submit(), started by begin(),
 * collected by collectBody() and closed by finish(), which goes through hand() to run the handler
 * on the worker and post the function it returns. The registry and a cancel flag per request link
 * the two threads, so a canceled request can be dropped at each stage.
 */
#include "platform/http/internal/http_client.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "platform/engine/internal/log.h"
#include "platform/engine/internal/main_thread_queue.h"
#include "platform/http/internal/web_address.h"

namespace zv::http {

namespace {

void initCurlOnce() {
  // Several clients may be created, but curl's global setup must run once, before the first handle
  // is made.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Shared by the worker (which sets it when a transfer is dropped) and the main-thread part that
// was posted before the cancel: either side seeing it set does nothing more.
using CancelFlag = std::shared_ptr<std::atomic<bool>>;

// Curl keeps raw pointers to this object and its error buffer, so it must stay at one address
// until its easy handle is cleaned up. It is therefore passed around by unique_ptr; it does not
// free the handle itself.
struct Transfer {
  HttpClient::RequestId id = 0;
  std::string url;
  Limits limits;
  HttpClient::WorkerHandler handler;
  // Set by cancel() and by the client's destructor; the worker only reads it.
  CancelFlag canceled;

  CURL* easy = nullptr;
  std::string body;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // A body of exactly maxBytes is accepted. With a limit of 1000 and 900 bytes held, a chunk of
  // 200 would make 1100 and ends the transfer; the mark lets finish() name the reason, as curl
  // itself reports just a failed write.
  if (t.body.size() + n > t.limits.maxBytes) {
    t.tooLarge = true;
    return 0;  // aborts the transfer
  }
  t.body.append(data, n);
  return n;
}

}  // namespace

// The requests whose main-thread part has neither run nor been canceled. Shared with the posted
// parts, which may run after the client is gone.
struct Registry {
  std::mutex mutex;
  std::map<HttpClient::RequestId, CancelFlag> flags;

  void forget(HttpClient::RequestId id) {
    std::lock_guard lock(mutex);
    flags.erase(id);
  }
};

struct HttpClient::Impl {
  explicit Impl(MainThreadQueue& q) : queue(q) {
    initCurlOnce();
    multi = curl_multi_init();
    // Started last, in the constructor's body, because run() uses the multi handle, the mutex and
    // the queue of new requests at once.
    worker = std::thread([this] { run(); });
  }

  // Setting the flags silences parts already posted to the main thread. The wakeup spares the join
  // a wait of up to a second in the poll, though a handler that is running is still waited for.
  // The multi handle goes last because run() uses it until it returns.
  ~Impl() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    {
      std::lock_guard lock(registry->mutex);
      for (auto& [id, flag] : registry->flags) flag->store(true);
      registry->flags.clear();
    }
    curl_multi_wakeup(multi);
    worker.join();
    curl_multi_cleanup(multi);
  }

  RequestId submit(std::string url, const Limits& limits, WorkerHandler handler) {
    auto t = std::make_unique<Transfer>();
    t->url = std::move(url);
    t->limits = limits;
    t->handler = std::move(handler);
    t->canceled = std::make_shared<std::atomic<bool>>(false);
    const RequestId id = t->id = ++nextId;
    {
      // Registered before the worker can see the request; otherwise a quick failure could call
      // forget() first and leave an entry that inFlight() counts for good.
      std::lock_guard lock(registry->mutex);
      registry->flags[id] = t->canceled;
    }
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(t));
    }
    curl_multi_wakeup(multi);
    return id;
  }

  void cancel(RequestId id) {
    {
      std::lock_guard lock(registry->mutex);
      auto it = registry->flags.find(id);
      // An id that is unknown, already canceled or already completed is ignored.
      if (it == registry->flags.end()) return;
      // A handler already running on the worker is not interrupted, but its main-thread part will
      // find the flag set.
      it->second->store(true);
      registry->flags.erase(it);
    }
    curl_multi_wakeup(multi);
  }

  std::size_t inFlight() const {
    // A finished download still counts until its main-thread part begins.
    std::lock_guard lock(registry->mutex);
    return registry->flags.size();
  }

  // --- the worker ---

  void run() {
    // Touched by the worker alone, so it needs no lock.
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        // Takes the whole list in one step, so the lock is not held while begin() runs, which may
        // call handlers.
        fresh.swap(incoming);
      }
      for (auto& t : fresh) begin(std::move(t), active);
      dropCanceled(active);  // their registry entries went with cancel()

      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = active.find(msg->easy_handle);
        if (it == active.end()) continue;
        std::unique_ptr<Transfer> t = std::move(it->second);
        active.erase(it);
        curl_multi_remove_handle(multi, t->easy);
        finish(*t, msg->data.result);
        curl_easy_cleanup(t->easy);
      }
      // Wakes on socket activity, on curl's own timers (timeouts) or on curl_multi_wakeup.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers still open at shutdown are dropped without calling their handlers.
    for (auto& [easy, t] : active) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
  }

  void begin(std::unique_ptr<Transfer> t, std::map<CURL*, std::unique_ptr<Transfer>>& active) {
    if (t->canceled->load()) return;
    if (!isWebAddress(t->url)) {
      // Failures to start also go through hand(), so the handler hears of them and the registry
      // entry is cleared.
      hand(*t, failure("not a web address: " + t->url));
      return;
    }
    CURL* e = curl_easy_init();
    if (!e) {
      hand(*t, failure("cannot start a web request"));
      return;
    }
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have their own list, so an answer cannot send the transfer on to another scheme
    // such as ftp.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(t->limits.maxRedirects));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t->limits.connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t->limits.totalTimeoutMs));
    // Keeps curl from using signals for timeouts, which do not mix with threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Refuses early when the server announces a larger size; collectBody() covers answers without
    // a length or that grow when decoded.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limits.maxBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // every encoding curl decodes; the cap counts decoded bytes
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Zorvana/35");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &collectBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      hand(*t, failure("cannot start a web request"));
      return;
    }
    active.emplace(e, std::move(t));
  }

  void dropCanceled(std::map<CURL*, std::unique_ptr<Transfer>>& active) {
    for (auto it = active.begin(); it != active.end();) {
      if (!it->second->canceled->load()) {
        ++it;
        continue;
      }
      // The handle is detached and cleaned up before the erase, which frees the buffers it points
      // to.
      curl_multi_remove_handle(multi, it->first);
      curl_easy_cleanup(it->first);
      it = active.erase(it);
    }
  }

  static Response failure(std::string why) {
    Response r;
    r.error = std::move(why);
    return r;
  }

  void finish(Transfer& t, CURLcode result) {
    Response r;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    // The string belongs to the easy handle, so it is copied into the response before that handle
    // is cleaned up.
    if (char* type = nullptr; curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
      r.contentType = type;
    // Tested before the general error, since a transfer stopped by collectBody() also arrives with
    // a failing result.
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      r.error = "the answer is larger than " + std::to_string(t.limits.maxBytes) + " bytes";
    } else if (result != CURLE_OK) {
      // The buffer starts out empty, so the generic text for the code is used when curl wrote no
      // details.
      r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
    } else if (status < 200 || status > 299) {
      r.error = "HTTP " + std::to_string(status);
    } else {
      r.ok = true;
      r.body = std::move(t.body);
    }
    hand(t, std::move(r));
  }

  // Runs the worker part and posts the main-thread part, unless the request was dropped.
  void hand(Transfer& t, Response r) {
    std::function<void()> then;
    if (!t.canceled->load() && t.handler) {
      try {
        // A std::exception leaving the thread's function would end the process; caught here, it
        // leaves the function empty and the request ends below.
        then = t.handler(std::move(r));
      } catch (const std::exception& e) {
        log::error(std::string("web request handler failed: ") + e.what());
      }
    }
    // Nothing will be posted, so the registry entry has to be removed here.
    if (!then) {
      registry->forget(t.id);
      return;
    }
    // Captures neither this nor the transfer, as both may be gone when it runs. The entry is
    // forgotten first, so a callback that asks inFlight() does not count its own request.
    queue.post([reg = std::weak_ptr<Registry>(registry), id = t.id, flag = t.canceled, then = std::move(then)] {
      if (auto r = reg.lock()) r->forget(id);
      if (!flag->load()) then();
    });
  }

  // Must outlive the client, as the worker may post to it until the join.
  MainThreadQueue& queue;
  // While the worker runs, other threads may only call curl_multi_wakeup on it.
  CURLM* multi = nullptr;
  std::thread worker;

  std::shared_ptr<Registry> registry = std::make_shared<Registry>();
  std::atomic<RequestId> nextId = 0;

  std::mutex mutex;  // guards what the main thread hands the worker
  bool stopping = false;
  std::vector<std::unique_ptr<Transfer>> incoming;
};

HttpClient::HttpClient(MainThreadQueue& completions) : impl_(std::make_unique<Impl>(completions)) {}
HttpClient::~HttpClient() = default;

HttpClient::RequestId HttpClient::get(std::string url, const Limits& limits, Callback done) {
  // The callback moves into the main-thread part, so it is only ever run and destroyed there.
  return fetch(std::move(url), limits, [done = std::move(done)](Response&& r) mutable -> std::function<void()> {
    // Without a callback an empty function goes back, and hand() posts nothing.
    if (!done) return {};
    return [done = std::move(done), r = std::move(r)] { done(r); };
  });
}

// The handler runs on the worker thread, so it must not touch main-thread state; that belongs in
// the function it returns.
HttpClient::RequestId HttpClient::fetch(std::string url, const Limits& limits, WorkerHandler handler) {
  return impl_->submit(std::move(url), limits, std::move(handler));
}

void HttpClient::cancel(RequestId id) { impl_->cancel(id); }
std::size_t HttpClient::inFlight() const { return impl_->inFlight(); }

}  // namespace zv::http
