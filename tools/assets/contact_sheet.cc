#include "tools/assets/contact_sheet.h"

#include <algorithm>
#include <cstdint>

#include "shell/backends/png/png_file.h"
#include "tools/assets/bmp24_file.h"
#include "tools/assets/text_raster.h"
#include "tools/assets/wav_file.h"
#include "tools/common/bmp8_file.h"

namespace zbx::assets {
namespace {

constexpr int kGap = 16;
constexpr int kLabel = 18;

// A picture ready to place: 0x00RRGGBB, or -1 for transparent.
struct Tile {
  std::string label;
  int width = 0, height = 0;
  std::vector<int64_t> px;
};

Tile FromIndexed(const std::string& name, const Indexed8Image& img) {
  Tile t{name, img.width * 2, img.height * 2, {}};
  t.px.resize(static_cast<size_t>(t.width) * t.height);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const uint8_t i = img.At(x / 2, y / 2);
      t.px[static_cast<size_t>(y) * t.width + x] = i == 0 ? -1 : img.palette[i];
    }
  return t;
}

Tile FromRgb(const std::string& name, const RgbImage& img, bool keyed) {
  Tile t{name, img.width * 2, img.height * 2, {}};
  t.px.resize(static_cast<size_t>(t.width) * t.height);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const uint32_t p = img.At(x / 2, y / 2);
      t.px[static_cast<size_t>(y) * t.width + x] = keyed && p == kPointerKey ? -1 : p;
    }
  return t;
}

Tile FromSound(const std::string& name, const Pcm8Sound& s) {
  const int w = 420, h = 70;
  Tile t{name + "  " + std::to_string(s.sample_rate) + " Hz, " + std::to_string(s.samples.size()) +
             " bytes",
         w, h, std::vector<int64_t>(static_cast<size_t>(w) * h, 0x10142C)};
  for (int x = 0; x < w; ++x) t.px[static_cast<size_t>(h / 2) * w + x] = 0x30385A;
  const size_t n = s.samples.size();
  for (int x = 0; x < w; ++x) {
    const size_t a = n * x / w, b = std::max(a + 1, n * (x + 1) / w);
    int lo = 255, hi = 0;
    for (size_t i = a; i < b && i < n; ++i) {
      lo = std::min<int>(lo, s.samples[i]);
      hi = std::max<int>(hi, s.samples[i]);
    }
    const int y0 = (255 - hi) * (h - 1) / 255, y1 = (255 - lo) * (h - 1) / 255;
    for (int y = y0; y <= y1; ++y) t.px[static_cast<size_t>(y) * w + x] = 0x6AE0FF;
  }
  return t;
}

class Sheet {
 public:
  explicit Sheet(int width) : width_(width) {}

  void Place(const Tile& t) {
    // Narrow pictures still leave room for their label.
    const int w = std::max(t.width, static_cast<int>(t.label.size()) * 7 + 4);
    if (x_ + w > width_ && x_ > kGap) NewRow();
    items_.push_back({t, x_, y_ + kLabel});
    x_ += w + kGap;
    row_h_ = std::max(row_h_, t.height + kLabel);
  }
  void NewRow() {
    y_ += row_h_ + kGap;
    x_ = kGap;
    row_h_ = 0;
  }

  bool Write(const std::string& path, std::string* error) {
    NewRow();
    const int height = y_;
    std::vector<uint32_t> px(static_cast<size_t>(width_) * height, 0xF4F4F8);
    for (const Item& it : items_) {
      const TextMask label = RenderText(it.tile.label, "IPAGothic", 13);
      for (int y = 0; y < label.height; ++y)
        for (int x = 0; x < label.width; ++x) {
          const int px_x = it.x + x, px_y = it.y - kLabel + y;
          if (px_x >= width_ || px_y >= height || px_y < 0) continue;
          const float c = label.At(x, y);
          const uint32_t v = static_cast<uint32_t>(0xF4 * (1 - c) + 0x20 * c);
          if (c > 0) px[static_cast<size_t>(px_y) * width_ + px_x] = (v << 16) | (v << 8) | v;
        }
      for (int y = 0; y < it.tile.height; ++y)
        for (int x = 0; x < it.tile.width; ++x) {
          const int64_t p = it.tile.px[static_cast<size_t>(y) * it.tile.width + x];
          const bool dark = ((x / 8) + (y / 8)) % 2;
          const uint32_t out = p < 0 ? (dark ? 0x9A9AA8 : 0xCDCDD6) : static_cast<uint32_t>(p);
          if (it.x + x < width_) px[static_cast<size_t>(it.y + y) * width_ + it.x + x] = out;
        }
    }
    return WritePngFile(path, width_, height, px.data(), width_, error);
  }

 private:
  struct Item {
    Tile tile;
    int x, y;
  };
  int width_;
  int x_ = kGap, y_ = kGap, row_h_ = 0;
  std::vector<Item> items_;
};

}  // namespace

bool WriteContactSheet(const std::vector<AssetFile>& files, const std::string& path,
                       std::string* error) {
  Sheet sheet(1400);
  AssetKind last = AssetKind::kBmp8;
  for (const AssetFile& f : files) {
    if (f.kind != last) sheet.NewRow();
    last = f.kind;
    if (f.kind == AssetKind::kBmp8) {
      Indexed8Image img;
      if (DecodeBmp8(f.bytes, &img)) sheet.Place(FromIndexed(f.name, img));
    } else if (f.kind == AssetKind::kBmp24) {
      RgbImage img;
      if (DecodeBmp24(f.bytes, &img))
        sheet.Place(FromRgb(f.name, img, f.name == "LockedPointer.bmp"));
    } else if (f.kind == AssetKind::kWav) {
      Pcm8Sound s;
      if (DecodeWav8(f.bytes, &s)) sheet.Place(FromSound(f.name, s));
    }
  }
  return sheet.Write(path, error);
}

}  // namespace zbx::assets
