// The LTPI settings page and filter widget under QTest: the channel swap, the stored inputs and
// polarity, the pattern texts, the trigger group, the forced firmware fields, the vendor file's
// buttons; the filter widget's masks and modes over both tables.
#include "apps/mixscope/protocol/modules/ltpi/LTPIFilterWidget.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIModule.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPISetDlg.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIVendorFields.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIFilter.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIParam.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "core/seams/Desktop.h"
#include "testing/ScriptedDesktop.h"
#include "testing/ScriptedModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace ltpipagestest {

namespace B = PAParamBlock;
namespace P = LTPIParamBlock;
namespace F = LTPIFilterBlock;

void savePicture(QWidget &w, const char *name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    w.grab().save(folder + QLatin1Char('/') + QLatin1String(name));
}

struct LTPIPages : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(RegisterLtpiModule());
        ASSERT_EQ(session.Create(P::kProtocolId), 2);
        // After the creation, which takes the base from the settings.
        PASetSettingsFolderBase(dir.path());
    }
    void TearDown() override
    {
        PAUnregisterProtocolModule(P::kProtocolId);
        PASetSettingsFolderBase(QString());
    }
    cLTPIParam &param() { return *static_cast<cLTPIParam *>(session.m_pParam.get()); }
    std::unique_ptr<LTPISetDlg> page()
    {
        return std::unique_ptr<LTPISetDlg>(static_cast<LTPISetDlg *>(session.CreateSettingWidget(0)));
    }

    QTemporaryDir dir;
    PAProtocolSession session;
};

TEST_F(LTPIPages, ChannelSwapInputsAndPolarity)
{
    auto p = page();
    ASSERT_TRUE(p);
    p->resize(980, 560);
    p->show();
    savePicture(*p, "ltpi_settings_page.png");
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(p->m_cbSignal[r]->currentIndex(), r);
    // Rx CLK chosen in row 0 while row 2 shows it: row 2 takes Tx CLK.
    p->m_cbSignal[0]->setCurrentIndex(2);
    EXPECT_EQ(p->m_cbSignal[2]->currentIndex(), 0);
    // Rx DATA, Rx CLK, Tx DATA, Tx CLK with only row 0 inverted.
    p->m_cbSignal[0]->setCurrentIndex(3);
    p->m_cbSignal[1]->setCurrentIndex(2);
    p->m_cbSignal[2]->setCurrentIndex(1);
    p->m_cbSignal[3]->setCurrentIndex(0);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(p->m_cbSignal[r]->currentIndex(), 3 - r);
    QTest::mouseClick(p->m_bnPolarity[0], Qt::LeftButton);
    EXPECT_EQ(p->m_bnPolarity[0]->text(), QStringLiteral("-\n+"));
    p->SettingOK();
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(param().SignalInput(f), 35 - f);
    EXPECT_EQ(param().Field(P::kPolarityMask), 0b1000);
    EXPECT_EQ(B::Get<uint64_t>(param().Block(), B::kChannelMask), 0x0Fu);
    // Reopened over the stored block.
    auto q = page();
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(q->m_cbSignal[r]->currentIndex(), 3 - r);
    EXPECT_TRUE(q->m_bnPolarity[0]->isChecked());
}

