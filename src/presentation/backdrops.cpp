/*
 * Every pixel's colour is worked out from its own position and the picture's size: noise or hash
 * values become weights that blend a few fixed colours. A painter fills its rows first and then
 * adds its lights over them, clipped to the same rows. paintBackdrop picks the painter, gives each
 * thread a separate band of rows in one shared bitmap and joins them all before returning. Since a
 * painter keeps its noise state in locals and the hash has fixed seeds, the number of threads or
 * bands does not alter the picture.
 */
#include "presentation/backdrops.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "engine/math.h"
#include "engine/render/bitmap.h"
#include "engine/threads.h"

namespace backdrops {
namespace {

using engine::Bitmap;
using engine::Color;
using engine::kThreadsAvailable;
using engine::lerp;
using engine::packColor;
using engine::unpackColor;

// Unsigned arithmetic wraps by definition, so negative coordinates and large products are fine
// here and give the same bits everywhere. Changing a constant or a seed moves the specks and noise
// of finished pictures, which calls for a new version in paintedPictures.
std::uint32_t hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Keeps the low 24 bits and divides by 2^24 - 1, so both 0 and 1 can come out; a float holds each
// 24-bit integer exactly.
float rand01(int x, int y, std::uint32_t seed) {
  return static_cast<float>(hash(x, y, seed) & 0xffffff) / 16777215.f;
}

// Maps 0 to 0 and 1 to 1 with zero slope at both ends, so neighbouring noise cells join without a
// visible crease; 0.25 becomes 0.0625 * 2.5 = 0.156.
float smooth(float t) { return t * t * (3 - 2 * t); }

// Value noise in [0, 1], summed over octaves (fractal noise). Painting walks each row left to
// right, so an octave stays in one lattice cell for dozens of pixels: each octave keeps its
// cell's four corner values and hashes again only when the cell changes. The values are the
// same as hashing every time; one painter thread uses one Fbm per pattern.
class Fbm {
 public:
  // At most 5 octaves: each one needs its own entry in cells_, which has five.
  Fbm(std::uint32_t seed, int octaves = 4) : seed_(seed), octaves_(octaves) {}
  float operator()(float x, float y) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves_; ++i) {
      // Each octave has its own seed, so the cached corners of a cell belong to that octave alone.
      // Sharing one Cell between octaves would make every call miss or, where the coordinates
      // matched, reuse values of another seed.
      sum += cells_[i].noise(x, y, seed_ + static_cast<std::uint32_t>(i) * 17u) * amp;
      norm += amp;
      x *= 2.03f;
      y *= 2.03f;
      amp *= 0.5f;
    }
    // Dividing by the summed weights brings the result back to [0, 1] for any octave count; four
    // octaves add up to only 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375.
    return sum / norm;
  }

 private:
  struct Cell {
    // The lowest int stands for "no cell yet", so the first call finds a different cell and fills
    // the corners.
    int xi = std::numeric_limits<int>::min(), yi = 0;
    float a = 0, b = 0, c = 0, d = 0;
    float noise(float x, float y, std::uint32_t seed) {
      const float fxf = std::floor(x), fyf = std::floor(y);
      const int nx = static_cast<int>(fxf), ny = static_cast<int>(fyf);
      if (nx != xi || ny != yi) {
        xi = nx;
        yi = ny;
        a = rand01(xi, yi, seed);
        b = rand01(xi + 1, yi, seed);
        c = rand01(xi, yi + 1, seed);
        d = rand01(xi + 1, yi + 1, seed);
      }
      const float fx = smooth(x - fxf), fy = smooth(y - fyf);
      return lerp(lerp(a, b, fx), lerp(c, d, fx), fy);
    }
  };
  std::uint32_t seed_;
  int octaves_;
  Cell cells_[5];
};

// The clamp lets painters pass a weight such as `noise - 0.55`: below the threshold it turns
// negative and leaves `a` unchanged.
Color mix(Color a, Color b, float t) { return lerp(a, b, std::clamp(t, 0.f, 1.f)); }

