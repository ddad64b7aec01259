// The SD/SDIO settings dialog and the block-size dialog in the test process, driven with QTest:
// the Default state of a never-set block, the exact words of OK in each mode, SPI Mode and back,
// the colours of older settings, Cancel; the block-size file as both dialogs and the decoder read
// it, and the message when it cannot be written.
#include "plugins/dec_sdio/SDIODlg.h"
#include "plugins/dec_sdio/SdioBlockSizeFile.h"
#include "plugins/dec_sdio/SdioSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/export/MsgStore.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares the whole block byte by byte, padding included, so the expected side should come from
// copyOf: a block built field by field could differ in bytes that no field names. The streamed
// words only help to read a failure; a difference outside them still fails.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "mode " << got.wDecoderFlags << " range " << got.dwSettings[0] << " colours "
        << got.dwSettings[1] << " options " << got.dwSettings[2] << " inputs " << got.dwInputCount << " map "
        << got.iChannelMap[0] << "," << got.iChannelMap[1] << "," << got.iChannelMap[2] << ","
        << got.iChannelMap[10] << " result " << got.iDlgResult;
}

std::unique_ptr<_PLUGINCFG> copyOf(const _PLUGINCFG &cfg)
{
    auto c = FreshBlock();
    std::memcpy(c.get(), &cfg, sizeof cfg);
    return c;
}

// Makes dir the data folder in which the block-size dialog and sdio::ReadBlockSizeFile find
// JxSDIO.txt. The separator at the end belongs to the stored value, since the file name is
// appended directly to it, as the text of the second message box shows.
void folder(const QTemporaryDir &dir)
{
    const QByteArray path = QDir::toNativeSeparators(dir.path() + "/").toUtf8();
    StoreMsgInfo(0, path.constData());
}

// Opening with WriteOnly empties an existing file, so a second call replaces the first content.
// Without the Text flag the line ends reach the disk as given. ASSERT_TRUE returns from this
// helper only; the calling test would go on.
void writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    QFile f(dir.path() + "/JxSDIO.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(SdioDialog, NeverSetBlockOpensInTheDefaultState)
{
    auto cfg = FreshBlock();
    SDIODlg d(cfg.get());
    // Needed before the visibility checks: a child of a window that is not shown reports
    // isVisible() as false whatever its own state.
    d.show();
    EXPECT_EQ(d.windowTitle(), "SDIO/SD3.0 Settings");
    EXPECT_TRUE(d.CommandButton()->isChecked());
    EXPECT_TRUE(d.SdMode()->isChecked());
    EXPECT_FALSE(d.SpiMode()->isChecked());
    EXPECT_TRUE(d.Width4()->isChecked());
    EXPECT_FALSE(d.Ddr()->isEnabled());
    EXPECT_TRUE(d.NoClock()->isEnabled());
    EXPECT_TRUE(d.AutoPhase()->isChecked());
    EXPECT_FALSE(d.ChipSelect()->isVisible());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.Channels()->Value(i), i);
    // These are the nibbles, lowest first, of the colour word that OK writes: 0x5DC14032 reads 2,
    // 3, 0, 4, 1, 12, 13, 5. The last picker is hidden here but still holds its 5.
    const int colours[8] = {2, 3, 0, 4, 1, 12, 13, 5};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(d.Colours()->Index(c), colours[c]) << c;
    EXPECT_FALSE(d.Colours()->Picker(7)->isVisible());
    QWidget *w = &d;
    w->grab().save(QDir::temp().filePath("sdio_dialog.png"));
}

