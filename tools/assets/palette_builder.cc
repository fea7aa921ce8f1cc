#include "tools/assets/palette_builder.h"

#include <algorithm>
#include <map>

#include "tools/common/plate_palette.h"

namespace zbx::assets {
namespace {

struct WeightedColor {
  float c[3];
  float w;
};

float Distance(const float* a, const float* b) {
  // Green counts most, blue least: a cheap stand-in for perceived difference.
  const float dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

void Unpack(uint32_t rgb, float* out) {
  out[0] = ((rgb >> 16) & 0xFF) / 255.0f;
  out[1] = ((rgb >> 8) & 0xFF) / 255.0f;
  out[2] = (rgb & 0xFF) / 255.0f;
}

uint32_t Pack(const float* c) {
  return (uint32_t{ToByte(c[0])} << 16) | (uint32_t{ToByte(c[1])} << 8) | ToByte(c[2]);
}

Palette FixedEntries() {
  Palette p{};
  p[kTransparentIndex] = kTransparentColor;
  for (int i = 0; i < kGreyCount; ++i) p[GreyIndex(i)] = GreyColor(i);
  for (int h = 0; h < kPlateHueCount; ++h)
    for (int s = 0; s < kPlateShadeCount; ++s)
      p[kPlateFirst + h * kPlateShadeCount + s] = kPlateColors[h][s];
  return p;
}

std::vector<WeightedColor> Histogram(const std::vector<PaletteSource>& sources) {
  std::map<uint32_t, float> counts;
  for (const PaletteSource& s : sources) {
    for (int y = 0; y < s.canvas->height(); ++y) {
      for (int x = 0; x < s.canvas->width(); ++x) {
        const Color c = s.canvas->Get(x, y);
        if (c.a >= 0.5f) counts[ToRgb(c)] += s.weight;
      }
    }
  }
  std::vector<WeightedColor> out;
  out.reserve(counts.size());
  for (const auto& [rgb, w] : counts) {
    WeightedColor wc{};
    Unpack(rgb, wc.c);
    wc.w = w;
    out.push_back(wc);
  }
  return out;
}

struct Box {
  std::vector<int> members;
  float score = 0;
  int axis = 0;
};

void Measure(const std::vector<WeightedColor>& colors, Box& box) {
  double sum[3] = {0, 0, 0}, sq[3] = {0, 0, 0}, w = 0;
  for (int i : box.members) {
    for (int k = 0; k < 3; ++k) {
      sum[k] += colors[i].c[k] * colors[i].w;
      sq[k] += colors[i].c[k] * colors[i].c[k] * colors[i].w;
    }
    w += colors[i].w;
  }
  box.score = 0;
  if (box.members.size() < 2 || w <= 0) return;
  const double axis_weight[3] = {3, 4, 2};
  double best = -1;
  for (int k = 0; k < 3; ++k) {
    const double var = (sq[k] - sum[k] * sum[k] / w) * axis_weight[k];
    box.score += static_cast<float>(var);
    if (var > best) {
      best = var;
      box.axis = k;
    }
  }
}

std::vector<std::array<float, 3>> MedianCut(const std::vector<WeightedColor>& colors, int count) {
  std::vector<Box> boxes(1);
  for (int i = 0; i < static_cast<int>(colors.size()); ++i) boxes[0].members.push_back(i);
  Measure(colors, boxes[0]);
  while (static_cast<int>(boxes.size()) < count) {
    auto it = std::max_element(boxes.begin(), boxes.end(),
                               [](const Box& a, const Box& b) { return a.score < b.score; });
    if (it->score <= 0) break;
    Box& box = *it;
    const int axis = box.axis;
    std::stable_sort(box.members.begin(), box.members.end(),
                     [&](int a, int b) { return colors[a].c[axis] < colors[b].c[axis]; });
    double total = 0;
    for (int i : box.members) total += colors[i].w;
    double run = 0;
    size_t cut = 1;
    for (; cut < box.members.size() - 1; ++cut) {
      run += colors[box.members[cut - 1]].w;
      if (run >= total / 2) break;
    }
    Box upper;
    upper.members.assign(box.members.begin() + cut, box.members.end());
    box.members.resize(cut);
    Measure(colors, box);
    Measure(colors, upper);
    boxes.push_back(std::move(upper));
  }
  std::vector<std::array<float, 3>> out;
  for (const Box& box : boxes) {
    double sum[3] = {0, 0, 0}, w = 0;
    for (int i : box.members) {
      for (int k = 0; k < 3; ++k) sum[k] += colors[i].c[k] * colors[i].w;
      w += colors[i].w;
    }
    if (w > 0) out.push_back({float(sum[0] / w), float(sum[1] / w), float(sum[2] / w)});
  }
  return out;
}

int Nearest(const float* c, const std::vector<std::array<float, 3>>& entries, int first) {
  int best = first;
  float best_d = 1e9f;
  for (int i = first; i < static_cast<int>(entries.size()); ++i) {
    const float d = Distance(c, entries[i].data());
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

}  // namespace

Palette BuildSharedPalette(const std::vector<PaletteSource>& sources) {
  Palette palette = FixedEntries();
  const std::vector<WeightedColor> colors = Histogram(sources);
  const int free_count = 256 - kFirstArtIndex;
  std::vector<std::array<float, 3>> art = MedianCut(colors, free_count);
  // All entries in one table so that k-means lets the fixed entries take the pixels they suit.
  std::vector<std::array<float, 3>> entries(256);
  for (int i = 0; i < 256; ++i) Unpack(palette[i], entries[i].data());
  for (int i = 0; i < free_count; ++i)
    entries[kFirstArtIndex + i] = i < static_cast<int>(art.size()) ? art[i] : entries[kGreyFirst];
  for (int round = 0; round < 6; ++round) {
    std::vector<std::array<double, 4>> acc(256, {0, 0, 0, 0});
    for (const WeightedColor& wc : colors) {
      const int n = Nearest(wc.c, entries, 1);
      for (int k = 0; k < 3; ++k) acc[n][k] += wc.c[k] * wc.w;
      acc[n][3] += wc.w;
    }
    for (int i = kFirstArtIndex; i < 256; ++i)
      if (acc[i][3] > 0)
        for (int k = 0; k < 3; ++k) entries[i][k] = static_cast<float>(acc[i][k] / acc[i][3]);
  }
  for (int i = kFirstArtIndex; i < 256; ++i) palette[i] = Pack(entries[i].data());
  return palette;
}

Indexed8Image Quantize(const Canvas& canvas, const Palette& palette, const QuantizeOptions& opt) {
  static constexpr int kBayer[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  std::vector<std::array<float, 3>> entries(256);
  for (int i = 0; i < 256; ++i) Unpack(palette[i], entries[i].data());
  Indexed8Image image = MakeIndexed8Image(canvas.width(), canvas.height(), palette);
  std::map<uint32_t, uint8_t> cache;
  const int first = 1;  // index 0 only where a pixel is transparent
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      Color c = canvas.Get(x, y);
      if (opt.transparent && c.a < 0.5f) {
        image.At(x, y) = kTransparentIndex;
        continue;
      }
      if (c.a < 1) c = Mix(opt.edge_backdrop, WithAlpha(c, 1), c.a);
      float v[3] = {c.r, c.g, c.b};
      if (opt.dither) {
        const float d = (kBayer[y & 3][x & 3] / 16.0f - 0.47f) * (7.0f / 255.0f);
        for (float& k : v) k = Clamp01(k + d);
      }
      const uint32_t key = Pack(v);
      auto it = cache.find(key);
      if (it == cache.end()) {
        float q[3];
        Unpack(key, q);
        it = cache.emplace(key, static_cast<uint8_t>(Nearest(q, entries, first))).first;
      }
      image.At(x, y) = it->second;
    }
  }
  return image;
}

}  // namespace zbx::assets
