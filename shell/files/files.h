#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "shell/core/trace_sink.h"
#include "shell/files/atomic_rewrite.h"
#include "shell/files/file_error.h"
#include "shell/files/text_input.h"

namespace zbx {

// The file service of the game: whole files in and out, rename and delete. A file is read or
// written whole within one call, so nothing stays open between calls ("close all" has nothing
// to do). Writes and deletes are reported to the trace sink as file write "PATH" and
// file delete "PATH", PATH relative to the program directory when it lies inside it.
// Every failure throws FileError.
class Files {
 public:
  explicit Files(std::filesystem::path program_dir = {}, TraceSink* trace = nullptr);

  std::string ReadAll(const std::filesystem::path& path) const;

  // The file's contents for sequential item and number input.
  TextInput OpenInput(const std::filesystem::path& path) const { return TextInput(ReadAll(path)); }

  // Creates or replaces the file with `bytes`, atomically (see RewriteFileAtomically).
  void WriteAll(const std::filesystem::path& path, std::string_view bytes,
                const RewriteHook& hook = {});
  // The hook of every write that brings none of its own: lets a test stop a program between
  // the steps of the rewrites its screens make.
  void set_rewrite_hook(RewriteHook hook) { rewrite_hook_ = std::move(hook); }

  // Renames `from` to `to`; fails, leaving both alone, when `to` already exists.
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to);

  // Deletes the file; false when there was no such file.
  bool Delete(const std::filesystem::path& path);

  bool Exists(const std::filesystem::path& path) const;

  // How the trace names `path`: relative to the program directory when inside it, with "/".
  std::string TraceName(const std::filesystem::path& path) const;

  void set_trace(TraceSink* trace) { trace_ = trace; }

 private:
  std::filesystem::path program_dir_;
  TraceSink* trace_;
  RewriteHook rewrite_hook_;
};

}  // namespace zbx