TEST_F(LTPIPages, PatternTriggerAndForcedFields)
{
    struct Case { const char *text; int count; std::vector<uint8_t> values; const char *shown; };
    const Case cases[] = {
        {"bc, 3C 0x01 zz,1234", 4, {0xBC, 0x3C, 0x01, 0x34}, "BC 3C 01 34"},
        {"", 0, {}, ""},
        {"1 2 3 4 5 6 7 8 9 a b c d e f 10 11", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10"},
    };
    for (const Case &c : cases) {
        auto p = page();
        p->gbTrigger->setChecked(true);
        p->ckPattern->setChecked(true);
        p->cbPatternDir->setCurrentIndex(0);   // a fresh block's direction bit reads as Rx
        p->lePattern->setText(QLatin1String(c.text));
        p->SettingOK();
        const uint8_t *r = param().Block() + P::kPattern;
        EXPECT_EQ(r[3] & 0x0F, c.count) << c.text;
        EXPECT_EQ(r[3] & 0x20, 0x20) << c.text;   // Tx
        for (size_t i = 0; i < 16; ++i) {
            EXPECT_EQ(r[4 + i], i < c.values.size() ? c.values[i] : 0) << c.text << i;
            EXPECT_EQ(r[20 + i], i < c.values.size() ? 0xFF : 0) << c.text << i;
        }
        EXPECT_EQ(page()->lePattern->text().toStdString(), c.shown);
    }
    // Trigger On unchecked: no error bits and no pattern, whatever is checked inside.
    auto p = page();
    p->gbTrigger->setChecked(false);
    p->ckCrcError->setChecked(true);
    p->ckPattern->setChecked(true);
    param().SetField(P::kRateMode, 0);
    param().SetField(P::kFwOption0, 3);
    param().SetField(P::kFwOption1, 7);
    p->SettingOK();
    EXPECT_EQ(B::Get<uint16_t>(param().Block(), P::kErrorTriggers), 0);
    EXPECT_EQ(param().Field(P::kPatternEnable), 0);
    EXPECT_EQ(param().Field(P::kTriggerEnable), 0);
    EXPECT_EQ(param().Field(P::kRateMode), 2);
    EXPECT_EQ(param().Field(P::kFwOption0), 16);
    EXPECT_EQ(param().Field(P::kFwOption1), 0xE0);
    // The three error boxes in bits 7, 6, 5.
    p->gbTrigger->setChecked(true);
    p->ckSymbolError->setChecked(true);
    p->ckDisparityError->setChecked(true);
    p->SettingOK();
    EXPECT_EQ(B::Get<uint16_t>(param().Block(), P::kErrorTriggers), 0xE0);
    // 4800 baud stored: shown and saved as 9600.
    param().SetField(P::kUartBaud, 4800);
    auto q = page();
    EXPECT_EQ(q->cbBaud->currentText(), QStringLiteral("9600"));
    q->SettingOK();
    EXPECT_EQ(param().Field(P::kUartBaud), 9600);
    q->cbParity->setCurrentIndex(2);
    q->SettingDefault();
    EXPECT_EQ(q->cbParity->currentIndex(), 0);
    EXPECT_EQ(q->cbPolarity->currentText(), QStringLiteral("High"));
}

TEST_F(LTPIPages, VendorFileButtons)
{
    ScriptedDesktop desk;
    ScriptedModalDialogs dialogs;
    auto p = page();
    EXPECT_TRUE(p->bnVendorOpen->toolTip().contains(QStringLiteral("JxLTPI_Vendor.csv")));
    QTest::mouseClick(p->bnVendorOpen, Qt::LeftButton);
    const QString path = LTPIVendorFilePath();
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_EQ(desk.openedUrls().size(), 1);
    EXPECT_EQ(desk.openedUrls()[0].toLocalFile(), path);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Without a handler for the file's type a box names the file.
    desk.setHandlerPresent(false);
    QTest::mouseClick(p->bnVendorOpen, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(LTPIVendorFieldCount(), 17);
    // Reload rereads an edited file.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("IO_OEM,12,-1,-1,Added,hex,\n");
    f.close();
    QTest::mouseClick(p->bnVendorReload, Qt::LeftButton);
    EXPECT_EQ(LTPIVendorFieldCount(), 18);
}

TEST_F(LTPIPages, FilterWidgetsOfBothTables)
{
    std::unique_ptr<cCommonFilterDlg> frames(session.CreateFilterWidget(0, 0));
    std::unique_ptr<cCommonFilterDlg> tunnels(session.CreateFilterWidget(0, 1));
    auto *fw = static_cast<LTPIFilterWidget *>(frames.get());
    auto *tw = static_cast<LTPIFilterWidget *>(tunnels.get());
    ASSERT_TRUE(fw && tw);
    EXPECT_FALSE(fw->IsTunnel());
    EXPECT_TRUE(tw->IsTunnel());
    EXPECT_EQ(fw->Items().size(), 8);
    EXPECT_EQ(tw->Items().size(), 9);
    EXPECT_TRUE(fw->cbDirection != nullptr);
    EXPECT_TRUE(tw->cbDirection == nullptr);
    EXPECT_TRUE(tw->findChild<QGroupBox *>(QStringLiteral("gbDirection")) == nullptr);
    fw->show();
    tw->show();
    savePicture(*fw, "ltpi_filter_frames.png");
    savePicture(*tw, "ltpi_filter_tunnels.png");
    const uint8_t *b0 = static_cast<cLTPIFilter *>(session.m_pFilter.get())->Block();
    const uint8_t *b1 = static_cast<cLTPIFilter *>(session.m_pFilter2.get())->Block();
    // "Accept" unchecked: mask 0b11101111, active.
    fw->Items()[4]->setChecked(false);
    fw->FilterApply();
    EXPECT_EQ(B::Get<uint32_t>(b0, F::kTypeMask), 0b11101111u);
    EXPECT_EQ(b0[F::kActive], 1);
    EXPECT_EQ(b0[F::kActiveCopy], 1);
    // All checked and shown only: inactive, the mask kept.
    fw->Items()[4]->setChecked(true);
    fw->FilterApply();
    EXPECT_EQ(b0[F::kActive], 0);
    EXPECT_EQ(B::Get<uint32_t>(b0, F::kTypeMask), 0xFFu);
    // All checked and hidden: active.
    fw->rbHide->setChecked(true);
    fw->FilterApply();
    EXPECT_EQ(b0[F::kActive], 1);
    EXPECT_EQ(b0[F::kShowOnly], 0);
    // The tunnel widget writes the channel mask.
    tw->Items()[6]->setChecked(false);
    tw->FilterApply();
    EXPECT_EQ(B::Get<uint32_t>(b1, F::kChannelMask), 0x1BFu);
    EXPECT_EQ(b1[F::kActive], 1);
    // Reopened over an active filter: the stored selection; over an inactive one: all checked.
    std::unique_ptr<cCommonFilterDlg> again(session.CreateFilterWidget(0, 1));
    EXPECT_FALSE(static_cast<LTPIFilterWidget *>(again.get())->Items()[6]->isChecked());
    tw->FilterClear();
    EXPECT_EQ(b1[F::kActive], 0);
    EXPECT_EQ(B::Get<uint32_t>(b1, F::kChannelMask), 0x1BFu);
    std::unique_ptr<cCommonFilterDlg> cleared(session.CreateFilterWidget(0, 1));
    for (QCheckBox *box : static_cast<LTPIFilterWidget *>(cleared.get())->Items())
        EXPECT_TRUE(box->isChecked());
}

} // namespace ltpipagestest
