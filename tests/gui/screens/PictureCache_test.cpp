/*
 * Checks that TPictureCache returns pictures remembered in its file without calling the decode
 * function it is given. It must decode again when a picture's file was rewritten or replaced, drop
 * pictures a run did not load, and fall back to decoding when its file is damaged, absent or
 * cannot be written. The fixture's Load hands the cache a lambda that counts its calls, so
 * Decodings shows which pictures did not come from the cache. Fill first writes a cache file
 * holding both pictures and then zeroes that count.
 */
#include "gui/kit/PictureCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestBook.h"

namespace {

namespace fs = std::filesystem;

// A picture whose every pixel depends on its place and on the shade, so two gradients of one size
// but other shades compare unequal; with shade 10, pixel (2, 3) is (2*7+10, 3*5, 10) = (24, 15,
// 10).
QImage Gradient(int width, int height, int shade)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 7 + shade) % 256, (y * 5) % 256, shade));
    return picture;
}

// Two pictures on disk and a cache file beside them; Load counts the decodings it asks for.
class PictureCacheTest : public ::testing::Test {
protected:
    PictureCacheTest()
    {
        Write(First, Gradient(40, 30, 10));
        Write(Second, Gradient(800, 600, 200));
    }

    static void Write(const fs::path& file, const QImage& picture)
    {
        // The ASSERT leaves only this helper on failure, so the fixture's constructor goes on with
        // a picture missing.
        ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
    }

    QImage Load(TPictureCache& cache, const fs::path& file)
    {
        return cache.Load(file.string(), [this, file] {
            ++Decodings;
            // Converting to RGB32 makes a decoded picture comparable with Gradient's, which is
            // made in that format.
            return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
        });
    }

    // A cache file holding both pictures.
    void Fill()
    {
        TPictureCache cache(CacheFile.string());
        Load(cache, First);
        Load(cache, Second);
        ASSERT_TRUE(cache.SaveIfChanged());
        // Zeroed so each test counts only the decodings it causes itself.
        Decodings = 0;
    }

    testbook::TTempFolder Temp;
    // The extensions choose the formats save writes, BMP and PNG, so both decoders are exercised.
    fs::path First = Temp.Path / "first.bmp";
    fs::path Second = Temp.Path / "second.png";
    fs::path CacheFile = Temp.Path / "cache" / "pictures.cache";
    int Decodings = 0;
};

TEST_F(PictureCacheTest, ASecondRunTakesThePicturesWithoutDecodingAndWritesNothing)
{
    Fill();
    // The file's time shows that nothing was written back.
    const auto written = fs::last_write_time(CacheFile);

    TPictureCache cache(CacheFile.string());
    EXPECT_EQ(Load(cache, First), Gradient(40, 30, 10));
    EXPECT_EQ(Load(cache, Second), Gradient(800, 600, 200));
    EXPECT_EQ(Decodings, 0);
    EXPECT_EQ(cache.Hits(), 2);
    EXPECT_FALSE(cache.SaveIfChanged());
    EXPECT_EQ(fs::last_write_time(CacheFile), written);
}

TEST_F(PictureCacheTest, DrawingOnAPictureFromTheCacheChangesNeitherTheCacheNorItsFile)
{
    Fill();
    const std::string bytes = testbook::ReadFile(CacheFile);
    TPictureCache cache(CacheFile.string());
    // Painting the returned picture red must leave the cache's own copy and its file as they were.
    QImage picture = Load(cache, Second);
    picture.fill(Qt::red);
    EXPECT_EQ(Load(cache, Second), Gradient(800, 600, 200));
    EXPECT_EQ(testbook::ReadFile(CacheFile), bytes);
}

TEST_F(PictureCacheTest, ARepaintedPictureIsDecodedAgainAndTheCacheRewritten)
{
    Fill();
    // A new size is seen even where the file system keeps coarse times.
    Write(First, Gradient(41, 30, 90));

    TPictureCache cache(CacheFile.string());
    EXPECT_EQ(Load(cache, First), Gradient(41, 30, 90));
    EXPECT_EQ(Load(cache, Second), Gradient(800, 600, 200));
    // Only First is decoded again; Second is still taken from the cache.
    EXPECT_EQ(Decodings, 1);
    EXPECT_TRUE(cache.SaveIfChanged());

    TPictureCache next(CacheFile.string());
    EXPECT_EQ(Load(next, First), Gradient(41, 30, 90));
    // Only First is loaded here, and it comes from the file the first cache rewrote.
    EXPECT_EQ(next.Hits(), 1);
}