// A soft round light added to rows [rowBegin, rowEnd) of the picture.
void addLight(Bitmap& b, int rowBegin, int rowEnd, float cx, float cy, float radius, Color color) {
  // The box around the light is cut to the picture's width and the band's rows, so a light may lie
  // partly outside and no band writes into another's rows. The + 1 is there because the cast drops
  // the fraction and the end is exclusive.
  int x0 = std::max(0, static_cast<int>(cx - radius)),
      x1 = std::min(b.width, static_cast<int>(cx + radius) + 1);
  int y0 = std::max(rowBegin, static_cast<int>(cy - radius)),
      y1 = std::min(rowEnd, static_cast<int>(cy + radius) + 1);
  for (int y = y0; y < y1; ++y) {
    const float dy = static_cast<float>(y) - cy;
    for (int x = x0; x < x1; ++x) {
      const float dx = static_cast<float>(x) - cx;
      float d = std::sqrt(dx * dx + dy * dy) / radius;
      if (d >= 1) continue;
      // Quadratic falloff: full strength at the centre, a quarter of it halfway out, nothing at
      // the rim. The colour's alpha serves as the strength of the light.
      float k = (1 - d) * (1 - d) * color.a;
      Color c = unpackColor(b.at(x, y));
      b.at(x, y) = packColor({std::min(1.f, c.r + color.r * k), std::min(1.f, c.g + color.g * k),
                              std::min(1.f, c.b + color.b * k), 1});
    }
  }
}

// The specks (flowers, leaves, stars) are placed on the 640 x 960 grid the backdrops were first
// drawn on, so that a larger painting shows the same specks at the same size, only sharper.
struct Grid {
  int w, h;
  // On a picture 1280 wide, pixels 0 and 1 both give column 0, so a speck one grid cell wide
  // covers two pixels there.
  int x(int px) const { return static_cast<int>(static_cast<long>(px) * 640 / w); }
  int y(int py) const { return static_cast<int>(static_cast<long>(py) * 960 / h); }
};

// Each painter fills rows [y0, y1) of `b`, lights included, so that bands can be painted at
// the same time.
void meadow(Bitmap& b, int y0, int y1) {
  const int w = b.width, h = b.height;
  const Grid grid{w, h};
  const Color skyTop = Color::hex(0x7EC8F0), skyLow = Color::hex(0xD8F0F8);
  const Color grassFar = Color::hex(0x7BBF5A), grassNear = Color::hex(0x3F8F3A);
  const Color road = Color::hex(0xD9B77C), roadEdge = Color::hex(0xB08850);
  Fbm clouds(11), tufts(5, 3), gravel(9, 2);
  // Rolling horizon of hills near the top: one height a column.
  std::vector<float> horizons(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) {
    float u = static_cast<float>(x) / static_cast<float>(w);
    horizons[static_cast<size_t>(x)] =
        0.16f + 0.03f * std::sin(u * 7.f) + 0.02f * std::sin(u * 17.f + 1.3f);
  }
  for (int y = y0; y < y1; ++y) {
    float v = static_cast<float>(y) / static_cast<float>(h);  // 0 top, 1 bottom
    for (int x = 0; x < w; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(w);
      const float horizon = horizons[static_cast<size_t>(x)];
      Color c;
      if (v < horizon) {
        c = mix(skyTop, skyLow, v / horizon);
        float cloud = clouds(u * 6, v * 14);
        c = mix(c, Color::white(), std::max(0.f, cloud - 0.55f) * 2.5f);
      } else {
        // Depth of the ground, 0 at the horizon and 1 at the bottom edge. The horizon stays
        // between 0.11 and 0.21, so the divisor cannot reach 0.
        float t = (v - horizon) / (1 - horizon);
        c = mix(grassFar, grassNear, t);
        float tuft = tufts(u * 24, v * 40);
        c = mix(c, Color::hex(0x2E6B2A), (tuft - 0.5f) * 0.8f);
        // A winding road that widens towards the hero at the bottom.
        float centre = 0.5f + 0.06f * std::sin(v * 6.f + 0.5f);
        // Half the road's width as a share of the picture: 0.05 at the horizon, 0.17 at the
        // bottom. Dividing by it makes d 0 on the centre line and 1 at the edge, at every depth.
        float half = 0.05f + 0.12f * t;
        float d = std::fabs(u - centre) / half;
        if (d < 1) {
          Color r = mix(road, roadEdge, d * d);
          r = mix(r, Color::hex(0xC9A468), gravel(u * 40, v * 60) - 0.3f);
          // The road is opaque up to d = 5/6 and fades into the grass over the last sixth.
          c = mix(c, r, std::min(1.f, (1 - d) * 6));
        }
        // Flowers.
        const int gx = grid.x(x) / 3, gy = grid.y(y) / 3;
        // Flowers fill blocks of 3 x 3 grid cells, about 7 blocks in 1000. The limit on d keeps
        // them off the road and a small margin beside it.
        if (rand01(gx, gy, 77) > 0.993f && d > 1.2f) {
          c = (hash(gx, gy, 5) & 1) ? Color::hex(0xFFF2A8) : Color::hex(0xFF9FC0);
        }
      }
      b.at(x, y) = packColor(c.withAlpha(1));
    }
  }
  addLight(b, y0, y1, static_cast<float>(w) * 0.8f, static_cast<float>(h) * 0.05f,
           static_cast<float>(w) * 0.35f, Color::hex(0xFFF6C0, 0.6f));
}

