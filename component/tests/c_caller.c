/* A C host: calls a control through the C view of its function tables. */
#include "component/abi_c.h"

/* Sum(1, 2, 3) through the dispatch interface, after QueryInterface from the control; -1 on
 * any failure. */
int32_t CallSumFromC(ZbxControlC* control, const ZbxGuid* dispatch_iid) {
  ZbxDispatchC* dispatch = 0;
  if (control->vtbl->QueryInterface(control, dispatch_iid, (void**)&dispatch) != 0) return -1;
  ZbxVariant args[3] = {{0}};
  args[0].type = kZbxInteger;
  args[0].value.integer = 1;
  args[1].type = kZbxLong;
  args[1].value.long_value = 2;
  args[2].type = kZbxInteger;
  args[2].value.integer = 3;
  ZbxVariant result = {0};
  ZbxErrorInfo error = {0};
  int32_t id = 0;
  int32_t sum = -1;
  if (dispatch->vtbl->GetMemberId(dispatch, "Sum", &id) == 0 &&
      dispatch->vtbl->Invoke(dispatch, id, kZbxInvokeMethod, args, 3, &result, &error) == 0 &&
      result.type == kZbxLong) {
    sum = result.value.long_value;
  }
  dispatch->vtbl->Release(dispatch);
  ZbxSize extent = {0, 0};
  if (control->vtbl->GetExtent(control, &extent) != 0 || extent.width != 2646) sum = -2;
  return sum;
}
