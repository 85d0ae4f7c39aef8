/*
 * Paints every button state and control picture of the skin's screens and writes them into a
 * PictureFolder. Each public paint function covers one group of screens. Faces come from buttons
 * and art and are placed in one of two ways: placeButton writes only the picture composed over the
 * screen background, and composeFromSources also writes the bare face under png/ with the
 * composer's name for each state. Per-state outputs go into the folder from folderPath (nor, on,
 * down, dis); single pictures go under img/ or png/. All sizes and positions come from the layout
 * constants, and each background is named by the screen name passed as ground.
 */
#include "controls.h"

#include <QPainter>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "art.h"
#include "buttons.h"
#include "look.h"

namespace skin::controls {
namespace {

namespace L = layout;
using buttons::State;
using buttons::Tone;
using glyphs::Glyph;

using States = std::vector<State>;
// Most buttons have no disabled look. The four-state list is used only for buttons that also get a
// dis picture.
const States kThreeStates{State::Normal, State::Hover, State::Pressed};
const States kFourStates{State::Normal, State::Hover, State::Pressed, State::Disabled};

// For example, State::Hover with "btnhelp1.bmp" gives "on/btnhelp1.bmp".
QString folderPath(State s, const QString& name) { return buttons::folderOf(s) + QLatin1Char('/') + name; }

// A button whose face is the same wherever it is used: drawn once per state and composed
// over the one background that lies under it.
template <typename Face>
void placeButton(PictureFolder& pics, const QString& name, const QString& ground, QPoint at,
    const States& states, Face face)
{
    // face is called once per state, and only the composed result is written, never the bare face.
    for (State s : states)
        pics.write(folderPath(s, name), pics.composed(ground, face(s), at));
}

// The composer's name of a state: helpNor, helpOn, helpDown, DelHistoryDis.
struct SourceNames {
    // An empty disabled name marks a source with no disabled picture. Every such source in this
    // file is passed the three-state list, so of never returns that empty name.
    QString normal, hover, pressed, disabled;
    QString of(State s) const
    {
        // Normal, and any other value, falls back to the normal name.
        switch (s) {
        case State::Hover: return hover;
        case State::Pressed: return pressed;
        case State::Disabled: return disabled;
        default: return normal;
        }
    }
};

// Writes png/<source>.png for each state and composes it into <state>/<output> over every
// screen that uses it, as the composing mode would.
void composeFromSources(PictureFolder& pics, const SourceNames& sources, const States& states,
    const std::function<QImage(State)>& face, const std::vector<std::tuple<QString, QString, QPoint>>& uses)
{
    // Each face is drawn once per state and reused for the png source and for every use, so every
    // screen gets the same pixels.
    for (State s : states) {
        const QImage source = face(s);
        pics.write(QStringLiteral("png/%1.png").arg(sources.of(s)), source);
        for (const auto& [output, ground, at] : uses)
            pics.write(folderPath(s, output), pics.composed(ground, source, at));
    }
}

// ---- Pictures of the test centre ---------------------------------------------------------

QImage comboBox()
{
    // A white well with a pale green rounded knob, 22 px wide, at the right end; the knob holds an
    // olive down arrow.
    QImage img = look::layer(ToQSize(L::cComboSize));
    QPainter p(&img);
    const QRectF r(0, 0, L::cComboSize.Width, L::cComboSize.Height);
    look::well(p, r, Qt::white, 5);
    p.setRenderHint(QPainter::Antialiasing);
    // The knob's right edge sits 2 px inside the box, it starts 2 px from the top, and it is 5 px
    // shorter than the box.
    const QRectF knob(r.right() - 24, 2, 22, r.height() - 5);
    QLinearGradient g(knob.topLeft(), knob.bottomLeft());
    g.setColorAt(0, QColor(0xEA, 0xF5, 0xE4));
    g.setColorAt(1, QColor(0xC9, 0xE1, 0xBD));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x9D, 0xBB, 0x8F), 1));
    p.drawRoundedRect(knob.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    glyphs::draw(p, Glyph::Down, knob.adjusted(6, 6, -6, -6), ToQColor(look::clOlive));
    return img;
}

QImage comboDown()
{
    // An opaque white drop-down with a 1-px olive border and a 3-px pale band along the inside of
    // its top and right edges.
    QImage img = look::blank(ToQSize(L::cComboDownSize), Qt::white);
    QPainter p(&img);
    p.setPen(ToQColor(look::clOlive));
    const QRect r = look::area(img);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.fillRect(QRect(1, 1, r.width() - 2, 3), QColor(0xEE, 0xF6, 0xEA));
    // The right band starts at y 4, just below the top band, so the two bands do not overlap.
    p.fillRect(QRect(r.width() - 4, 4, 3, r.height() - 5), QColor(0xEE, 0xF6, 0xEA));
    return img;
}