void autumn(Bitmap& b, int y0, int y1) {
  const int w = b.width, h = b.height;
  const Grid grid{w, h};
  const Color skyTop = Color::hex(0xF29B5B), skyLow = Color::hex(0xFBD49A);
  const Color groundFar = Color::hex(0xC9823E), groundNear = Color::hex(0x8A4F2A);
  Fbm trees(21, 3), crowns(31, 3), fallen(41, 3);
  // The edge of the forest: one height a column.
  std::vector<float> treeLines(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) {
    // A walk along one fixed line of the noise, which puts the forest's lower edge between 0.2 and
    // 0.25 of the height.
    treeLines[static_cast<size_t>(x)] =
        0.2f + 0.05f * trees(static_cast<float>(x) / static_cast<float>(w) * 10, 3);
  }
  for (int y = y0; y < y1; ++y) {
    float v = static_cast<float>(y) / static_cast<float>(h);
    for (int x = 0; x < w; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(w);
      const float treeLine = treeLines[static_cast<size_t>(x)];
      Color c;
      if (v < treeLine - 0.06f) {
        // The sky stops 0.06 above the tree line, so this weight ends near 0.7 to 0.76 and the
        // gradient never quite arrives at skyLow.
        c = mix(skyTop, skyLow, v / treeLine);
      } else if (v < treeLine) {
        // Crowns of red and gold trees.
        float leaf = crowns(u * 30, v * 30);
        c = mix(Color::hex(0xB8321E), Color::hex(0xE8A020), leaf);
      } else {
        float t = (v - treeLine) / (1 - treeLine);
        c = mix(groundFar, groundNear, t);
        float leaves = fallen(u * 30, v * 45);
        c = mix(c, Color::hex(0xD8602A), (leaves - 0.55f) * 2);
        float centre = 0.5f + 0.05f * std::sin(v * 5.f + 2);
        float d = std::fabs(u - centre) / (0.06f + 0.1f * t);
        // Capped at 0.8, so the fallen leaves still show faintly through the path.
        if (d < 1) c = mix(c, Color::hex(0xE0BE8A), std::min(1.f, (1 - d) * 5) * 0.8f);
        if (rand01(grid.x(x) / 2, grid.y(y) / 2, 93) > 0.994f) c = Color::hex(0xFFD040);
      }
      b.at(x, y) = packColor(c.withAlpha(1));
    }
  }
  addLight(b, y0, y1, static_cast<float>(w) * 0.25f, static_cast<float>(h) * 0.12f,
           static_cast<float>(w) * 0.3f, Color::hex(0xFFE0A0, 0.7f));
}

