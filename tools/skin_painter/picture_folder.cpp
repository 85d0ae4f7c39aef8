/*
 * Writes the skin's pictures below a root folder, choosing the encoding from each file's extension
 * and, at scale 2, the twice-size name of each path. PNG, JPEG and BMP are saved by Qt directly,
 * while still and animated GIFs are handed to ImageMagick's convert as PNG files placed in a
 * temporary folder the object owns. Backgrounds are written as JPEG, then read back and cached by
 * name, so anything later composed over them starts from the same lossy pixels the file holds.
 * Every successful write adds one to the written() count.
 */
#include "picture_folder.h"

#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <stdexcept>

#include "gui/kit/TwiceSizePicture.h"
#include "look.h"

namespace skin {

// The ground is converted to RGB32, so the result is opaque wherever the layer is transparent.
// drawImage places the layer at pos in 1x units, but copy() works in device pixels, so pos is
// scaled by the ratio while layer.size() is already in device pixels. At scale 2, with pos (10,20)
// and a 40x30 layer, the cut starts at (20,40) and is 40x30. The cut is given the ground's ratio
// so its 1x size matches the layer's.
QImage composeOver(const QImage& ground, const QImage& layer, QPoint pos)
{
    QImage merged = ground.convertToFormat(QImage::Format_RGB32);
    QPainter p(&merged);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(pos, layer);
    p.end();
    QImage cut = merged.copy(QRect(pos * merged.devicePixelRatio(), layer.size()));
    cut.setDevicePixelRatio(merged.devicePixelRatio());
    return cut;
}

PictureFolder::PictureFolder(const QString& root)
    : root_(root)
{
    // mkpath(".") creates the root and any missing parents; an invalid scratch folder means no
    // temporary folder could be made. Either case throws.
    if (!root_.mkpath(QStringLiteral(".")) || !scratch_.isValid())
        throw std::runtime_error("cannot create the picture folder " + root.toStdString());
}

QString PictureFolder::pathOf(const QString& rel) const
{
    // At scale 2 the file name is mapped through TwiceSizeName. The file's parent folders are
    // created here, so rel may name subfolders, as in "nor/btnhelp1.bmp".
    const QString path = root_.filePath(look::scale() == 1 ? rel : TwiceSizeName(rel));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error("cannot create the folder of " + path.toStdString());
    return path;
}

void PictureFolder::runConvert(const QStringList& args) const
{
    QProcess convert;
    convert.start(QStringLiteral("convert"), args);
    // Waits up to 60 seconds. A timeout, a process that fails to start, a crash or a nonzero exit
    // code all throw with convert's error output.
    if (!convert.waitForFinished(60000) || convert.exitStatus() != QProcess::NormalExit ||
        convert.exitCode() != 0)
        throw std::runtime_error(
            "ImageMagick convert failed: " + convert.readAllStandardError().toStdString());
}

void PictureFolder::write(const QString& rel, const QImage& img)
{
    const QString path = pathOf(rel);
    const QString ext = QFileInfo(path).suffix().toLower();
    bool ok = false;
    // A GIF is first flattened to an RGB32 PNG in the scratch folder and then reduced to 256
    // colours without dithering. The same frame.png is overwritten on every call.
    if (ext == QLatin1String("gif")) {
        const QString png = scratch_.filePath(QStringLiteral("frame.png"));
        ok = img.convertToFormat(QImage::Format_RGB32).save(png, "PNG");
        if (ok)
            runConvert(
                {png, QStringLiteral("+dither"), QStringLiteral("-colors"), QStringLiteral("256"), path});
    } else if (ext == QLatin1String("jpg")) {
        // JPEG quality 93; converting to RGB32 drops the alpha. BMP is written as 24-bit RGB888.
        // PNG keeps the image as it is, alpha included. Any other extension leaves ok false and
        // throws.
        ok = img.convertToFormat(QImage::Format_RGB32).save(path, "JPEG", 93);
    } else if (ext == QLatin1String("bmp")) {
        ok = img.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
    } else if (ext == QLatin1String("png")) {
        ok = img.save(path, "PNG");
    }
    if (!ok)
        throw std::runtime_error("cannot write " + path.toStdString());
    ++written_;
}

void PictureFolder::writeAnimatedGif(const QString& rel, const QList<QImage>& frames, int delayCentiseconds)
{
    // The options come before the frames: delay in hundredths of a second, Background disposal
    // between frames, and a loop count of 0, which repeats endlessly.
    QStringList args{QStringLiteral("-delay"), QString::number(delayCentiseconds), QStringLiteral("-dispose"),
        QStringLiteral("Background"), QStringLiteral("-loop"), QStringLiteral("0")};
    for (int i = 0; i < frames.size(); ++i) {
        // Zero-padded names (anim000, anim001, …) keep the frames apart and in order. Files left
        // from a longer earlier animation stay in scratch but are not passed to convert.
        const QString png = scratch_.filePath(QStringLiteral("anim%1.png").arg(i, 3, 10, QChar('0')));
        if (!frames[i].save(png, "PNG"))
            throw std::runtime_error("cannot write a frame");
        args << png;
    }
    args << pathOf(rel);
    runConvert(args);
    ++written_;
}

void PictureFolder::writeBackground(const QString& name, const QImage& img)
{
    const QString rel = QStringLiteral("img/%1.jpg").arg(name);
    write(rel, img);
    // The JPEG just written is read back from disk rather than keeping img, so composed pictures
    // carry the same compression artefacts as the real background.
    QImage decoded(pathOf(rel));
    if (decoded.isNull())
        throw std::runtime_error("cannot read back " + rel.toStdString());
    // A file loaded from disk has a ratio of 1, so the current scale is set again to keep the
    // cached copy's 1x size right.
    decoded.setDevicePixelRatio(look::scale());
    // insert replaces any earlier background of the same name.
    backgrounds_.insert(name, decoded.convertToFormat(QImage::Format_RGB32));
}

const QImage& PictureFolder::background(const QString& name) const
{
    const auto it = backgrounds_.find(name);
    // Asking for a background before writeBackground has stored it in this folder is an error, not
    // an empty image.
    if (it == backgrounds_.end())
        throw std::runtime_error("background not painted yet: " + name.toStdString());
    return *it;
}

QImage PictureFolder::composed(const QString& backgroundName, const QImage& layer, QPoint pos) const
{
    return composeOver(background(backgroundName), layer, pos);
}

}  // namespace skin
