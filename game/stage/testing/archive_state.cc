#include "game/stage/testing/archive_state.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zbx::testing {
namespace {

void PutU32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<uint8_t> ArchiveState(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<uint8_t> out;
  PutU32(&out, 0x00010000);  // state version
  PutU32(&out, 714);         // extent, 0.01 mm
  PutU32(&out, 900);
  PutU32(&out, 0);  // no stock properties stored
  PutU32(&out, static_cast<uint32_t>(files.size()));
  for (const auto& [name, path] : files) {
    const std::vector<uint8_t> data = ReadFile(path);
    const size_t name_field = (name.size() + 4) & ~size_t{3};
    PutU32(&out, static_cast<uint32_t>(name_field + data.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), name_field - name.size(), 0);
    out.insert(out.end(), data.begin(), data.end());
  }
  return out;
}

std::vector<uint8_t> PlayArchiveState() {
  const std::string dir = ZBX_ASSETS_DIR;
  return ArchiveState({{"Beam2.bmp", dir + "/Beam2.BMP"},
                       {"Firepic.bmp", dir + "/FirePic.BMP"},
                       {"Myship2.bmp", dir + "/MyShip2.BMP"},
                       {"Spacex.bmp", dir + "/SPACEX.BMP"},
                       {"Medal2.bmp", dir + "/Medal2.BMP"}});
}

}  // namespace zbx::testing
