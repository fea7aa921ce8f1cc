#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "component/abi_types.h"

namespace zbx {

// One control on a form: its name, the class to create it from, where it sits on the form's
// client area (pixels) and its stored state in the stream form.
struct FormControl {
  std::string name;
  std::array<uint8_t, 16> class_id{};  // as ZbxGuid lays it out in memory on little-endian
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> state;
};

// The stored controls of one form, in creation order. The file layout is in docs/form-state.md.
struct FormState {
  std::vector<FormControl> controls;
};

inline constexpr char kFormStateMagic[8] = {'Z', 'B', 'X', 'F', 'O', 'R', 'M', '1'};
// Names longer than this are refused on reading; forms name their controls in a few letters.
inline constexpr uint32_t kMaxFormControlName = 255;

// The class id of a stored control as the framework's id, and back.
ZbxGuid FormClassGuid(const FormControl& control);
void SetFormClassGuid(const ZbxGuid& guid, FormControl* control);

std::vector<uint8_t> EncodeFormState(const FormState& form);
// False on a wrong magic, a short file, an over-long name or trailing bytes.
bool DecodeFormState(std::span<const uint8_t> bytes, FormState* form);

}  // namespace zbx
