// Writes every screen to the screenshot folder.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

#include "Screenshots.h"
#include "core/base/DayClock.h"
#include "core/base/u09_Declare.h"
#include "core/session/u07_PubObject.h"

namespace screenshots {

void SaveShot(const QImage& shot, const QString& name)
{
    QDir().mkpath(VELLORA_SCREENSHOT_DIR);
    if (!shot.save(QStringLiteral(VELLORA_SCREENSHOT_DIR "/") + name))
        ADD_FAILURE() << "could not write " << name.toStdString();
}

void ScheduleReviews(int count)
{
    const double morning = std::floor(NowDayCount()) + 8.0 / 24;
    for (int word = 1; word <= count; ++word) {
        ReviewState memory;
        memory.Stability = word;
        memory.Difficulty = 5;
        memory.Reps = 1;
        memory.Due = morning - (word - 1);
        memory.LastReview = memory.Due - word;
        gReviews->Put(word, memory);
    }
}

}  // namespace screenshots

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitConstants();
    screenshots::WriteShell();
    screenshots::WriteTestRuns();
    screenshots::WriteKinds();
    screenshots::WriteListScreens();
    screenshots::WriteClass();
    // The helpers shared with the window tests report through GoogleTest; outside a test
    // their failures are kept as the run's own.
    return ::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed() ? 1 : 0;
}
