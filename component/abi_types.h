#ifndef ZBX_COMPONENT_ABI_TYPES_H_
#define ZBX_COMPONENT_ABI_TYPES_H_
/* The data types of the binary interface, usable from C and C++. */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t ZbxStatus;

typedef struct ZbxGuid ZbxGuid;
typedef struct ZbxBlobValue ZbxBlobValue;
typedef struct ZbxVariant ZbxVariant;
typedef struct ZbxErrorInfo ZbxErrorInfo;
typedef struct ZbxMemberInfo ZbxMemberInfo;
typedef struct ZbxRect ZbxRect;
typedef struct ZbxSize ZbxSize;
typedef struct ZbxSurface ZbxSurface;
typedef struct ZbxDialogItem ZbxDialogItem;
typedef struct ZbxDialogTemplate ZbxDialogTemplate;
typedef struct ZbxFileDialogRequest ZbxFileDialogRequest;

/* 16-byte class and interface identifiers. */
struct ZbxGuid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};

/* Value types carried by ZbxVariant. */
enum ZbxVarType {
  kZbxEmpty = 0,
  kZbxInteger = 2,  /* 16-bit signed */
  kZbxLong = 3,     /* 32-bit signed */
  kZbxString = 8,   /* UTF-8, from ZbxAlloc, NUL-terminated */
  kZbxBoolean = 11, /* 16-bit: -1 true, 0 false (any nonzero counts as true) */
  kZbxColor = 19,   /* 32-bit 0x00BBGGRR */
  kZbxBlob = 65,    /* bytes from ZbxAlloc with their length */
};

struct ZbxBlobValue {
  uint8_t* data;
  uint32_t size;
};

struct ZbxVariant {
  uint16_t type; /* ZbxVarType */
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

/* Filled by a member that fails with kZbxExceptionOccurred; the caller frees the strings. */
struct ZbxErrorInfo {
  ZbxStatus code; /* the automation error, for instance 0x800A0005 */
  uint32_t help_context;
  char* description;
  char* source;
};

enum ZbxInvokeKind {
  kZbxInvokeMethod = 1,
  kZbxInvokeGet = 2,
  kZbxInvokePut = 4,
};

/* Describes one member or event. The strings belong to the module and stay valid while the */
/* object that returned them is alive. */
struct ZbxMemberInfo {
  int32_t dispid;
  const char* name;
  uint32_t kinds;       /* ZbxInvokeKind bits the member answers (0 for events) */
  uint16_t type;        /* result or property type; kZbxEmpty for none */
  uint16_t param_count; /* 0..7 */
  uint16_t param_types[7];
  const char* param_names[7];
};

struct ZbxRect {
  int32_t left, top, right, bottom;
};

struct ZbxSize {
  int32_t width, height;
};

/* A 32-bit target: pixel (x, y) is pixels[y * pitch + x], 0x00RRGGBB, rows top-down. */
struct ZbxSurface {
  uint32_t* pixels;
  int32_t width;
  int32_t height;
  int32_t pitch; /* in pixels */
};

/* Mouse messages a site forwards, with the key-and-button state after the message. */
enum ZbxMouseMessage {
  kZbxLeftDown = 1,
  kZbxLeftUp = 2,
  kZbxRightDown = 3,
  kZbxRightUp = 4,
  kZbxMiddleDown = 5,
  kZbxMiddleUp = 6,
  kZbxMouseMove = 7,
};
enum ZbxKeyState {
  kZbxStateLeft = 0x0001,
  kZbxStateRight = 0x0002,
  kZbxStateShift = 0x0004,
  kZbxStateCtrl = 0x0008,
  kZbxStateMiddle = 0x0010,
  kZbxStateAlt = 0x0020,
};
enum ZbxKeyMessage {
  kZbxKeyDown = 1,
  kZbxKeyUp = 2,
  kZbxKeyChar = 3,
};

enum ZbxVerb {
  kZbxVerbPrimary = 0,
  kZbxVerbProperties = 1,
};

/* Dialog templates, in dialog units (a quarter of the font's average character width */
/* horizontally, an eighth of its height vertically). */
enum ZbxDialogItemKind {
  kZbxItemButton = 1,
  kZbxItemDefaultButton = 2,
  kZbxItemLabel = 3,
  kZbxItemListBox = 4,
  kZbxItemIcon = 5,
  kZbxItemGroup = 6,
};
enum ZbxDialogItemStyle {
  kZbxListSorted = 0x1,
  kZbxListNotify = 0x2,
  kZbxListScroll = 0x4,
  kZbxBorder = 0x8,
};
struct ZbxDialogItem {
  uint32_t kind;
  int32_t id; /* -1 for static items */
  const char* text;
  int16_t x, y, width, height;
  uint32_t style;
};
enum ZbxDialogStyle {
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

/* Standard command identifiers and message-box answers. */
enum ZbxCommandId {
  kZbxIdOk = 1,
  kZbxIdCancel = 2,
  kZbxIdApply = 3,
  kZbxIdYes = 6,
  kZbxIdNo = 7,
};
enum ZbxMessageBoxFlags {
  kZbxMbOk = 0x0,
  kZbxMbOkCancel = 0x1,
  kZbxMbYesNo = 0x4,
  kZbxMbIconError = 0x10,
  kZbxMbIconQuestion = 0x20,
  kZbxMbIconWarning = 0x30,
  kZbxMbIconInformation = 0x40,
};
enum ZbxListNotification {
  kZbxNotifyClicked = 0,
  kZbxNotifySelectionChanged = 1,
  kZbxNotifyDoubleClicked = 2,
};

struct ZbxFileDialogRequest {
  const char* initial_name; /* "*.*" */
  const char* filter;       /* "All Files (*.*) | *.* ||": description | pattern pairs */
  const char* default_ext;  /* may be null */
  uint32_t flags;
};

/* The framework allocator: the process's C heap. Whoever receives a block frees it. */
void* ZbxAlloc(size_t size);
void ZbxFree(void* block);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ZBX_COMPONENT_ABI_TYPES_H_ */