QImage wordListBox()
{
    // A plate-coloured well with a fixed "Word List" label on the left, and a second,
    // entry-coloured well around cWordListIdxEntry that is 2 px larger on each side.
    QImage img = look::layer(ToQSize(L::cComboSize));
    QPainter p(&img);
    look::well(p, QRectF(0, 0, L::cComboSize.Width, L::cComboSize.Height), ToQColor(look::clPlate), 5);
    look::text(p, QRectF(8, 0, 80, L::cComboSize.Height - 1), QStringLiteral("Word List"),
        look::font(13, true), ToQColor(look::clOlive), Qt::AlignLeft | Qt::AlignVCenter);
    look::well(p, QRectF(ToQRect(L::cWordListIdxEntry)).adjusted(-2, -2, 2, 2), ToQColor(look::clEntry), 3);
    return img;
}

// A small scene on a white card: what a test kind or a scope looks like.
QImage illustration(const std::function<void(QPainter&, const QRectF&)>& scene, const QString& label)
{
    // The card is sized as cViewType and has a 22-px mint header holding the label. The scene gets
    // the area 8 px in from each side, 28 px from the top and 6 px from the bottom. The border is
    // drawn last, so no scene can paint over it.
    QImage img = look::blank(ToQRect(L::cViewType).size(), Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = look::area(img);
    p.fillRect(QRect(0, 0, r.width(), 22), ToQColor(look::clMint));
    look::hline(p, 0, r.width(), 22, ToQColor(look::clRule));
    look::text(p, QRectF(0, 0, r.width(), 22), label, look::font(12, true), ToQColor(look::clDeep));
    scene(p, QRectF(8, 28, r.width() - 16, r.height() - 34));
    p.setPen(ToQColor(look::clLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    return img;
}

// Draws one 15-px row per choice from r's top, each a radio dot followed by its text. Only the row
// whose index equals right gets a filled dark dot and bold dark text; a value outside the list
// marks no row.
void choiceLines(QPainter& p, const QRectF& r, const QStringList& choices, int right)
{
    for (int i = 0; i < choices.size(); ++i) {
        // Rows are not clipped to r's height: the three choices used here take 45 px of the 50 px
        // given.
        const QRectF line(r.left() + 8, r.top() + i * 15, r.width() - 8, 15);
        p.setPen(QPen(i == right ? ToQColor(look::clDeep) : ToQColor(look::clLine), 1.2));
        p.setBrush(i == right ? ToQColor(look::clDeep) : Qt::white);
        p.drawEllipse(QRectF(line.left(), line.center().y() - 4, 8, 8));
        look::text(p, line.adjusted(14, 0, 0, 0), choices[i], look::font(11, i == right),
            i == right ? ToQColor(look::clDeep) : QColor(0x55, 0x66, 0x50), Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Kinds 1 to 4 each have their own scene; any other value, which includes kind 5, draws the
// fill-the-blank sentence. The label comes from art::kindName, which needs kind in 1..5.
QImage kindIllustration(int kind)
{
    return illustration(
        [kind](QPainter& p, const QRectF& r) {
            const QFont word = look::font(17, true);
            switch (kind) {
            case 1:
                look::text(p, QRectF(r.left(), r.top(), r.width(), 22), QStringLiteral("apple"), word,
                    ToQColor(look::clDeep));
                choiceLines(p, QRectF(r.left() + 24, r.top() + 24, 100, 50),
                    {QStringLiteral("香蕉"), QStringLiteral("苹果"), QStringLiteral("橙子")}, 1);
                break;
            case 2:
                look::text(p, QRectF(r.left(), r.top(), r.width(), 22), QStringLiteral("苹果"), word,
                    ToQColor(look::clDeep));
                choiceLines(p, QRectF(r.left() + 24, r.top() + 24, 100, 50),
                    {QStringLiteral("banana"), QStringLiteral("apple"), QStringLiteral("orange")}, 1);
                break;
            case 3:
                glyphs::draw(p, Glyph::Speaker, QRectF(r.left() + 4, r.top() + 14, 34, 34),
                    ToQColor(look::clDeep), 2.2);
                choiceLines(p, QRectF(r.left() + 40, r.top() + 8, 90, 50),
                    {QStringLiteral("香蕉"), QStringLiteral("苹果"), QStringLiteral("橙子")}, 1);
                break;
            case 4: {
                glyphs::draw(p, Glyph::Speaker, QRectF(r.left() + 4, r.top() + 2, 28, 28),
                    ToQColor(look::clDeep), 2.0);
                look::text(p, QRectF(r.left() + 38, r.top() + 2, 90, 28), QStringLiteral("苹果"),
                    look::font(14), ToQColor(look::clOlive), Qt::AlignLeft | Qt::AlignVCenter);
                const QRectF input(r.left() + 10, r.top() + 40, r.width() - 20, 26);
                p.setPen(QPen(ToQColor(look::clLine), 1));
                p.setBrush(QColor(221, 248, 218));
                p.drawRoundedRect(input, 4, 4);
                look::text(p, input.adjusted(8, 0, 0, 0), QStringLiteral("app|"), word,
                    ToQColor(look::clDeep), Qt::AlignLeft | Qt::AlignVCenter);
                break;
            }
            default: {
                look::text(p, QRectF(r.left(), r.top(), r.width(), 24), QStringLiteral("I ate an ____."),
                    look::font(14, true), ToQColor(look::clDeep));
                look::text(p, QRectF(r.left(), r.top() + 22, r.width(), 18),
                    QStringLiteral("我吃了一个苹果。"), look::font(11), ToQColor(look::clOlive));
                const QRectF input(r.left() + 24, r.top() + 46, r.width() - 48, 24);
                p.setPen(QPen(ToQColor(look::clLine), 1));
                p.setBrush(QColor(221, 248, 218));
                p.drawRoundedRect(input, 4, 4);
                look::text(p, input, QStringLiteral("apple"), look::font(14, true), ToQColor(look::clDeep));
                break;
            }
            }
        },
        art::kindName(kind));
}

// A white rounded card with a light outline, carrying bold 11-px text in the given ink.
void miniCard(QPainter& p, const QRectF& r, const QString& text, const QColor& ink)
{
    p.setPen(QPen(ToQColor(look::clLine), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 4, 4);
    look::text(p, r, text, look::font(11, true), ink);
}

// Scope 1 draws a 2×2 grid of word cards with the last one in the accent colour. Scope 2 draws a
// list panel with three group rows. Any other value draws the notebook glyph beside three notebook
// names. The label comes from art::scopeName, which needs scope in 1..3.
QImage scopeIllustration(int scope)
{
    return illustration(
        [scope](QPainter& p, const QRectF& r) {
            switch (scope) {
            case 1: {
                const QStringList words{QStringLiteral("bright"), QStringLiteral("river"),
                    QStringLiteral("quiet"), QStringLiteral("orange")};
                for (int i = 0; i < 4; ++i)
                    miniCard(p, QRectF(r.left() + 4 + (i % 2) * 68, r.top() + 2 + (i / 2) * 26, 62, 22),
                        words[i], i == 3 ? ToQColor(look::clAccent) : ToQColor(look::clDeep));
                look::text(p, QRectF(r.left(), r.top() + 52, r.width(), 18), QStringLiteral("从全书随机抽题"),
                    look::font(11), ToQColor(look::clOlive));
                break;
            }
            case 2: {
                p.setPen(QPen(ToQColor(look::clLine), 1));
                p.setBrush(QColor(0xF3, 0xF9, 0xF0));
                p.drawRoundedRect(QRectF(r.left() + 14, r.top(), r.width() - 28, r.height() - 2), 4, 4);
                look::text(p, QRectF(r.left() + 14, r.top() + 2, r.width() - 28, 20),
                    QStringLiteral("Word List 3"), look::font(12, true), ToQColor(look::clDeep));
                for (int i = 0; i < 3; ++i) {
                    look::text(p, QRectF(r.left() + 24, r.top() + 24 + i * 15, 60, 15),
                        QStringLiteral("第%1组").arg(i + 1), look::font(11), ToQColor(look::clOlive),
                        Qt::AlignLeft | Qt::AlignVCenter);
                    look::hline(p, int(r.left()) + 70, int(r.right()) - 26, int(r.top()) + 32 + i * 15,
                        ToQColor(look::clRule));
                }
                break;
            }
            default: {
                glyphs::draw(
                    p, Glyph::Book, QRectF(r.left() + 8, r.top() + 8, 56, 50), ToQColor(look::clDeep), 2.2);
                look::text(p, QRectF(r.left() + 68, r.top() + 4, 70, 22), QStringLiteral("错误词汇本"),
                    look::font(11, true), QColor(0xB0, 0x3A, 0x2E), Qt::AlignLeft | Qt::AlignVCenter);
                look::text(p, QRectF(r.left() + 68, r.top() + 24, 70, 22), QStringLiteral("笔记本1"),
                    look::font(11, true), ToQColor(look::clOlive), Qt::AlignLeft | Qt::AlignVCenter);
                look::text(p, QRectF(r.left() + 68, r.top() + 44, 70, 22), QStringLiteral("未考词汇本"),
                    look::font(11, true), ToQColor(look::clOlive), Qt::AlignLeft | Qt::AlignVCenter);
                break;
            }
            }
        },
        art::scopeName(scope));
}

// The hover mark: a dot that breathes. It always lies on an option plate, so it is drawn
// smooth on the plate's colour instead of with a ragged transparent edge.
QList<QImage> hoverMarkFrames()
{
    QList<QImage> frames;
    constexpr int kFrames = 8;
    // The eight frames make one loop: phase = 0.5 − 0.5·cos(2πi/8) goes 0 → 1 → 0. So i = 0 gives
    // radius 2.5, i = 2 and i = 6 give 4.0, and i = 4 gives 5.5. Frame 7 is close to frame 0, so
    // the loop has no jump. The colour alternates between accent and orange from frame to frame,
    // and every frame has the same 1.5-px white centre.
    for (int i = 0; i < kFrames; ++i) {
        QImage img = look::blank(ToQSize(L::cHoverMark), ToQColor(look::clPlate));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal phase = 0.5 - 0.5 * std::cos(2 * M_PI * i / kFrames);
        const qreal radius = 2.5 + 3.0 * phase;
        const QPointF c(L::cHoverMark.Width / 2.0, L::cHoverMark.Height / 2.0);
        p.setPen(Qt::NoPen);
        p.setBrush(i % 2 ? ToQColor(look::clAccent) : QColor(0xF5, 0xA0, 0x4A));
        p.drawEllipse(c, radius, radius);
        p.setBrush(Qt::white);
        p.drawEllipse(c, 1.5, 1.5);
        frames << img;
    }
    return frames;
}

// ---- Scroll tracks -----------------------------------------------------------------------

QImage track()
{
    // An opaque pale green track with a border and a 2-px darker groove at x 7, inset 3 px at the
    // top and bottom.
    QImage img = look::blank(ToQSize(L::cTrack), QColor(0xE3, 0xEE, 0xDD));
    QPainter p(&img);
    p.setPen(QColor(0xB9, 0xCF, 0xAE));
    p.drawRect(look::area(img).adjusted(0, 0, -1, -1));
    p.fillRect(QRect(7, 3, 2, look::area(img).height() - 6), QColor(0xC9, 0xDC, 0xBF));
    return img;
}

// A left-to-right gradient body inset 1.5 px at the sides, with three translucent white grip lines
// at y 4, 6 and 8. The half-pixel offset puts each 1-px line on a single row.
QImage ball()
{
    QImage img = look::blank(ToQSize(L::cBall), QColor(0xE3, 0xEE, 0xDD));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, L::cBall.Width, 0);
    g.setColorAt(0, QColor(0x4E, 0x9A, 0x47));
    g.setColorAt(1, ToQColor(look::clDeep));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x00, 0x3C, 0x08), 1));
    p.drawRoundedRect(QRectF(1.5, 0.5, L::cBall.Width - 3, L::cBall.Height - 1), 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, 140), 1));
    for (int y : {4, 6, 8})
        p.drawLine(QPointF(5, y + 0.5), QPointF(L::cBall.Width - 5, y + 0.5));
    return img;
}

}  // namespace

