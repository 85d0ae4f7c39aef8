#pragma once
// The default skin's colours and the places of the controls, in window pixels. The windows
// put their controls here and the skin painter paints the backgrounds for them, so both read
// this one header; content/SKIN.md describes it for people.
#include <cstdint>

// A colour as red, green and blue; the windows turn it into their own colour type.
struct TRgbColor {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    friend bool operator==(const TRgbColor&, const TRgbColor&) = default;
};

struct TSkinPoint {
    int X = 0;
    int Y = 0;
};

struct TSkinSize {
    int Width = 0;
    int Height = 0;
};

struct TSkinRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The frame buttons of a screen: help and exit are round, minimise and close small.
struct TFramePlaces {
    TSkinPoint Help;
    TSkinPoint Exit;
    TSkinPoint Min;
    TSkinPoint Close;
};

namespace skin::look {
// The program's own colours.
inline constexpr TRgbColor clDeep{0x00, 0x52, 0x0A};   // captions, titles
inline constexpr TRgbColor clOlive{0x3D, 0x66, 0x2D};  // secondary text, borders
inline constexpr TRgbColor clPale{0xE7, 0xF2, 0xE2};   // answer and list areas, under opaque labels
inline constexpr TRgbColor clMint{0xDD, 0xF7, 0xDC};   // header strips
inline constexpr TRgbColor clEntry{0xED, 0xED, 0xD9};  // the ground of an entry
// The colours of the skin around them.
inline constexpr TRgbColor clBodyTop{0xD4, 0xE7, 0xCA};
inline constexpr TRgbColor clBodyBottom{0xC4, 0xDA, 0xB8};
inline constexpr TRgbColor clHeaderTop{0xF6, 0xFC, 0xF3};
inline constexpr TRgbColor clPlate{0xF6, 0xFA, 0xF3};   // option plates, list boxes
inline constexpr TRgbColor clLine{0xA3, 0xC2, 0x94};    // panel borders
inline constexpr TRgbColor clRule{0xC5, 0xDB, 0xBA};    // row separators
inline constexpr TRgbColor clAccent{0xF0, 0x8A, 0x24};  // the orange of the name, used sparingly
inline constexpr TRgbColor clGreyText{0x95, 0x9B, 0x92};
inline constexpr TRgbColor clGreyLine{0xB8, 0xBD, 0xB4};
inline constexpr TRgbColor clWrong{0xC6, 0x28, 0x28};
// Shapes a popup: outside its picture, this colour is transparent.
inline constexpr TRgbColor clShapeTransparent{0xFF, 0x00, 0xFF};

// Pictures of the characters a label may show, painted in the label's font, so that the label
// can show before the program sets up its fonts: Pic/glyphs/<Name>.png, grey levels of the
// glyphs' coverage. A cell per character, in the order of Characters, with the glyph's origin
// Pad() from the cell's left on the label's top line; a row of cells per quarter pixel the
// glyph's origin may fall on, as text is placed. Under the cells a line of pixels gives each
// character's advance in 1/64 pixel as red * 256 + green, at the left of its cell.
struct TGlyphStripLook {
    const char* Name;
    const char* Characters;  // UTF-8
    int PixelSize = 0;
    bool Bold = false;
    constexpr int Cell() const { return 2 * PixelSize; }
    constexpr int Pad() const { return PixelSize / 2; }
};
inline constexpr int cGlyphPhases = 4;

// Today's review count on the main window: "N 个单词", and "下次 M月D日" or "暂无".
inline constexpr TGlyphStripLook cDueCountGlyphs{"dueCount", "0123456789 个单词", 16, true};
inline constexpr TGlyphStripLook cNextReviewGlyphs{"nextReview", "0123456789 下次暂无年月日", 12, false};

}  // namespace skin::look

