/*
 * Reads help pages, and the files they refer to, for THelpSource. Any page path that could climb
 * out of the help folder is refused before the disk is touched. When the build has chmlib and the
 * compiled help file is found in the program folder, the page is looked up inside that file;
 * otherwise it is read from the program's help folder. Each read opens its source afresh, so
 * nothing is kept between calls.
 */
#include "gui/kit/HelpSource.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#ifdef VELLORA_CHMLIB
#include <chm_lib.h>
#endif

#include "core/session/u09_BasePase.h"

namespace {

// A page may not leave the help folder.
bool IsInsideFolder(const QString& page)
{
    // Backslashes count as separators too, so "..\\x" is caught as well as "../x". Empty segments
    // are dropped: "a//b" gives two parts, and a page of only slashes gives none and is refused.
    const QStringList parts = QString(page).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    return !parts.isEmpty() && !parts.contains("..");
}

#ifdef VELLORA_CHMLIB
struct TChmCloser {
    void operator()(chmFile* file) const { chm_close(file); }
};

// A page name as the help file stores it: rooted, with forward slashes.
std::string CompiledObjectPath(const QString& page)
{
    QString path = page;
    path.replace('\\', '/');
    if (!path.startsWith('/'))
        path.prepend('/');
    return path.toStdString();
}

std::optional<QByteArray> ReadCompiled(const QString& compiledFile, const QString& page)
{
    // The closer runs chm_close on every later return path, including a failed resolve and a short
    // read.
    std::unique_ptr<chmFile, TChmCloser> file(chm_open(QFile::encodeName(compiledFile).constData()));
    if (!file)
        return std::nullopt;
    chmUnitInfo unit{};
    if (chm_resolve_object(file.get(), CompiledObjectPath(page).c_str(), &unit) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    // The buffer takes the object's stored length. A retrieve that reports an error or fewer bytes
    // gives no page rather than a cut-off one.
    QByteArray bytes(static_cast<qsizetype>(unit.length), '\0');
    const LONGINT64 read = chm_retrieve_object(file.get(), &unit,
        reinterpret_cast<unsigned char*>(bytes.data()), 0, static_cast<LONGINT64>(unit.length));
    if (read < 0 || static_cast<LONGUINT64>(read) != unit.length)
        return std::nullopt;
    return bytes;
}
#endif

}  // namespace

THelpSource::THelpSource(QString appFolder)
    : FAppFolder(std::move(appFolder))
{
}

bool THelpSource::UsesCompiledHelp() const
{
    return cReadsCompiledHelp && ExistsCaseFolded(FAppFolder.toStdString(), cCompiledHelpName);
}

std::optional<QByteArray> THelpSource::Read(const QString& page) const
{
    if (!IsInsideFolder(page))
        return std::nullopt;
#ifdef VELLORA_CHMLIB
    if (UsesCompiledHelp()) {
        const std::string chm = ResolveCaseFolded(FAppFolder.toStdString(), cCompiledHelpName);
        return ReadCompiled(QString::fromStdString(chm), page);
    }
#endif
    return ReadFolder(page);
}

std::optional<QByteArray> THelpSource::ReadFolder(const QString& page) const
{
    const std::string helpFolder = ResolveCaseFolded(FAppFolder.toStdString(), "help");
    // The page is resolved below the help folder, which was itself resolved above with the same
    // ResolveCaseFolded call.
    const std::string path = ResolveCaseFolded(helpFolder + "/", page.toStdString());
    QFile file(QString::fromStdString(path));
    // A name that resolves to a folder is not a page, so the isFile check turns it away before
    // open is tried.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}
