// The shared palettes: their counts, the colour runs of ColorPalette52 re-derived from the
// sixteen-colour run it repeats, and a sheet of every palette drawn offscreen (written to
// JX_PALETTE_SHEET when that names a file) to look at.

#include "apps/mixscope/tables/palettes/PaletteColor.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <iterator>
#include <vector>

using namespace jx::palettes;

namespace {

TEST(Palettes, HoldTheirCounts)
{
    EXPECT_EQ(std::size(ColorPalette52), 52u);
    EXPECT_EQ(std::size(ColorPalette16), 16u);
    EXPECT_EQ(std::size(ColorPalette9), 9u);
    EXPECT_EQ(std::size(RecordCellColors), 16u);
}

TEST(Palettes, ColorPalette52FollowsItsRuns)
{
    // The sixteen basic colours (black, the dark and light primaries, greys), then black and
    // four falling levels of yellow, four of cyan.
    const uint32_t basic[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                0x707070, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    std::vector<uint32_t> expected(std::begin(basic), std::end(basic));
    expected[9] = 0x6CFFA7; // the first run's one exception
    expected.push_back(0x000000);
    for (uint32_t hue : {0x010100u, 0x000101u}) // red + green, green + blue
        for (uint32_t level : {0xC0u, 0x80u, 0x40u, 0x20u})
            expected.push_back(level * hue);
    // That is entries 16-24; 25-40 repeat the basic run.
    ASSERT_EQ(expected.size(), 25u);
    expected.insert(expected.end(), std::begin(basic), std::end(basic));
    const uint32_t tail[] = {0xFFA6E4, 0xFFFFFB, 0x6BB5FF, 0xFFC735, 0xCFFF26, 0xFFA2A2,
                             0xD5FC98, 0x628B8B, 0x99D9EA, 0xEFE4B0, 0xFF7F27};
    expected.insert(expected.end(), std::begin(tail), std::end(tail));
    ASSERT_EQ(expected.size(), 52u);
    for (int i = 0; i < 52; ++i)
        EXPECT_EQ(ColorPalette52[i], expected[i]) << i;
    for (int black : {0, 16, 25})
        EXPECT_EQ(PaletteColor(ColorPalette52, black), QColor(Qt::black));
    EXPECT_EQ(PaletteColor(ColorPalette52, 34).name(), "#0000ff");
    EXPECT_EQ(PaletteColor(ColorPalette52, 9).name(), "#6cffa7");
}

TEST(Palettes, ColoursAreOpaqueAndBounded)
{
    EXPECT_EQ(PaletteColor(ColorPalette16, 1).name(), "#ed1c24");
    EXPECT_EQ(PaletteColor(ColorPalette16, 1).alpha(), 255);
    EXPECT_EQ(PaletteColor(ColorPalette9, 8).name(), "#b4b4b4");
    EXPECT_EQ(PaletteColor(RecordCellColors, 14).name(), "#e13333");
    EXPECT_FALSE(PaletteColor(ColorPalette9, 9).isValid());
    EXPECT_FALSE(PaletteColor(RecordCellColors, -1).isValid());
}

template <std::size_t N>
void DrawRow(QPainter &p, int &y, const char *title, const uint32_t (&palette)[N])
{
    const QFontMetrics fm(p.font());
    p.setPen(Qt::black);
    p.drawText(8, y + fm.ascent(), QString::fromLatin1(title));
    y += fm.height() + 2;
    const int cell = 28;
    for (std::size_t i = 0; i < N; ++i) {
        const int x = 8 + static_cast<int>(i % 26) * (cell + 2);
        const int top = y + static_cast<int>(i / 26) * (cell + fm.height() + 4);
        p.fillRect(x, top, cell, cell, PaletteColor(palette, static_cast<int64_t>(i)));
        p.drawRect(x, top, cell - 1, cell - 1);
        p.drawText(QRect(x, top + cell, cell, fm.height()), Qt::AlignCenter, QString::number(i));
    }
    y += static_cast<int>((N + 25) / 26) * (cell + fm.height() + 4) + 6;
}

TEST(Palettes, SheetDrawsEveryPalette)
{
    QImage sheet(8 + 26 * 30 + 8, 420, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setFont(QFont(QStringLiteral("Arial"), 9));
    int y = 8;
    DrawRow(p, y, "ColorPalette52", ColorPalette52);
    DrawRow(p, y, "ColorPalette16", ColorPalette16);
    DrawRow(p, y, "ColorPalette9", ColorPalette9);
    DrawRow(p, y, "RecordCellColors", RecordCellColors);
    p.end();
    EXPECT_LE(y, sheet.height());
    // The first cell of the 52-colour row is black, the sheet's corner white.
    EXPECT_EQ(sheet.pixelColor(0, 0), QColor(Qt::white));
    if (const QByteArray out = qgetenv("JX_PALETTE_SHEET"); !out.isEmpty()) {
        EXPECT_TRUE(sheet.save(QString::fromLocal8Bit(out)));
    }
}

} // namespace
