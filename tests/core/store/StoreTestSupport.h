/*
 * TTempFolder makes a fresh folder with mkdtemp and removes its whole tree when destroyed; copying
 * is deleted so that only one object removes it. Fixture finds files under the fixtures' store
 * folder, and ReadBytes and WriteBytes work in binary mode so CR LF pairs stay as written.
 */
#pragma once
// A temporary folder per test and small file helpers.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

class TTempFolder {
public:
    TTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellora-store-XXXXXX").string();
        // mkdtemp fills in the X's in place, which writing through std::string::data allows since
        // C++17.
        Path = ::mkdtemp(pattern.data());
    }
    ~TTempFolder()
    {
        // The error_code overload keeps the destructor from throwing.
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string File(const std::string& name) const { return (Path / name).string(); }
    // Counts only the folder's top level.
    std::size_t EntryCount() const
    {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(Path), std::filesystem::directory_iterator()));
    }

    std::filesystem::path Path;
};

inline std::string Fixture(const std::string& name)
{
    return std::string(VELLORA_FIXTURES) + "/store/" + name;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}
