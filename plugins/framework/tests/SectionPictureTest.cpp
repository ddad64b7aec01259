// The section pictures of the settings dialogs: each is 32 x 32, draws something, differs from
// the others, and AddTitledGroup puts it under its title with the group's rows beside it.
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/SectionPicture.h"
#include "testing/SectionPictureCheck.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

const SectionPicture kAll[] = {SectionPicture::Parameter, SectionPicture::Channel, SectionPicture::Color,
                               SectionPicture::Range};

int opaquePixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 128;
    return n;
}

} // namespace

TEST(SectionPictures, AreSquareDrawnAndDistinct)
{
    EXPECT_TRUE(SectionPictureImage(SectionPicture::None).isNull());
    for (SectionPicture a : kAll) {
        const QImage image = SectionPictureImage(a);
        EXPECT_EQ(image.size(), QSize(32, 32));
        // Enough ink to read, yet the background shows through around it.
        const int ink = opaquePixels(image);
        EXPECT_GT(ink, 100) << int(a);
        EXPECT_LT(ink, 32 * 32 - 50) << int(a);
        for (SectionPicture b : kAll) {
            if (a == b)
                continue;
            const QImage other = SectionPictureImage(b);
            int differing = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    differing += image.pixel(x, y) != other.pixel(x, y);
            EXPECT_GT(differing, 150) << int(a) << " vs " << int(b);
        }
    }
}

TEST(SectionPictures, StandUnderTheirTitlesBesideTheRows)
{
    QDialog dialog;
    auto *grid = new QGridLayout(&dialog);
    auto *parameter = new QLabel("Parameter");
    auto *colour = new QLabel("Color");
    auto *plain = new QLabel("Plain");
    auto *edit = new QLineEdit;
    AddTitledGroup(grid, 0, 0, parameter, SectionPicture::Parameter)->addWidget(edit);
    AddTitledGroup(grid, 0, 1, colour, SectionPicture::Color)->addWidget(new QLineEdit);
    auto *plainEdit = new QLineEdit;
    AddTitledGroup(grid, 2, 0, plain)->addWidget(plainEdit);
    ExpectSectionPicturesAtTitles(dialog, {"Parameter", "Color"});
    // Rows start at the same indent with or without a picture, right of the picture.
    EXPECT_EQ(edit->mapTo(&dialog, QPoint()).x() - parameter->mapTo(&dialog, QPoint()).x(), 40);
    EXPECT_EQ(plainEdit->mapTo(&dialog, QPoint()).x() - plain->mapTo(&dialog, QPoint()).x(), 40);
    // A one-row group still leaves room for its whole picture before the next title.
    EXPECT_GE(plain->mapTo(&dialog, QPoint()).y(), parameter->geometry().bottom() + 32);
}
