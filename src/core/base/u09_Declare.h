#pragma once
// Types and constants shared by every layer.
#include <cstdint>
#include <vector>

#include "core/base/SkinLook.h"

// A list of word or sentence numbers.
using TIntArray = std::vector<std::int32_t>;

inline constexpr const char* cAppTitle = "澜橙记词";
inline constexpr const char* cInstanceLockName = "Corvane_Vellora_6D";

// Assigned by InitConstants before any window exists.
extern TRgbColor clAnswerBack;
extern TRgbColor clHeaderBack;
extern TRgbColor clNoteLabelBack;
extern TRgbColor clCaptionFont;
extern TRgbColor clSampleFont;
extern TRgbColor clEditBack;
extern int cSelButtonShift;
extern int cModeGifLeft;
extern int cModeGifTop;

void InitConstants();
