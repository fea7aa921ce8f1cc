#pragma once
// 32-bit status codes: bit 31 severity, bits 16..28 facility, bits 0..15 code.

#include <cstdint>

#include "component/abi.h"

namespace zbx {

constexpr ZbxStatus Status(uint32_t value) { return static_cast<ZbxStatus>(value); }

constexpr ZbxStatus kZbxOk = 0;
constexpr ZbxStatus kZbxFalse = 1;

constexpr ZbxStatus kStatusNotImplemented = Status(0x80004001);
constexpr ZbxStatus kStatusNoInterface = Status(0x80004002);
constexpr ZbxStatus kStatusPointer = Status(0x80004003);
constexpr ZbxStatus kStatusFail = Status(0x80004005);
constexpr ZbxStatus kStatusOutOfMemory = Status(0x8007000E);
constexpr ZbxStatus kStatusInvalidArg = Status(0x80070057);

// Dispatch.
constexpr ZbxStatus kStatusUnknownName = Status(0x80020006);
constexpr ZbxStatus kStatusMemberNotFound = Status(0x80020003);
constexpr ZbxStatus kStatusTypeMismatch = Status(0x80020005);
constexpr ZbxStatus kStatusOverflow = Status(0x8002000A);
constexpr ZbxStatus kStatusBadParamCount = Status(0x8002000E);
constexpr ZbxStatus kStatusExceptionOccurred = Status(0x80020009);

// Classes and modules.
constexpr ZbxStatus kStatusNoAggregation = Status(0x80040110);
constexpr ZbxStatus kStatusClassNotAvailable = Status(0x80040111);
constexpr ZbxStatus kStatusClassNotRegistered = Status(0x80040154);
constexpr ZbxStatus kStatusModuleNotFound = Status(0x8007007E);
constexpr ZbxStatus kStatusEntryNotFound = Status(0x8007007F);
constexpr ZbxStatus kStatusTypeLibRegistration = Status(0x80040200);
constexpr ZbxStatus kStatusClassRegistration = Status(0x80040201);

// Stored state.
constexpr ZbxStatus kStatusStateTooShort = Status(0x8003001E);
constexpr ZbxStatus kStatusStateInvalid = Status(0x80030101);

// Automation errors a control raises; the low 16 bits are the error number a host shows.
constexpr ZbxStatus AutomationError(uint16_t number) { return Status(0x800A0000u | number); }

// A short English text for a framework status, or "" when none is known.
const char* StatusText(ZbxStatus status);

inline bool Succeeded(ZbxStatus status) { return status >= 0; }

}  // namespace zbx