void twilight(Bitmap& b, int y0, int y1) {
  const int w = b.width, h = b.height;
  const Grid grid{w, h};
  Fbm glow(71);
  for (int y = y0; y < y1; ++y) {
    float v = static_cast<float>(y) / static_cast<float>(h);
    for (int x = 0; x < w; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(w);
      Color c = mix(Color::hex(0x1B1240), Color::hex(0x4A2A6A), v);
      if (v > 0.18f) {
        // Flagstones.
        float gx = u * 8, gy = v * 14 + (static_cast<int>(u * 8) % 2) * 0.5f;
        float fx = gx - std::floor(gx), fy = gy - std::floor(gy);
        float edge = std::min({fx, 1 - fx, fy, 1 - fy});
        // Hashed from the stone's column and row, so one stone has a single tone throughout; the
        // blend weight below runs from 0.35 to 0.5.
        float tone = rand01(static_cast<int>(gx), static_cast<int>(gy), 61) * 0.15f;
        c = mix(c, Color::hex(0x5A4A7A), 0.35f + tone);
        if (edge < 0.04f) c = mix(c, Color::hex(0x140E2A), 0.7f);
        c = mix(c, Color::hex(0x6A3A8A), (glow(u * 10, v * 10) - 0.5f));
      } else {
        if (rand01(grid.x(x), grid.y(y), 83) > 0.996f) c = Color::hex(0xE8E0FF);
      }
      b.at(x, y) = packColor(c.withAlpha(1));
    }
  }
  // Three pairs of lights at the left and right edges: i / 2 is an integer division, giving
  // heights 0.3, 0.55 and 0.8.
  for (int i = 0; i < 6; ++i) {
    float lx = static_cast<float>(w) * (i % 2 == 0 ? 0.1f : 0.9f);
    float ly = static_cast<float>(h) * (0.3f + 0.25f * static_cast<float>(i / 2));
    addLight(b, y0, y1, lx, ly, static_cast<float>(w) * 0.22f, Color::hex(0xFFB050, 0.55f));
  }
  addLight(b, y0, y1, static_cast<float>(w) * 0.7f, static_cast<float>(h) * 0.07f,
           static_cast<float>(w) * 0.12f, Color::hex(0xF0F0FF, 0.9f));
}

void universe(Bitmap& b, int y0, int y1) {
  const int w = b.width, h = b.height;
  const Grid grid{w, h};
  // The nebulae change over hundreds of pixels: their noise is taken every kStep pixels and
  // blended between (always on the same lattice, so bands agree), a sixteenth of the work.
  constexpr int kStep = 4;
  Fbm violet(101, 5), blue(131, 5);
  // The blend at pixel x reads samples x / kStep and the one after it, so the row reaches past the
  // right edge. A width of 10 gives 4 columns, and x = 9 reads columns 2 and 3.
  const int columns = w / kStep + 2;
  struct Row {
    // No sampled row has the number -1, so a fresh Row is always filled on first use.
    int at = -1;
    std::vector<float> violet, blue;
  } rows[2];
  auto sample = [&](Row& row, int at) {
    if (row.at == at) return;
    row.at = at;
    row.violet.resize(static_cast<size_t>(columns));
    row.blue.resize(static_cast<size_t>(columns));
    const float v = static_cast<float>(at) / static_cast<float>(h);
    for (int i = 0; i < columns; ++i) {
      const float u = static_cast<float>(i * kStep) / static_cast<float>(w);
      row.violet[static_cast<size_t>(i)] = violet(u * 3 + 0.3f, v * 3);
      row.blue[static_cast<size_t>(i)] = blue(u * 4, v * 4 + 7);
    }
  };
  for (int y = y0; y < y1; ++y) {
    float v = static_cast<float>(y) / static_cast<float>(h);
    const int top = y / kStep * kStep;
    // On entering the next group of four rows, the old lower samples become the upper ones, and
    // only one new row has to be computed. Within a group neither call to sample does any work.
    if (rows[1].at == top) std::swap(rows[0], rows[1]);
    sample(rows[0], top);
    sample(rows[1], top + kStep);
    const float ty = static_cast<float>(y - top) / kStep;
    for (int x = 0; x < w; ++x) {
      Color c = mix(Color::hex(0x03030F), Color::hex(0x0A0830), v);
      const auto i = static_cast<size_t>(x / kStep);
      const float tx = static_cast<float>(x % kStep) / kStep;
      auto at = [&](const std::vector<float> Row::*field) {
        const auto& a = rows[0].*field;
        const auto& b = rows[1].*field;
        return lerp(lerp(a[i], a[i + 1], tx), lerp(b[i], b[i + 1], tx), ty);
      };
      const float n1 = at(&Row::violet), n2 = at(&Row::blue);
      c = mix(c, Color::hex(0x7A2A9A), std::max(0.f, n1 - 0.52f) * 2.2f);
      c = mix(c, Color::hex(0x1E60B0), std::max(0.f, n2 - 0.55f) * 2.2f);
      const int gx = grid.x(x), gy = grid.y(y);
      float star = rand01(gx, gy, 151);
      // About one grid cell in 400 holds a star; a second seed sets its brightness, so that does
      // not follow from the value that passed the test.
      if (star > 0.9975f) {
        c = mix(c, Color::white(), 0.6f + 0.4f * rand01(gx, gy, 153));
      }
      b.at(x, y) = packColor(c.withAlpha(1));
    }
  }
  // Positions, sizes and tints come from the index alone, so each band works out the same 26
  // lights and draws its own slice of them.
  for (int i = 0; i < 26; ++i) {
    float sx = rand01(i, 1, 171) * static_cast<float>(w),
          sy = rand01(i, 2, 171) * static_cast<float>(h);
    float r = (2 + 8 * rand01(i, 3, 171)) * static_cast<float>(w) / 480.f;
    Color tint = (i % 3 == 0)   ? Color::hex(0xFFE0B0)
                 : (i % 3 == 1) ? Color::hex(0xB0D0FF)
                                : Color::white();
    addLight(b, y0, y1, sx, sy, r * 3, tint.withAlpha(0.9f));
  }
}

}  // namespace

