#pragma once
// The word, Word List, sentence and test history stores.
#include "core/store/u09_BussObj_History.h"
#include "core/store/u09_BussObj_Sentence.h"
#include "core/store/u09_BussObj_Word.h"
#include "core/store/u09_BussObj_WordList.h"
