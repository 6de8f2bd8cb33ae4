/*
 * Carries the push registration token to the player's record through databasee and logs incoming
 * messages. Both handlers are held as subscriptions, which live until the component is destroyed.
 */
#include "app/shell/bildirim.h"

#include "app/shell/databasee.h"
#include "app/shell/hub_backend.h"
#include "platform/engine/engine.h"

namespace zv::app {

void bildirim::InitializeFirebase() {
  if (!backendReady()) return;
  auto& messaging = hubMessaging();
  // Both handlers are in place before start(), so a token announced during the start is not
  // missed.
  messages_ = messaging.messageReceived().scoped([this](const backend::Message&) { OnMessageReceived(); });
  tokens_ = messaging.tokenReceived().scoped([this](const std::string& token) { OnTokenReceived(token); });
  log::info("Firebase Messaging Initialized");
  messaging.start();
  // A token that arrived before this visit of the hub is not announced again: write it now.
  if (auto token = messaging.token()) OnTokenReceived(*token);
}

void bildirim::OnMessageReceived() { log::info("Received a new message"); }

void bildirim::OnTokenReceived(const std::string& token) {
  if (db) db->token_fcm(token);
}

void bildirim::Subscribe(const std::string& topic) {
  if (backendReady()) hubMessaging().subscribe(topic);
}
void bildirim::UnSubscribe(const std::string& topic) {
  if (backendReady()) hubMessaging().unsubscribe(topic);
}

void bildirim::onDestroy() {
  // The handlers capture this component, so they have to be released before it goes.
  messages_.reset();
  tokens_.reset();
}

}  // namespace zv::app
