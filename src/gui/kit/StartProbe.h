#pragma once
// The start-up benchmark's view of the start: with VELLORA_QUIT_WHEN_SHOWN set in the
// environment, the program writes three moments of its start to standard output (monotonic
// clock, nanoseconds, on one line): its main window (a second copy's: its notice) shown, its
// first frame painted, and its event loop first idle after that; then it quits. Without it
// nothing happens.
#include <ctime>

class QWidget;

// Called right after the main window, or a second copy's notice, is shown.
void QuitWhenShownIfAsked(QWidget& window);

// Reports the three moments of `window`, just shown, and quits: the program with
// VELLORA_QUIT_WHEN_SHOWN, and the benchmark's bare Qt window.
void ReportStartAndQuit(QWidget& window);

// The monotonic clock as the benchmarks read it, in nanoseconds.
inline long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}
