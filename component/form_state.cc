#include "component/form_state.h"

#include <algorithm>
#include <cstring>

namespace zbx {
namespace {

void PutU32(std::vector<uint8_t>* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutBytes(std::vector<uint8_t>* out, std::span<const uint8_t> bytes) {
  out->insert(out->end(), bytes.begin(), bytes.end());
}

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> in) : in_(in) {}
  bool U32(uint32_t* value) {
    if (in_.size() - at_ < 4) return false;
    *value = 0;
    for (int i = 0; i < 4; ++i) *value |= static_cast<uint32_t>(in_[at_ + i]) << (8 * i);
    at_ += 4;
    return true;
  }
  bool I32(int32_t* value) {
    uint32_t raw = 0;
    if (!U32(&raw)) return false;
    *value = static_cast<int32_t>(raw);
    return true;
  }
  bool Bytes(size_t count, uint8_t* out) {
    if (in_.size() - at_ < count) return false;
    std::copy_n(in_.begin() + at_, count, out);
    at_ += count;
    return true;
  }
  bool Blob(std::vector<uint8_t>* out) {
    uint32_t size = 0;
    if (!U32(&size) || in_.size() - at_ < size) return false;
    out->assign(in_.begin() + at_, in_.begin() + at_ + size);
    at_ += size;
    return true;
  }
  bool AtEnd() const { return at_ == in_.size(); }

 private:
  std::span<const uint8_t> in_;
  size_t at_ = 0;
};

bool ReadControl(Reader& reader, FormControl* control) {
  uint32_t name_length = 0;
  if (!reader.U32(&name_length) || name_length > kMaxFormControlName) return false;
  control->name.resize(name_length);
  return reader.Bytes(name_length, reinterpret_cast<uint8_t*>(control->name.data())) &&
         reader.Bytes(control->class_id.size(), control->class_id.data()) &&
         reader.I32(&control->left) && reader.I32(&control->top) && reader.I32(&control->width) &&
         reader.I32(&control->height) && reader.Blob(&control->state);
}

}  // namespace

std::vector<uint8_t> EncodeFormState(const FormState& form) {
  std::vector<uint8_t> out(std::begin(kFormStateMagic), std::end(kFormStateMagic));
  PutU32(&out, static_cast<uint32_t>(form.controls.size()));
  for (const FormControl& control : form.controls) {
    PutU32(&out, static_cast<uint32_t>(control.name.size()));
    PutBytes(&out, {reinterpret_cast<const uint8_t*>(control.name.data()), control.name.size()});
    PutBytes(&out, control.class_id);
    for (int32_t value : {control.left, control.top, control.width, control.height}) {
      PutU32(&out, static_cast<uint32_t>(value));
    }
    PutU32(&out, static_cast<uint32_t>(control.state.size()));
    PutBytes(&out, control.state);
  }
  return out;
}

bool DecodeFormState(std::span<const uint8_t> bytes, FormState* form) {
  Reader reader(bytes);
  uint8_t magic[sizeof kFormStateMagic];
  uint32_t count = 0;
  if (!reader.Bytes(sizeof magic, magic) ||
      std::memcmp(magic, kFormStateMagic, sizeof magic) != 0 || !reader.U32(&count)) {
    return false;
  }
  FormState decoded;
  for (uint32_t i = 0; i < count; ++i) {
    FormControl control;
    if (!ReadControl(reader, &control)) return false;
    decoded.controls.push_back(std::move(control));
  }
  if (!reader.AtEnd()) return false;
  *form = std::move(decoded);
  return true;
}

ZbxGuid FormClassGuid(const FormControl& control) {
  static_assert(sizeof(ZbxGuid) == 16);
  ZbxGuid guid;
  std::memcpy(&guid, control.class_id.data(), sizeof guid);
  return guid;
}

void SetFormClassGuid(const ZbxGuid& guid, FormControl* control) {
  std::memcpy(control->class_id.data(), &guid, sizeof guid);
}

}  // namespace zbx
