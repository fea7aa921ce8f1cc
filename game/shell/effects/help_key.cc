#include "game/shell/effects/help_key.h"

#include "game/shell/display/key_codes.h"
#include "game/shell/window/ui.h"

namespace zbx {

void PressHelpKey(Ui& ui) { ui.SendKey(kKeyF1); }

}  // namespace zbx