namespace skin::layout {

inline constexpr TSkinSize cWindow{800, 600};
inline constexpr int cHeaderHeight = 70;       // title band of every full-window screen
inline constexpr int cShortHeaderHeight = 48;  // the notebook manager lists from y 54

// Frame buttons: help and exit are round 36 x 36 buttons, minimise and close 16 x 16.
inline constexpr TSkinSize cRoundButton{36, 36};
inline constexpr TSkinSize cSmallButton{16, 16};
inline constexpr TFramePlaces cMainFrame{{720, 549}, {759, 549}, {737, 3}, {757, 3}};
inline constexpr TFramePlaces cCentreFrame{{691, 548}, {739, 548}, {737, 3}, {757, 3}};
inline constexpr TFramePlaces cListFrame{{691, 548}, {739, 548}, {759, 3}, {777, 3}};  // screens 3, 4, 5

// Main window.
inline constexpr TSkinPoint cHome{681, 549};
inline constexpr TSkinRect cDelHistory{673, 484, 120, 52};
inline constexpr TSkinRect cClass{673, 336, 120, 44};   // above the column of the small buttons
inline constexpr TSkinRect cReview{676, 398, 116, 78};  // today's review: caption above, the count below
inline constexpr TSkinRect cMenuPanel{2, 391, 665, 208};
inline constexpr TSkinSize cMenuItem{201, 170};
inline constexpr TSkinPoint cMenuItemInPanel[3] = {{16, 19}, {232, 19}, {448, 19}};

// Test centre.
inline constexpr TSkinRect cKindPanel{60, 94, 680, 200};
inline constexpr TSkinRect cScopePanel{60, 326, 680, 192};
inline constexpr TSkinRect cViewType{80, 168, 150, 110};
inline constexpr TSkinRect cViewMode{80, 394, 150, 110};
inline constexpr TSkinPoint cKindRadio[5] = {{256, 162}, {256, 201}, {256, 239}, {479, 162}, {480, 201}};
inline constexpr TSkinPoint cKindCaption[5] = {{300, 164}, {300, 205}, {300, 244}, {520, 164}, {520, 205}};
inline constexpr TSkinSize cKindCaptionSize{150, 26};
inline constexpr TSkinPoint cModeRadio[3] = {{256, 386}, {256, 428}, {256, 470}};
inline constexpr TSkinPoint cModeCaption[3] = {{300, 394}, {300, 435}, {300, 478}};
inline constexpr TSkinSize cModeCaptionSize{190, 26};
inline constexpr TSkinPoint cComboBox{512, 390};
inline constexpr TSkinPoint cWordListIdx{512, 430};
inline constexpr TSkinSize cComboSize{136, 26};
inline constexpr TSkinSize cComboDownSize{112, 152};
inline constexpr TSkinPoint cComboDown{525, 418};             // the count list, under the count box
inline constexpr TSkinPoint cNoteBookSel{512, 471};           // the notebook box
inline constexpr TSkinPoint cNoteBookList{525, 345};          // the notebook list, above the notebook box
inline constexpr TSkinRect cWordListIdxEntry{86, 4, 44, 18};  // inside WordListIdx.gif
inline constexpr TSkinRect cEnter{561, 527, 120, 40};
inline constexpr TSkinSize cHoverMark{12, 12};
// The hover mark stands this far right of and below its radio button, plus one and two.
inline constexpr int cModeGifLeft = 7;
inline constexpr int cModeGifTop = 4;

// Test windows and result windows (screen 3).
inline constexpr TSkinSize cTitlePicture{440, 64};  // type1..5.gif at (0, 0)
inline constexpr TSkinRect cOrderSwitch{554, 36, 100, 28};
inline constexpr TSkinRect cScopeLine{30, 77, 740, 36};
inline constexpr TSkinSize cGroupPlate{100, 28};
// The four plates on the scope line: Word List, group, group count, question count.
inline constexpr TSkinPoint cScopePlates[4] = {{320, 81}, {430, 81}, {540, 81}, {650, 81}};
inline constexpr TSkinRect cCaption{40, 82, 270, 26};     // on the scope line, left of the plates
inline constexpr TSkinRect cClockText{76, 533, 128, 28};  // in the clock, right of its icon
inline constexpr TSkinRect cQuestionCards[4] = {
    {40, 124, 340, 190}, {420, 124, 340, 190}, {40, 324, 340, 190}, {420, 324, 340, 190}};
inline constexpr TSkinRect cQuestionPanel{40, 124, 720, 390};
inline constexpr TSkinRect cClock{40, 529, 170, 36};
inline constexpr TSkinRect cTestStart{236, 529, 104, 36};
inline constexpr TSkinRect cTestFinished{352, 529, 104, 36};
inline constexpr TSkinRect cPrevPage{522, 529, 64, 36};
inline constexpr TSkinRect cNextPage{590, 529, 64, 36};
inline constexpr TSkinRect cSound{130, 140, 40, 40};
inline constexpr TSkinSize cAnswerMark{40, 40};
inline constexpr TSkinPoint cListenMark{528, 445};
inline constexpr TSkinPoint cTypedMark{406, 402};
inline constexpr TSkinRect cTypedInput{120, 402, 280, 40};

// Result windows.
inline constexpr TSkinRect cReviewPanel{36, 148, 626, 372};
inline constexpr int cRowTop = 194;
inline constexpr int cRowPitch = 33;
inline constexpr TSkinSize cResultButton{100, 36};
// The window moves its two selection buttons down by this after placing them.
inline constexpr int cSelButtonShift = 4;
inline constexpr TSkinPoint cAddToNote{679, 122};
inline constexpr TSkinPoint cSelAll{679, 230};
inline constexpr TSkinPoint cClear{679, 326};
inline constexpr TSkinPoint cUnSel{679, 420};

// Scroll tracks of the two list screens: up button, track, down button.
inline constexpr TSkinSize cTrackButton{16, 13};
inline constexpr TSkinSize cTrack{16, 423};
inline constexpr TSkinSize cBall{16, 13};
inline constexpr TSkinPoint cHistoryTrack{747, 82};
inline constexpr TSkinPoint cNoteBookTrack{743, 62};

// Test history viewer.
inline constexpr int cHistoryRowTop = 136;
inline constexpr int cHistoryRows = 12;
inline constexpr TSkinRect cHistoryPanel{32, 74, 738, 464};
inline constexpr TSkinRect cTrend{40, 548, 110, 36};  // 成绩趋势, and 考试记录 while the chart shows

// Notebook manager.
inline constexpr TSkinSize cNoteButton{100, 42};
inline constexpr TSkinPoint cNoteButtons[7] = {
    {36, 116}, {36, 168}, {36, 221}, {36, 273}, {36, 326}, {36, 378}, {36, 431}};
inline constexpr TSkinPoint cReviewNoteButton{36, 64};  // today's review set, above the notebooks
inline constexpr TSkinRect cNoteColumn{24, 56, 124, 478};
inline constexpr TSkinRect cStartNoteTest{38, 489, 100, 36};
inline constexpr TSkinRect cNoteList{176, 54, 590, 470};
inline constexpr int cNoteRowTop = 60;
inline constexpr int cNoteRowPitch = 58;
inline constexpr TSkinRect cNoteInfo{170, 538, 500, 28};
// The shown notebook's actions, in the header band.
inline constexpr TSkinSize cNoteAction{66, 30};
inline constexpr TSkinPoint cNoteExport{520, 9};
inline constexpr TSkinPoint cNotePrint{592, 9};
inline constexpr TSkinPoint cNoteImport{664, 9};

// The two choice popups: notebook chooser, and test-kind chooser with its five labels at
// left 40, 100 x 20, tops 38 to 124.
inline constexpr TSkinSize cPopup{324, 204};
inline constexpr TSkinSize cKindPopup{180, 172};

}  // namespace skin::layout
