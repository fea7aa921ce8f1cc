#pragma once

namespace zbx {

class Ui;

// Every help button ends here: it sends the F1 key press to the program, and F1 on any screen
// opens the application's help file, so all help goes through one path.
void PressHelpKey(Ui& ui);

}  // namespace zbx
