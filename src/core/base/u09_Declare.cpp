/*
 * Keeps run-time copies of skin colours and layout offsets for other code to read. InitConstants
 * fills them from the SkinLook constants, so until it runs the offsets read zero.
 */
#include "core/base/u09_Declare.h"

TRgbColor clAnswerBack;
TRgbColor clHeaderBack;
TRgbColor clNoteLabelBack;
TRgbColor clCaptionFont;
TRgbColor clSampleFont;
TRgbColor clEditBack;
int cSelButtonShift = 0;
int cModeGifLeft = 0;
int cModeGifTop = 0;

void InitConstants()
{
    clAnswerBack = skin::look::clPale;
    clHeaderBack = skin::look::clMint;
    clNoteLabelBack = skin::look::clPale;
    clCaptionFont = skin::look::clDeep;
    clSampleFont = skin::look::clOlive;
    clEditBack = skin::look::clEntry;
    cSelButtonShift = skin::layout::cSelButtonShift;
    cModeGifLeft = skin::layout::cModeGifLeft;
    cModeGifTop = skin::layout::cModeGifTop;
}
