// The DALI settings page and filter widget under QTest offscreen: the bit rate, channel, input
// and polarity stored back; the range fields, entries and command rows of the filter widget.
#include "apps/mixscope/protocol/modules/dali/DALIFilterWidget.h"
#include "apps/mixscope/protocol/modules/dali/cDALIFilter.h"
#include "apps/mixscope/protocol/modules/dali/cDALIParam.h"
#include "apps/mixscope/protocol/modules/dali/cDALISetDlg.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_DALIFilterWidget.h"
#include "ui_cDALISetDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace dalipagestest {

namespace B = PAParamBlock;
namespace P = DALIParamBlock;
namespace F = DALIFilterBlock;

// Stamps the DALI protocol id into the raw block, so a page can be opened on a parameter object
// built without a session. Each test makes its own, so no setting carries over.
struct Param : cDALIParam
{
    Param() { B::Put<uint32_t>(Block(), B::kProtocolId, P::kProtocolId); }
};

// The three pairs cover both limits and a value between them: 500 is raised to 1000, 200000000 is
// lowered to 100000000, and 2400 passes unchanged.
TEST(DALISetDlg, BitRateIsClamped)
{
    for (auto [typed, stored] : std::vector<std::pair<int, int>>{{500, 1000}, {200000000, 100000000}, {2400, 2400}}) {
        Param param;
        cDALISetDlg page(&param);
        page.ChannelWidget()->SetBitRate(typed);
        page.SettingOK();
        EXPECT_EQ(int(param.BitRate()), stored) << typed;
        // The rate is kept in two places in the block, and one OK must leave both with the same
        // limited value.
        EXPECT_EQ(param.Field(P::kBitRateCopy), stored) << typed;
        // The sample rate is the same for all three bit rates, so it does not follow the typed
        // value.
        EXPECT_EQ(param.SampleRate(), 1000000u);
        EXPECT_EQ(param.Field(P::kLineBit), 6);
    }
}

TEST(DALISetDlg, ChannelThreeOnTheAnalyserPort)
{
    Param param;
    cDALISetDlg page(&param);
    page.ChannelWidget()->SetRowChannel(0, 3);
    page.Form()->m_CB_Polarity->setCurrentIndex(1);
    page.SettingOK();
    const uint8_t *b = param.Block();
    EXPECT_EQ(b[P::kExternal], 0);
    EXPECT_EQ(param.Field(P::kChannel), 3);
    // The mask carries one bit per channel, so channel 3 gives 1 << 3 = 8.
    EXPECT_EQ(B::Get<uint64_t>(b, B::kChannelMask), 8u);
    EXPECT_EQ(B::Get<uint64_t>(b, B::kSecondMask), 0u);
    EXPECT_EQ(param.Field(P::kPolarity), 1);
}

TEST(DALISetDlg, ExternalInputWithAndWithoutTheCapability)
{
    {
        Param param;
        // The capability byte must be set before OK: the second block below makes the same port
        // choice without it, and the external flag stays 0.
        param.Block()[P::kCapabilities] = 1;
        // 0x55 is a recognisable pattern: if OK rewrote the mask for the external input, the check
        // below would see another value.
        B::Put<uint64_t>(param.Block(), B::kChannelMask, 0x55);
        cDALISetDlg page(&param);
        page.ChannelWidget()->SetLAPort(true);
        page.SettingOK();
        EXPECT_EQ(param.Block()[P::kExternal], 1);
        EXPECT_EQ(B::Get<uint16_t>(param.Block(), P::kPortWord), 0xC000);
        EXPECT_EQ(B::Get<uint64_t>(param.Block(), B::kChannelMask), 0x55u) << "the mask stays";
        // BuildFwConfig gets a bare pointer without a length, so the buffer is given the full
        // kFwSize beforehand.
        std::vector<uint8_t> fw(P::kFwSize);
        param.BuildFwConfig(fw.data());
        EXPECT_EQ(fw[8], 14);
    }
    {
        Param param;
        cDALISetDlg page(&param);
        page.ChannelWidget()->SetLAPort(true);
        page.SettingOK();
        EXPECT_EQ(param.Block()[P::kExternal], 0) << "the instrument has no external input";
    }
}

TEST(DALISetDlg, ThresholdDisabledWithTheExternalInput)
{
    Param param;
    param.Block()[P::kCapabilities] = 1;
    // Both bytes are written before the page is built, because the test calls nothing else that
    // would load the block into the widgets.
    param.Block()[P::kExternal] = 1;
    cDALISetDlg page(&param);
    EXPECT_FALSE(page.ThresWidget()->isEnabled());
    EXPECT_TRUE(page.ChannelWidget()->IsExtendedPort());
}

