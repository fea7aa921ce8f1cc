#pragma once

#include <string>
#include <vector>

#include "tools/questions/question_source.h"

namespace zbx {

// The character written in front of every item; the game's reader drops it. Not a blank, a
// comma or a double quote, and ASCII so it is one byte in any code page.
inline constexpr char kItemLead = '@';

// K<n>Q.DAT: the four items of each entry on one line, Shift-JIS, CR LF. An item that holds a
// comma or ends in a blank is put in double quotes. False (with *error) when an item cannot be
// stored: no Shift-JIS form, or a double quote inside.
bool EncodeQuestionFile(const std::vector<QuestionEntry>& entries, std::string* bytes,
                        std::string* error);

}  // namespace zbx
