// Any bytes as a form-state file: refused or read, and what is read encodes back to the input.
#include <cstdint>
#include <cstdlib>

#include "component/form_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zbx::FormState form;
  if (!zbx::DecodeFormState({data, size}, &form)) return 0;
  const std::vector<uint8_t> again = zbx::EncodeFormState(form);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  return 0;
}
