/*
 * Draws the title art shared by backgrounds and stand-alone pictures. titleAt paints a dark disc
 * with an accent dot at its upper right, a white glyph inside the disc, and a large title above a
 * smaller subtitle to its right. kindTitle paints this onto a fresh title-picture layer, while
 * screenTitle paints it onto an image the caller passes in. The lookups take 1-based numbers and
 * index their tables with number − 1, so kind must be 1..5 and scope 1..3.
 */
#include "art.h"

#include <QPainter>

#include "core/test/TestKind.h"
#include "look.h"

namespace skin::art {
namespace {

void titleAt(QPainter& p, glyphs::Glyph glyph, const QString& title, const QString& subtitle)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(18, 11, 42, 42);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(look::clDeep));
    p.drawEllipse(disc);
    p.setBrush(ToQColor(look::clAccent));
    // The 11-px accent dot touches the disc's right edge and sits one pixel above its top.
    p.drawEllipse(QRectF(disc.right() - 11, disc.top() - 1, 11, 11));
    glyphs::draw(p, glyph, disc.adjusted(10, 10, -10, -10), Qt::white, 2.4);
    const QFont big = look::font(25, true);
    look::titleText(p, QRectF(72, 6, 400, 34), title, big, ToQColor(look::clDeep));
    look::titleText(p, QRectF(73, 38, 400, 20), subtitle, look::font(12), ToQColor(look::clOlive));
}

}  // namespace

// The names are read from the shared cTestKinds table, so kind 1 reads entry 0.
QString kindName(int kind) { return QString::fromUtf8(cTestKinds[static_cast<std::size_t>(kind - 1)].Name); }

QString scopeName(int scope)
{
    static const QString names[] = {
        QStringLiteral("全书随机抽查"), QStringLiteral("按Word List考察"), QStringLiteral("按笔记本考察")};
    return names[scope - 1];
}

glyphs::Glyph kindGlyph(int kind)
{
    using glyphs::Glyph;
    static const Glyph glyphs[] = {Glyph::Eye, Glyph::Book, Glyph::Speaker, Glyph::Keyboard, Glyph::Sentence};
    return glyphs[kind - 1];
}

QImage kindTitle(int kind)
{
    // Subtitles follow the kind order 1..5, the same order as kindGlyph's table.
    static const QString subtitles[] = {QStringLiteral("English → 中文  看单词，选出它的中文意思"),
        QStringLiteral("中文 → English  看词义，选出对应的单词"),
        QStringLiteral("Listen → 中文  听发音，选出它的中文意思"),
        QStringLiteral("Listen → Spell  听发音，拼写出这个单词"),
        QStringLiteral("Fill the blank  听例句，填写缺少的单词")};
    QImage img = look::layer(ToQSize(layout::cTitlePicture));
    QPainter p(&img);
    titleAt(p, kindGlyph(kind), kindName(kind), subtitles[kind - 1]);
    return img;
}

void screenTitle(QImage& img, glyphs::Glyph glyph, const QString& title, const QString& subtitle)
{
    QPainter p(&img);
    titleAt(p, glyph, title, subtitle);
}

}  // namespace skin::art
