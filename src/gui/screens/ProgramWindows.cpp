#include "gui/screens/ProgramWindows.h"

#include "gui/screens/u01_WordTest.h"
#include "gui/screens/u04_NoteBookList.h"
#include "gui/screens/u04_TestHistory.h"

namespace {

// The window in `window`, made the first time it is wanted.
template <class TWindow> TWindow& MadeOnce(std::unique_ptr<TWindow>& window)
{
    if (!window)
        window = std::make_unique<TWindow>();
    return *window;
}

}  // namespace

TProgramWindows::TProgramWindows()
{
    FMainWindow.InitMainWindow();
    // Most starts open few screens: each is made the first time it is opened, which keeps
    // their pictures and fonts out of the start.
    FMainWindow.SetScreenOpener(cCmdTestCenter, [this] {
        frm01_WordTest = &MadeOnce(FTestCentre);
        frm01_WordTest->ShowModal();
    });
    FMainWindow.SetScreenOpener(cCmdTestHistory, [this] { MadeOnce(FHistoryViewer).ShowHistory(); });
    FMainWindow.SetScreenOpener(cCmdNoteList, [this] { MadeOnce(FNoteBookManager).ShowNoteBooks(); });
}

TProgramWindows::~TProgramWindows() = default;
