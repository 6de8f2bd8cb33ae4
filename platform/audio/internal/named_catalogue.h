// Lookup by name in a fixed list of recipes (sound presets, music beds), with each recipe's clip
// rendered on first use and shared after: a game that plays "coin" a hundred times renders it once.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/internal/audio_clip.h"
#include "platform/engine/internal/log.h"

namespace zv::audio::synth {

// `Recipe` has a `name`. `what` names the kind of recipe in the log line for an unknown name.
template <class Recipe>
class NamedCatalogue {
 public:
  using Render = ClipPtr (*)(const Recipe&);

  NamedCatalogue(const std::vector<Recipe>& recipes, const char* what, Render render)
      : recipes_(recipes), what_(what), render_(render) {}

  const Recipe* find(std::string_view name) const {
    for (const Recipe& r : recipes_)
      if (r.name == name) return &r;
    return nullptr;
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Recipe& r : recipes_) out.push_back(r.name);
    return out;
  }

  // Null (and a log line) for an unknown name.
  ClipPtr clip(std::string_view name) {
    if (auto it = rendered_.find(name); it != rendered_.end()) return it->second;
    const Recipe* recipe = find(name);
    if (!recipe) {
      log::warn("audio: no " + std::string(what_) + " named '" + std::string(name) + "'");
      return nullptr;
    }
    ClipPtr clip = render_(*recipe);
    rendered_.emplace(std::string(name), clip);
    return clip;
  }

 private:
  const std::vector<Recipe>& recipes_;
  const char* what_;
  Render render_;
  std::map<std::string, ClipPtr, std::less<>> rendered_;
};

}  // namespace zv::audio::synth
