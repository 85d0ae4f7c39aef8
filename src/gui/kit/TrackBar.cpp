/*
 * Keeps the position inside the minimum and maximum after any change of either bound; Change fires
 * only when the clamped position differs from the stored one.
 */
#include "gui/kit/TrackBar.h"

#include <algorithm>

TTrackBar::TTrackBar(QObject* parent)
    : QObject(parent)
{
}

void TTrackBar::SetMin(int min)
{
    FMin = min;
    // Raising the minimum past the maximum drags it along: minimum 15 with maximum 10 gives 15 to
    // 15.
    FMax = std::max(FMax, FMin);
    ClampPosition();
}

void TTrackBar::SetMax(int max)
{
    FMax = std::max(max, FMin);
    ClampPosition();
}

void TTrackBar::SetPosition(int position)
{
    const int clamped = std::clamp(position, FMin, FMax);
    if (clamped == FPosition)
        return;
    FPosition = clamped;
    emit Change();
}

void TTrackBar::ClampPosition() { SetPosition(FPosition); }
