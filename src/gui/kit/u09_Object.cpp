/*
 * Serves the program's dialogs, pictures and skins through one window object registered in
 * frm09_Object. Ask and Inform both fill the single lazily made message box through PrepareBox and
 * end in ShowBox, which, while test answers are queued, returns them without showing the box and
 * logs what it would have shown. Pictures come from the picture folder with letter case folded,
 * are made opaque, may pass through the picture cache, and give way to their twice-size twins on
 * dense screens. The crop helpers cut a panel's picture under a child so the child seems
 * transparent. Themes are read at construction and fall back to the built-in looks.
 */
#include "gui/kit/u09_Object.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QQueue>
#include <QSaveFile>
#include <QScreen>
#include <QStringDecoder>

#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "core/base/Launcher.h"
#include "gui/kit/PictureCache.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/TwiceSizePicture.h"

Tfrm09_Object* frm09_Object = nullptr;

namespace {

// The results the buttons end the box with: "确定" gives 1 and "取消" gives 2; closing the box
// otherwise gives 0.
constexpr int cResultOk = 1;
constexpr int cResultCancel = 2;

// Function-local statics shared by every instance, so queued answers and the log outlive any one
// box and are made at first use.
QQueue<int>& AnswerQueue()
{
    static QQueue<int> queue;
    return queue;
}

QList<Tfrm09_Object::TAnsweredBox>& AnsweredLog()
{
    static QList<Tfrm09_Object::TAnsweredBox> log;
    return log;
}

// A full path with every part matched on disk without regard to letter case.
QString FoldedPath(const QString& path)
{
    // The path is made absolute and cleaned, then its leading slash dropped so every part below
    // the root is matched without regard to case.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return QString::fromStdString(ResolveCaseFolded("/", absolute.mid(1).toStdString()));
}

QImage ReadPicture(const QString& path)
{
    // A missing path or a folder gives a null image without asking the reader.
    if (!QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    // Pixels are taken as stored; an orientation recorded in the file is not applied.
    reader.setAutoTransform(false);
    return reader.read();
}

// Pic/<file>, letter case folded, opaque, through the picture cache when there is one.
QImage LoadPictureFile(const QString& file)
{
    const std::string path = ResolveInside(gPicPath, file.toStdString());
    const auto decode = [&path] {
        const QImage picture = ReadPicture(QString::fromStdString(path));
        // An alpha channel in the file is ignored: the picture is opaque.
        return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    };
    // With a cache, the resolved path and the decoder are handed to it; without one, the file is
    // decoded on every call.
    TPictureCache* cache = GetPictureCache();
    return cache ? cache->Load(path, decode) : decode();
}

// A screen of more than one device pixel a pixel shows the twice-size twins; at one, they
// would only cost four times the decoding.
bool ShowsTwiceSizePictures() { return qApp->devicePixelRatio() > 1; }

// State of one StyleSheetParses call: the flag the handler sets, and the handler that was
// installed before, which gets every other message.
bool gStyleSheetFailed = false;
QtMessageHandler gPassOnMessage = nullptr;

void WatchStyleSheetMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only the parse warning is swallowed; other messages reach the previous handler when there is
    // one.
    if (message.startsWith("Could not parse stylesheet"))
        gStyleSheetFailed = true;
    else if (gPassOnMessage)
        gPassOnMessage(type, context, message);
}

// Qt tells of a style sheet it cannot parse only by a warning, when it styles a widget with
// it, and then leaves the widget unstyled.
bool StyleSheetParses(const QString& styleSheet)
{
    // Reset first, so a failure from an earlier probe does not count against this sheet.
    gStyleSheetFailed = false;
    gPassOnMessage = qInstallMessageHandler(WatchStyleSheetMessages);
    // A throwaway widget: polishing it makes Qt parse the sheet now, while the watching handler is
    // installed.
    QWidget probe;
    probe.setStyleSheet(styleSheet);
    probe.ensurePolished();
    // The previous handler goes back in place even when parsing failed.
    qInstallMessageHandler(gPassOnMessage);
    return !gStyleSheetFailed;
}

// Reads a theme file (a style sheet); nothing when there is none, or when it holds no style
// sheet Qt can use: a broken theme leaves the built-in look.
std::optional<TSkinTheme> ReadTheme(const QString& name)
{
    // The theme is looked up under the program folder's themes/ with letter case folded.
    const QString path = QString::fromStdString(ResolveCaseFolded(gAppPath, "themes/" + name.toStdString()));
    QFile file(path);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString styleSheet = decoder.decode(file.readAll());
    // Text that is not valid UTF-8, blank text and a sheet Qt cannot parse all count as no theme.
    if (decoder.hasError() || styleSheet.trimmed().isEmpty() || !StyleSheetParses(styleSheet))
        return std::nullopt;
    return TSkinTheme{styleSheet, path};
}

}  // namespace

Tfrm09_Object::Tfrm09_Object(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("frm09_Object");
    suiFileTheme1 = DefaultControlTheme();
    // Themes are read once, here; a theme file changed later is not seen by this instance.
    LoadThemes();
    // Registered both as the global instance and as the notice sink, so notices from the core
    // layer reach Inform through FNoticeAdapter.
    frm09_Object = this;
    SetNoticeSink(&FNoticeAdapter);
}

