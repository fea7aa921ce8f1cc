// Reads items and numbers from arbitrary bytes the way the question-set and record-file loaders
// do, and converts every item from Shift-JIS and back.
#include <cstdint>
#include <string>

#include "shell/files/text_input.h"
#include "shell/text/shift_jis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses, bit by bit, whether the next read is an item or a number.
  uint8_t pattern = data[0];
  zbx::TextInput input(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  for (int reads = 0;; ++reads) {
    if ((pattern >> (reads % 8)) & 1) {
      if (!input.ReadNumber()) break;
    } else {
      std::string item;
      if (!input.ReadItem(&item)) break;
      if (auto utf8 = zbx::ShiftJisToUtf8(item)) {
        auto back = zbx::Utf8ToShiftJis(*utf8);
        if (back) zbx::ShiftJisWidth(*utf8);
      }
    }
  }
  return 0;
}