// Each case opens a dialog on a never-set block, drives it, clicks OK and compares the whole block
// with a copy taken beforehand and changed by expect. A word that OK should leave alone therefore
// needs no line in expect, and one written by mistake fails the case.
TEST(SdioDialog, OkWritesExactlyItsWords)
{
    struct Case {
        const char *what;
        void (*drive)(SDIODlg &);
        void (*expect)(_PLUGINCFG &);
    };
    const Case cases[] = {
        {"command defaults", [](SDIODlg &) {},
         [](_PLUGINCFG &e) {
             e.wDecoderFlags = 0x2009;
             e.dwInputCount = 2;
             e.dwSettings[0] = 0x40000100u; // the sample point keeps its starting 1
             e.dwSettings[1] = 0x5DC14032u;
             // The settings version sits from bit 20 up, so 0x00400000 is version 4. The other
             // cases add option bits to it, such as 0x800 for no clock.
             e.dwSettings[2] = 0x00400000u;
             for (int i = 0; i < 6; ++i)
                 e.iChannelMap[i] = i;
             e.iChannelMap[10] = 0;
         }},
        {"no clock", [](SDIODlg &d) {
             d.Channels()->SetValue(1, 7);
             d.NoClock()->click();
         },
         [](_PLUGINCFG &e) {
             e.wDecoderFlags = 0x2009;
             // With no clock input the count falls from 2 to 1 and CMD moves into entry 0. The 7
             // set in picker 1 goes there, while entry 1 keeps its earlier value instead of
             // following the picker.
             e.dwInputCount = 1;
             e.dwSettings[0] = 0x40000100u; // the sample point keeps its starting 1
             e.dwSettings[1] = 0x5DC14032u;
             e.dwSettings[2] = 0x00400800u;
             e.iChannelMap[0] = 7; // the CMD picker
             e.iChannelMap[1] = 1; // kept
             for (int i = 2; i < 6; ++i)
                 e.iChannelMap[i] = i;
             e.iChannelMap[10] = 0;
         }},
        {"data, 3 pin, 1-bit, adv", [](SDIODlg &d) {
             d.DataButton()->click();
             d.Width1()->click();
             d.ThreePin()->click();
             d.AdvReport()->click();
         },
         [](_PLUGINCFG &e) {
             e.wDecoderFlags = 0x2023;
             e.dwInputCount = 3;
             e.dwSettings[0] = 0x40100100u;
             e.dwSettings[1] = 0x5DC14032u;
             e.dwSettings[2] = 0x00400200u;
             for (int i = 0; i < 6; ++i)
                 e.iChannelMap[i] = i;
             e.iChannelMap[10] = 0;
         }},
        {"spi with chip select", [](SDIODlg &d) {
             d.SpiMode()->click();
             d.ChipSelect()->click();
             d.DetectCrc7()->click();
         },
         [](_PLUGINCFG &e) {
             e.wDecoderFlags = 0x2041;
             // Chip select becomes the first input and the other three move up by one: entry 0
             // comes from picker 5, entries 1 to 3 from pickers 0 to 2. Entries 4 and 5 keep their
             // own numbers.
             e.dwInputCount = 4;
             e.dwSettings[0] = 0x50000100u;
             e.dwSettings[1] = 0x5DC14032u;
             e.dwSettings[2] = 0x10400000u;
             e.iChannelMap[0] = 5; // CS from the DATA3 picker
             e.iChannelMap[1] = 0;
             e.iChannelMap[2] = 1;
             e.iChannelMap[3] = 2;
             e.iChannelMap[4] = 4;
             e.iChannelMap[5] = 5;
             e.iChannelMap[10] = 0;
         }},
    };
    for (const Case &k : cases) {
        auto cfg = FreshBlock();
        SDIODlg::LoadDefaults(cfg.get());
        cfg->wDecoderFlags = 0; // never set: the dialog opens in its Default state
        // Taken before the dialog exists, so nothing the dialog does while opening can slip into
        // the expected side.
        auto expected = copyOf(*cfg);
        {
            SDIODlg d(cfg.get());
            d.show();
            k.drive(d);
            QTest::mouseClick(d.OkButton(), Qt::LeftButton);
        }
        k.expect(*expected);
        expected->iDlgResult = 1;
        SCOPED_TRACE(k.what);
        expectSame(*expected, *cfg);
    }
}

TEST(SdioDialog, SpiModeAndBackAndCancel)
{
    auto cfg = FreshBlock();
    SDIODlg d(cfg.get());
    d.show();
    d.SpiMode()->click();
    EXPECT_EQ(d.Channels()->Name(1)->text(), "DI");
    EXPECT_EQ(d.Channels()->Name(5)->text(), "CS");
    EXPECT_TRUE(d.ChipSelect()->isVisible());
    EXPECT_FALSE(d.CommandButton()->isChecked());
    EXPECT_FALSE(d.CommandButton()->isEnabled());
    EXPECT_TRUE(d.DetectCrc7()->isEnabled());
    d.SpiMode()->click(); // a second click changes nothing more
    EXPECT_TRUE(d.SpiMode()->isChecked());
    EXPECT_EQ(d.Channels()->Name(1)->text(), "DI");
    d.SdMode()->click();
    EXPECT_EQ(d.Channels()->Name(1)->text(), "CMD");
    EXPECT_EQ(d.Channels()->Name(5)->text(), "DATA3");
    EXPECT_TRUE(d.CommandButton()->isChecked());
    EXPECT_TRUE(d.CommandButton()->isEnabled());
    EXPECT_FALSE(d.SpiMode()->isChecked());
    EXPECT_FALSE(d.DetectCrc7()->isEnabled());
    // Cancel: only the result word.
    auto before = copyOf(*cfg);
    // The copy was made after the mode clicks, so the comparison measures what Cancel alone
    // writes: 2 in iDlgResult, where OK leaves 1.
    QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    before->iDlgResult = 2;
    expectSame(*before, *cfg);
}

