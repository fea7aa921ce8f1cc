#pragma once
// The binary interface between hosts and control modules.
//
// Every interface is a struct whose only members are pure virtual functions and which has no
// destructor, so its object starts with a pointer to a table of function pointers, each taking
// the object as its first argument: the same layout a C caller sees as
// `struct X { const struct XVtbl* vtbl; }`. Nothing here throws, and no C++ library type is
// passed: strings are UTF-8 `char*` from ZbxAlloc, sizes are fixed-width integers.

#include <cstddef>
#include <cstdint>

#include "component/abi_types.h"

struct ZbxUnknown {
  virtual ZbxStatus QueryInterface(const ZbxGuid* iid, void** out) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
};

struct ZbxClassFactory : ZbxUnknown {
  virtual ZbxStatus CreateInstance(ZbxUnknown* outer, const ZbxGuid* iid, void** out) = 0;
  virtual ZbxStatus LockServer(int32_t lock) = 0;
};

// Late-bound calls by member id. For a put, the new value is the last argument; other
// arguments come in parameter order. Returns kZbxOk, kZbxExceptionOccurred with *error filled,
// or a framework status (member not found, bad parameter count, type mismatch, overflow).
struct ZbxDispatch : ZbxUnknown {
  virtual ZbxStatus Invoke(int32_t dispid, uint32_t kind, const ZbxVariant* args,
                           uint32_t arg_count, ZbxVariant* result, ZbxErrorInfo* error) = 0;
  virtual ZbxStatus GetMemberId(const char* name, int32_t* dispid) = 0;
  // kZbxFalse past the last index.
  virtual ZbxStatus GetMemberInfo(uint32_t index, ZbxMemberInfo* info) = 0;
  virtual ZbxStatus GetEventInfo(uint32_t index, ZbxMemberInfo* info) = 0;
};

// Keyed property storage a host offers for the keyed form of the exchange.
struct ZbxPropertyBag : ZbxUnknown {
  // kZbxFalse when the key is absent. The caller owns *value afterwards.
  virtual ZbxStatus Read(const char* key, ZbxVariant* value) = 0;
  virtual ZbxStatus Write(const char* key, const ZbxVariant* value) = 0;
};

// A running modal dialog, offered by the host to the dialog's handler.
struct ZbxDialog {
  virtual ZbxStatus End(int32_t result) = 0;
  virtual ZbxStatus SetItemText(int32_t id, const char* text) = 0;
  virtual ZbxStatus ListAdd(int32_t id, const char* text, int32_t* index) = 0;
  virtual ZbxStatus ListDelete(int32_t id, int32_t index) = 0;
  virtual int32_t ListCount(int32_t id) = 0;
  virtual int32_t ListSelection(int32_t id) = 0;  // -1: none
  virtual ZbxStatus ListText(int32_t id, int32_t index, char** text) = 0;
  virtual ZbxStatus ListFind(int32_t id, const char* text, int32_t* index) = 0;
};

// The control's side of a dialog. OnCommand returns kZbxFalse to let the host do its default:
// ids kZbxIdOk and kZbxIdCancel end the dialog with that id.
struct ZbxDialogHandler {
  virtual ZbxStatus OnInit(ZbxDialog* dialog) = 0;
  virtual ZbxStatus OnCommand(ZbxDialog* dialog, int32_t id, uint32_t notification) = 0;
};

// What the host offers a control it holds.
struct ZbxSite : ZbxUnknown {
  // Deferred repaint: the host paints the control the next time its loop runs, once however
  // many requests came. Null means the whole view.
  virtual ZbxStatus InvalidateRect(const ZbxRect* rect) = 0;
  // Paints the control and presents the result before returning.
  virtual ZbxStatus Refresh() = 0;
  virtual ZbxStatus GetAmbientBackColor(uint32_t* color) = 0;
  virtual ZbxStatus GetViewRect(ZbxRect* rect) = 0;
  virtual ZbxStatus FireEvent(int32_t dispid, const ZbxVariant* args, uint32_t arg_count) = 0;
  // Modal dialog; *result receives the value passed to ZbxDialog::End.
  virtual ZbxStatus RunDialog(const ZbxDialogTemplate* tmpl, ZbxDialogHandler* handler,
                              int32_t* result) = 0;
  // caption null: the host's default title. *result: the kZbxId of the button.
  virtual ZbxStatus MessageBox(const char* text, const char* caption, uint32_t flags,
                               int32_t* result) = 0;
  // kZbxOk with *path (ZbxAlloc) when a file was chosen, kZbxFalse when cancelled.
  virtual ZbxStatus OpenFileDialog(const ZbxFileDialogRequest* request, char** path) = 0;
};

// The control's side of embedding.
struct ZbxControl : ZbxUnknown {
  virtual ZbxStatus SetSite(ZbxSite* site) = 0;
  virtual ZbxStatus InitNew() = 0;
  // Stream form. *used receives the number of bytes the state took.
  virtual ZbxStatus Load(const uint8_t* data, uint32_t size, uint32_t* used) = 0;
  // Stream form into a new ZbxAlloc block.
  virtual ZbxStatus Save(uint8_t** data, uint32_t* size, int32_t clear_dirty) = 0;
  virtual ZbxStatus LoadKeyed(ZbxPropertyBag* bag) = 0;
  virtual ZbxStatus SaveKeyed(ZbxPropertyBag* bag, int32_t clear_dirty) = 0;
  // kZbxOk when modified since the last save, kZbxFalse otherwise.
  virtual ZbxStatus IsDirty() = 0;
  // Extent in HIMETRIC (0.01 mm).
  virtual ZbxStatus GetExtent(ZbxSize* extent) = 0;
  virtual ZbxStatus SetExtent(const ZbxSize* extent) = 0;
  virtual ZbxStatus Draw(const ZbxSurface* target, const ZbxRect* view) = 0;
  virtual ZbxStatus OnMouse(uint32_t message, uint32_t key_state, int32_t x, int32_t y) = 0;
  virtual ZbxStatus OnKey(uint32_t message, uint32_t key_code, uint32_t key_state) = 0;
  virtual ZbxStatus DoVerb(int32_t verb) = 0;
};

// A property page: its template and the objects it edits.
struct ZbxPropertyPage : ZbxUnknown {
  virtual ZbxStatus GetPageInfo(const ZbxDialogTemplate** tmpl) = 0;
  virtual ZbxStatus SetObject(ZbxUnknown* object) = 0;
  virtual ZbxStatus Apply() = 0;
};

// Module entry points.
typedef ZbxStatus (*ZbxRegisterServerFn)(void);
typedef ZbxStatus (*ZbxGetClassObjectFn)(const ZbxGuid* clsid, const ZbxGuid* iid, void** out);
typedef ZbxStatus (*ZbxCanUnloadNowFn)(void);
