#pragma once
// Work that may wait until the program is up: it runs once the main window has painted its
// first frame and the event loop has run out of work for the first time.
#include <functional>

void RunAtFirstIdle(std::function<void()> work);