TEST_F(PictureCacheTest, APictureReplacedByAnotherFileIsDecodedAgain)
{
    Fill();
    // Same size and time, another file: as when a skin is unpacked over the old one.
    const fs::path replacement = Temp.Path / "replacement.bmp";
    Write(replacement, Gradient(40, 30, 77));
    // Copying First's time makes size and time match, leaving only the file's identity different.
    fs::last_write_time(replacement, fs::last_write_time(First));
    fs::rename(replacement, First);

    TPictureCache cache(CacheFile.string());
    EXPECT_EQ(Load(cache, First), Gradient(40, 30, 77));
    EXPECT_EQ(Decodings, 1);
}

TEST_F(PictureCacheTest, PicturesNoLongerLoadedAreDroppedFromTheFile)
{
    Fill();
    {
        TPictureCache cache(CacheFile.string());
        Load(cache, First);
        // Saved with First alone, so Second is dropped from the file.
        EXPECT_TRUE(cache.SaveIfChanged());
    }
    TPictureCache cache(CacheFile.string());
    Load(cache, Second);
    // One decoding shows that Second was no longer in the file.
    EXPECT_EQ(Decodings, 1);
}

TEST_F(PictureCacheTest, AMissingPictureIsNotRemembered)
{
    TPictureCache cache(CacheFile.string());
    EXPECT_TRUE(Load(cache, Temp.Path / "missing.bmp").isNull());
    EXPECT_FALSE(cache.SaveIfChanged());
    // A failed load leaves nothing to save, so no cache file is even created.
    EXPECT_FALSE(fs::exists(CacheFile));
}

TEST_F(PictureCacheTest, ADamagedCacheFileCostsOnlyTheDecoding)
{
    Fill();
    const std::string good = testbook::ReadFile(CacheFile);
    std::string tooWide = good;
    // The first entry's width sits after the magic, the count, the path length, the padded
    // path and its file's size, time and inode.
    const std::size_t widthAt = 8 + 4 + 4 + ((First.string().size() + 3) & ~std::size_t{3}) + 24;
    tooWide[widthAt + 3] = '\x7f';
    std::string manyEntries = good;
    // The count starts at byte 8, just after the magic; writing 9 there claims more entries than
    // the file holds.
    manyEntries[8] = '\x09';
    const struct {
        const char* Case;
        std::string Bytes;
    } cases[] = {
        {"empty", ""},
        {"another kind of file", "GIF89a" + good.substr(6)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"cut in the header", good.substr(0, 10)},
        {"with bytes after the last entry", good + "x"},
        {"a width beyond any picture", tooWide},
        {"more entries than it holds", manyEntries},
    };
    for (const auto& damaged : cases) {
        testbook::WriteFile(CacheFile, damaged.Bytes);
        Decodings = 0;
        TPictureCache cache(CacheFile.string());
        EXPECT_EQ(Load(cache, First), Gradient(40, 30, 10)) << damaged.Case;
        EXPECT_EQ(Load(cache, Second), Gradient(800, 600, 200)) << damaged.Case;
        // In every case both pictures are decoded and the save writes exactly the good file, so no
        // part of a damaged file is reused.
        EXPECT_EQ(Decodings, 2) << damaged.Case;
        EXPECT_TRUE(cache.SaveIfChanged()) << damaged.Case;
        EXPECT_EQ(testbook::ReadFile(CacheFile), good) << damaged.Case;
    }
}

TEST_F(PictureCacheTest, ACacheFolderThatCannotBeMadeOnlyFailsTheSave)
{
    // A plain file stands where the cache folder must go, so making that folder fails.
    testbook::WriteFile(Temp.Path / "taken", "a file where the cache folder would be");
    TPictureCache cache((Temp.Path / "taken" / "pictures.cache").string());
    EXPECT_EQ(Load(cache, First), Gradient(40, 30, 10));
    EXPECT_FALSE(cache.SaveIfChanged());
    // The failed save leaves the file in the folder's place untouched.
    EXPECT_EQ(testbook::ReadFile(Temp.Path / "taken"), "a file where the cache folder would be");
}

TEST_F(PictureCacheTest, WithoutACacheFileEveryPictureIsDecoded)
{
    // With an empty path there is no cache file: every load decodes and there is nothing to save.
    TPictureCache cache("");
    EXPECT_EQ(Load(cache, First), Gradient(40, 30, 10));
    EXPECT_EQ(Decodings, 1);
    EXPECT_FALSE(cache.SaveIfChanged());
}

}  // namespace
