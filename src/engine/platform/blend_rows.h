// The software back end's own copy of a picture: SDL's blend arithmetic over rows of pixels,
// vectorised, and the rows' transparent runs that need no blending at all.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::platform {

/// SDL's blend of an unmodulated texture: each channel, source and destination weighted
/// separately and rounded down; the source's alpha channel counts as 255.
inline std::uint32_t blendPlain(std::uint32_t d, std::uint32_t s) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t na = 255 - a;
  const std::uint32_t rb =
      ((((s & 0xff00ff) * a) >> 8) & 0xff00ff) + ((((d & 0xff00ff) * na) >> 8) & 0xff00ff);
  const std::uint32_t g = ((((s >> 8) & 0xff) * a) >> 8) + ((((d >> 8) & 0xff) * na) >> 8);
  const std::uint32_t oa = ((255 * a) >> 8) + (((d >> 24) * na) >> 8);
  return (oa << 24) | rb | (g << 8);
}

/// blendPlain over `n` pixels, eight at a time where the processor has AVX2 (asked once, at
/// run time), else four with SSE2, the same pixels either way.
void blendRow(std::uint32_t* to, const std::uint32_t* from, int n);
/// The SSE2 (or plain) loop alone, for comparing the two.
void blendRowNarrow(std::uint32_t* to, const std::uint32_t* from, int n);
/// Whether blendRow takes the AVX2 loop on this processor.
bool blendsEightAtOnce();

/// The pixels of each row of a picture that are not fully clear, as runs [begin, end) of whole
/// groups of four: a copy blends only these, since a clear pixel leaves the target as it is.
/// Runs closer than a few pixels are joined, as a vector step over a short gap costs less
/// than a new run.
class VisibleRuns {
 public:
  VisibleRuns() = default;
  /// The runs of `height` rows of `width` pixels, `pitch` pixels apart.
  VisibleRuns(const std::uint32_t* pixels, int width, int height, int pitch);
  bool empty() const { return rowStart_.empty(); }
  /// Calls `visit(begin, end)` for each run of `row` within [from, to), cut to it.
  template <class Visit>
  void forRow(int row, int from, int to, Visit&& visit) const {
    const std::uint32_t* run = runs_.data() + rowStart_[static_cast<std::size_t>(row)];
    const std::uint32_t* last = runs_.data() + rowStart_[static_cast<std::size_t>(row) + 1];
    for (; run < last; run += 2) {
      const int begin = static_cast<int>(run[0]) < from ? from : static_cast<int>(run[0]);
      const int end = static_cast<int>(run[1]) > to ? to : static_cast<int>(run[1]);
      if (begin < end) visit(begin, end);
    }
  }

 private:
  std::vector<std::uint32_t> runs_;      // begin, end, begin, end … row after row
  std::vector<std::uint32_t> rowStart_;  // each row's first entry in runs_, and the end
};

}  // namespace engine::platform
