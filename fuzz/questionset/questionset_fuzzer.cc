// K<n>Q.DAT from outside: any bytes must load or be refused with QuestionSetError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/stage/question_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks LevelNum (some outside 0..19 to reach that refusal too).
  const int level_num = data[0] % 24;
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    zbx::QuestionSet set = zbx::QuestionSet::Parse(std::move(bytes), level_num);
    for (int l = 0; l <= set.level_num(); ++l) {
      for (int i = 0; i < 10; ++i) {
        const zbx::QuestionEntry& e = set.At(l, i);
        if (e.Kanji.size() + e.Reading.size() + e.Sentence.size() + e.Mask.size() > size * 4) {
          __builtin_trap();
        }
      }
    }
  } catch (const zbx::QuestionSetError&) {
  }
  return 0;
}