// Each of the four title-bar buttons is drawn once per state, and its source is written. The face
// is then composed over all five screens at the place that screen's TFramePlaces gives for it. For
// example, the help button on screen 3 becomes btnhelp3.bmp over 选中文 at cListFrame.Help. Screens 3
// to 5 share cListFrame, so the button sits at the same spot on three different grounds.
void paintFrameButtons(PictureFolder& pics)
{
    struct Screen {
        int number;
        QString ground;
        TFramePlaces places;
    };
    const Screen screens[] = {{1, QStringLiteral("首页"), L::cMainFrame},
        {2, QStringLiteral("考试中心"), L::cCentreFrame}, {3, QStringLiteral("选中文"), L::cListFrame},
        {4, QStringLiteral("考试记录"), L::cListFrame}, {5, QStringLiteral("笔记本"), L::cListFrame}};
    struct Button {
        SourceNames sources;
        QString output;
        // A pointer to member that picks which of a screen's places this button uses, read as
        // screen.places.*b.place.
        TSkinPoint TFramePlaces::*place;
        std::function<QImage(State)> face;
    };
    const Button frameButtons[] = {
        {{"helpNor", "helpOn", "helpDown", {}}, "btnhelp", &TFramePlaces::Help,
            [](State s) { return buttons::round(ToQSize(L::cRoundButton), Glyph::Help, s); }},
        {{"ExitNor", "exitOn", "exitDown", {}}, "btnexit", &TFramePlaces::Exit,
            [](State s) { return buttons::round(ToQSize(L::cRoundButton), Glyph::Exit, s); }},
        {{"MinNor", "MinOn", "MinDown", {}}, "btnMin", &TFramePlaces::Min,
            [](State s) { return buttons::small(ToQSize(L::cSmallButton), Glyph::Minimise, s, false); }},
        {{"CloseNor", "CloseOn", "CloseDown", {}}, "btnClose", &TFramePlaces::Close,
            [](State s) { return buttons::small(ToQSize(L::cSmallButton), Glyph::Close, s, true); }}};
    for (const Button& b : frameButtons) {
        std::vector<std::tuple<QString, QString, QPoint>> uses;
        for (const Screen& screen : screens)
            uses.emplace_back(QStringLiteral("%1%2.bmp").arg(b.output).arg(screen.number), screen.ground,
                ToQPoint(screen.places.*b.place));
        // No frame button has a disabled picture.
        composeFromSources(pics, b.sources, {State::Normal, State::Hover, State::Pressed}, b.face, uses);
    }
}

