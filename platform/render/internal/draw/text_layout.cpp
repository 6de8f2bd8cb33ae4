/*
 * Breaks coloured text into lines and places each piece in a box. The runs are first split into
 * words, spaces and newlines, which a greedy loop feeds to a line builder, closing a line when the
 * next word would overflow it. Closed lines hold positions relative to their own start; the box
 * offsets are added in a last pass, once the number of lines and their widths are known. A
 * separate helper shortens a single string with an ellipsis, using the same kind of measuring
 * function.
 */
#include "platform/render/internal/draw/text_layout.h"

#include <algorithm>

#include "platform/render/internal/draw/utf8.h"

namespace zv::render {

// The font is captured by reference, so it must outlive the returned function.
MeasureText measureWith(const Font& font, float unitsPerPixel) {
  return [&font, unitsPerPixel](std::string_view s) { return float(font.measure(s).width) * unitsPerPixel; };
}

namespace {

enum class AtomKind { Word, Space, Newline };

// A piece of one run with no break opportunity inside: part of a word, a run of spaces, "\n".
// Consecutive word atoms (a word whose letters change colour) stay together on a line.
struct Atom {
  AtomKind kind;
  std::string_view text;
  Color color;
};

// "Hi  you" gives a word, one atom of two spaces and a word. The atoms are views into the runs'
// strings, so the runs must outlive them. Comparing bytes is enough, since neither a space nor a
// newline byte occurs inside a multi-byte UTF-8 letter.
std::vector<Atom> splitAtoms(std::span<const TextRun> runs) {
  std::vector<Atom> atoms;
  for (const TextRun& run : runs) {
    const std::string_view s = run.text;
    std::size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\n') {
        atoms.push_back({AtomKind::Newline, s.substr(i, 1), run.color});
        ++i;
        continue;
      }
      const bool space = s[i] == ' ';
      std::size_t j = i;
      while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
      atoms.push_back({space ? AtomKind::Space : AtomKind::Word, s.substr(i, j - i), run.color});
      i = j;
    }
  }
  return atoms;
}

class LineBuilder {
 public:
  explicit LineBuilder(TextLayout& out) : out_(out) {}

  float width() const { return width_; }
  bool empty() const { return pieces_.empty(); }

  void add(std::string_view text, const Color& color, float w) {
    pieces_.push_back({std::string(text), color, w});
    width_ += w;
  }
  // Works on whole pieces: spaces arrive as pieces of their own, so a word is never trimmed.
  void dropTrailingSpaces() {
    while (!pieces_.empty() && pieces_.back().text.find_first_not_of(' ') == std::string::npos) {
      width_ -= pieces_.back().width;
      pieces_.pop_back();
    }
  }
  // Neighbouring pieces of one colour merge into a single run with their widths summed, so "a b"
  // in one colour becomes one run, not three. The line check keeps a run from growing across a
  // break.
  void finish() {
    const int line = int(out_.lineWidths.size());
    float x = 0;
    for (Piece& p : pieces_) {
      if (!out_.runs.empty() && out_.runs.back().line == line && out_.runs.back().color == p.color) {
        out_.runs.back().text += p.text;
        out_.runs.back().width += p.width;
      } else {
        out_.runs.push_back({std::move(p.text), p.color, {x, 0}, p.width, line});
      }
      x += p.width;
    }
    // Recorded even when the line has no pieces, so a blank line still takes up height and later
    // line numbers stay right.
    out_.lineWidths.push_back(width_);
    pieces_.clear();
    width_ = 0;
  }

 private:
  struct Piece {
    std::string text;
    Color color;
    float width;
  };
  TextLayout& out_;
  std::vector<Piece> pieces_;
  float width_ = 0;
};

// The longest start of `text` whose width fits in `room`; on an empty line at least one letter,
// so a line too narrow for any letter still makes progress.
std::size_t fittingPrefix(std::string_view text, float room, bool lineEmpty, const MeasureText& measure) {
  std::size_t fit = 0, pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    utf8::decode(text, next);
    // With letters 10 wide and room 25, two letters fit. With room 5 the result is 0 on a started
    // line, but one letter on an empty one. The result counts bytes, not letters.
    if (measure(text.substr(0, next)) > room && !(fit == 0 && lineEmpty)) break;
    fit = pos = next;
  }
  return fit;
}

}  // namespace

