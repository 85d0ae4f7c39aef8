#pragma once
// The screenshot tool: every screen with the sample content, written to the screenshot folder
// for people to look at. It checks nothing of the screens; a picture it cannot take or write
// is reported and ends the run with a failure.
#include <QString>

class QImage;

namespace screenshots {

// For pictures that are not a whole screen; a screen goes through guitest::SaveScreenshot.
void SaveShot(const QImage& shot, const QString& name);

// Words 1 to `count` fall due at intervals back from this morning, each a day longer than the last.
void ScheduleReviews(int count);

void WriteShell();
void WriteTestRuns();
void WriteKinds();
void WriteListScreens();
void WriteClass();

}  // namespace screenshots
