#include "archive/control/qjar1_prop_page.h"

#include <new>

namespace zbx {
namespace {

std::unique_ptr<DialogTemplate> GeneralPage() {
  auto page = std::make_unique<DialogTemplate>("General", 250, 62, "MS Sans Serif", 8, 0);
  page->Add(kZbxItemLabel, -1, "The archive is edited with the Properties verb.", 10, 26, 230, 8);
  return page;
}

}  // namespace

ZbxUnknown* CQJAr1PropPage::Create() {
  try {
    return new CQJAr1PropPage();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CQJAr1PropPage::CQJAr1PropPage() : PropertyPageBase(GeneralPage()) {}

}  // namespace zbx
