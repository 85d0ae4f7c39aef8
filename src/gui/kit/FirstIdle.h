#pragma once
// Work that may wait until the program is up: it runs once the window, just shown, has painted
// its first frame and the event loop has then run out of work.
#include <functional>

class QWidget;

void RunWhenFirstPainted(QWidget& window, std::function<void()> work);
