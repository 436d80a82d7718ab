// Process-wide drawing state shared by views and the application: the canvas, repaint requests,
// the stack of modal views and views waiting to be freed.
#pragma once

#include <vector>

namespace tui {

struct ScreenBuffer;
class View;

ScreenBuffer* Canvas();
void SetCanvas(ScreenBuffer* canvas);
void RequestPaint();
// Paint the whole screen at once (through the function the application registered).
void PaintNow();
void SetPainter(void (*painter)());
bool TakePaintRequest();
std::vector<View*>& ModalStack();
void CollectDestroyed();  // free the views given to View::Destroy
void ForgetView(View* v);  // drop a freed view from the modal stack

}  // namespace tui
