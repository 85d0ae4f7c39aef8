// Paints the default skin: every picture of the program's Pic/ folder, each also at twice
// its size, and the program's icons in the sizes of the hicolor theme.
// Usage: vellora_skin_painter <Pic folder> [<icon folder>]
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "controls.h"
#include "glyph_strips.h"
#include "look.h"
#include "picture_folder.h"
#include "screens.h"

namespace {

// Runs every painter once at scale 1 and once at scale 2, with a fresh PictureFolder each pass so
// its background cache only ever holds images of the current scale. background() throws for a name
// not yet written to that folder, so paintBackgrounds must come before any painter that composes
// over a background. The result sums both passes: if one pass writes N files, it returns 2N.
int paintSkin(const QString& folder)
{
    int written = 0;
    for (int scale : {1, 2}) {
        skin::look::setScale(scale);
        skin::PictureFolder pics(folder);
        skin::screens::paintBackgrounds(pics);
        skin::controls::paintFrameButtons(pics);
        skin::controls::paintMainWindow(pics);
        skin::controls::paintTestCentre(pics);
        skin::controls::paintTestWindows(pics);
        skin::controls::paintResultWindows(pics);
        skin::controls::paintListScreens(pics);
        skin::controls::paintPopups(pics);
        skin::strips::paintGlyphStrips(pics);
        written += pics.written();
    }
    // Puts the scale back to 1 so that painting done afterwards, such as the icons, is not left at
    // twice size.
    skin::look::setScale(1);
    return written;
}

// <folder>/hicolor/<n>x<n>/apps/vellora.png
void paintIcons(const QString& folder)
{
    // Each size gets its own folder, created on demand. A failed mkpath or save throws at the
    // first size that fails and leaves the smaller sizes already written.
    for (int pixels : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString apps = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(pixels);
        if (!QDir().mkpath(apps) ||
            !skin::screens::appIcon(pixels).save(apps + QStringLiteral("/vellora.png"), "PNG"))
            throw std::runtime_error("cannot write the icons into " + apps.toStdString());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means the wrong number of arguments; code 1 below means a missing font or a
    // failure while painting.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <Pic folder> [<icon folder>]\n", argv[0]);
        return 2;
    }
    // The offscreen platform lets the tool run without a display, unless the caller has already
    // chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The pictures' text needs this CJK font, so the tool stops with code 1 before writing
    // anything if it is not installed.
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC"))) {
        std::fprintf(stderr, "The font \"Noto Sans CJK SC\" is missing (Debian package fonts-noto-cjk).\n");
        return 1;
    }
    try {
        // The skin is painted before the icons, and the icons only when a third argument is given.
        // An exception from either path ends the run with code 1.
        const int written = paintSkin(QString::fromLocal8Bit(argv[1]));
        std::printf("%d pictures written to %s\n", written, argv[1]);
        if (argc == 3)
            paintIcons(QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skin painter: %s\n", e.what());
        return 1;
    }
    return 0;
}