// The home, delete-history and review buttons write composer sources plus one picture composed
// over 首页. The class button and the three menu cards are written only as composed pictures. Only
// the delete-history button has a disabled state.
void paintMainWindow(PictureFolder& pics)
{
    const QString ground = QStringLiteral("首页");
    composeFromSources(pics, {"homeNor", "homeOn", "homeDown", {}},
        {State::Normal, State::Hover, State::Pressed},
        [](State s) { return buttons::round(ToQSize(L::cRoundButton), Glyph::Home, s); },
        {{QStringLiteral("btnHome1.bmp"), ground, ToQPoint(L::cHome)}});
    composeFromSources(pics, {"DelHistoryNor", "DelHistoryOn", "DelHistoryDown", "DelHistoryDis"},
        {State::Normal, State::Hover, State::Pressed, State::Disabled},
        [](State s) {
            return buttons::caption(ToQRect(L::cDelHistory).size(), QStringLiteral("清除记录"), s,
                Tone::Secondary, Glyph::Trash, 15);
        },
        {{QStringLiteral("btnDelHistory1.bmp"), ground, ToQRect(L::cDelHistory).topLeft()}});
    composeFromSources(pics, {"ReviewNor", "ReviewOn", "ReviewDown", {}},
        {State::Normal, State::Hover, State::Pressed},
        [](State s) {
            return buttons::tile(ToQRect(L::cReview).size(), Glyph::Clock, QStringLiteral("今日复习"), s);
        },
        {{QStringLiteral("btnReview1.bmp"), ground, ToQRect(L::cReview).topLeft()}});
    placeButton(pics, QStringLiteral("btnClass1.bmp"), ground, ToQRect(L::cClass).topLeft(), kThreeStates,
        [](State s) {
            return buttons::caption(
                ToQRect(L::cClass).size(), QStringLiteral("班级设置"), s, Tone::Secondary, Glyph::Flag, 15);
        });
    struct Item {
        Glyph glyph;
        QString text, hint;
    };
    const Item items[] = {
        {Glyph::Pencil, QStringLiteral("考试中心"), QStringLiteral("五种题型，选好范围就开考")},
        {Glyph::List, QStringLiteral("考试记录"), QStringLiteral("每次考试的成绩都在这里")},
        {Glyph::Book, QStringLiteral("笔记本管理"), QStringLiteral("错词、生词，一本一本复习")}};
    for (int i = 0; i < 3; ++i)
        placeButton(pics, QStringLiteral("menu%1.png").arg(i + 1), ground,
            ToQRect(L::cMenuPanel).topLeft() + ToQPoint(L::cMenuItemInPanel[i]), kThreeStates, [&](State s) {
                return buttons::menuItem(
                    ToQSize(L::cMenuItem), items[i].glyph, items[i].text, items[i].hint, s);
            });
}

