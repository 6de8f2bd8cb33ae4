#include "platform/audio/internal/music_bed.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zv::audio::synth {
namespace {

TEST(MusicBed, NamedBedsAreStereoWholeBarsAtTheMusicLevel) {
  ASSERT_GE(musicNames().size(), 2u);
  for (const std::string& name : musicNames()) {
    SCOPED_TRACE(name);
    const MusicRecipe* recipe = findMusic(name);
    ASSERT_TRUE(recipe);
    const ClipPtr clip = music(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, music(name));  // rendered once
    EXPECT_EQ(clip->channels(), 2);
    const double bars = static_cast<double>(recipe->chords.size()) * recipe->beatsPerChord * 60.0 / recipe->bpm;
    EXPECT_NEAR(clip->length(), bars, 1.0 / kSampleRate);
    EXPECT_NEAR(clip->peak(), kMusicPeak, 1e-4f);
    const auto& s = clip->samples();
    bool wide = false;
    for (std::size_t f = 0; f < clip->frames() && !wide; ++f) wide = std::fabs(s[2 * f] - s[2 * f + 1]) > 0.01f;
    EXPECT_TRUE(wide) << "left and right are the same";
  }
}

// The jump from the last frame back to the first must be no bigger than the steepest step
// inside the loop: a note cut at the loop point would show as a much larger jump (a click).
TEST(MusicBed, LoopPointIsSeamless) {
  for (const std::string& name : musicNames()) {
    const ClipPtr clip = music(name);
    const auto& s = clip->samples();
    const std::size_t frames = clip->frames();
    for (std::size_t side = 0; side < 2; ++side) {
      float steepest = 0;
      for (std::size_t f = 1; f < frames; ++f) steepest = std::max(steepest, std::fabs(s[2 * f + side] - s[2 * (f - 1) + side]));
      const float wrap = std::fabs(s[side] - s[2 * (frames - 1) + side]);
      EXPECT_LE(wrap, steepest) << name << " side " << side;
      EXPECT_GT(steepest, 0.0f) << name;
    }
  }
}

TEST(MusicBed, CustomRecipesAndEdgeCases) {
  MusicRecipe one;
  one.bpm = 120;
  one.chords = {{48, {60, 64, 67}}};
  const AudioClip clip = renderMusic(one);
  EXPECT_NEAR(clip.length(), 2.0, 1.0 / kSampleRate);
  EXPECT_NEAR(clip.peak(), kMusicPeak, 1e-4f);

  EXPECT_TRUE(renderMusic(MusicRecipe{}).empty());  // no chords: nothing to play, no crash
  EXPECT_EQ(music("no-such-bed"), nullptr);
}

}  // namespace
}  // namespace zv::audio::synth
