/*
 * Keeps decoded pictures between runs in one binary file. The file holds the magic bytes, a
 * picture count, and then each picture's path padded to four bytes, its stamp, its width, its
 * height, its bytes per line and its pixels. ParsePictureCache reads that layout through TReader
 * and rejects anything that does not match exactly. WritePictureCache writes the same layout in
 * the same order. PictureStampOf supplies the stamp a caller compares against the stored one, and
 * PictureCacheFileFor picks where the file lives.
 */
#include "core/store/PictureCacheFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

constexpr char cMagic[8] = {'V', 'E', 'L', 'P', 'I', 'C', '0', '2'};
constexpr std::uint32_t cMaxPathBytes = 4096;
constexpr std::uint32_t cMaxSide = 16384;

// Rounds up to a multiple of four. For example, 5 becomes 8, 8 stays 8 and 0 stays 0.
std::size_t PaddedToFour(std::size_t bytes) { return (bytes + 3) & ~std::size_t{3}; }

// Reads fields in order and fails for good at the first one past the end.
class TReader {
public:
    // The reader only borrows data, so the bytes must outlive every pointer that Skip hands out.
    TReader(const char* data, std::size_t size)
        : FData(data)
        , FSize(size)
    {
    }

    template <class T> bool Take(T& value)
    {
        if (!Fits(sizeof(T)))
            return false;
        std::memcpy(&value, FData + FAt, sizeof(T));
        FAt += sizeof(T);
        return true;
    }
    // Hands back a pointer into the data instead of copying it, which is how a picture's Pixels
    // come to point into the parsed bytes.
    bool Skip(std::size_t bytes, const char*& start)
    {
        if (!Fits(bytes))
            return false;
        start = FData + FAt;
        FAt += bytes;
        return true;
    }
    bool AtEnd() const { return FAt == FSize; }

private:
    // Subtracts instead of adding because FAt never passes FSize, so `FSize - FAt` cannot wrap,
    // while `FAt + bytes` could overflow for a huge length read from the file.
    bool Fits(std::size_t bytes) const { return bytes <= FSize - FAt; }

    const char* FData;
    std::size_t FSize;
    std::size_t FAt = 0;
};

template <class T> void Put(std::ofstream& out, const T& value)
{
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

std::optional<std::vector<TCachedPicture>> ParsePictureCache(const char* bytes, std::size_t size)
{
    TReader reader(bytes, size);
    char magic[sizeof cMagic];
    std::uint32_t count = 0;
    // The magic and the count come first. A short buffer or a wrong magic yields nothing before
    // any picture is read.
    if (!reader.Take(magic) || std::memcmp(magic, cMagic, sizeof cMagic) != 0 || !reader.Take(count))
        return std::nullopt;
    std::vector<TCachedPicture> pictures;
    for (std::uint32_t index = 0; index < count; ++index) {
        std::uint32_t pathBytes = 0;
        std::uint32_t bytesPerLine = 0;
        const char* path = nullptr;
        TCachedPicture picture;
        // The checks run in file order, and each Take or Skip runs only if everything before it
        // passed. Sides are capped at cMaxSide, so Width * 4 is at most 65536 and cannot wrap in
        // 32 bits. The pixel length is multiplied in size_t. For example, a width of 100 needs a
        // bytesPerLine of exactly 400.
        if (!reader.Take(pathBytes) || pathBytes == 0 || pathBytes > cMaxPathBytes ||
            !reader.Skip(PaddedToFour(pathBytes), path) || !reader.Take(picture.Stamp) ||
            !reader.Take(picture.Width) || !reader.Take(picture.Height) || !reader.Take(bytesPerLine) ||
            picture.Width == 0 || picture.Height == 0 || picture.Width > cMaxSide ||
            picture.Height > cMaxSide || bytesPerLine != picture.Width * 4 ||
            !reader.Skip(std::size_t{bytesPerLine} * picture.Height, picture.Pixels))
            return std::nullopt;
        picture.Path.assign(path, pathBytes);
        pictures.push_back(std::move(picture));
    }
    // Trailing bytes after the last picture make the whole file unacceptable, not just ignored.
    if (!reader.AtEnd())
        return std::nullopt;
    return pictures;
}

bool WritePictureCache(const std::string& fileName, const std::vector<TCachedPicture>& pictures)
{
    std::error_code error;
    // A failure to create the folder is not reported here. It surfaces when the stream cannot open
    // the temporary file.
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path(), error);
    // The process id in the temporary name keeps two running programs from writing the same
    // temporary file.
    const std::string temporary = fileName + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(cMagic, sizeof cMagic);
        Put(out, static_cast<std::uint32_t>(pictures.size()));
        for (const TCachedPicture& picture : pictures) {
            const char padding[4] = {};
            Put(out, static_cast<std::uint32_t>(picture.Path.size()));
            out.write(picture.Path.data(), static_cast<std::streamsize>(picture.Path.size()));
            out.write(padding,
                static_cast<std::streamsize>(PaddedToFour(picture.Path.size()) - picture.Path.size()));
            Put(out, picture.Stamp);
            Put(out, picture.Width);
            Put(out, picture.Height);
            Put(out, picture.Width * 4);
            out.write(picture.Pixels,
                static_cast<std::streamsize>(std::size_t{picture.Width} * 4 * picture.Height));
        }
        // The stream is closed before it is checked, so a failed open, a failed write or a failed
        // flush all show up in one test.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    // Renaming the finished temporary file over the target means a reader sees either the old
    // cache or the complete new one.
    if (std::rename(temporary.c_str(), fileName.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool PictureStampOf(const std::string& path, TPictureStamp& stamp)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp.Size = info.st_size;
    // Combines seconds and nanoseconds into one count. For example, 2 s and 5 ns give 2000000005.
    stamp.ModifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    stamp.Inode = static_cast<long long>(info.st_ino);
    return true;
}

std::string PictureCacheFileFor(const std::string& appPath)
{
    std::string base;
    // Only absolute values are used. A relative $XDG_CACHE_HOME falls through to $HOME.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        base = cache;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        base = std::string(home) + "/.cache";
    else
        return {};
    // FNV-1a: the same folder gives the same name in every run.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char character : appPath)
        hash = (hash ^ character) * 1099511628211ULL;
    // "pictures-", sixteen hex digits and ".cache" come to 31 characters plus the terminator,
    // which fits in the 40-character buffer.
    char name[40];
    std::snprintf(name, sizeof name, "pictures-%016llx.cache", static_cast<unsigned long long>(hash));
    return base + "/vellora/" + name;
}
