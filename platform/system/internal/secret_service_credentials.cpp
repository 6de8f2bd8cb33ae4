#include "platform/system/internal/secret_service_credentials.h"

#include "platform/engine/internal/log.h"

#if ZV_HAVE_LIBSECRET
#include <sodium.h>
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <libsecret/secret.h>
#pragma GCC diagnostic pop
#endif

namespace zv::sys {

#if ZV_HAVE_LIBSECRET

namespace {

const SecretSchema* schema() {
  static const SecretSchema s = {
      "org.zorvana.Credentials",
      SECRET_SCHEMA_NONE,
      {{"app", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {"scope", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
  };
  return &s;
}

// One asynchronous libsecret call driven to its end on a private main context, or given up at the
// deadline. The state lives on the heap: a call that ignores its cancellation may still answer
// later, and must find its state alive (it is then leaked on purpose, once).
struct BoundedCall {
  GMainContext* context = g_main_context_new();
  GCancellable* cancellable = g_cancellable_new();
  GAsyncResult* result = nullptr;
  bool done = false;
  bool timedOut = false;
  bool gaveUp = false;

  static void onReady(GObject*, GAsyncResult* result, gpointer self) {
    auto* call = static_cast<BoundedCall*>(self);
    call->result = G_ASYNC_RESULT(g_object_ref(result));
    call->done = true;
  }
  static gboolean onDeadline(gpointer self) {
    auto* call = static_cast<BoundedCall*>(self);
    call->timedOut = true;
    g_cancellable_cancel(call->cancellable);
    return G_SOURCE_REMOVE;
  }
  static gboolean onGiveUp(gpointer self) {
    static_cast<BoundedCall*>(self)->gaveUp = true;
    return G_SOURCE_REMOVE;
  }

  GSource* timer(std::chrono::milliseconds after, GSourceFunc fire) {
    GSource* source = g_timeout_source_new(static_cast<guint>(after.count()));
    g_source_set_callback(source, fire, this, nullptr);
    g_source_attach(source, context);
    return source;
  }

  // `start` begins the call with (cancellable, callback, this). True when it answered in time.
  template <class Start>
  bool run(Start start, std::chrono::milliseconds timeout) {
    g_main_context_push_thread_default(context);
    start(cancellable, &BoundedCall::onReady, this);
    // At the deadline the call is cancelled; a well-behaved one then answers at once, and one that
    // does not is left behind after a short grace.
    GSource* deadline = timer(timeout, &BoundedCall::onDeadline);
    GSource* giveUp = timer(timeout + std::chrono::milliseconds(100), &BoundedCall::onGiveUp);
    while (!done && !gaveUp) g_main_context_iteration(context, TRUE);
    for (GSource* source : {deadline, giveUp}) {
      g_source_destroy(source);
      g_source_unref(source);
    }
    g_main_context_pop_thread_default(context);
    return done && !timedOut;
  }

  ~BoundedCall() {
    if (result) g_object_unref(result);
    g_object_unref(cancellable);
    g_main_context_unref(context);
  }
};

// Runs `start`, then `finish` on its result; a call still pending at the hard stop is abandoned
// with its state.
template <class Start, class Finish>
bool bounded(Start start, Finish finish, std::chrono::milliseconds timeout, std::string& error) {
  auto* call = new BoundedCall();
  bool inTime = call->run(start, timeout);
  if (!call->done) {
    error = "the keyring did not answer within " + std::to_string(timeout.count()) + " ms";
    return false;  // `call` stays allocated: its callback may still come
  }
  GError* gerror = nullptr;
  bool ok = finish(call->result, &gerror);
  if (gerror) {
    error = inTime ? gerror->message : "the keyring did not answer within " + std::to_string(timeout.count()) + " ms";
    g_error_free(gerror);
    ok = false;
  }
  delete call;
  return ok;
}

}  // namespace

bool SecretServiceCredentials::builtIn() { return true; }

bool SecretServiceCredentials::store(std::string_view email, std::string_view password) {
  // The secret holds the e-mail too (length-prefixed), so one lookup by app and scope returns both.
  std::string secret = std::to_string(email.size()) + ":" + std::string(email) + std::string(password);
  if (secret.find('\0') != std::string::npos) {
    // The keyring keeps text secrets; the sealed file takes any bytes.
    sodium_memzero(secret.data(), secret.size());
    failed_ = true;
    error_ = "the password holds a NUL character";
    return false;
  }
  failed_ = !bounded(
      [&](GCancellable* c, GAsyncReadyCallback cb, gpointer self) {
        secret_password_store(schema(), SECRET_COLLECTION_DEFAULT, "Zorvana sign-in", secret.c_str(), c, cb, self,
                              "app", "zorvana", "scope", scope_.c_str(), nullptr);
      },
      [](GAsyncResult* r, GError** e) { return secret_password_store_finish(r, e) != FALSE; }, timeout_, error_);
  sodium_memzero(secret.data(), secret.size());
  return !failed_;
}

std::optional<Credentials> SecretServiceCredentials::load() {
  gchar* found = nullptr;
  failed_ = !bounded(
      [&](GCancellable* c, GAsyncReadyCallback cb, gpointer self) {
        secret_password_lookup(schema(), c, cb, self, "app", "zorvana", "scope", scope_.c_str(), nullptr);
      },
      [&](GAsyncResult* r, GError** e) {
        found = secret_password_lookup_finish(r, e);
        return true;
      },
      timeout_, error_);
  if (failed_ || !found) {
    if (found) secret_password_free(found);
    return std::nullopt;
  }
  std::string_view text(found);
  std::optional<Credentials> out;
  std::size_t colon = text.find(':');
  std::size_t emailSize = 0;
  bool digitsOnly = colon != std::string_view::npos && colon > 0;
  for (std::size_t i = 0; digitsOnly && i < colon; ++i) {
    if (text[i] < '0' || text[i] > '9' || emailSize > text.size()) digitsOnly = false;
    else emailSize = emailSize * 10 + static_cast<std::size_t>(text[i] - '0');
  }
  if (digitsOnly && emailSize <= text.size() - colon - 1)
    out = Credentials{std::string(text.substr(colon + 1, emailSize)), std::string(text.substr(colon + 1 + emailSize))};
  else
    log::warn("credentials: the keyring entry is not in the expected form; signing in is needed");
  secret_password_free(found);
  return out;
}

void SecretServiceCredentials::clear() {
  failed_ = !bounded(
      [&](GCancellable* c, GAsyncReadyCallback cb, gpointer self) {
        secret_password_clear(schema(), c, cb, self, "app", "zorvana", "scope", scope_.c_str(), nullptr);
      },
      [](GAsyncResult* r, GError** e) {
        secret_password_clear_finish(r, e);
        return true;
      },
      timeout_, error_);
}

#else  // no libsecret in this build: the keyring is never reachable

bool SecretServiceCredentials::builtIn() { return false; }
bool SecretServiceCredentials::store(std::string_view, std::string_view) {
  failed_ = true;
  error_ = "built without libsecret";
  return false;
}
std::optional<Credentials> SecretServiceCredentials::load() {
  failed_ = true;
  error_ = "built without libsecret";
  return std::nullopt;
}
void SecretServiceCredentials::clear() {
  failed_ = true;
  error_ = "built without libsecret";
}

#endif

SecretServiceCredentials::SecretServiceCredentials(std::string scope, std::chrono::milliseconds timeout)
    : scope_(std::move(scope)), timeout_(timeout) {}

}  // namespace zv::sys
