#include "game/stage/testing/fake_stage.h"

#include "shell/text/shift_jis.h"

namespace zbx::testing {

QuestionSet MakeQuestionSet(int level_num) {
  std::string text;
  for (int l = 0; l <= level_num; ++l) {
    for (int i = 0; i < 10; ++i) {
      const std::string k = "L" + std::to_string(l) + "K" + std::to_string(i);
      text += "@" + k + ",@よみ" + k + ",@つかい" + k + ",@　マスク\r\n";
    }
  }
  return QuestionSet::Parse(*Utf8ToShiftJis(text), level_num);
}

}  // namespace zbx::testing
