// The content builder: word book tables → word.dat, word.lst, sens.dat.
#include <cstdio>
#include <iostream>
#include <string>

#include "book_builder/book_source.h"
#include "book_builder/book_writer.h"

namespace {

// Prints the three command forms to standard error and returns 2, which main returns as the exit
// status.
int Usage()
{
    std::cerr << "usage: vellora_book_builder BOOK_DIR DATA_DIR   write word.dat, word.lst and sens.dat\n"
                 "       vellora_book_builder --check BOOK_DIR    only check the tables\n"
                 "       vellora_book_builder --sounds BOOK_DIR   list every sound: kind, file name, text\n";
    return 2;
}

// Prints the problems; true when there are none.
bool Checked(const BookReading& reading)
{
    // Every problem is printed before the summary. An empty list prints nothing and counts as
    // passing.
    for (const auto& problem : reading.problems)
        std::cerr << DescribeProblem(problem) << '\n';
    if (!reading.problems.empty()) {
        std::cerr << reading.problems.size() << " problem(s) in the book; nothing was written.\n";
    }
    return reading.problems.empty();
}

void ListSounds(const Book& book)
{
    for (const auto& word : book.words) {
        std::cout << "word\t" << word.soundFile << '\t' << FirstForm(word.english) << '\n';
    }
    for (const auto& sentence : book.sentences) {
        std::cout << "sentence\t" << sentence.soundFile << '\t' << sentence.english << '\n';
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Every form takes exactly two arguments; a mode flag takes the place of BOOK_DIR.
    if (argc != 3)
        return Usage();
    const std::string first = argv[1];
    // Both flags read and check the book but never write it; --sounds lists only after the check
    // passes.
    if (first == "--check" || first == "--sounds") {
        const BookReading reading = ReadBook(argv[2]);
        if (!Checked(reading))
            return 1;
        if (first == "--sounds")
            ListSounds(reading.book);
        return 0;
    }
    // Without a flag, the first argument is the book directory and the second the output
    // directory.
    const BookReading reading = ReadBook(first);
    if (!Checked(reading))
        return 1;
    std::string error;
    // WriteBook signals failure through its return value and fills error with the message printed
    // here.
    if (!WriteBook(reading.book, argv[2], error)) {
        std::cerr << error << '\n';
        return 1;
    }
    const Book& book = reading.book;
    std::cout << "Wrote " << book.words.size() << " words in " << book.wordLists.size() << " Word Lists and "
              << book.sentences.size() << " sentences to " << argv[2] << '\n';
    return 0;
}
