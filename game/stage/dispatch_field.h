#pragma once

#include "game/stage/overlay_field.h"
#include "shell/controlsite/hosted_control.h"

namespace zbx {

// The play field on the hosted overlay control, every call late-bound by dispatch id; the
// control's place is its HostedView's.
class DispatchField final : public OverlayField {
 public:
  explicit DispatchField(HostedControl& overlay) : overlay_(overlay) {}

  int32_t Get(ObjMember member, int obj) override;
  void Set(ObjMember member, int obj, int32_t value) override;
  void LoadPalette(const std::string& path) override;
  void LoadBGBitmap(const std::string& path) override;
  void LoadOBJBitmap(const std::string& path, int slot) override;
  void SetBGDepth(int depth) override;
  void SetDefBGChip(int chip) override;
  void SetLoopX(int layer, bool on) override;
  void SetLoopY(int layer, bool on) override;
  void SetXBGSize(int layer, int size) override;
  void SetYBGSize(int layer, int size) override;
  void SetBG(int layer, int x, int y, int chip) override;
  int32_t XScrollPos(int layer) override;
  void SetXScrollPos(int layer, int32_t value) override;
  void Refresh() override;
  int Width() const override;
  int Height() const override;
  void Place(int left, int top, int width, int height) override;
  void SetVisible(bool on) override;

 private:
  HostedControl& overlay_;
};

// The archive control's FileName, late-bound.
class DispatchArchive final : public ArchiveFiles {
 public:
  explicit DispatchArchive(HostedControl& archive) : archive_(archive) {}
  std::string FileName(const std::string& id_name) override;

 private:
  HostedControl& archive_;
};

}  // namespace zbx