TextLayout layoutText(std::span<const TextRun> runs, const Rect& box, const TextLayoutOptions& options,
                      const MeasureText& measure) {
  TextLayout out;
  const std::vector<Atom> atoms = splitAtoms(runs);
  LineBuilder line(out);
  // Zero turns off both width checks below, so without wrapping only newlines break lines.
  const float maxWidth = options.wrap ? box.w : 0.0f;
  bool wrappedHere = false;  // the current line began at a wrap: its leading spaces go

  std::size_t i = 0;
  while (i < atoms.size()) {
    const Atom& a = atoms[i];
    if (a.kind == AtomKind::Newline) {
      line.finish();
      wrappedHere = false;
      ++i;
      continue;
    }
    if (a.kind == AtomKind::Space) {
      if (!(wrappedHere && line.empty())) line.add(a.text, a.color, measure(a.text));
      ++i;
      continue;
    }
    // A word: all consecutive word atoms.
    std::size_t end = i;
    // Summed over all the colours of the word, so that a break never falls where only the colour
    // changes, unless the word is wider than a whole line.
    float wordWidth = 0;
    while (end < atoms.size() && atoms[end].kind == AtomKind::Word) wordWidth += measure(atoms[end++].text);
    if (maxWidth > 0 && line.width() + wordWidth > maxWidth) {
      // Spaces before the break must not count towards the line's width, or centred and
      // right-aligned lines would sit too far left.
      line.dropTrailingSpaces();
      if (!line.empty()) {
        line.finish();
        wrappedHere = true;
      }
    }
    if (maxWidth > 0 && wordWidth > maxWidth) {
      // Longer than a whole line: cut it between letters, filling each line.
      for (std::size_t k = i; k < end; ++k) {
        std::string_view rest = atoms[k].text;
        while (!rest.empty()) {
          const std::size_t take = fittingPrefix(rest, maxWidth - line.width(), line.empty(), measure);
          if (take > 0) {
            line.add(rest.substr(0, take), atoms[k].color, measure(rest.substr(0, take)));
            rest.remove_prefix(take);
          }
          if (!rest.empty()) {
            // Text left over means the line is full. If nothing fitted, the next pass starts on an
            // empty line, where at least one letter is taken, so the loop ends.
            line.finish();
            wrappedHere = true;
          }
        }
      }
    } else {
      for (std::size_t k = i; k < end; ++k) line.add(atoms[k].text, atoms[k].color, measure(atoms[k].text));
    }
    i = end;
  }
  if (options.wrap) line.dropTrailingSpaces();
  // Closes the last line, which no newline ends; empty input therefore still yields one line of
  // width 0.
  line.finish();

  const float lineHeight = options.lineHeight;
  const float height = lineHeight * float(out.lineWidths.size());
  float widest = 0;
  for (float w : out.lineWidths) widest = std::max(widest, w);
  out.size = {widest, height};
  float top = box.y;
  // A text 40 high in a box 100 high starts 30 below the box's top; one 140 high starts 20 above
  // it.
  if (options.vertical == VAlign::Middle) top = box.y + (box.h - height) * 0.5f;
  if (options.vertical == VAlign::Bottom) top = box.y + box.h - height;
  for (PlacedRun& run : out.runs) {
    const float lineWidth = out.lineWidths[std::size_t(run.line)];
    float left = box.x;
    if (options.horizontal == HAlign::Center) left = box.x + (box.w - lineWidth) * 0.5f;
    if (options.horizontal == HAlign::Right) left = box.x + box.w - lineWidth;
    run.position = {left + run.position.x, top + lineHeight * float(run.line)};
  }
  return out;
}

TextLayout layoutText(std::string_view plain, const Color& color, const Rect& box, const TextLayoutOptions& options,
                      const MeasureText& measure) {
  // The local run only has to last for the call, since placed runs own copies of their text.
  const TextRun run{std::string(plain), color};
  return layoutText(std::span<const TextRun>(&run, 1), box, options, measure);
}

std::string fitWithEllipsis(std::string_view text, float maxWidth, const MeasureText& measure) {
  if (measure(text) <= maxWidth) return std::string(text);
  constexpr std::string_view kEllipsis = "\u2026";
  std::size_t end = text.size();
  std::string candidate;
  while (end > 0) {
    // Each pass drops one more letter, then any spaces before the ellipsis. If every character is
    // 10 wide and the limit is 35, "ab cd" becomes "ab…" at 30.
    end = utf8::previousBoundary(text, end);
    candidate.assign(text.substr(0, end));
    while (!candidate.empty() && candidate.back() == ' ') candidate.pop_back();
    candidate += kEllipsis;
    if (measure(candidate) <= maxWidth) return candidate;
  }
  // Reached when even the ellipsis alone is too wide; it is returned regardless, so the result can
  // exceed maxWidth.
  return std::string(kEllipsis);
}

}  // namespace zv::render
