// The UFCS settings dialog over a host block: opening takes Tx and Rx from the channel map by
// the waveform line, OK writes exactly its words, Default and Cancel write only the result word.
#include "plugins/dec_ufcs/UfcsDlg.h"
#include "plugins/dec_ufcs/UfcsSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Checks how the settings dialog reads a host block and what it writes back. block() builds a
// zeroed block with 16 channels and the UFCS defaults; each test then changes some of its words,
// opens CUFCSDlg on it and reads or drives the widgets. The two writing tests keep a second block
// as the expected result and compare both byte for byte, so a change to a word the dialog should
// leave alone fails them too.
std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof *cfg);
    cfg->dwSize = kPluginCfgSize;
    cfg->dwMaxCh = 16;
    Ufcs::WriteDefaults(cfg.get());
    return cfg;
}

} // namespace

TEST(UfcsDialog, OpeningTakesTxAndRxByTheWaveformLine)
{
    auto cfg = block();
    cfg->iChannelMap[0] = 4;
    cfg->iChannelMap[1] = 3;
    // The low nibble is the range's From index and the next one its To index, so 3 | 0 << 4 opens
    // as From 3, To 0.
    cfg->dwSettings[0] = Ufcs::kRxShown | 3 | 0 << 4;
    // One nibble per line, Tx in the low one: 0x5A opens as Tx colour 0xA and Rx colour 5.
    cfg->dwSettings[2] = 0x5A;
    CUFCSDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Channels()->Value(0), 3) << "Tx is input 1 when the waveform shows Rx";
    EXPECT_EQ(dialog.Channels()->Value(1), 4);
    EXPECT_EQ(dialog.WaveformLine()->currentIndex(), 1);
    EXPECT_EQ(dialog.Colours()->Index(0), 0xA);
    EXPECT_EQ(dialog.Colours()->Index(1), 0x5);
    EXPECT_EQ(dialog.Range()->FromIndex(), 3u) << "Cursor B";
    EXPECT_EQ(dialog.Range()->ToIndex(), 0u);
    EXPECT_EQ(dialog.Channels()->Spin(0)->maximum(), 15);
    EXPECT_EQ(dialog.Channels()->Spin(1)->minimum(), 0);
    EXPECT_EQ(dialog.windowTitle(), QString("UFCS Settings"));
    dialog.show();
    const QPixmap shot = dialog.grab();
    EXPECT_TRUE(shot.save(QDir::temp().filePath(QStringLiteral("ufcs_dialog.png"))));
}

TEST(UfcsDialog, OkWritesExactlyTheSettingsWords)
{
    auto cfg = block();
    cfg->dwSettings[1] = 0x1234; // the dialog writes 0 there
    cfg->dwSettings[3] = 0xCAFE; // not the dialog's
    auto expected = block();
    // Copied after the two words above are set, so the comparison shows only what the dialog
    // changed; the expected edits are then made by hand below.
    std::memcpy(expected.get(), cfg.get(), sizeof *cfg);
    {
        // The dialog lives in a scope of its own, so anything its destructor writes is in the
        // block before the comparison.
        CUFCSDlg dialog(cfg.get());
        dialog.Channels()->SetValue(0, 3);
        dialog.Channels()->SetValue(1, 4);
        dialog.WaveformLine()->setCurrentIndex(1);
        dialog.Colours()->SetIndex(0, 9);
        dialog.Colours()->SetIndex(1, 1);
        dialog.Range()->From()->setCurrentIndex(3);
        dialog.Range()->To()->setCurrentIndex(0);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    expected->iChannelMap[0] = 4; // Rx on the waveform: input 0 is Rx
    expected->iChannelMap[1] = 3;
    expected->dwSettings[0] = 3 | Ufcs::kRxShown;
    expected->dwSettings[1] = 0;
    // Tx colour 9 in the low nibble, Rx colour 1 in the high one: 1 << 4 | 9.
    expected->dwSettings[2] = 0x19;
    expected->wDecoderFlags = 1;
    expected->iDlgResult = 1;
    EXPECT_EQ(std::memcmp(cfg.get(), expected.get(), sizeof *cfg), 0);
    // Reopened, the dialog shows Tx 3 and Rx 4 again.
    CUFCSDlg again(cfg.get());
    EXPECT_EQ(again.Channels()->Value(0), 3);
    EXPECT_EQ(again.Channels()->Value(1), 4);
}

TEST(UfcsDialog, DefaultThenCancelAndCancelWriteOnlyTheResultWord)
{
    for (bool pressDefault : {true, false}) {
        auto cfg = block();
        // Channels 7 and 9, From index 1 and colours 5 and 4 all differ from the defaults, so
        // pressing Default has to move these controls, and a default leaking into the block would
        // show in the comparison.
        cfg->iChannelMap[0] = 7;
        cfg->iChannelMap[1] = 9;
        cfg->dwSettings[0] = 0x21;
        cfg->dwSettings[2] = 0x45;
        cfg->wDecoderFlags = 1;
        auto expected = block();
        std::memcpy(expected.get(), cfg.get(), sizeof *cfg);
        {
            CUFCSDlg dialog(cfg.get());
            if (pressDefault) {
                QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
                EXPECT_EQ(dialog.Channels()->Value(0), 0);
                EXPECT_EQ(dialog.Channels()->Value(1), 1);
                EXPECT_EQ(dialog.Colours()->Index(0), 2);
                EXPECT_EQ(dialog.Colours()->Index(1), 3);
                EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
                EXPECT_EQ(dialog.WaveformLine()->currentIndex(), 0);
            }
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        }
        expected->iDlgResult = 2;
        EXPECT_EQ(std::memcmp(cfg.get(), expected.get(), sizeof *cfg), 0) << pressDefault;
    }
}
