// `bildirim`, on the hub's "firebase" object: push messaging. Started by the profile load; the
// registration token goes to the record through `databasee`'s `token_fcm` and is never logged.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace zv::app {

class databasee;

class bildirim : public Component {
 public:
  databasee* db = nullptr;  // handed over when the scene is built: the token's way to the record

  void InitializeFirebase();
  void OnMessageReceived();
  void OnTokenReceived(const std::string& token);
  void Subscribe(const std::string& topic);
  void UnSubscribe(const std::string& topic);

  void onDestroy() override;
  static void registerOperations();

 private:
  Subscription messages_;
  Subscription tokens_;
};

}  // namespace zv::app
