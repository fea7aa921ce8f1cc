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

extern "C" {

typedef int32_t ZbxStatus;

// 16-byte class and interface identifiers.
struct ZbxGuid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};

// Value types carried by ZbxVariant.
enum ZbxVarType : uint16_t {
  kZbxEmpty = 0,
  kZbxInteger = 2,   // 16-bit signed
  kZbxLong = 3,      // 32-bit signed
  kZbxString = 8,    // UTF-8, from ZbxAlloc, NUL-terminated
  kZbxBoolean = 11,  // 16-bit: -1 true, 0 false (any nonzero counts as true)
  kZbxColor = 19,    // 32-bit 0x00BBGGRR
  kZbxBlob = 65,     // bytes from ZbxAlloc with their length
};

struct ZbxBlobValue {
  uint8_t* data;
  uint32_t size;
};

struct ZbxVariant {
  uint16_t type;  // ZbxVarType
  uint16_t reserved[3];
  union {
    int16_t integer;
    int32_t long_value;
    int16_t boolean;
    uint32_t color;
    char* string;
    ZbxBlobValue blob;
  } value;
};

// Filled by a member that fails with kZbxExceptionOccurred; the caller frees the strings.
struct ZbxErrorInfo {
  ZbxStatus code;  // the automation error, for instance 0x800A0005
  uint32_t help_context;
  char* description;
  char* source;
};

enum ZbxInvokeKind : uint32_t {
  kZbxInvokeMethod = 1,
  kZbxInvokeGet = 2,
  kZbxInvokePut = 4,
};

// Describes one member or event. The strings belong to the module and stay valid while the
// object that returned them is alive.
struct ZbxMemberInfo {
  int32_t dispid;
  const char* name;
  uint32_t kinds;        // ZbxInvokeKind bits the member answers (0 for events)
  uint16_t type;         // result or property type; kZbxEmpty for none
  uint16_t param_count;  // 0..7
  uint16_t param_types[7];
  const char* param_names[7];
};

struct ZbxRect {
  int32_t left, top, right, bottom;
};

struct ZbxSize {
  int32_t width, height;
};

// A 32-bit target: pixel (x, y) is pixels[y * pitch + x], 0x00RRGGBB, rows top-down.
struct ZbxSurface {
  uint32_t* pixels;
  int32_t width;
  int32_t height;
  int32_t pitch;  // in pixels
};

// Mouse messages a site forwards, with the key-and-button state after the message.
enum ZbxMouseMessage : uint32_t {
  kZbxLeftDown = 1,
  kZbxLeftUp = 2,
  kZbxRightDown = 3,
  kZbxRightUp = 4,
  kZbxMiddleDown = 5,
  kZbxMiddleUp = 6,
  kZbxMouseMove = 7,
};
enum ZbxKeyState : uint32_t {
  kZbxStateLeft = 0x0001,
  kZbxStateRight = 0x0002,
  kZbxStateShift = 0x0004,
  kZbxStateCtrl = 0x0008,
  kZbxStateMiddle = 0x0010,
  kZbxStateAlt = 0x0020,
};
enum ZbxKeyMessage : uint32_t {
  kZbxKeyDown = 1,
  kZbxKeyUp = 2,
  kZbxKeyChar = 3,
};

enum ZbxVerb : int32_t {
  kZbxVerbPrimary = 0,
  kZbxVerbProperties = 1,
};

// Dialog templates, in dialog units (a quarter of the font's average character width
// horizontally, an eighth of its height vertically).
enum ZbxDialogItemKind : uint32_t {
  kZbxItemButton = 1,
  kZbxItemDefaultButton = 2,
  kZbxItemLabel = 3,
  kZbxItemListBox = 4,
  kZbxItemIcon = 5,
  kZbxItemGroup = 6,
};
enum ZbxDialogItemStyle : uint32_t {
  kZbxListSorted = 0x1,
  kZbxListNotify = 0x2,
  kZbxListScroll = 0x4,
  kZbxBorder = 0x8,
};
struct ZbxDialogItem {
  uint32_t kind;
  int32_t id;  // -1 for static items
  const char* text;
  int16_t x, y, width, height;
  uint32_t style;
};
enum ZbxDialogStyle : uint32_t {
  kZbxDialogCaption = 0x1,
  kZbxDialogSystemMenu = 0x2,
};
struct ZbxDialogTemplate {
  const char* caption;
  int16_t width, height;
  const char* font;
  int16_t point_size;
  uint32_t style;
  uint32_t item_count;
  const ZbxDialogItem* items;
};

// Standard command identifiers and message-box answers.
enum ZbxCommandId : int32_t {
  kZbxIdOk = 1,
  kZbxIdCancel = 2,
  kZbxIdApply = 3,
  kZbxIdYes = 6,
  kZbxIdNo = 7,
};
enum ZbxMessageBoxFlags : uint32_t {
  kZbxMbOk = 0x0,
  kZbxMbOkCancel = 0x1,
  kZbxMbYesNo = 0x4,
  kZbxMbIconError = 0x10,
  kZbxMbIconQuestion = 0x20,
  kZbxMbIconWarning = 0x30,
  kZbxMbIconInformation = 0x40,
};
enum ZbxListNotification : uint32_t {
  kZbxNotifyClicked = 0,
  kZbxNotifySelectionChanged = 1,
  kZbxNotifyDoubleClicked = 2,
};

struct ZbxFileDialogRequest {
  const char* initial_name;  // "*.*"
  const char* filter;        // "All Files (*.*) | *.* ||": description | pattern pairs
  const char* default_ext;   // may be null
  uint32_t flags;
};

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

// The framework allocator: the process's C heap. Whoever receives a block frees it.
void* ZbxAlloc(size_t size);
void ZbxFree(void* block);

}  // extern "C"