// Writes the enter button, the five kind captions and the three scope captions, each composed over
// 考试中心. Each kind and scope also gets its stand-alone illustration under img/. Then the combo box
// and word-list box are composed over the same ground, the drop-down is written bare, and the
// hover mark is written as an animated GIF of eight frames.
void paintTestCentre(PictureFolder& pics)
{
    const QString ground = QStringLiteral("考试中心");
    placeButton(
        pics, QStringLiteral("enter.gif"), ground, ToQRect(L::cEnter).topLeft(), kThreeStates, [](State s) {
            return buttons::caption(
                ToQRect(L::cEnter).size(), QStringLiteral("进入考试"), s, Tone::Primary, Glyph::Play, 16);
        });
    for (int kind = 1; kind <= 5; ++kind) {
        // The layout caption tables are 0-based, so kind 1 reads entry 0 (and scope 1 likewise
        // below).
        placeButton(pics, QStringLiteral("type%1.gif").arg(kind), ground, ToQPoint(L::cKindCaption[kind - 1]),
            kThreeStates, [kind](State s) {
                return buttons::option(ToQSize(L::cKindCaptionSize), art::kindName(kind), s);
            });
        pics.write(QStringLiteral("img/viewtype%1.gif").arg(kind), kindIllustration(kind));
    }
    for (int scope = 1; scope <= 3; ++scope) {
        placeButton(pics, QStringLiteral("mode%1.gif").arg(scope), ground,
            ToQPoint(L::cModeCaption[scope - 1]), kThreeStates, [scope](State s) {
                return buttons::option(ToQSize(L::cModeCaptionSize), art::scopeName(scope), s);
            });
        pics.write(QStringLiteral("img/viewMod%1.gif").arg(scope), scopeIllustration(scope));
    }
    pics.write(QStringLiteral("img/combobox.gif"), pics.composed(ground, comboBox(), ToQPoint(L::cComboBox)));
    pics.write(QStringLiteral("img/WordListIdx.gif"),
        pics.composed(ground, wordListBox(), ToQPoint(L::cWordListIdx)));
    pics.write(QStringLiteral("img/combodown.gif"), comboDown());
    pics.writeAnimatedGif(QStringLiteral("on/on_03.gif"), hoverMarkFrames(), 9);
}