Tfrm09_Object::~Tfrm09_Object()
{
    // Each registration is cleared only while it still points at this instance, so a newer
    // instance keeps its own.
    if (GetNoticeSink() == &FNoticeAdapter)
        SetNoticeSink(nullptr);
    if (frm09_Object == this)
        frm09_Object = nullptr;
    // The box is made without a parent, so nothing else deletes it.
    delete ctlDlg;
}

void Tfrm09_Object::LoadThemes()
{
    ctlThemeMsg = ReadTheme("MsgTheme.sui").value_or(DefaultMessageBoxTheme());
    ctlThemeTestCenter = ReadTheme("TestCenter.sui").value_or(DefaultControlTheme());
}

TSkinMessageBox* Tfrm09_Object::Dialog()
{
    // Made at the first box: a start that asks nothing does not pay for it.
    if (!ctlDlg) {
        ctlDlg = new TSkinMessageBox;
        // The theme is applied once, when the box is made.
        ctlDlg->SetTheme(ctlThemeMsg);
    }
    return ctlDlg;
}

void Tfrm09_Object::PrepareAsk(const QString& title, const QString& text)
{
    // Button 2 is set up before PrepareBox raises the count to 2; PrepareInform lowers the count
    // to 1 and leaves button 2's settings as they are.
    Dialog()->SetButton(2, "取消", cResultCancel);
    PrepareBox(title, text, 2, TMsgIcon::Question);
}

void Tfrm09_Object::PrepareInform(const QString& title, const QString& text)
{
    PrepareBox(title, text, 1, TMsgIcon::Information);
}

void Tfrm09_Object::PrepareBox(const QString& title, const QString& text, int buttonCount, TMsgIcon icon)
{
    TSkinMessageBox* dialog = Dialog();
    dialog->SetButton(1, "确定", cResultOk);
    dialog->SetCaption(title);
    dialog->SetButtonCount(buttonCount);
    dialog->SetText(text);
    dialog->SetIcon(icon);
    // Last, because the box is sized to the caption, text, icon and buttons set above.
    dialog->PrepareLayout();
}

int Tfrm09_Object::ShowBox()
{
    // With an answer queued, the box is filled but not shown; its caption, text, icon, button
    // count and the queued result are logged for the test to check, one answer per box in queue
    // order.
    if (!AnswerQueue().isEmpty()) {
        const int result = AnswerQueue().dequeue();
        const TSkinMessageBox* dialog = Dialog();
        AnsweredLog().append(
            {dialog->Caption(), dialog->Text(), dialog->Icon(), dialog->ButtonCount(), result});
        return result;
    }
    // The keyboard goes back to the screen that asked, not to whatever the platform picks.
    const QPointer<QWidget> asker =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    // Blocks in a nested event loop until a button or closing the box ends it.
    const int result = Dialog()->exec();
    // Skipped when the asking window was closed, hidden or deleted meanwhile.
    if (asker && asker->isVisible())
        asker->activateWindow();
    return result;
}

bool Tfrm09_Object::Ask(const QString& title, const QString& text)
{
    PrepareAsk(title, text);
    return ShowBox() == cResultOk;
}

void Tfrm09_Object::Inform(const QString& title, const QString& text)
{
    PrepareInform(title, text);
    ShowBox();
}

void Tfrm09_Object::ConfirmExit()
{
    // Anything but "确定", including closing the box, keeps the program running.
    if (!Ask("请选择", "确实要退出本软件吗？"))
        return;
    gExitConfirmed = true;
    // While a notice can still tell of a hand-in whose files could not be put in place.
    FinishSaves();
    QApplication::closeAllWindows();
    QApplication::quit();
}

void Tfrm09_Object::OpenHomePage()
{
    if (ILauncher* launcher = GetLauncher())
        launcher->OpenWebAddress(cHomePageAddress);
}

QImage Tfrm09_Object::LoadPicture(const QString& folder, const QString& name, const QString& ext)
{
    const QString file = folder + "/" + name + ext;
    if (ShowsTwiceSizePictures()) {
        QImage twin = LoadPictureFile(TwiceSizeName(file));
        if (!twin.isNull()) {
            // Ratio 2 makes a 200 by 100 twin lay out as 100 by 50, the size of the plain picture.
            twin.setDevicePixelRatio(2);
            return twin;
        }
    }
    // Also reached when the twin is missing or cannot be decoded.
    return LoadPictureFile(file);
}

QString Tfrm09_Object::PicturePath(const QString& file)
{
    const QString twin = TwiceSizeName(file);
    // The twin is chosen by its existence alone, without decoding it.
    const bool sharp = ShowsTwiceSizePictures() && ExistsCaseFolded(gPicPath, twin.toStdString());
    return QString::fromStdString(ResolveInside(gPicPath, (sharp ? twin : file).toStdString()));
}

