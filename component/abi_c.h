#ifndef ZBX_COMPONENT_ABI_C_H_
#define ZBX_COMPONENT_ABI_C_H_
/* The interfaces a host calls, as C sees them: an object starts with a pointer to its table
 * of functions, in the order of component/abi.h, each taking the object first. */

#include "component/abi_types.h"

typedef struct ZbxUnknownC ZbxUnknownC;
typedef struct ZbxDispatchC ZbxDispatchC;
typedef struct ZbxControlC ZbxControlC;
typedef struct ZbxClassFactoryC ZbxClassFactoryC;

#define ZBX_UNKNOWN_METHODS(Self)                                           \
  ZbxStatus (*QueryInterface)(Self * self, const ZbxGuid* iid, void** out); \
  uint32_t (*AddRef)(Self * self);                                          \
  uint32_t (*Release)(Self * self);

struct ZbxUnknownVtbl {
  ZBX_UNKNOWN_METHODS(ZbxUnknownC)
};
struct ZbxUnknownC {
  const struct ZbxUnknownVtbl* vtbl;
};

struct ZbxClassFactoryVtbl {
  ZBX_UNKNOWN_METHODS(ZbxClassFactoryC)
  ZbxStatus (*CreateInstance)(ZbxClassFactoryC* self, ZbxUnknownC* outer, const ZbxGuid* iid,
                              void** out);
  ZbxStatus (*LockServer)(ZbxClassFactoryC* self, int32_t lock);
};
struct ZbxClassFactoryC {
  const struct ZbxClassFactoryVtbl* vtbl;
};

struct ZbxDispatchVtbl {
  ZBX_UNKNOWN_METHODS(ZbxDispatchC)
  ZbxStatus (*Invoke)(ZbxDispatchC* self, int32_t dispid, uint32_t kind, const ZbxVariant* args,
                      uint32_t arg_count, ZbxVariant* result, ZbxErrorInfo* error);
  ZbxStatus (*GetMemberId)(ZbxDispatchC* self, const char* name, int32_t* dispid);
  ZbxStatus (*GetMemberInfo)(ZbxDispatchC* self, uint32_t index, ZbxMemberInfo* info);
  ZbxStatus (*GetEventInfo)(ZbxDispatchC* self, uint32_t index, ZbxMemberInfo* info);
};
struct ZbxDispatchC {
  const struct ZbxDispatchVtbl* vtbl;
};

struct ZbxControlVtbl {
  ZBX_UNKNOWN_METHODS(ZbxControlC)
  ZbxStatus (*SetSite)(ZbxControlC* self, void* site);
  ZbxStatus (*InitNew)(ZbxControlC* self);
  ZbxStatus (*Load)(ZbxControlC* self, const uint8_t* data, uint32_t size, uint32_t* used);
  ZbxStatus (*Save)(ZbxControlC* self, uint8_t** data, uint32_t* size, int32_t clear_dirty);
  ZbxStatus (*LoadKeyed)(ZbxControlC* self, void* bag);
  ZbxStatus (*SaveKeyed)(ZbxControlC* self, void* bag, int32_t clear_dirty);
  ZbxStatus (*IsDirty)(ZbxControlC* self);
  ZbxStatus (*GetExtent)(ZbxControlC* self, ZbxSize* extent);
  ZbxStatus (*SetExtent)(ZbxControlC* self, const ZbxSize* extent);
  ZbxStatus (*Draw)(ZbxControlC* self, const ZbxSurface* target, const ZbxRect* view);
  ZbxStatus (*OnMouse)(ZbxControlC* self, uint32_t message, uint32_t key_state, int32_t x,
                       int32_t y);
  ZbxStatus (*OnKey)(ZbxControlC* self, uint32_t message, uint32_t key_code, uint32_t key_state);
  ZbxStatus (*DoVerb)(ZbxControlC* self, int32_t verb);
};
struct ZbxControlC {
  const struct ZbxControlVtbl* vtbl;
};

#undef ZBX_UNKNOWN_METHODS

#endif /* ZBX_COMPONENT_ABI_C_H_ */