TEST(DALISetDlg, DefaultThenOk)
{
    Param param;
    // Channel 5 and polarity 1 differ from the defaults of 0, so the test can tell when the
    // defaults reach the block: not on Default, which changes the page alone, but on the OK after
    // it.
    B::Put<int32_t>(param.Block(), P::kChannel, 5);
    B::Put<int32_t>(param.Block(), P::kPolarity, 1);
    cDALISetDlg page(&param);
    EXPECT_EQ(page.Form()->m_CB_Polarity->currentText(), QStringLiteral("D-"));
    page.SettingDefault();
    EXPECT_EQ(param.Field(P::kChannel), 5) << "Default alone writes nothing";
    page.SettingOK();
    EXPECT_EQ(param.Field(P::kChannel), 0);
    EXPECT_EQ(param.Field(P::kPolarity), 0);
    EXPECT_EQ(B::Get<uint16_t>(param.Block(), P::kThreshold), 6000);
}

// ---- Filter widget -----------------------------------------------------------------------------

void type(QLineEdit *edit, const char *text)
{
    // Key clicks insert into whatever the field already holds, so the old text has to go first.
    edit->clear();
    // Real key events pass through the field's input checks, which setText would bypass.
    QTest::keyClicks(edit, QString::fromLatin1(text));
}

TEST(DALIFilterWidget, FieldsKeepTwoHexDigits)
{
    cDALIFilter filter(nullptr);
    DALIFilterWidget w(&filter);
    EXPECT_EQ(w.Form()->listWidget_2->count(), 288);
    EXPECT_EQ(w.Form()->listWidget_2->item(0)->text(), QStringLiteral("CMD 0 OFF"));
    EXPECT_EQ(w.Form()->listWidget_2->item(256)->text(), QStringLiteral("CMD 256 TERMINATE"));
    // The g is refused as no hex digit, 1 and F are taken, and the 7 is refused as a third
    // character.
    type(w.Form()->lineEdit, "g1F7");
    EXPECT_EQ(w.Form()->lineEdit->text(), QStringLiteral("1F"));
}

TEST(DALIFilterWidget, EntriesSwappedDuplicatesAndTheTwentyFirst)
{
    cDALIFilter filter(nullptr);
    DALIFilterWidget w(&filter);
    auto *f = w.Form();
    type(f->lineEdit, "20");
    type(f->lineEdit_2, "10");
    // Bounds typed in the wrong order, 20 and 10, are exchanged by Add, both in the fields and in
    // the entry.
    f->pbAdd->click();
    EXPECT_EQ(f->lineEdit->text(), QStringLiteral("10"));
    EXPECT_EQ(f->lineEdit_2->text(), QStringLiteral("20"));
    ASSERT_EQ(f->listWidget->count(), 1);
    EXPECT_EQ(f->listWidget->item(0)->text(), QStringLiteral("10<= Address <=20, Data"));
    f->pbAdd->click();
    EXPECT_EQ(f->listWidget->count(), 1) << "the same bounds twice";
    f->lineEdit_2->clear();
    f->pbAdd->click();
    EXPECT_EQ(f->listWidget->count(), 1) << "only the low field, equal to an entry's: a duplicate";
    // With both address fields empty the next entry has data bounds alone; FF and 00 are exchanged
    // in the same way.
    f->lineEdit->clear();
    type(f->lineEdit_3, "FF");
    type(f->lineEdit_4, "00");
    f->pbAdd->click();
    ASSERT_EQ(f->listWidget->count(), 2);
    EXPECT_EQ(f->listWidget->item(1)->text(), QStringLiteral(", 00<= Data <=FF"));
    // Two entries exist already, so i = 2 to 19 fills the list to 20, and the last five clicks
    // must add nothing. The addresses run from 0x32 upwards and all differ, so the duplicate check
    // cannot be what stops them.
    for (int i = 2; i < 25; ++i) {
        f->lineEdit_3->clear();
        f->lineEdit_4->clear();
        f->lineEdit->setText(QStringLiteral("%1").arg(0x30 + i, 2, 16, QLatin1Char('0')));
        f->pbAdd->click();
    }
    EXPECT_EQ(f->listWidget->count(), 20) << "the block holds 20 entries";
    EXPECT_FALSE(f->pbAdd->isEnabled());
    w.FilterApply();
    EXPECT_EQ(filter.Block()[F::kRangeCount], 20);
    // Entry i lies at offset i of each range array. The address entry is stored with kind 3, the
    // data entry with kind 12.
    EXPECT_EQ(filter.Block()[F::kRangeKinds], 3);
    EXPECT_EQ(filter.Block()[F::kAddressLow], 0x10);
    EXPECT_EQ(filter.Block()[F::kAddressHigh], 0x20);
    EXPECT_EQ(filter.Block()[F::kRangeKinds + 1], 12);
    EXPECT_EQ(filter.Block()[F::kDataLow + 1], 0x00);
    EXPECT_EQ(filter.Block()[F::kDataHigh + 1], 0xFF);
    // Delete needs a current row. Dropping to 19 entries must also enable Add again.
    f->listWidget->setCurrentRow(0);
    f->pbDelete->click();
    EXPECT_EQ(w.EntryCount(), 19);
    EXPECT_TRUE(f->pbAdd->isEnabled());
}

