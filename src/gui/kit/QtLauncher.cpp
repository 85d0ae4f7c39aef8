/*
 * Carries out ILauncher's requests with Qt: a detached program started with one argument, a help
 * page through THelpViewer, a web address through the desktop's URL handler, each reporting
 * success.
 */
#include "gui/kit/QtLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include "gui/kit/u09_HelpViewer.h"

bool TQtLauncher::StartDetached(const std::string& program, const std::string& argument)
{
    return QProcess::startDetached(QString::fromStdString(program), {QString::fromStdString(argument)});
}

bool TQtLauncher::OpenHelpPage(const std::string& page)
{
    return THelpViewer::Open(QString::fromStdString(page));
}

bool TQtLauncher::OpenWebAddress(const std::string& address)
{
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}
