/*
 * Holds the pure arithmetic and drawing for the list screens' scroll track. ComposeTrack paints
 * the track picture over white and the ball on top. PositionFromBall turns a ball height into a
 * scroll position, and BallFromPositionY does the reverse, both over the travel from TrackTravel.
 */
#include "gui/screens/u04_ScrollTrack.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>

int TrackTravel(int trackHeight, int ballHeight) { return std::max(0, trackHeight - ballHeight); }

QImage ComposeTrack(const QImage& trackBase, const QImage& ball, int y, bool withBall)
{
    if (trackBase.isNull())
        return {};
    QImage track(trackBase.size(), QImage::Format_RGB32);
    track.setDevicePixelRatio(trackBase.devicePixelRatio());
    track.fill(Qt::white);
    QPainter painter(&track);
    painter.drawImage(0, 0, trackBase);
    if (withBall)
        painter.drawImage(0, y, ball);
    return track;
}

int PositionFromBall(int y, int maximum, int travel)
{
    // Missing or equal-height pictures leave no travel to divide by.
    if (travel <= 0)
        return 0;
    // Multiplying in 64 bits keeps y × maximum from overflowing, and the division rounds down. For
    // example, y 50, maximum 12 and travel 300 give position 2.
    return static_cast<int>(static_cast<std::int64_t>(y) * maximum / travel);
}

int BallFromPositionY(int position, int maximum, int travel)
{
    if (maximum == 0)
        return 0;
    // Position 2 of 12 on travel 300 gives y 50, which PositionFromBall maps back to 2.
    return static_cast<int>(static_cast<double>(travel) * position / maximum);
}
