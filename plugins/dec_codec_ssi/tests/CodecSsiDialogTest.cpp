// The CODEC SSI settings dialog driven with QTest under offscreen: Default then OK writes exactly
// its words, a typed channel and a port-letter channel are stored, Cancel writes only the result
// word; the shared channel texts read back as the channels they show.
#include "plugins/dec_codec_ssi/CODEC_SSIDlg.h"

#include "plugins/framework/dialog/ChannelEdit.h"
#include "plugins/framework/dialog/ChannelText.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/SectionPictureCheck.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Zeroing the whole block first gives every byte a known value, so the tests can compare complete
// blocks with memcmp. The channels 9 and 12 and the setting 77 are markers: they differ from what
// Default writes, so a kept value and an overwritten one can be told apart.
std::unique_ptr<_PLUGINCFG> freshBlock()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof(_PLUGINCFG));
    cfg->dwSize = sizeof(_PLUGINCFG);
    cfg->dwMaxCh = 64;
    cfg->iChannelMap[0] = 9;
    cfg->iChannelMap[1] = 12;
    cfg->dwSettings[1] = 77;
    return cfg;
}

// Empties the field by selecting everything and pressing Backspace, then types through key events,
// so the edit's own key handling runs as it would for a user. The old text has to go first, or the
// new characters would join it.
void retype(JxChCEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

TEST(CodecSsiDialog, DefaultThenOkWritesExactlyItsWords)
{
    auto cfg = freshBlock();
    _PLUGINCFG before = *cfg;
    CODEC_SSIDlg dlg(cfg.get());
    QTest::mouseClick(dlg.DefaultButton(), Qt::LeftButton);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    // The copy is edited into the expected result and compared as a whole, so a write to a field
    // not listed here fails the test too. The markers 9, 12 and 77 must have become 0, 1 and 0.
    before.dwInputCount = 2;
    before.iChannelMap[0] = 0;
    before.iChannelMap[1] = 1;
    before.dwSettings[0] = 0x1000000;
    before.dwSettings[1] = 0;
    before.dwSettings[2] = 0x812365;
    before.wDecoderFlags = 0x2001;
    before.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

TEST(CodecSsiDialog, ATypedChannelAndAPortLetterChannelAreStored)
{
    auto cfg = freshBlock();
    cfg->dwSettings[0] = 0x1000000;
    CODEC_SSIDlg dlg(cfg.get());
    dlg.show();
    retype(dlg.ChannelEdit(1), QStringLiteral("5"));
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iChannelMap[1], 5);
    // Only the second field was retyped, so the first channel still holds its marker.
    EXPECT_EQ(cfg->iChannelMap[0], 9);

    // Bit 0x1000 turns channel texts into port letters. The second dialog opens on the block the
    // first one wrote, so channel 9 now reads " A9", with a leading space.
    cfg->dwFlags |= 0x1000;
    CODEC_SSIDlg letters(cfg.get());
    EXPECT_EQ(letters.ChannelEdit(0)->text().toStdString(), " A9");
    letters.show();
    retype(letters.ChannelEdit(1), QStringLiteral("B3"));
    QTest::mouseClick(letters.OkButton(), Qt::LeftButton);
    // Each port letter covers 32 channels, so B3 is 32 + 3 = 35.
    EXPECT_EQ(cfg->iChannelMap[1], 35);
    letters.grab().save(QDir::temp().filePath(QStringLiteral("codec_ssi_dialog.png")));
}

TEST(CodecSsiDialog, CancelWritesOnlyTheResultWord)
{
    auto cfg = freshBlock();
    cfg->dwSettings[0] = 0x1000000;
    cfg->dwSettings[2] = 0x123456;
    _PLUGINCFG before = *cfg;
    CODEC_SSIDlg dlg(cfg.get());
    // The colour word 0x123456 has six different digits, so an index shows which digit a row took:
    // the sync row the highest, 1, and the data row the lowest, 6.
    EXPECT_EQ(dlg.Colour(CODEC_SSIDlg::kSyncRow)->currentIndex(), 1);
    EXPECT_EQ(dlg.Colour(CODEC_SSIDlg::kDataRow)->currentIndex(), 6);
    // The spin box and the text field follow each other. This leaves a pending change to channel
    // 20 that Cancel has to drop: the expected block still holds 9.
    dlg.ChannelSpin(0)->setValue(20);
    EXPECT_EQ(dlg.ChannelEdit(0)->text().toStdString(), "20");
    QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
    before.iDlgResult = 2;
    // The input count is expected to be 2 after Cancel as well, although the block started with 0.
    before.dwInputCount = 2;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

TEST(ChannelText, TextsReadBackAsTheirChannels)
{
    const struct {
        uint32_t flags;
        int channel;
        // Flag 0x100 gives DSO texts that count from one, so channel 5 reads "DSO 6". Adding 0x800
        // to the port-letter flag leaves the text as it was.
        const char *text;
    } cases[] = {{0, 5, "5"}, {0x100, 5, "DSO 6"}, {0x1000, 35, " B3"}, {0x1000 | 0x800, 35, " B3"}, {0x1000, 0, " A0"}};
    for (const auto &c : cases) {
        EXPECT_EQ(ChannelText(c.flags, c.channel).toStdString(), c.text);
        // DSO texts are checked in the writing direction only.
        if (!(c.flags & 0x100)) {
            EXPECT_EQ(ParseChannelText(c.flags, QString::fromLatin1(c.text)), c.channel) << c.text;
        }
    }
    EXPECT_EQ(ParseChannelText(0x1000, QStringLiteral("b3")), 35);
    // Lower-case letters are accepted, and d31 is the top channel of the fourth port: 3 * 32 + 31
    // = 127.
    EXPECT_EQ(ParseChannelText(0x1000, QStringLiteral("d31")), 127);
    // Text that does not fit the format reads as channel 0: here a number without its port letter,
    // below a letter where a plain number is wanted.
    EXPECT_EQ(ParseChannelText(0x1000, QStringLiteral("3")), 0);
    EXPECT_EQ(ParseChannelText(0, QStringLiteral("x")), 0);
}

TEST(CodecSsiDialog, SectionPicturesStandUnderTheirTitles)
{
    auto cfg = freshBlock();
    CODEC_SSIDlg dlg(cfg.get());
    ExpectSectionPicturesAtTitles(dlg, {QStringLiteral("Parameter"), QStringLiteral("Color"), QStringLiteral("Range")});
}

} // namespace
