/*
 * Keeps decoded pictures between runs in one cache file that is mapped read-only, with each stored
 * picture a QImage whose pixels lie in the mapping, so only pixels that are drawn are read from
 * disk. The constructor's Read fills FStored from the file. Load compares the picture file's
 * current stamp with the stored one, returns the stored picture or calls the decoder, and records
 * the result in FRemembered. SaveIfChanged writes FRemembered back. A process-wide pointer set by
 * SetPictureCache lets the picture loader find one cache.
 */
#include "gui/kit/PictureCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

TPictureCache* gPictureCache = nullptr;

// The file mapped read-only, unmapped with the last picture made from it.
using TMapping = std::shared_ptr<const char>;

// Returns an empty pointer when the file can't be opened, isn't a regular file, is empty, is
// larger than cMaxPictureCacheBytes, or mmap fails; size is set only when mapping is attempted.
TMapping MapFile(const std::string& fileName, std::size_t& size)
{
    const int file = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    struct stat info {};
    void* start = MAP_FAILED;
    if (fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        info.st_size <= cMaxPictureCacheBytes) {
        size = static_cast<std::size_t>(info.st_size);
        start = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
    }
    // The mapping stays valid after its descriptor is closed, so the descriptor is not kept.
    close(file);
    if (start == MAP_FAILED)
        return {};
    // The deleter captures size by value, so munmap gets the same length that mmap mapped.
    return TMapping(static_cast<const char*>(start),
        [size](const char* mapped) { munmap(const_cast<char*>(mapped), size); });
}

// A read-only picture over the mapping: drawing on it copies it first.
QImage PictureOver(const TMapping& mapping, const TCachedPicture& cached)
{
    // Each picture owns a heap copy of the shared pointer, which QImage's cleanup callback
    // deletes, so the file stays mapped until the last picture over it is gone; a line is Width*4
    // bytes, e.g. 100 pixels wide gives 400.
    auto* owner = new TMapping(mapping);
    return QImage(
        reinterpret_cast<const uchar*>(cached.Pixels), static_cast<int>(cached.Width),
        static_cast<int>(cached.Height), static_cast<int>(cached.Width * 4), QImage::Format_RGB32,
        [](void* info) { delete static_cast<TMapping*>(info); }, owner);
}

}  // namespace

TPictureCache::TPictureCache(std::string fileName)
    : FFileName(std::move(fileName))
{
    Read();
}

// Any failure here leaves FStored empty, so every Load decodes.
void TPictureCache::Read()
{
    if (FFileName.empty())
        return;
    std::size_t size = 0;
    const TMapping mapping = MapFile(FFileName, size);
    if (!mapping)
        return;
    const auto pictures = ParsePictureCache(mapping.get(), size);
    if (!pictures)
        return;
    // When a path appears twice, its later entry replaces the earlier one.
    for (const TCachedPicture& cached : *pictures)
        FStored[cached.Path] = {cached.Stamp, PictureOver(mapping, cached)};
}

QImage TPictureCache::Load(const std::string& path, const std::function<QImage()>& decode)
{
    TPictureStamp stamp;
    // A file whose stamp can't be taken is decoded and not remembered, so it is left out of the
    // next save.
    if (!PictureStampOf(path, stamp))
        return decode();
    QImage picture;
    const auto entry = FStored.find(path);
    // A different stamp means the picture file changed since the cache was written, so the stored
    // picture is ignored and its entry is replaced.
    if (entry != FStored.end() && entry->second.Stamp == stamp) {
        picture = entry->second.Picture;
        ++FHits;
    } else {
        picture = decode();
        FDecoded = true;
    }
    // Converting to RGB32 lets SaveIfChanged write width*height*4 bytes as one block; a null
    // decoded picture is returned but not remembered.
    if (!picture.isNull())
        FRemembered[path] = {stamp, picture.convertToFormat(QImage::Format_RGB32)};
    return picture;
}

bool TPictureCache::SaveIfChanged()
{
    // Without decoding, FRemembered gets entries only from FStored, so equal counts mean the same
    // set of paths and there is nothing new to write.
    if (FFileName.empty() || (!FDecoded && FRemembered.size() == FStored.size()))
        return false;
    std::vector<TCachedPicture> pictures;
    for (const auto& [path, entry] : FRemembered) {
        // 32-bit lines are never padded: the pixels are one block.
        const QImage& picture = entry.Picture;
        // The pixel pointers are valid because FRemembered keeps the images alive until
        // WritePictureCache returns.
        pictures.push_back({path, entry.Stamp, static_cast<std::uint32_t>(picture.width()),
            static_cast<std::uint32_t>(picture.height()),
            reinterpret_cast<const char*>(picture.constBits())});
    }
    return WritePictureCache(FFileName, pictures);
}

// The pointer is not owned: the installed cache must outlive its use.
void SetPictureCache(TPictureCache* cache) { gPictureCache = cache; }

TPictureCache* GetPictureCache() { return gPictureCache; }
