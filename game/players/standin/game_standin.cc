#include "game/players/standin/game_standin.h"

#include <cstring>

#include "game/shell/files/text_output.h"
#include "game/shell/resources/resources.h"
#include "game/shell/window/window.h"

namespace zbx {

void PlaySoundEffect(GameContext& ctx, int id) { ctx.sound.PlayEffect(id); }

void DrawEmbossedText(Canvas& canvas, bool raised, int x, int y, Color face, Color back,
                      int offset, std::string_view text) {
  canvas.DrawText(x, y, text, back);
  canvas.DrawText(raised ? x + offset : x - offset, raised ? y + offset : y - offset, text, face);
}

bool IsSafeRecordName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

std::filesystem::path PlayerRecordPath(const GameState& state, std::string_view name) {
  const std::string n = std::to_string(state.CurrentGrade);
  return std::filesystem::path(state.AppDir) / ("K" + n + "QXV") /
         (std::string(name) + ".DK" + n);
}

void CreatePlayerRecordFile(GameContext& ctx, int slot) {
  TextOutput out;
  for (int l = 0; l <= ctx.state.LevelNum; ++l) {
    ctx.state.PlayerScores[slot][l] = 0;
    out.PrintNumber(0).EndLine();
  }
  ctx.files.WriteAll(PlayerRecordPath(ctx.state, ctx.state.PlayerNames[slot]), out.text());
}

bool DeletePlayerRecordFile(GameContext& ctx, std::string_view name) {
  return ctx.files.Delete(PlayerRecordPath(ctx.state, name));
}

namespace {
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
}  // namespace

Surface DecodeBmp(std::span<const uint8_t> b) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return {};
  const uint32_t offset = U32(b, 10);
  const int w = static_cast<int32_t>(U32(b, 18));
  const int h = static_cast<int32_t>(U32(b, 22));
  const int bits = b[28] | b[29] << 8;
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || (bits != 24 && bits != 8)) return {};
  const size_t stride = ((static_cast<size_t>(w) * bits / 8) + 3) & ~size_t{3};
  if (offset + stride * h > b.size()) return {};
  Surface s(w, h);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = b.data() + offset + stride * (h - 1 - y);
    for (int x = 0; x < w; ++x) {
      if (bits == 24) {
        s.SetPixel(x, y, row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16);
      } else {
        const size_t e = 54 + 4 * size_t{row[x]};
        if (e + 3 < b.size()) s.SetPixel(x, y, b[e] | b[e + 1] << 8 | b[e + 2] << 16);
      }
    }
  }
  return s;
}

Surface ResourceBitmap(int id) {
  auto bytes = FindResource(kBitmapResource, id);
  return bytes ? DecodeBmp(*bytes) : Surface();
}

namespace {
class StandInPlayRoom : public Window {
 public:
  explicit StandInPlayRoom(Ui& ui) : Window(ui, "PlayRoom") {}
  void OnLoad() override {
    SetCaption("PlayRoom");
    SetBackColor(0x000000);
  }
};
}  // namespace

void ShowPlayRoom(GameContext& ctx) { ctx.platform.ui().Open<StandInPlayRoom>()->Show(); }

}  // namespace zbx
