// The program's entry: the start sequence up to the message loop.
#include <QApplication>
#include <QMessageBox>

#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "core/base/u09_Declare.h"
#include "gui/kit/QtLauncher.h"
#include "gui/kit/FirstIdle.h"
#include "gui/kit/StartProbe.h"
#include "gui/kit/PictureCache.h"
#include "gui/kit/QtTexts.h"
#include "gui/kit/SkinFont.h"
#include "gui/screens/ProgramWindows.h"
#include "gui/kit/HintWindow.h"

namespace {

constexpr int cStartHintHidePause = 25000;

}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (!CheckFlashPlayer())
        return 0;
    CheckSingleInstanceAloud(QCoreApplication::applicationDirPath().toStdString());

    TQtLauncher launcher;
    SetLauncher(&launcher);
    InitEnvironment(QCoreApplication::applicationDirPath().toStdString());
    InitConstants();
    THintWindow::Install()->SetHidePause(cStartHintHidePause);
    QCoreApplication::setApplicationName(QString::fromUtf8(cAppTitle));

    TPictureCache pictureCache(PictureCacheFileFor(gAppPath));
    SetPictureCache(&pictureCache);

    CreateStores();
    StartLoadingStores();

    TProgramWindows windows;
    Tfrm00_Main& mainWindow = windows.MainWindow();
    mainWindow.show();
    QuitWhenShownIfAsked(mainWindow);
    // The main window shows none of the other stores: they are read once it is up, and the
    // learner then hears at once of anything the start found wrong.
    RunWhenFirstPainted(mainWindow, [&pictureCache, &mainWindow] {
        // Only the start's pictures are kept: later screens decode theirs when they open.
        SetPictureCache(nullptr);
        pictureCache.SaveIfChanged();
        ReadStoresAhead([&mainWindow] {
            QMetaObject::invokeMethod(&mainWindow, [&mainWindow] {
                FinishLoadingStores();
                mainWindow.StoresRead();
            });
        });
        PrepareFonts();
        InstallQtChineseTexts();
    });
    const int exitCode = app.exec();
    WaitForReadersAhead();
    FinishSaves();
    SetLauncher(nullptr);
    return exitCode;
}
