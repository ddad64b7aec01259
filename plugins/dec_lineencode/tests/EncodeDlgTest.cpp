// The line encoding dialog in the test process: what it opens with, the code list swapping the
// drawn example, OK writing exactly its words (with the channel number read back from the
// channel label) and Cancel only the result word.
#include "plugins/dec_lineencode/EncodeDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/LineCodePicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Every byte starts at zero, because the tests compare the whole block with memcmp and an unset
// byte would make that comparison meaningless.
std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof(_PLUGINCFG));
    cfg->dwSize = sizeof(_PLUGINCFG);
    cfg->dwMaxCh = 16;
    return cfg;
}

} // namespace

TEST(EncodeDlgTest, OpensOnTheStoredSettings)
{
    auto cfg = block();
    // The low byte 0x0D is 13, the Modified Miller entry, and bit 0x100 says the rate is entered,
    // which is why the automatic box opens unchecked.
    cfg->dwSettings[1] = 0x10D;
    cfg->dwSettings[2] = 44100;
    EncodeDlg dlg(cfg.get());
    EXPECT_EQ(dlg.Codes()->count(), 14);
    EXPECT_EQ(dlg.Codes()->currentText(), "Modified Miller");
    EXPECT_EQ(dlg.Picture()->Code(), LineCodePicture::kModifiedMiller);
    EXPECT_FALSE(dlg.AutoRate()->isChecked());
    EXPECT_TRUE(dlg.Rate()->isEnabled());
    EXPECT_EQ(dlg.Rate()->text(), "44.10 KHz");
    dlg.show();
    dlg.Codes()->setCurrentIndex(7);
    EXPECT_EQ(dlg.Picture()->Code(), LineCodePicture::kAmiHdb3);
    if (const char *out = std::getenv("JX_DIALOG_PNG"))
        dlg.grab().save(QString::fromLocal8Bit(out));
}

TEST(EncodeDlgTest, OkWritesTheWordsWithTheLabelsChannel)
{
    struct Case {
        uint32_t flags;   // the label form
        uint32_t channelByte;
    } const cases[] = {{0, 5}, {0x1000, 0}, {0x100, 0}};
    for (const Case &c : cases) {
        auto cfg = block();
        cfg->dwFlags = c.flags;
        // A nonzero value in a word the dialog has no control for shows that OK leaves it alone.
        cfg->dwSettings[4] = 0x1234;
        // The copy is taken before the dialog exists, so a write made by its constructor would
        // also show up in the comparison.
        _PLUGINCFG before = *cfg;
        EncodeDlg dlg(cfg.get());
        dlg.Channel()->SetValue(0, 5);
        dlg.Range()->From()->setCurrentIndex(1);
        dlg.Range()->To()->setCurrentIndex(3);
        dlg.Codes()->setCurrentIndex(9);
        dlg.AutoRate()->setChecked(false);
        dlg.Rate()->setText("250k");
        QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
        before.iChannelMap[0] = 5;
        // The To index goes in the high nibble and the From index in the low one: 3 << 4 | 1 is
        // 0x31.
        before.dwSettings[0] = 0x31;
        // For label form 0 this is 9 | 0x100 | 5 << 16, or 0x50109; the other two forms leave the
        // channel byte 0 although the channel map still receives 5.
        before.dwSettings[1] = 9 | 0x100 | (c.channelByte << 16);
        before.dwSettings[2] = 250000;
        before.dwFlags = 0x8000;
        before.iDlgResult = 1;
        EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0) << "label form " << c.flags;
        EXPECT_EQ(cfg->dwSettings[1] >> 16, c.channelByte);
    }
}

TEST(EncodeDlgTest, CancelWritesOnlyTheResult)
{
    auto cfg = block();
    _PLUGINCFG before = *cfg;
    EncodeDlg dlg(cfg.get());
    // An edit is made first, so that Cancel has something to discard.
    dlg.Codes()->setCurrentIndex(4);
    QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
    before.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}
