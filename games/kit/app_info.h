// The link settings as a scene component of the Dedeve Zariza scene set: a persistent singleton
// whose fields come from the link settings file and are completed with the ids when it starts.
#pragma once

#include "games/kit/kit_singleton.h"
#include "games/kit/link_settings.h"

namespace zv::tovik {

class AppInfo final : public KitSingleton<AppInfo>, public LinkSettings {
 public:
  AppInfo() : LinkSettings(LinkSettings::load()) {}
  AppInfo(const AppInfo& other) : KitSingleton<AppInfo>(other), LinkSettings(other) {}

  void start() override { complete(); }
};

// The completed links the utilities open: the live AppInfo's, or the settings file's when the
// scene has no AppInfo.
LinkSettings currentLinks();

}  // namespace zv::tovik
