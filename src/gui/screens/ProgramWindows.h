#pragma once
// The program's long-lived windows: the main window and the skin service, made at start, and
// the screens of the main menu, each made the first time it is opened. The stores must be
// filled first.
#include <memory>

#include "gui/screens/u00_Main.h"
#include "gui/kit/u09_Object.h"

class Tfrm01_WordTest;
class Tfrm04_NoteBookList;
class Tfrm04_TestHistory;

class TProgramWindows {
public:
    TProgramWindows();
    ~TProgramWindows();

    Tfrm00_Main& MainWindow() { return FMainWindow; }

private:
    Tfrm00_Main FMainWindow;
    Tfrm09_Object FSkinService;
    std::unique_ptr<Tfrm01_WordTest> FTestCentre;
    std::unique_ptr<Tfrm04_TestHistory> FHistoryViewer;
    std::unique_ptr<Tfrm04_NoteBookList> FNoteBookManager;
};