void paintTestWindows(PictureFolder& pics)
{
    const QString ground = QStringLiteral("选中文");
    // The result windows show every kind's title; their header carries none of its own.
    for (int kind = 1; kind <= 5; ++kind)
        pics.write(QStringLiteral("img/type%1.gif").arg(kind),
            pics.composed(QStringLiteral("考试结果"), art::kindTitle(kind), {0, 0}));
    // Returns a factory: it fixes size, text, tone and glyph, and yields a per-state face function
    // drawn with 15-px text.
    const auto caption = [](QSize size, const QString& text, Tone tone, Glyph glyph) {
        return [=](State s) { return buttons::caption(size, text, s, tone, glyph, 15); };
    };
    placeButton(pics, QStringLiteral("TestStart.gif"), ground, ToQRect(L::cTestStart).topLeft(), kFourStates,
        caption(ToQRect(L::cTestStart).size(), QStringLiteral("开始考试"), Tone::Primary, Glyph::Play));
    placeButton(pics, QStringLiteral("TestFinished.gif"), ground, ToQRect(L::cTestFinished).topLeft(),
        kFourStates,
        caption(ToQRect(L::cTestFinished).size(), QStringLiteral("交卷"), Tone::Primary, Glyph::Flag));
    // The composer reads these sources from the state folders themselves.
    const auto fromStateFolders = [&](const QString& source, const QString& output, const QRect& place,
                                      const States& states, const QString& text, Glyph glyph) {
        for (State s : states) {
            const QImage face = buttons::caption(place.size(), text, s, Tone::Secondary, glyph, 14);
            pics.write(folderPath(s, source + QStringLiteral(".png")), face);
            pics.write(folderPath(s, output), pics.composed(ground, face, place.topLeft()));
        }
    };
    // The order switches get normal, hover and disabled pictures but no pressed one.
    fromStateFolders(QStringLiteral("testOnorder"), QStringLiteral("testonorder.bmp"),
        ToQRect(L::cOrderSwitch), {State::Normal, State::Hover, State::Disabled}, QStringLiteral("顺序出题"),
        Glyph::List);
    fromStateFolders(QStringLiteral("testunorder"), QStringLiteral("testunorder.bmp"),
        ToQRect(L::cOrderSwitch), {State::Normal, State::Hover, State::Disabled}, QStringLiteral("随机出题"),
        Glyph::Play);
    fromStateFolders(QStringLiteral("Prevpage"), QStringLiteral("prevpage.bmp"), ToQRect(L::cPrevPage),
        kFourStates, QStringLiteral("上一页"), Glyph::None);
    fromStateFolders(QStringLiteral("Nextpage"), QStringLiteral("nextPage.bmp"), ToQRect(L::cNextPage),
        kFourStates, QStringLiteral("下一页"), Glyph::None);
    pics.write(QStringLiteral("nor/groupldx.gif"),
        pics.composed(
            ground,
            [] {
                QImage plate = look::layer(ToQSize(L::cGroupPlate));
                QPainter p(&plate);
                look::well(
                    p, QRectF(0, 0, L::cGroupPlate.Width, L::cGroupPlate.Height), ToQColor(look::clPlate), 6);
                return plate;
            }(),
            ToQPoint(L::cScopePlates[1])));
    placeButton(pics, QStringLiteral("sound.gif"), QStringLiteral("听音选中文"), ToQRect(L::cSound).topLeft(),
        kThreeStates, [](State s) { return buttons::round(ToQRect(L::cSound).size(), Glyph::Speaker, s); });
    // Right and wrong marks beside the answer.
    const auto mark = [](Glyph glyph, const QColor& colour) {
        QImage img = look::layer(ToQSize(L::cAnswerMark));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(colour);
        p.drawEllipse(QRectF(2, 2, L::cAnswerMark.Width - 4, L::cAnswerMark.Height - 4));
        glyphs::draw(
            p, glyph, QRectF(10, 10, L::cAnswerMark.Width - 20, L::cAnswerMark.Height - 20), Qt::white, 3.4);
        return img;
    };
    const QImage ok = mark(Glyph::Check, QColor(0x2E, 0x8B, 0x3A));
    const QImage wrong = mark(Glyph::Cross, ToQColor(look::clWrong));
    pics.write(QStringLiteral("png/ansOK.png"), ok);
    pics.write(QStringLiteral("png/anserr.png"), wrong);
    const std::tuple<int, QString, QPoint> marks[] = {
        {1, QStringLiteral("听音选中文"), ToQPoint(L::cListenMark)},
        {2, QStringLiteral("单词拼写"), ToQPoint(L::cTypedMark)},
        {3, QStringLiteral("填写句子"), ToQPoint(L::cTypedMark)}};
    // The ok and wrong images are drawn once and reused for every ground. Marks 2 and 3 share
    // cTypedMark but are composed over different grounds.
    for (const auto& [n, markGround, at] : marks) {
        pics.write(QStringLiteral("img/AnsOK%1.bmp").arg(n), pics.composed(markGround, ok, at));
        pics.write(QStringLiteral("img/AnsErr%1.bmp").arg(n), pics.composed(markGround, wrong, at));
    }
}

