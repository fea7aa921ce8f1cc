#pragma once

namespace zbx {

// How a rectangle copy combines source and destination pixels.
enum class RasterOp {
  kSrcCopy,    // destination = source
  kSrcAnd,     // destination = destination AND source (masks)
  kSrcInvert,  // destination = destination XOR source (sprites over a mask)
};

}  // namespace zbx
