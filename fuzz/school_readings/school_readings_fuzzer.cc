// The school table and a grade source as the question tool reads them: any bytes must parse
// and go through the reading rules without a crash. The first NUL byte splits table and source.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/questions/question_check.h"
#include "tools/questions/question_source.h"
#include "tools/questions/school_readings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\0');
  const std::string table_text = bytes.substr(0, split);
  const std::string source_text = split == std::string::npos ? "" : bytes.substr(split + 1);
  const zbx::SchoolReadings table = zbx::SchoolReadings::Parse(table_text);
  const zbx::QuestionSource source = zbx::ParseQuestionSource(source_text);
  const auto errors = zbx::CheckReadingRules(source, table);
  if (errors.size() > source.rows.size() * 64 + 64) __builtin_trap();
  return 0;
}
