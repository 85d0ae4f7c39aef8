/*
 * Shows help pages, read through the help source, in one shared help window, and resolves links,
 * images and style sheets against the page shown. Open keeps that window in a guarded global
 * pointer and makes it anew when the modal window it should sit over has changed. ShowPage records
 * FPage only after a successful read, and loadResource resolves every resource name against that
 * FPage. Web links go to the launcher, not to the browser itself.
 */
#include "gui/kit/u09_HelpViewer.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QStringDecoder>

#include "core/session/u09_BasePase.h"
#include "core/base/u09_Declare.h"
#include "core/base/Launcher.h"
#include "gui/kit/KeyboardReach.h"
#include "gui/kit/SkinFont.h"

namespace {

// Becomes null by itself when the window, deleted on close, goes away, so Open and Instance never
// hold a deleted window.
QPointer<THelpViewer> gHelpViewer;

QString DecodePage(const QByteArray& bytes)
{
    // The page's own charset declaration wins; without one it is UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

// "a/b.htm#part" without the anchor, relative links resolved against the current page.
QString ResolvePageName(const QString& currentPage, const QUrl& link)
{
    // A leading slash means from the help's root: "/x/y.htm" gives "x/y.htm". Otherwise, with
    // current page "a/b.htm", "c.htm" gives "a/c.htm" and "../c.htm" gives "c.htm"; the fragment
    // is always dropped.
    QString target = link.path();
    if (target.startsWith('/'))
        return target.mid(1);
    const int slash = currentPage.lastIndexOf('/');
    const QString folder = slash >= 0 ? currentPage.left(slash + 1) : QString();
    return QUrl(folder).resolved(QUrl(target)).path();
}

}  // namespace

THelpViewer::THelpViewer(const QString& appFolder, QWidget* parent)
    : QTextBrowser(parent)
    , FSource(appFolder)
{
    // A separate top-level window, although the modal window owning it is its parent.
    setWindowFlag(Qt::Window);
    // The program ends with its main window, whether help is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(cAppTitle) + " - 帮助");
    setFont(SkinFont("宋体", 14));
    // The handler below decides what a link does, instead of the browser's own navigation.
    setOpenLinks(false);
    resize(720, 540);
    AddWindowKey(this, Qt::Key_Escape, [this] { close(); });
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (link.scheme() == "http" || link.scheme() == "https") {
            if (ILauncher* launcher = GetLauncher())
                launcher->OpenWebAddress(link.toString().toStdString());
            return;
        }
        // Any other scheme, such as mailto, does nothing.
        if (!link.scheme().isEmpty() && link.scheme() != "file")
            return;
        // A bare "#part" or a link to the page already shown only scrolls, without reading the
        // page again.
        if (link.path().isEmpty() || ResolvePageName(FPage, link) == FPage) {
            scrollToAnchor(link.fragment());
            return;
        }
        // When the target page is missing, the window stays as it was and the fragment is not
        // followed.
        if (ShowPage(ResolvePageName(FPage, link)) && link.hasFragment())
            scrollToAnchor(link.fragment());
    });
}

bool THelpViewer::ShowPage(const QString& page)
{
    const std::optional<QByteArray> bytes = FSource.Read(page);
    if (!bytes)
        return false;
    // Set before setHtml, because the page's images and style sheets are loaded through
    // loadResource, which resolves them against FPage.
    FPage = page;
    setHtml(DecodePage(*bytes));
    return true;
}

QVariant THelpViewer::loadResource(int type, const QUrl& name)
{
    const std::optional<QByteArray> bytes = FSource.Read(ResolvePageName(FPage, name));
    if (!bytes)
        return {};
    if (type == QTextDocument::ImageResource)
        return QImage::fromData(*bytes);
    if (type == QTextDocument::StyleSheetResource)
        return DecodePage(*bytes);
    // Any other kind of resource gets the raw bytes.
    return *bytes;
}

THelpViewer* THelpViewer::Instance() { return gHelpViewer; }

bool THelpViewer::Open(const QString& page)
{
    QWidget* owner = QApplication::activeModalWidget();
    // A window owned by another modal window, or by none while one is modal now, is closed and
    // replaced so the help always sits over the current one.
    if (gHelpViewer && gHelpViewer->parentWidget() != owner) {
        gHelpViewer->close();
        gHelpViewer = nullptr;
    }
    const bool fresh = !gHelpViewer;
    if (fresh)
        gHelpViewer = new THelpViewer(QString::fromStdString(gAppPath), owner);
    // A window made just for this page is deleted again when the page is missing; an existing one
    // keeps its old page.
    if (!gHelpViewer->ShowPage(page)) {
        if (fresh)
            delete gHelpViewer;
        return false;
    }
    gHelpViewer->show();
    gHelpViewer->raise();
    gHelpViewer->activateWindow();
    return true;
}
