#pragma once

#include <cstdint>
#include <string>

namespace zbx {

// Per-object members of the overlay control that the play screen sets and reads back.
enum class ObjMember {
  kIdxOBJBitmap,
  kXOBJPos,
  kYOBJPos,
  kXOBJSize,
  kYOBJSize,
  kXOBJSrcPos,
  kYOBJSrcPos,
  kNOBJTransparentIndex,
};

// The play field as the game drives it: the overlay control's members it calls and the
// size and visibility of the control's place on the screen. A failing member throws.
class OverlayField {
 public:
  virtual ~OverlayField() = default;

  virtual int32_t Get(ObjMember member, int obj) = 0;
  virtual void Set(ObjMember member, int obj, int32_t value) = 0;

  virtual void LoadPalette(const std::string& path) = 0;
  virtual void LoadBGBitmap(const std::string& path) = 0;
  virtual void LoadOBJBitmap(const std::string& path, int slot) = 0;
  virtual void SetBGDepth(int depth) = 0;
  virtual void SetDefBGChip(int chip) = 0;
  virtual void SetLoopX(int layer, bool on) = 0;
  virtual void SetLoopY(int layer, bool on) = 0;
  virtual void SetXBGSize(int layer, int size) = 0;
  virtual void SetYBGSize(int layer, int size) = 0;
  virtual void SetBG(int layer, int x, int y, int chip) = 0;
  virtual int32_t XScrollPos(int layer) = 0;
  virtual void SetXScrollPos(int layer, int32_t value) = 0;
  // Draws the field now, before returning.
  virtual void Refresh() = 0;

  // The control's place on the screen (container properties, in pixels).
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Place(int left, int top, int width, int height) = 0;
  virtual void SetVisible(bool on) = 0;
};

// The archive control as the game uses it: a temporary file's path for an archived file.
class ArchiveFiles {
 public:
  virtual ~ArchiveFiles() = default;
  virtual std::string FileName(const std::string& id_name) = 0;
};

}  // namespace zbx
