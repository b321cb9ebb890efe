// Where the small windows appear on the screen.
#pragma once

class QWidget;

namespace quenby {

// Centres the window on the screen it is on.
void CenterOnScreen(QWidget& window);

}  // namespace quenby
