// The teacher's program: a class folder's answer logs merged into the teacher's database
// and shown learner by learner. The folder to open may be given as the first argument.
#include <QApplication>
#include <QDateTime>

#include "gui/classdb/ClassDatabase.h"
#include "gui/classview/ClassWindow.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("vellora");
    QCoreApplication::setApplicationName("vellora-class");

    TClassDatabase database(ReadDatabaseSettings());
    TClassWindow window(database, [] { return QDateTime::currentSecsSinceEpoch(); });
    window.show();
    if (app.arguments().size() > 1)
        window.OpenClass(app.arguments().at(1));
    return app.exec();
}