Bitmap paintBackdrop(Backdrop backdrop, int width, int height, int threads,
                     const std::atomic<bool>* stop) {
  Bitmap b(width, height);
  void (*paint)(Bitmap&, int, int) = meadow;
  switch (backdrop) {
    case Backdrop::Meadow:
      paint = meadow;
      break;
    case Backdrop::Autumn:
      paint = autumn;
      break;
    case Backdrop::Twilight:
      paint = twilight;
      break;
    case Backdrop::Universe:
      paint = universe;
      break;
  }
  if (threads <= 0) threads = std::min(8, engine::availableCores());
  if (!kThreadsAvailable) threads = 1;
  // No more threads than rows, so no band is empty; the inner max keeps the range valid for a
  // height of 0.
  threads = std::clamp(threads, 1, std::max(1, height));
  // A band is painted a few rows at a time when it may be stopped; rows never depend on
  // where a band begins, so the picture is the same.
  auto band = [paint, stop](Bitmap& into, int y0, int y1) {
    if (!stop) {
      paint(into, y0, y1);
      return;
    }
    constexpr int kRows = 32;
    for (int y = y0; y < y1 && !stop->load(std::memory_order_relaxed); y += kRows) {
      paint(into, y, std::min(y1, y + kRows));
    }
  };
  std::vector<std::thread> bands;
  for (int i = 1; i < threads; ++i) {
    // A band ends at the same expression the next one starts with, so rounding leaves neither gap
    // nor overlap: 960 rows on 7 threads split at 137, 274 and so on up to 960. std::ref is needed
    // because std::thread copies its arguments.
    bands.emplace_back(band, std::ref(b), height * i / threads, height * (i + 1) / threads);
  }
  band(b, 0, height / threads);
  // The threads write into the local `b`, so they must all finish before it is returned, also
  // after a stop.
  for (auto& t : bands) t.join();
  // A stop that arrives after the last row was painted still discards the picture.
  if (stop && stop->load()) return {};
  return b;
}

std::vector<engine::platform::PaintedPicture> paintedPictures() {
  const std::pair<const char*, Backdrop> backdrops[] = {{"bg.field1", Backdrop::Meadow},
                                                        {"bg.field2", Backdrop::Autumn},
                                                        {"bg.field3", Backdrop::Twilight},
                                                        {"bg.universe", Backdrop::Universe}};
  std::vector<engine::platform::PaintedPicture> pictures;
  for (const auto& [name, backdrop] : backdrops) {
    // Raise the version when the painting changes.
    pictures.push_back(
        {name, "3",
         [backdrop = backdrop](int width, int height, int threads, const std::atomic<bool>* stop) {
           return paintBackdrop(backdrop, width, height, threads, stop);
         }});
  }
  return pictures;
}

}  // namespace backdrops
