// Writes the large synthetic book into the folder given as the last argument:
//   make_synthetic_book [--words N] FOLDER     (20,000 words unless N is given)
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "SyntheticBook.h"

int main(int argc, char** argv)
{
    TSyntheticBookSize size;
    const bool wordsGiven = argc == 4 && std::strcmp(argv[1], "--words") == 0;
    if (wordsGiven)
        size = SyntheticBookOfWords(std::atoi(argv[2]));
    // An option it does not know, "--help" among them, is no folder to write into.
    if ((argc != 2 && !wordsGiven) || argv[argc - 1][0] == '-' || size.Words <= 0) {
        std::cerr << "usage: " << argv[0] << " [--words N] FOLDER\n";
        return 2;
    }
    const char* folder = argv[argc - 1];
    std::filesystem::create_directories(folder);
    if (!WriteSyntheticBook(folder, size)) {
        std::cerr << "could not write the book into " << folder << "\n";
        return 1;
    }
    std::cout << "wrote the synthetic book of " << size.Words << " words into " << folder << "\n";
    return 0;
}