TEST(DALIFilterWidget, CommandRowsSelectAllAndApply)
{
    cDALIFilter filter(nullptr);
    DALIFilterWidget w(&filter);
    auto *f = w.Form();
    f->listWidget_2->item(5)->setCheckState(Qt::Checked);
    // 258 does not fit in one byte, so it shows that the command numbers are stored whole, as
    // 32-bit values 4 bytes apart.
    f->listWidget_2->item(258)->setCheckState(Qt::Checked);
    w.FilterApply();
    const uint8_t *b = filter.Block();
    EXPECT_EQ(B::Get<uint16_t>(b, F::kCommandCount), 2);
    EXPECT_EQ(B::Get<int32_t>(b, F::kCommands), 5);
    EXPECT_EQ(B::Get<int32_t>(b, F::kCommands + 4), 258);
    EXPECT_EQ(b[F::kActive], 1);

    cDALIFilter other(nullptr);
    DALIFilterWidget w2(&other);
    EXPECT_EQ(other.Block()[F::kActive], 0);
    // Select all raises the active flag immediately, while the command list is still empty; the
    // 288 numbers arrive with FilterApply.
    w2.Form()->pbSelAll->click();
    EXPECT_EQ(other.Block()[F::kActive], 1) << "at once, before any apply";
    EXPECT_EQ(B::Get<uint16_t>(other.Block(), F::kCommandCount), 0);
    w2.FilterApply();
    EXPECT_EQ(B::Get<uint16_t>(other.Block(), F::kCommandCount), 288);
}

TEST(DALIFilterWidget, ReopeningOverThreeEntriesAndClearThenApply)
{
    cDALIFilter filter(nullptr);
    uint8_t *b = filter.Block();
    // The block is filled before the widget exists, since the constructor is what turns it into
    // rows and check marks.
    b[F::kActive] = 1;
    b[F::kRangeCount] = 3;
    const uint8_t kinds[3] = {0, 12, 3};
    for (int i = 0; i < 3; ++i) {
        b[F::kRangeKinds + i] = kinds[i];
        b[F::kAddressLow + i] = uint8_t(i);
        b[F::kAddressHigh + i] = 255;
        b[F::kDataLow + i] = uint8_t(0x10 * i);
        b[F::kDataHigh + i] = 0x7F;
    }
    b[F::kHideGroup] = 1;
    DALIFilterWidget w(&filter);
    ASSERT_EQ(w.Form()->listWidget->count(), 3);
    // Entry 1 has address bounds 1 and 255 and data bounds 0x10 and 0x7F; the upper address bound
    // of 255 is shown as XX.
    EXPECT_EQ(w.Form()->listWidget->item(1)->text(), QStringLiteral("01 <= Address <= XX , 10 <= Data <= 7f"));
    EXPECT_TRUE(w.Form()->cbGA->isChecked());
    // Applying an untouched widget must write the loaded entries back unchanged, for instance 0x10
    // * 2 = 0x20 as the low data bound of entry 2.
    w.FilterApply();
    EXPECT_EQ(b[F::kRangeCount], 3);
    EXPECT_EQ(b[F::kRangeKinds + 2], 3);
    EXPECT_EQ(b[F::kDataLow + 2], 0x20);
    w.FilterClear();
    EXPECT_EQ(b[F::kActive], 0);
    // Applying after a clear stores the emptied widget: no ranges, no commands, the group option
    // off, and the filter still inactive.
    w.FilterApply();
    EXPECT_EQ(b[F::kActive], 0);
    EXPECT_EQ(b[F::kRangeCount], 0);
    EXPECT_EQ(B::Get<uint16_t>(b, F::kCommandCount), 0);
    EXPECT_EQ(b[F::kHideGroup], 0);
}

TEST(DALIForms, Images)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    // Saving an image does not create missing folders, so the folder has to exist first.
    QDir().mkpath(folder);
    Param param;
    cDALISetDlg page(&param);
    page.resize(760, 600);
    // grab renders the page without showing it. The test checks that the image was written, not
    // how it looks.
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/dali_settings_page.png")));
    cDALIFilter filter(nullptr);
    DALIFilterWidget widget(&filter);
    widget.Form()->listWidget_2->item(5)->setCheckState(Qt::Checked);
    EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/dali_filter_widget.png")));
}

} // namespace dalipagestest
