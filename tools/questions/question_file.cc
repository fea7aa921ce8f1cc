/*
 * Turns question entries into the bytes of a question file and back. Encoding puts the lead
 * character before each item, converts it to Shift-JIS and quotes it where needed; decoding takes
 * items from TextInput in order and completes an entry with every fourth. Both clear their output
 * first and stop at the first failure, leaving the entries finished before it in the output.
 */
#include "tools/questions/question_file.h"

#include "shell/files/text_input.h"
#include "shell/text/shift_jis.h"

namespace zbx {

namespace {

bool AppendItem(const std::string& value, std::string* line, std::string* error) {
  if (value.find('"') != std::string::npos) {
    *error = "a double quote cannot be stored in an item: " + value;
    return false;
  }
  const auto encoded = Utf8ToShiftJis(std::string(1, kItemLead) + value);
  if (!encoded) {
    *error = "no Shift-JIS form for: " + value;
    return false;
  }
  std::string sjis = *encoded;
  // The lead character protects the front of an item and keeps sjis from being empty, so back() is
  // valid. Second bytes of Shift-JIS characters start at 0x40 and cannot be mistaken for a comma,
  // blank or tab.
  const bool quote =
      sjis.find(',') != std::string::npos || sjis.back() == ' ' || sjis.back() == '\t';
  if (quote) sjis = "\"" + sjis + "\"";
  if (!line->empty()) line->push_back(',');
  *line += sjis;
  return true;
}

// One item without its lead character, as UTF-8.
bool DecodeItem(const std::string& item, size_t number, std::string* value, std::string* error) {
  if (item.empty()) {
    *error = "item " + std::to_string(number + 1) + " is empty";
    return false;
  }
  // The lead character is one byte (kItemLead) in files we write; a double-byte one is dropped
  // whole, so the rest still converts.
  const unsigned char c = static_cast<unsigned char>(item[0]);
  const bool double_byte = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
  const size_t lead = double_byte && item.size() > 1 ? 2 : 1;
  const auto utf8 = ShiftJisToUtf8(std::string_view(item).substr(lead));
  if (!utf8) {
    *error = "item " + std::to_string(number + 1) + " is not Shift-JIS text";
    return false;
  }
  *value = *utf8;
  return true;
}

}  // namespace

bool DecodeQuestionFile(const std::string& bytes, std::vector<QuestionEntry>* entries,
                        std::string* error) {
  entries->clear();
  TextInput input(bytes);
  std::string item;
  QuestionEntry entry;
  std::string* fields[] = {&entry.kanji, &entry.reading, &entry.sentence, &entry.mask};
  for (size_t n = 0; input.ReadItem(&item); ++n) {
    // The one entry is reused: n % 4 picks the field, and all four are overwritten before it is
    // pushed.
    if (!DecodeItem(item, n, fields[n % 4], error)) return false;
    if (n % 4 == 3) entries->push_back(entry);
  }
  return true;
}

bool EncodeQuestionFile(const std::vector<QuestionEntry>& entries, std::string* bytes,
                        std::string* error) {
  bytes->clear();
  for (const auto& e : entries) {
    std::string line;
    for (const std::string* item : {&e.kanji, &e.reading, &e.sentence, &e.mask})
      if (!AppendItem(*item, &line, error)) return false;
    *bytes += line + "\r\n";
  }
  return true;
}

}  // namespace zbx