void Tfrm09_Object::LoadButtonImages(const QString& name, TImageButton* button, bool withNormal,
    bool withMouseOver, bool withPressed, bool withDisabled, const QString& ext)
{
    const struct {
        bool Wanted;
        const char* Folder;
        TButtonState State;
    } states[] = {
        {withNormal, "nor", TButtonState::Normal},
        {withMouseOver, "on", TButtonState::MouseOver},
        {withPressed, "down", TButtonState::Pressed},
        {withDisabled, "dis", TButtonState::Disabled},
    };
    // A state whose flag is false keeps whatever picture the button already had.
    for (const auto& state : states)
        if (state.Wanted)
            button->SetPicture(state.State, LoadPicture(state.Folder, name, ext));
    // Only after the pictures are set, so the button takes its size from them.
    button->SetAutoSize(true);
}

QImage Tfrm09_Object::CropPicture(const QImage& source, int left, int top, int width, int height)
{
    // A zero or negative width or height gives a null image instead of painting into an empty one.
    if (width <= 0 || height <= 0)
        return {};
    // The crop keeps every device pixel of a twice-size picture.
    const qreal ratio = source.isNull() ? 1 : source.devicePixelRatio();
    QImage crop(QSize(width, height) * ratio, QImage::Format_RGB32);
    crop.setDevicePixelRatio(ratio);
    // White shows wherever the crop reaches past the source, such as a child extending beyond the
    // panel's picture.
    crop.fill(Qt::white);
    QPainter painter(&crop);
    painter.drawImage(
        QPointF(0, 0), source, QRectF(QPointF(left, top) * ratio, QSizeF(width, height) * ratio));
    return crop;
}

QImage Tfrm09_Object::PictureUnder(const TImagePanel* panel, const QWidget* child)
{
    const QImage background = panel->Picture();
    if (background.isNull())
        return {};
    // The child's top-left in the panel's coordinates, through any widgets between them.
    const QPoint at = child->mapTo(panel, QPoint(0, 0));
    return CropPicture(background, at.x(), at.y(), child->width(), child->height());
}

void Tfrm09_Object::SetLabelBackground(TImagePanel* panel, TAALabel* label)
{
    // Only a descendant at any depth within the panel's window gets a background; any other label
    // is left unchanged.
    if (panel->isAncestorOf(label))
        label->SetBackgroundPicture(PictureUnder(panel, label));
}

void Tfrm09_Object::SetPanelBackground(TImagePanel* panel, TImagePanel* childPanel)
{
    if (panel->isAncestorOf(childPanel))
        childPanel->SetPicture(PictureUnder(panel, childPanel));
}

void Tfrm09_Object::ComposeButtonBitmap(
    const QString& pngFile, const QString& backgroundFile, const QString& outFile, int left, int top)
{
    // Every part of both paths is matched on disk without regard to letter case.
    const QImage png = ReadPicture(FoldedPath(pngFile));
    const QImage background = ReadPicture(FoldedPath(backgroundFile));
    if (png.isNull() || background.isNull())
        return;
    // Converted to a format with alpha, so the PNG's transparency blends over the background when
    // drawn.
    QImage merged = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // Scoped so the painter has ended before the merged image is cropped.
        QPainter painter(&merged);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(left, top, png);
    }
    // The crop is RGB32, so the written BMP has no alpha, and it covers just the PNG's width and
    // height at (left, top).
    const QImage button = CropPicture(merged, left, top, png.width(), png.height());

    const QString target = FoldedPath(outFile);
    // The target's folder is made first, since the save fails in a missing folder.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The data goes to a temporary file and replaces the target only on commit, so a failed write
    // leaves any earlier file as it was.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || !button.save(&file, "BMP"))
        return;
    file.commit();
}

void Tfrm09_Object::TNoticeAdapter::Inform(const std::string& title, const std::string& text)
{
    // Notices from the core layer come as std::string and show in the same box as Inform.
    FOwner.Inform(QString::fromStdString(title), QString::fromStdString(text));
}

void Tfrm09_Object::QueueAnswer(int result) { AnswerQueue().enqueue(result); }

// A copy of the log, so later boxes do not change what the caller holds.
QList<Tfrm09_Object::TAnsweredBox> Tfrm09_Object::AnsweredBoxes() { return AnsweredLog(); }

void Tfrm09_Object::ClearAnswers()
{
    AnswerQueue().clear();
    AnsweredLog().clear();
}

void MinimizeApplication()
{
    // Hidden windows are skipped, because showMinimized would make them visible.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isWindow())
            window->showMinimized();
}

void OpenHelpPage(const QString& page)
{
    if (ILauncher* launcher = GetLauncher())
        launcher->OpenHelpPage(page.toStdString());
}

void PrepareScreenWindow(QWidget* window)
{
    // Changing the flags hides a visible widget, so this belongs before the window is first shown.
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Hints show on mouse-over also while another window of the program has the focus.
    window->setAttribute(Qt::WA_AlwaysShowToolTips);
    window->setFixedSize(cScreenWidth, cScreenHeight);
    window->setWindowTitle(QString::fromUtf8(cAppTitle));
    // Centred in the primary screen's area left free by task bars; with no screen the window stays
    // where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}
