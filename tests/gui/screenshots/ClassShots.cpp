// The class settings dialog of the learner's program and the teacher's window on a
// generated class.
#include <QLineEdit>

#include "ClassLogs.h"
#include "Screenshots.h"
#include "gui/classdb/ClassDatabase.h"
#include "gui/classview/ClassWindow.h"
#include "gui/screens/GuiTestSupport.h"
#include "gui/screens/u05_ClassSettings.h"

namespace screenshots {

void WriteClass()
{
    const std::filesystem::path appDir = VELLORA_APP_DIR;
    guitest::TProgramFolder folder{appDir / "data", appDir / "Pic"};
    // The dialog is grabbed without being shown, with a learner name and a class folder typed in,
    // so the shot shows filled fields.
    Tfrm05_ClassSettings settings;
    settings.edtName->setText("王小明");
    settings.edtFolder->setText("/media/learner/U盘/三年二班");
    SaveShot(settings.grab().toImage(), "class_settings.png");

    testbook::TTempFolder classFolder;
    TClassShape shape;
    shape.Learners = 24;
    shape.Days = 70;
    // Logs of 24 learners over 70 days go into a temporary folder, which the window then opens as
    // the class.
    WriteClassLogs(classFolder.Folder(), shape);
    TDatabaseSettings database;
    database.Name = QString::fromStdString(folder.Path().string() + "/class.sqlite");
    TClassDatabase db(database);
    // The clock counts seconds: FirstDay plus 70 × 24 × 3600 = 6,048,000, the end of the generated
    // span.
    TClassWindow window(db, [&shape] { return shape.FirstDay + shape.Days * 24 * 3600; });
    window.show();
    // A failed merge is reported with the database's last error, but the window is still shot.
    if (!window.OpenClass(QString::fromStdString(classFolder.Folder())))
        ADD_FAILURE() << "the generated class did not merge: " << db.LastError().toStdString();
    SaveShot(window.grab().toImage(), "class_view.png");
}

}  // namespace screenshots