// The version in dwSettings[2] decides: for 0 and 3 the dialog replaces the stored colours, for 4
// it keeps them. 0x77777777 puts a 7 in each nibble, so a kept picker shows 7 and a replaced one
// the value from later. The nonzero wDecoderFlags keeps this from counting as a never-set block,
// whose last colour would be 5, not 0.
TEST(SdioDialog, OlderVersionsOpenWithTheLaterColours)
{
    for (uint32_t version : {0u, 3u, 4u}) {
        auto cfg = FreshBlock();
        cfg->wDecoderFlags = 0x2009;
        cfg->dwSettings[1] = 0x77777777u;
        cfg->dwSettings[2] = version << 20;
        SDIODlg d(cfg.get());
        const int later[8] = {2, 3, 0, 4, 1, 12, 13, 0};
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(d.Colours()->Index(c), version <= 3 ? later[c] : 7) << version << " " << c;
    }
}

// The table brackets the accepted range: 1 and 2047 are kept, 0 and 2048 become 512. In the second
// case -1, abc and the blank line become 512 too, while 32 survives the blanks around it and the
// final 7 needs no line end. The blank line counts in lines, and sizes past the last line are
// filled with 512.
TEST(SdioBlockSizes, FileLines)
{
    struct Case {
        const char *bytes;
        int lines;
        int sizes[8];
    };
    const Case cases[] = {
        {"512\r\n64\r\n128\r\n1\r\n2047\r\n512\r\n512\r\n256\r\n", 8, {512, 64, 128, 1, 2047, 512, 512, 256}},
        {"4096\n0\n-1\nabc\n 32 \n\n2048\n7", 8, {512, 512, 512, 512, 32, 512, 512, 7}},
        {"64\r\n64\r\n", 2, {64, 64, 512, 512, 512, 512, 512, 512}},
        {"", 0, {512, 512, 512, 512, 512, 512, 512, 512}},
    };
    for (const Case &k : cases) {
        const sdio::BlockSizes b =
            sdio::ParseBlockSizes(reinterpret_cast<const uint8_t *>(k.bytes), std::strlen(k.bytes));
        EXPECT_EQ(b.lines, k.lines) << k.bytes;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(b.size[i], k.sizes[i]) << k.bytes << " " << i;
    }
}

TEST(SdioBlockSizes, DialogShowsWritesAndReportsFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    folder(dir);
    writeFile(dir, "4096\r\n0\r\n64\r\n128\r\n512\r\n1\r\n2047\r\n256\r\n");
    {
        SDIOBlockSize b;
        const char *shown[8] = {"512", "512", "64", "128", "512", "1", "2047", "256"};
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(b.Edit(k)->text().toStdString(), shown[k]) << k;
        b.Edit(1)->setText("32");
        b.accept();
        EXPECT_EQ(b.result(), QDialog::Accepted);
    }
    QFile f(dir.path() + "/JxSDIO.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("512\r\n32\r\n64\r\n128\r\n512\r\n1\r\n2047\r\n256\r\n"));
    f.close();
    EXPECT_EQ(sdio::ReadBlockSizeFile().size[1], 32);

    writeFile(dir, "64\r\n64\r\n64\r\n64\r\n64\r\n64\r\n64\r\n");
    {
        // Seven lines are one short of eight, and the dialog then shows 512 throughout instead of
        // the 64s in the file.
        SDIOBlockSize b;
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(b.Edit(k)->text().toStdString(), "512") << k;
    }

    // A data folder that cannot hold the file (a plain file stands in its place): two message
    // boxes, the file's path in the second, and the dialog stays open.
    QFile plain(dir.path() + "/notafolder");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QByteArray bad = QDir::toNativeSeparators(dir.path() + "/notafolder/").toUtf8();
    StoreMsgInfo(0, bad.constData());
    // Has to exist before accept runs, because it collects the message boxes that the failed write
    // opens.
    ScriptedModalDialogs boxes;
    {
        SDIOBlockSize b;
        b.accept();
        EXPECT_NE(b.result(), QDialog::Accepted);
    }
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text, "File open failed");
    EXPECT_EQ(boxes.shown()[1].text, QString::fromUtf8(bad) + "JxSDIO.txt");
}
