// content/SKIN.md describes the skin for people; its colours, and the sizes and places of its
// inventory, must be the ones of the skin header that the windows and the painter share.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/base/SkinLook.h"

namespace {

using namespace skin::layout;

// One inventory row of the skin description: its picture size, and the first place found in its
// control cell, if there is one.
struct TRow {
    TSkinSize Size;
    std::optional<TSkinPoint> At;  // the first "(x, y)" of its control
};

// Reads the whole document on each call. If the file cannot be opened, getline fails at once and
// the result is empty, so both tests then fail instead of passing. VELLORA_SOURCE_DIR must be a
// string literal, because it is joined to the path by literal concatenation.
std::vector<std::string> SkinLines()
{
    std::ifstream in(VELLORA_SOURCE_DIR "/content/SKIN.md");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Inventory rows by "folder/name", for the first folder a row names.
std::map<std::string, TRow> InventoryRows()
{
    // A row is "| name | folder words | W×H | any | control |". Only the first lowercase word of
    // the folder cell is kept, and the name is trimmed. For instance, "| enter.gif | nor | 30×20 |
    // x | at (5, 7) |" gives the key "nor/enter.gif", size 30×20 and place (5, 7). The × sign is
    // matched literally, byte by byte.
    static const std::regex row(R"(^\| ([^|]+?) \| ([a-z]+)[a-z ]* \| (\d+)×(\d+) \| [^|]* \| (.*) \|$)");
    // Only the first "(x, y)" in the control cell is used; any later places in that cell are
    // ignored.
    static const std::regex at(R"(\((\d+), (\d+)\))");
    std::map<std::string, TRow> rows;
    for (const std::string& line : SkinLines()) {
        std::smatch m;
        // regex_match needs the whole line to fit, so headings, header rows and separator rows,
        // whose size cell has no digits, are skipped.
        if (!std::regex_match(line, m, row))
            continue;
        TRow found{{std::stoi(m[3]), std::stoi(m[4])}, std::nullopt};
        // The control cell is copied into a named string because regex_search with match results
        // cannot take a temporary string.
        const std::string control = m[5];
        if (std::smatch place; std::regex_search(control, place, at))
            found.At = TSkinPoint{std::stoi(place[1]), std::stoi(place[2])};
        // If two rows give the same folder and name, the later row replaces the earlier one.
        rows[m[2].str() + "/" + m[1].str()] = found;
    }
    return rows;
}

// The colours of the Look table, as "#RRGGBB".
std::set<std::string> LookColours()
{
    // Only uppercase hex digits match, so a lowercase colour in the document is not collected and
    // fails the second loop of the first test.
    static const std::regex colour(R"(#[0-9A-F]{6})");
    std::set<std::string> colours;
    bool inLook = false;
    for (const std::string& line : SkinLines()) {
        // Any "## " heading switches the section, so the Look table runs until the next
        // second-level heading; "### " subheadings do not match and stay inside it.
        if (line.rfind("## ", 0) == 0)
            inLook = line == "## Look";
        if (!inLook || line.rfind("| #", 0) != 0)
            continue;
        // Cuts the line at the second '|', because the search starts after the leading bar, so
        // only the first column is scanned. A line with no second bar is scanned whole.
        const std::string cell = line.substr(0, line.find('|', 1));
        for (std::sregex_iterator it(cell.begin(), cell.end(), colour), end; it != end; ++it)
            colours.insert(it->str());
    }
    return colours;
}

// Uppercase, two digits per channel, in the same form LookColours collects; red 255, green 8, blue
// 0 gives "#FF0800". The 8-byte buffer holds '#', six digits and the terminating NUL.
std::string Hex(const TRgbColor& c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.Red, c.Green, c.Blue);
    return text;
}

// These turn the header's rectangles and offsets into the point and size pairs the inventory is
// compared with.
TSkinPoint TopLeft(const TSkinRect& r) { return {r.Left, r.Top}; }
TSkinSize SizeOf(const TSkinRect& r) { return {r.Width, r.Height}; }
TSkinPoint Plus(const TSkinPoint& a, const TSkinPoint& b) { return {a.X + b.X, a.Y + b.Y}; }

// Picture uses the same "folder/name" form as the keys of InventoryRows. An empty At means only
// the size is checked.
struct TExpected {
    std::string Picture;  // folder/name
    TSkinSize Size;
    std::optional<TSkinPoint> At;
};

std::vector<TExpected> ExpectedRows()
{
    // The two select buttons are expected at their control's place shifted on the Y axis by
    // cSelButtonShift, not at the control's own place.
    std::vector<TExpected> rows = {
        {"nor/btnHome1.bmp", cRoundButton, cHome},
        {"nor/btnDelHistory1.bmp", SizeOf(cDelHistory), TopLeft(cDelHistory)},
        {"nor/enter.gif", SizeOf(cEnter), TopLeft(cEnter)},
        {"img/viewtype1.gif", SizeOf(cViewType), TopLeft(cViewType)},
        {"img/viewMod1.gif", SizeOf(cViewMode), TopLeft(cViewMode)},
        {"img/combobox.gif", cComboSize, cComboBox},
        {"img/combodown.gif", cComboDownSize, cComboDown},
        {"img/WordListIdx.gif", cComboSize, cWordListIdx},
        {"on/on_03.gif", cHoverMark, std::nullopt},
        {"img/AnsOK1.bmp", cAnswerMark, cListenMark},
        {"img/AnsErr1.bmp", cAnswerMark, cListenMark},
        {"img/AnsOK2.bmp", cAnswerMark, cTypedMark},
        {"img/AnsErr3.bmp", cAnswerMark, cTypedMark},
        {"img/popup.bmp", cPopup, std::nullopt},
        {"img/seltype.bmp", cKindPopup, std::nullopt},
        {"img/prgMain.gif", cTrack, std::nullopt},
        {"img/prgBall.gif", cBall, std::nullopt},
        {"nor/prgUpBtn.gif", cTrackButton, std::nullopt},
        {"nor/prgDownBtn.gif", cTrackButton, std::nullopt},
        {"nor/TestStart.gif", SizeOf(cTestStart), TopLeft(cTestStart)},
        {"nor/TestFinished.gif", SizeOf(cTestFinished), TopLeft(cTestFinished)},
        {"nor/prevpage.bmp", SizeOf(cPrevPage), TopLeft(cPrevPage)},
        {"nor/nextPage.bmp", SizeOf(cNextPage), TopLeft(cNextPage)},
        {"nor/testonorder.bmp", SizeOf(cOrderSwitch), TopLeft(cOrderSwitch)},
        {"nor/testunorder.bmp", SizeOf(cOrderSwitch), TopLeft(cOrderSwitch)},
        {"nor/groupldx.gif", cGroupPlate, std::nullopt},
        {"nor/sound.gif", SizeOf(cSound), TopLeft(cSound)},
        {"nor/savetonote.gif", cResultButton, cAddToNote},
        {"nor/resselall.gif", cResultButton, Plus(cSelAll, {0, cSelButtonShift})},
        {"nor/clean.gif", cResultButton, cClear},
        {"nor/resunselall.gif", cResultButton, Plus(cUnSel, {0, cSelButtonShift})},
        {"nor/gottest.gif", SizeOf(cStartNoteTest), TopLeft(cStartNoteTest)},
    };
    // Indexed by screen - 1; screens 3 to 5 share cListFrame, so their frame buttons must be
    // listed at the same places.
    const TFramePlaces frames[] = {cMainFrame, cCentreFrame, cListFrame, cListFrame, cListFrame};
    for (int screen = 1; screen <= 5; ++screen) {
        const TFramePlaces& f = frames[screen - 1];
        // For screen 3 this gives keys such as "nor/btnhelp3.bmp" and "nor/btnClose3.bmp".
        const std::string n = std::to_string(screen) + ".bmp";
        rows.push_back({"nor/btnhelp" + n, cRoundButton, f.Help});
        rows.push_back({"nor/btnexit" + n, cRoundButton, f.Exit});
        rows.push_back({"nor/btnMin" + n, cSmallButton, f.Min});
        rows.push_back({"nor/btnClose" + n, cSmallButton, f.Close});
    }
    // Each menu item's place is the panel's top-left plus its own offset; i = 0 gives
    // "nor/menu1.png".
    for (int i = 0; i < 3; ++i)
        rows.push_back({"nor/menu" + std::to_string(i + 1) + ".png", cMenuItem,
            Plus(TopLeft(cMenuPanel), cMenuItemInPanel[i])});
    // Each kind has the same file name in two folders, "nor/" for its caption and "img/" for a
    // title picture at (0, 0); the folder part keeps the two keys apart.
    for (int k = 0; k < 5; ++k) {
        const std::string name = "type" + std::to_string(k + 1) + ".gif";
        rows.push_back({"nor/" + name, cKindCaptionSize, cKindCaption[k]});
        rows.push_back({"img/" + name, cTitlePicture, TSkinPoint{0, 0}});
    }
    for (int s = 0; s < 3; ++s)
        rows.push_back({"nor/mode" + std::to_string(s + 1) + ".gif", cModeCaptionSize, cModeCaption[s]});
    // The seven names pair with cNoteButtons by index, so the loop count of 7 has to match this
    // array.
    const char* const noteBooks[] = {
        "cusnote1", "cusnote2", "cusnote3", "cusnote4", "errnote", "testoknote", "untestnote"};
    for (int i = 0; i < 7; ++i)
        rows.push_back({std::string("nor/") + noteBooks[i] + ".gif", cNoteButton, cNoteButtons[i]});
    return rows;
}

// The check works both ways but is not symmetric: every colour in the table must be one of the
// fifteen palette colours, while only eight of them must appear in the table.
TEST(SkinDescription, TheLookTableShowsTheHeadersColours)
{
    const std::set<std::string> described = LookColours();
    // This fails here on an unreadable file or a missing "## Look" heading; otherwise the loop
    // below would pass with nothing in it.
    ASSERT_FALSE(described.empty()) << "no Look table in content/SKIN.md";
    const std::set<std::string> palette = {Hex(skin::look::clDeep), Hex(skin::look::clOlive),
        Hex(skin::look::clPale), Hex(skin::look::clMint), Hex(skin::look::clEntry),
        Hex(skin::look::clBodyTop), Hex(skin::look::clBodyBottom), Hex(skin::look::clHeaderTop),
        Hex(skin::look::clPlate), Hex(skin::look::clLine), Hex(skin::look::clRule), Hex(skin::look::clAccent),
        Hex(skin::look::clGreyText), Hex(skin::look::clGreyLine), Hex(skin::look::clWrong)};
    for (const std::string& colour : described)
        EXPECT_TRUE(palette.count(colour)) << colour << " is not a colour of the skin";
    for (const TRgbColor& used :
        {skin::look::clDeep, skin::look::clOlive, skin::look::clPale, skin::look::clMint,
            skin::look::clBodyTop, skin::look::clBodyBottom, skin::look::clPlate, skin::look::clAccent})
        EXPECT_TRUE(described.count(Hex(used))) << Hex(used) << " is missing from the Look table";
}

// Only the listed pictures are checked; inventory rows missing from ExpectedRows are not checked.
TEST(SkinDescription, TheInventoryGivesTheHeadersSizesAndPlaces)
{
    const std::map<std::string, TRow> rows = InventoryRows();
    for (const TExpected& expected : ExpectedRows()) {
        // Each failure below names the picture it concerns.
        SCOPED_TRACE(expected.Picture);
        const auto row = rows.find(expected.Picture);
        // The test stops at the first missing picture, because the lines below dereference the
        // found row.
        ASSERT_NE(row, rows.end()) << "not in the inventory";
        EXPECT_EQ(row->second.Size.Width, expected.Size.Width);
        EXPECT_EQ(row->second.Size.Height, expected.Size.Height);
        if (!expected.At)
            continue;
        // This stops the test here because At is dereferenced on the next lines.
        ASSERT_TRUE(row->second.At) << "the row gives no place";
        EXPECT_EQ(row->second.At->X, expected.At->X);
        EXPECT_EQ(row->second.At->Y, expected.At->Y);
    }
}

}  // namespace