// All four result buttons have four states and the same cResultButton size, and all are composed
// over 考试结果2. The select-all and invert buttons are moved down by cSelButtonShift from their
// layout points.
void paintResultWindows(PictureFolder& pics)
{
    const QString ground = QStringLiteral("考试结果2");
    const auto caption = [](const QString& text, Tone tone, Glyph glyph) {
        return [=](State s) { return buttons::caption(ToQSize(L::cResultButton), text, s, tone, glyph, 15); };
    };
    placeButton(pics, QStringLiteral("savetonote.gif"), ground, ToQPoint(L::cAddToNote), kFourStates,
        caption(QStringLiteral("加入笔记本"), Tone::Primary, Glyph::None));
    placeButton(pics, QStringLiteral("resselall.gif"), ground,
        ToQPoint(L::cSelAll) + QPoint(0, L::cSelButtonShift), kFourStates,
        caption(QStringLiteral("全选"), Tone::Secondary, Glyph::Check));
    placeButton(pics, QStringLiteral("clean.gif"), ground, ToQPoint(L::cClear), kFourStates,
        caption(QStringLiteral("清除"), Tone::Secondary, Glyph::Cross));
    placeButton(pics, QStringLiteral("resunselall.gif"), ground,
        ToQPoint(L::cUnSel) + QPoint(0, L::cSelButtonShift), kFourStates,
        caption(QStringLiteral("反选"), Tone::Secondary, Glyph::None));
}

void paintListScreens(PictureFolder& pics)
{
    const QString ground = QStringLiteral("笔记本");
    const std::pair<QString, QString> noteBooks[] = {{QStringLiteral("cusnote1"), QStringLiteral("笔记本1")},
        {QStringLiteral("cusnote2"), QStringLiteral("笔记本2")},
        {QStringLiteral("cusnote3"), QStringLiteral("笔记本3")},
        {QStringLiteral("cusnote4"), QStringLiteral("笔记本4")},
        {QStringLiteral("errnote"), QStringLiteral("错误词汇本")},
        {QStringLiteral("testoknote"), QStringLiteral("过关词汇本")},
        {QStringLiteral("untestnote"), QStringLiteral("未考词汇本")}};
    // The seven notebooks pair each file stem with its caption, and entry i is placed at
    // cNoteButtons[i]. The lambda reads noteBooks[i] by reference while placeButton runs in the
    // same pass of the loop.
    for (int i = 0; i < 7; ++i)
        placeButton(pics, noteBooks[i].first + QStringLiteral(".gif"), ground, ToQPoint(L::cNoteButtons[i]),
            kThreeStates,
            [&](State s) { return buttons::noteBook(ToQSize(L::cNoteButton), noteBooks[i].second, s); });
    placeButton(pics, QStringLiteral("reviewnote.gif"), ground, ToQPoint(L::cReviewNoteButton), kThreeStates,
        [](State s) { return buttons::noteBook(ToQSize(L::cNoteButton), QStringLiteral("今日复习"), s); });
    placeButton(pics, QStringLiteral("gottest.gif"), ground, ToQRect(L::cStartNoteTest).topLeft(),
        kThreeStates, [](State s) {
            return buttons::caption(ToQRect(L::cStartNoteTest).size(), QStringLiteral("开始考试"), s,
                Tone::Primary, Glyph::Play, 15);
        });
    const std::tuple<QString, QString, QPoint, Glyph> noteActions[] = {
        {QStringLiteral("nbexport.gif"), QStringLiteral("导出"), ToQPoint(L::cNoteExport), Glyph::Up},
        {QStringLiteral("nbprint.gif"), QStringLiteral("打印"), ToQPoint(L::cNotePrint), Glyph::List},
        {QStringLiteral("nbimport.gif"), QStringLiteral("导入"), ToQPoint(L::cNoteImport), Glyph::Down}};
    // text and glyph are bound per action and read by the lambda during the same placeButton call.
    for (const auto& [name, text, at, glyph] : noteActions)
        placeButton(pics, name, ground, at, kThreeStates, [&](State s) {
            return buttons::caption(ToQSize(L::cNoteAction), text, s, Tone::Secondary, glyph, 14);
        });
    const QString history = QStringLiteral("考试记录");
    placeButton(
        pics, QStringLiteral("trend.gif"), history, ToQRect(L::cTrend).topLeft(), kThreeStates, [](State s) {
            return buttons::caption(
                ToQRect(L::cTrend).size(), QStringLiteral("成绩趋势"), s, Tone::Secondary, Glyph::Chart, 15);
        });
    // trendback uses the same place and size as trend, so the two captions are two pictures for
    // one spot.
    placeButton(pics, QStringLiteral("trendback.gif"), history, ToQRect(L::cTrend).topLeft(), kThreeStates,
        [](State s) {
            return buttons::caption(
                ToQRect(L::cTrend).size(), QStringLiteral("考试记录"), s, Tone::Secondary, Glyph::List, 15);
        });
    // The track arrows are written bare, not composed over a ground, since trackArrow paints its
    // own opaque background.
    for (State s : kThreeStates) {
        pics.write(folderPath(s, QStringLiteral("prgUpBtn.gif")),
            buttons::trackArrow(ToQSize(L::cTrackButton), Glyph::Up, s));
        pics.write(folderPath(s, QStringLiteral("prgDownBtn.gif")),
            buttons::trackArrow(ToQSize(L::cTrackButton), Glyph::Down, s));
    }
    pics.write(QStringLiteral("img/prgMain.gif"), track());
    pics.write(QStringLiteral("img/prgBall.gif"), ball());
}

