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

// The entries of a K<n>Q.DAT, UTF-8, lead characters dropped: every whole group of four items
// (a trailing part group is ignored). False (with *error) for an empty item or bytes that are
// not Shift-JIS; the tools that read installed sets use it, the game has its own reader.
bool DecodeQuestionFile(const std::string& bytes, std::vector<QuestionEntry>* entries,
                        std::string* error);

}  // namespace zbx
