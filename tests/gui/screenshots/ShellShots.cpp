// The main window, the message boxes and the two choice popups.
#include <QPainter>

#include "Screenshots.h"
#include "core/store/unt99_XMLOpModal_Dom.h"
#include "gui/screens/u00_Main.h"
#include "gui/screens/u05_SelNoteBook.h"
#include "gui/screens/u05_SelType.h"
#include "gui/screens/GuiTestSupport.h"

namespace screenshots {
namespace {

namespace fs = std::filesystem;

const fs::path cAppDir = VELLORA_APP_DIR;

// The popup as the learner sees it: shaped, centred over the window beneath it.
QImage Over(const QImage& beneath, QWidget& popup)
{
    // Drawing on a copy leaves the caller's image as it was.
    QImage shot = beneath;
    QPainter painter(&shot);
    // A 300×200 popup over an 800×600 window lands at (250, 200).
    const QPoint at((shot.width() - popup.width()) / 2, (shot.height() - popup.height()) / 2);
    // Only the area inside the popup's mask is drawn, so the window beneath shows through outside
    // its shape.
    painter.setClipRegion(popup.mask().translated(at));
    painter.drawImage(at, popup.grab().toImage());
    return shot;
}

void WriteBoxes(guitest::TProgramFolder& folder)
{
    // Each box is prepared and grabbed without being shown.
    folder.SkinService->PrepareAsk("请选择", "确实要清除历史记录吗？");
    SaveShot(folder.SkinService->Dialog()->grab().toImage(), "ask.png");
    folder.SkinService->PrepareInform("提示",
        "历史记录清除完毕！\n原来的记录保存在：\n/home/learner/.local/share/vellora/cleared/20261211-101500");
    SaveShot(folder.SkinService->Dialog()->grab().toImage(), "inform.png");
}

void WritePopups(Tfrm00_Main& main)
{
    Tfrm05_SelType selType(&main);
    selType.Popup();
    SaveShot(Over(main.grab().toImage(), selType), "seltype.png");

    Tfrm05_SelNoteBook selNoteBook(&main);
    selNoteBook.Popup();
    SaveShot(Over(main.grab().toImage(), selNoteBook), "selnotebook.png");
}

// The notice of a start on damaged learner's files and an oversized Word List file.
void WriteStartNotice(guitest::TProgramFolder& folder)
{
    // The two learner's files are cut to "<PACKAGE" and the Word List file is made one byte larger
    // than cLargestDataFile; the stores are then made and loaded anew on these files before
    // StartNotice is read.
    testbook::WriteFile(folder.Data() / "His.dat", "<PACKAGE");
    testbook::WriteFile(folder.Data() / "snotes2.dat", "<PACKAGE");
    fs::resize_file(folder.Data() / "word.lst", cLargestDataFile + 1);
    CreateStores();
    LoadStores();
    folder.SkinService->PrepareInform("提示", QString::fromStdString(StartNotice()));
    SaveShot(folder.SkinService->Dialog()->grab().toImage(), "start_notice.png");
}

}  // namespace

void WriteShell()
{
    guitest::TProgramFolder folder{cAppDir / "data", cAppDir / "Pic"};
    Tfrm00_Main main;
    main.InitMainWindow();
    main.show();
    guitest::SaveScreenshot(main, "main.png");
    // The second shot of the main window, taken after InitMainWindow runs again, has 12 words due.
    ScheduleReviews(12);
    main.InitMainWindow();
    guitest::SaveScreenshot(main, "main_review.png");
    WriteBoxes(folder);
    WritePopups(main);
    // This runs last because it writes over files in the program folder.
    WriteStartNotice(folder);
}

}  // namespace screenshots
