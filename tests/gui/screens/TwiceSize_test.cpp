// The windows on a screen of two device pixels a pixel. The test TwiceSizeScreens runs these
// with QT_SCALE_FACTOR=2; at any other ratio they are skipped.
#include <QApplication>
#include <QBitmap>
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ShapedPopup.h"
#include "gui/kit/TwiceSizePicture.h"
#include "gui/screens/u00_Main.h"

using namespace guitest;

namespace {

const fs::path cAppDir = VELLORA_APP_DIR;

class TwiceSize : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp leaves every test body here unrun unless the application runs at a
        // device pixel ratio of 2.
        if (qApp->devicePixelRatio() != 2)
            GTEST_SKIP() << "needs a device pixel ratio of 2 (QT_SCALE_FACTOR=2)";
    }
};

}  // namespace

TEST_F(TwiceSize, PicturesAreTheirTwinsAndKeepTheirLayoutSize)
{
    // A picture folder only, without book data.
    TProgramFolder folder({}, cAppDir / "Pic");
    const QImage background = folder.SkinService->LoadPicture("img", "首页", ".jpg");
    // The loaded background is the 1600×1200 twin, while PictureSize gives its 800×600 layout
    // size.
    EXPECT_EQ(background.size(), QSize(1600, 1200));
    EXPECT_EQ(PictureSize(background), QSize(800, 600));

    TImageButton button;
    folder.SkinService->LoadButtonImages("btnhelp1", &button, true, true, true, false, ".bmp");
    EXPECT_EQ(button.Picture(TButtonState::Normal).devicePixelRatio(), 2);
    // The button keeps its 36×36 layout size while its picture carries ratio 2.
    EXPECT_EQ(button.size(), QSize(36, 36));

    // Cropping at layout (100, 50) with size 30×20 takes device pixels (200, 100) with size 60×40
    // of the twin, as compared below.
    const QImage crop = Tfrm09_Object::CropPicture(background, 100, 50, 30, 20);
    EXPECT_EQ(PictureSize(crop), QSize(30, 20));
    EXPECT_EQ(crop.convertToFormat(QImage::Format_RGB32),
        background.copy(200, 100, 60, 40).convertToFormat(QImage::Format_RGB32));
}

TEST_F(TwiceSize, APictureWithoutATwinIsShownAtItsOwnSize)
{
    TProgramFolder folder;
    // A 10×20 picture with no twin beside it.
    WritePicture(folder.Pic() / "img" / "alone.bmp", Filled(10, 20, Qt::red));
    const QImage alone = folder.SkinService->LoadPicture("img", "alone", ".bmp");
    EXPECT_EQ(alone.devicePixelRatio(), 1);
    EXPECT_EQ(alone.size(), QSize(10, 20));
}

TEST_F(TwiceSize, APopupIsCutToItsShapeInLayoutPixels)
{
    // Left half magenta, right half green, 40×20 device pixels; at ratio 2 the popup is 20×10 and
    // its mask keeps only the green half, x 10 to 20 in layout pixels.
    QImage picture = Filled(40, 20, QColor(0xFF, 0x00, 0xFF));
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            picture.setPixel(x, y, qRgb(0, 128, 0));
    picture.setDevicePixelRatio(2);
    TShapedPopup popup;
    popup.SetShapePicture(picture);
    EXPECT_EQ(popup.size(), QSize(20, 10));
    EXPECT_EQ(popup.mask().boundingRect(), QRect(10, 0, 10, 10));
}

// Not the 1x picture magnified: the device pixels of the twin, where no control lies over it.
TEST_F(TwiceSize, TheMainWindowShowsEveryDevicePixelOfItsBackground)
{
    TProgramFolder folder{cAppDir / "data", cAppDir / "Pic"};
    Tfrm00_Main main;
    main.InitMainWindow();
    main.show();
    const QImage shot = main.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // At ratio 2 the 800×600 window grabs as 1600×1200 device pixels.
    ASSERT_EQ(shot.size(), QSize(1600, 1200));
    const QImage twin = QImage(QString::fromStdString((cAppDir / "Pic" / "img" / "首页@2x.jpg").string()))
                            .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(twin.size(), QSize(1600, 1200));
    // A strip of the title area, compared device pixel for device pixel with the twin.
    const QRect title(36, 12, 800, 100);
    EXPECT_EQ(shot.copy(title), twin.copy(title));
}
