/*
 * Holds the preset recipes as data and serves them by name. buildPresets() writes each sound as
 * layers with a peak, presets() builds that list once, and the catalogue on top of it answers name
 * lookups and renders through effect(). Layer gains set only the balance within a recipe, because
 * render() scales the finished mix to the recipe's peak. Timings matter together: start, gate and
 * release of the last layer must end within kMaxEffectSeconds or the tail is cut.
 */
#include "platform/audio/internal/synth_presets.h"

#include "platform/audio/internal/named_catalogue.h"

namespace zv::audio::synth {
namespace {

Layer filtered(Layer l, Filter::Kind kind, float fromHz, float toHz = 0, float resonance = 0.7f) {
  l.filter = Filter{kind, fromHz, toHz, resonance};
  return l;
}

// Zero pitch is fine here: noise layers do not use the oscillator, and glide() returns 0 when
// there is no target.
Layer noise(float start, float gate, float gain, Envelope env) {
  return voice(Wave::Noise, 0, 0, start, gate, gain, env);
}


// A bell: the fundamental plus a quieter inharmonic partial.
void bell(std::vector<Layer>& layers, float hz, float start, float ring, float gain) {
  // The decay lasts as long as the gate, so the level is already close to zero when the release
  // begins.
  layers.push_back(voice(Wave::Sine, hz, 0, start, ring, gain, struck(ring)));
  // 2.76 is not a whole multiple, which gives the metallic colour. This partial rings half as
  // long, leaving the fundamental alone at the end.
  layers.push_back(voice(Wave::Sine, hz * 2.76f, 0, start, ring * 0.5f, gain * 0.18f, struck(ring * 0.5f)));
}

std::vector<Recipe> buildPresets() {
  using K = Filter::Kind;
  std::vector<Recipe> all;

  // The seed is left at its default here and in the other presets, so their noise renders the same
  // on every run.
  all.push_back({"click",
                 {voice(Wave::Triangle, 1400, 900, 0, 0.012f, 1, struck(0.02f, 0.01f)),
                  filtered(noise(0, 0.004f, 0.3f, struck(0.006f, 0.004f)), K::HighPass, 3000)},
                 0.22f});

  all.push_back({"tick",
                 {voice(Wave::Sine, noteHz(100), 0, 0, 0.04f, 1, struck(0.04f, 0.01f)),
                  voice(Wave::Triangle, noteHz(112), 0, 0, 0.015f, 0.2f, struck(0.015f, 0.005f))},
                 0.2f});

  {
    Recipe chime{"chime", {}, kEffectPeak};
    const float notes[] = {84, 88, 91, 96};  // C E G C, rising
    // Bells start 0.06 s apart and overlap. The last one ends at 0.18 + 0.28 + 0.02 = 0.48 s, just
    // inside the cap, so a longer ring would be cut.
    for (int i = 0; i < 4; ++i) bell(chime.layers, noteHz(notes[i]), 0.06f * static_cast<float>(i), 0.28f, 1);
    all.push_back(std::move(chime));
  }

  {
    Recipe fanfare{"fanfare", {}, kEffectPeak};
    const float run[] = {72, 76, 79};
    // Notes start at 0, 0.07 and 0.14 s and last 0.09 s each, so each runs 0.02 s into what
    // follows; the chord below enters on the next beat, at 0.21 s.
    for (int i = 0; i < 3; ++i)
      fanfare.layers.push_back(
          voice(Wave::Triangle, noteHz(run[i]), 0, 0.07f * static_cast<float>(i), 0.06f, 0.8f, struck(0.1f, 0.03f)));
    for (float n : {84.f, 88.f, 91.f})
      fanfare.layers.push_back(filtered(voice(Wave::Square, noteHz(n), 0, 0.21f, 0.14f, 0.35f, Envelope{0.01f, 0.1f, 0.6f, 0.12f}),
                                        K::LowPass, 3000));
    all.push_back(std::move(fanfare));
  }

  // The pitch drops over gate plus release, 0.35 s, passing about 69 Hz halfway.
  all.push_back({"thud",
                 {voice(Wave::Sine, 120, 40, 0, 0.3f, 1, struck(0.28f, 0.05f)),
                  filtered(noise(0, 0.03f, 0.5f, struck(0.08f)), K::LowPass, 300)},
                 kEffectPeak});

  {
    Recipe lose{"lose", {}, kEffectPeak};
    const float notes[] = {67, 63, 60};  // G E-flat C, falling
    // The last note alone has a target pitch, one semitone down, so it sags as it fades; 0 keeps
    // the others steady.
    for (int i = 0; i < 3; ++i)
      lose.layers.push_back(filtered(
          voice(Wave::Triangle, noteHz(notes[i]), i == 2 ? noteHz(59) : 0, 0.12f * static_cast<float>(i), 0.1f, 1,
                Envelope{0.005f, 0.12f, 0.4f, 0.08f}),
          K::LowPass, 1800));
    all.push_back(std::move(lose));
  }

  {
    Recipe sparkle{"sparkle", {}, 0.26f};
    const float notes[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i)
      sparkle.layers.push_back(
          voice(Wave::Sine, noteHz(notes[i]), 0, 0.03f * static_cast<float>(i), 0.12f, 0.8f, struck(0.12f)));
    // Attack plus decay equals the gate, 0.2 s, so the hiss has faded out by the time the release
    // starts.
    sparkle.layers.push_back(filtered(noise(0, 0.2f, 0.12f, Envelope{0.02f, 0.18f, 0.0f, 0.02f}), K::HighPass, 6000));
    all.push_back(std::move(sparkle));
  }

  // The first note holds full level until its gate closes at 0.07 s, exactly when the second
  // begins; its 5 ms release covers the join.
  all.push_back({"coin",
                 {filtered(voice(Wave::Square, noteHz(83), 0, 0, 0.07f, 0.6f, Envelope{0.002f, 0.0f, 1.0f, 0.005f}),
                           K::LowPass, 5000),
                  filtered(voice(Wave::Square, noteHz(88), 0, 0.07f, 0.08f, 0.6f, Envelope{0.002f, 0.2f, 0.3f, 0.15f}),
                           K::LowPass, 5000)},
                 0.2f});

  // The square is still climbing, near 1293 Hz, when the steady 1760 Hz sine joins at 0.05 s; both
  // end at 0.09 s.
  all.push_back({"point",
                 {filtered(voice(Wave::Square, 880, 1760, 0, 0.05f, 1, Envelope{0.002f, 0.06f, 0.4f, 0.04f}),
                           K::LowPass, 4000),
                  voice(Wave::Sine, 1760, 0, 0.05f, 0.02f, 0.5f, struck(0.06f))},
                 0.2f});

  // The envelope peaks at 0.16 s, half of the 0.32 s layer, when the band centre is at about 949
  // Hz, so the air swells and then thins out upwards.
  all.push_back({"whoosh",
                 {filtered(noise(0, 0.22f, 1, Envelope{0.16f, 0.2f, 0.0f, 0.1f}), K::BandPass, 300, 3000, 1.5f)},
                 0.28f});

  all.push_back({"pop",
                 {voice(Wave::Sine, 700, 2200, 0, 0.03f, 1, struck(0.05f)),
                  filtered(noise(0, 0.005f, 0.15f, struck(0.01f)), K::BandPass, 1500)},
                 kEffectPeak});

  {
    Recipe unlock{"unlock", {filtered(noise(0, 0.01f, 0.6f, struck(0.02f, 0.005f)), K::BandPass, 1200, 0, 2)},
                  kEffectPeak};
    // The ring waits until 0.04 s, after the 0.015 s latch noise has ended, so the two are heard
    // apart.
    bell(unlock.layers, noteHz(91), 0.04f, 0.35f, 1);
    unlock.layers.push_back(voice(Wave::Sine, noteHz(91) * 1.5f, 0, 0.04f, 0.25f, 0.3f, struck(0.25f)));
    all.push_back(std::move(unlock));
  }

  all.push_back({"hit",
                 {filtered(noise(0, 0.1f, 1, struck(0.12f)), K::LowPass, 2000, 400),
                  voice(Wave::Sine, 220, 110, 0, 0.1f, 0.8f, struck(0.1f))},
                 kEffectPeak});

  all.push_back({"knock",
                 {voice(Wave::Sine, 450, 380, 0, 0.06f, 1, struck(0.06f, 0.01f)),
                  voice(Wave::Sine, 680, 0, 0, 0.03f, 0.4f, struck(0.03f, 0.01f)),
                  filtered(noise(0, 0.01f, 0.3f, struck(0.015f)), K::BandPass, 900, 0, 1.5f)},
                 kEffectPeak});

  all.push_back({"shoot",
                 {filtered(voice(Wave::Square, 1800, 300, 0, 0.12f, 1, struck(0.15f, 0.03f)), K::LowPass, 3500)},
                 0.22f});

  all.push_back({"bounce",
                 {voice(Wave::Sine, 520, 240, 0, 0.14f, 1, struck(0.14f, 0.03f)),
                  voice(Wave::Triangle, 260, 120, 0, 0.1f, 0.3f, struck(0.1f, 0.03f))},
                 kEffectPeak});

  all.push_back({"chop",
                 {filtered(noise(0, 0.06f, 1, struck(0.07f, 0.01f)), K::BandPass, 4000, 800, 1.2f),
                  voice(Wave::Sine, 180, 120, 0, 0.05f, 0.5f, struck(0.05f))},
                 kEffectPeak});

  return all;
}

}  // namespace

const std::vector<Recipe>& presets() {
  // Built on the first call and kept until the program exits, so references and pointers into it
  // stay valid. The language makes this initialisation happen once even with several threads.
  static const std::vector<Recipe> all = buildPresets();
  return all;
}

namespace {
NamedCatalogue<Recipe>& catalogue() {
  // The Recipe argument selects the rendering overload of effect(); the overload taking a name
  // comes back to this catalogue.
  static NamedCatalogue<Recipe> named(presets(), "sound preset", [](const Recipe& r) { return effect(r); });
  return named;
}
}  // namespace

const Recipe* findPreset(std::string_view name) { return catalogue().find(name); }

std::vector<std::string> presetNames() { return catalogue().names(); }

ClipPtr effect(std::string_view presetName) { return catalogue().clip(presetName); }

}  // namespace zv::audio::synth
