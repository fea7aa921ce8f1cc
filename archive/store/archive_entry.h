#pragma once

#include <string>

#include "archive/store/entry_block.h"

namespace zbx {

// One archived file: its block, and the path of the temporary file that holds its data while
// it is extracted (empty when not).
struct ArchiveEntry {
  EntryBlock block;
  std::string extraction_path;
};

}  // namespace zbx
