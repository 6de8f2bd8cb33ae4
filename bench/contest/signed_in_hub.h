// The whole app in this process (the hub scene, the embedded backend on its thread, the frame
// loop) with a new player registered through the account panel, as on a fresh install: what the
// contest's benchmarks measure against.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/scene/hub_scenes.h"
#include "platform/engine/internal/world.h"
#include "platform/host/internal/app_host.h"
#include "platform/ui/internal/button.h"
#include "platform/ui/internal/input_field.h"

namespace zv::bench {

class SignedInHub {
 public:
  // The device's data and the backend's go under `folder`; the backend may be seeded there first.
  SignedInHub(const std::filesystem::path& folder, bool headless, const std::string& lang = "") {
    host::AppOptions o;
    o.headless = headless;
    o.automation = true;
    o.lang = lang;
    o.clock = "2026-12-23T12:00:00Z";
    o.dataDir = (folder / "device").string();
    o.backendDir = (folder / "backend").string();
    o.seed = 7;
    host = std::make_unique<host::AppHost>(o);
    World& w = world();
    app::registerHubScenes(w);
    w.loadScene("menu");
    frames(10);
    find<ui::InputField>("email_")->setText("bench@example.com");
    find<ui::InputField>("password_")->setText("secret1");
    find<ui::Button>("signup_bt")->click();
    for (int i = 0; i < 600 && (isActive("Profile_panel") || isActive("yukleniyor")); ++i) frames(1);
    frames(30);
    if (auto* close = w.findByPath("//gunluk_odul_panel/card/close_bt"))
      if (close->activeInHierarchy()) close->getComponent<ui::Button>()->click();
  }

  World& world() { return host->world(); }
  template <class T>
  T* find(const std::string& name) {
    GameObject* o = world().findByPath("//" + name);
    return o ? o->getComponent<T>() : nullptr;
  }
  bool isActive(const std::string& name) {
    GameObject* o = world().findByPath("//" + name);
    return o && o->activeInHierarchy();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) host->frame(host->simulatedFrameSeconds());
  }

  std::unique_ptr<host::AppHost> host;
};

}  // namespace zv::bench
