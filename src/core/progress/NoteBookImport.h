#pragma once
// A teacher's list read into a custom notebook: the words of the book it names go in, and the
// ones the book lacks are kept to be shown to the learner.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/unt99_XMLOpModal_Codec.h"

class TNoteBook2;
class TWordPackage;

struct TListedWord {
    std::string English;
    // From a CSV list; tells apart words of the book that are spelt alike.
    std::string Chinese;
};

// A list in UTF-8 (with or without a byte order mark), in UTF-16 behind its byte order mark,
// or, when it is neither, in code page 936.
// A CSV whose header has an "English" column gives that column (and "Chinese" where
// there is one); any other text gives one word per line. Blanks around a word and blank
// lines are dropped.
std::vector<TListedWord> ParseWordList(std::string_view bytes);

struct TListMatch {
    // Word numbers of the book, in list order.
    TTextList WordNumbers;
    // Words of the list the book does not have, as the list spells them, each once.
    std::vector<std::string> Missing;
};

// A listed word is a word of the book whose English, or one of its "/" forms, it spells, in
// any letter case; of words spelt alike the one with the listed Chinese, else the first.
TListMatch MatchWordList(const std::vector<TListedWord>& list, const TWordPackage& words);

struct TImportResult {
    std::int32_t Added = 0;
    // Listed words the notebook held already.
    std::int32_t AlreadyThere = 0;
};

// Appends the matched words to the word notebook and their example sentences to the
// sentence notebook of the same index. The caller saves.
TImportResult ImportWordList(const TListMatch& match, TNoteBook2& wordNoteBook, TNoteBook2& sentenceNoteBook);
