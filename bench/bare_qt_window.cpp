// The start-up benchmark's yardstick: a bare Qt program that shows one empty 800x600
// window and reports its start as the program does with VELLORA_QUIT_WHEN_SHOWN.
#include <QApplication>
#include <QWidget>

#include "gui/kit/StartProbe.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    ReportStartAndQuit(window);
    return app.exec();
}