namespace {

// A popup's shape: a rounded card on pure magenta, which the window cuts away. The outline
// is drawn without smoothing: a blended edge would leave pink pixels the shape keeps.
QImage popupCard(QSize size)
{
    // An olive rounded rectangle with radius 14, and a pale one inset 2 px with radius 12,
    // together leave a 2-px olive border around the card.
    QImage img = look::blank(size, ToQColor(look::clShapeTransparent));
    QPainter p(&img);
    const QRect body(0, 0, size.width(), size.height());
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(look::clOlive));
    p.drawRoundedRect(body, 14, 14);
    p.setBrush(ToQColor(look::clPale));
    p.drawRoundedRect(body.adjusted(2, 2, -2, -2), 12, 12);
    return img;
}

}  // namespace

// Antialiasing is turned on only after popupCard has drawn the shape, so the outline against
// magenta stays hard while the glyph and text are smooth.
void paintPopups(PictureFolder& pics)
{
    QImage img = popupCard(ToQSize(L::cPopup));
    QPainter p(&img);
    const QRect body(0, 0, L::cPopup.Width, L::cPopup.Height);
    p.fillRect(QRect(14, 14, body.width() - 28, 40), ToQColor(look::clMint));
    look::hline(p, 14, body.width() - 14, 54, ToQColor(look::clRule));
    p.setRenderHint(QPainter::Antialiasing);
    glyphs::draw(p, Glyph::Book, QRectF(62, 20, 28, 26), ToQColor(look::clDeep), 2.2);
    look::text(p, QRectF(96, 14, 180, 40), QStringLiteral("加入笔记本"), look::font(19, true),
        ToQColor(look::clDeep), Qt::AlignLeft | Qt::AlignVCenter);
    look::text(p, QRectF(0, 176, body.width(), 20), QStringLiteral("点击空白处取消"), look::font(12),
        ToQColor(look::clOlive));
    // The painter is ended before write, so the image is no longer held by an active painter when
    // it is saved.
    p.end();
    pics.write(QStringLiteral("img/popup.bmp"), img);

    QImage kinds = popupCard(ToQSize(L::cKindPopup));
    QPainter k(&kinds);
    k.setRenderHint(QPainter::Antialiasing);
    k.fillRect(QRect(10, 8, L::cKindPopup.Width - 20, 26), ToQColor(look::clMint));
    look::text(k, QRectF(0, 8, L::cKindPopup.Width, 26), QStringLiteral("选择考试类型"), look::font(14, true),
        ToQColor(look::clDeep));
    look::hline(k, 10, L::cKindPopup.Width - 10, 34, ToQColor(look::clRule));
    k.setPen(Qt::NoPen);
    k.setBrush(ToQColor(look::clPlate));
    // A plate-coloured panel of 116×112 at (32, 36) is drawn in the kind popup and left empty.
    k.drawRoundedRect(QRectF(32, 36, 116, 112), 6, 6);
    look::text(k, QRectF(0, 150, L::cKindPopup.Width, 18), QStringLiteral("Esc 或点击空白处取消"),
        look::font(11), ToQColor(look::clOlive));
    k.end();
    pics.write(QStringLiteral("img/seltype.bmp"), kinds);
}

}  // namespace skin::controls
