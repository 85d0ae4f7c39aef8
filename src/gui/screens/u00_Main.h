#pragma once
// The main window: the background, the main menu that opens the other screens, the frame
// buttons, and clearing the learner's history.
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "gui/kit/GlyphStrip.h"

class QAction;
class TAALabel;
class TImageButton;
class TImagePanel;
class TMenuPanel;
class Tfrm05_SelType;

// What a menu command opens; each screen connects its own opener at start-up.
using TScreenOpener = std::function<void()>;

inline constexpr const char* cCmdTestCenter = "TestCenter";
inline constexpr const char* cCmdTestHistory = "TestHistory";
inline constexpr const char* cCmdNoteList = "NoteList";

class Tfrm00_Main : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm00_Main(QWidget* parent = nullptr);
    ~Tfrm00_Main() override;

    void InitMainWindow();
    // Once the start has read every store: the history's button, then what the start found
    // wrong with the data files, in one notice.
    void StoresRead();
    void LoadSkin();
    void ApplyTitle();
    void ComposeButtonImages();

    // `command` is one of "TestCenter", "TestHistory", "NoteList".
    void SetScreenOpener(const QString& command, TScreenOpener opener);

    void ctlFlashFSCommand(const QString& command, const QString& args);
    void suiImageButton1Click();
    void suiImageButton2Click();
    void suiImageButton3Click();
    void btnDelHistoryClick();
    // Today's review set: the kind chooser, or what the learner is told when nothing is due.
    void btnReviewClick();
    // The chooser's notification: tests the review set in the chosen kind.
    void StartReviewTest(Tfrm05_SelType* chooser);
    void btnClassClick();
    void btnExitClick();
    void btnMinClick();
    void btnHomeClick();
    void actHelpExecute();

    TImagePanel* imgBg;
    TMenuPanel* ctlFlash;
    TImageButton* btnHome;
    TImageButton* btnHelp;
    TImageButton* btnExit;
    TImageButton* btnDelHistory;
    TImageButton* btnReview;
    // On btnReview: how many words are due today, or when the next one is.
    TAALabel* lblReviewCount;
    // Made when the review set is first chosen.
    Tfrm05_SelType* TypeChooser = nullptr;
    TImageButton* btnClass;
    TImageButton* btnMin;
    TImageButton* btnClose;
    TImageButton* suiImageButton1;
    TImageButton* suiImageButton2;
    TImageButton* suiImageButton3;
    QAction* actHelp;

protected:
    // The close query: asks before the program ends, unless the exit was confirmed already.
    void closeEvent(QCloseEvent* event) override;

private:
    void PrepareKeyboardPath();
    void FocusMenu();
    void OpenScreen(const QString& command);
    void UpdateDelHistoryButton();
    void UpdateReviewButton();
    void LoadMenuPictures();

    std::map<QString, TScreenOpener> FOpeners;
    TGlyphStrip FDueGlyphs;
    TGlyphStrip FNotDueGlyphs;
};

extern Tfrm00_Main* frm00_Main;

// Whether the main menu can be created; when it cannot, says so in a plain message box.
bool CheckFlashPlayer();

// The single-copy check of the start: a second copy says why it ends in a message box of the
// built-in look, as the skin is not read yet.
void CheckSingleInstanceAloud(const std::string& executableFolder);
