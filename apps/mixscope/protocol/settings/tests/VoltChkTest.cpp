// The voltage range dialog driven with synthesised mouse drags under the offscreen platform:
// markers dragged past each other and beyond the scale's ends, Default and OK, the ticks, the
// range text, and the firmware encoding of the chosen window.
#include "apps/mixscope/protocol/settings/cVoltChk.h"

#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "testing/EventLoopWait.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace voltchk_test {
namespace {

// Rail 1 (index 0) as the SVID page opens it, and rail 2.
VoltChkRange Rail1() { return {270, 360, 270, 360, 0, 500, 0}; }
VoltChkRange Rail2() { return {170, 195, 170, 195, 150, 250, 1}; }

class VoltChk : public ::testing::Test
{
protected:
    void Open(VoltChkRange r)
    {
        range = r;
        dlg = std::make_unique<cVoltChk>(&range);
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get(), jx::test::HangBound()));
    }
    QPoint MarkerCentre(int marker) const { return dlg->GrabRect(marker).center(); }
    // Press on the marker, move with the left button held, release there.
    void Drag(int marker, int toY)
    {
        const QPoint from = MarkerCentre(marker);
        QTest::mousePress(dlg.get(), Qt::LeftButton, Qt::NoModifier, from);
        ASSERT_EQ(dlg->Dragged(), marker);
        const QPoint to(from.x(), toY);
        QMouseEvent move(QEvent::MouseMove, to, dlg->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dlg.get(), &move);
        QTest::mouseRelease(dlg.get(), Qt::LeftButton, Qt::NoModifier, to);
        EXPECT_EQ(dlg->Dragged(), cVoltChk::kNoMarker);
    }
    QString RangeText() const { return dlg->findChild<QLineEdit *>("m_ShowRange")->text(); }
    void Click(const char *name) { QTest::mouseClick(dlg->findChild<QPushButton *>(name), Qt::LeftButton); }

    VoltChkRange range{};
    std::unique_ptr<cVoltChk> dlg;
};

TEST_F(VoltChk, MarkersDraggedPastEachOtherAreOrderedOnlyByOk)
{
    Open(Rail1());
    EXPECT_EQ(dlg->windowTitle(), "Voltage Range Settings");
    SaveWidgetGrab(dlg->grab(), "cVoltChk");
    // The first marker (2.70 V) goes up to 4.00 V, above the second (3.60 V).
    Drag(0, dlg->YOf(400));
    EXPECT_NEAR(dlg->First(), 400, 1);
    EXPECT_EQ(dlg->Second(), 360);
    // The range text orders them; the values themselves stay as dragged.
    EXPECT_EQ(RangeText(), QStringLiteral(" 3.6 V < VDD1 < %1").arg(cVoltChk::FormatVolts(dlg->First())));
    EXPECT_GT(dlg->First(), dlg->Second());
    SaveWidgetGrab(dlg->grab(), "cVoltChk-crossed");
    Click("bnOK");
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->First(), 360);
    EXPECT_NEAR(dlg->Second(), 400, 1);
}

TEST_F(VoltChk, DragsBeyondTheEndsStopThere)
{
    Open(Rail1());
    Drag(1, dlg->YOf(500) - 80);
    EXPECT_EQ(dlg->Second(), 500);
    EXPECT_EQ(MarkerCentre(1).y(), dlg->YOf(500));
    Drag(0, dlg->YOf(0) + 80);
    EXPECT_EQ(dlg->First(), 0);
    EXPECT_EQ(MarkerCentre(0).y(), dlg->YOf(0));
    EXPECT_EQ(RangeText(), " 0 V < VDD1 < 5 V");
}

TEST_F(VoltChk, ThePressOutsideTheMarkersDragsNothing)
{
    Open(Rail1());
    const QPoint away(20, dlg->YOf(100));
    QTest::mousePress(dlg.get(), Qt::LeftButton, Qt::NoModifier, away);
    EXPECT_EQ(dlg->Dragged(), cVoltChk::kNoMarker);
    QMouseEvent move(QEvent::MouseMove, QPoint(20, dlg->YOf(300)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dlg.get(), &move);
    QTest::mouseRelease(dlg.get(), Qt::LeftButton, Qt::NoModifier, away);
    EXPECT_EQ(dlg->First(), 270);
    EXPECT_EQ(dlg->Second(), 360);
}

TEST_F(VoltChk, DefaultOnTheSecondRailGivesSeventyAndThirtyPercentAndOkOrdersThem)
{
    Open(Rail2());
    Click("bnDefault");
    EXPECT_EQ(dlg->First(), 220);
    EXPECT_EQ(dlg->Second(), 180);
    EXPECT_EQ(dlg->Extra1(), 220);
    EXPECT_EQ(dlg->Extra2(), 180);
    EXPECT_EQ(MarkerCentre(0).y(), dlg->YOf(220));
    Click("bnOK");
    EXPECT_EQ(dlg->First(), 180);
    EXPECT_EQ(dlg->Second(), 220);
    EXPECT_EQ(RangeText(), QStringLiteral(" %1 < VDD%2 < %3")
                               .arg(cVoltChk::FormatVolts(180))
                               .arg(2)
                               .arg(cVoltChk::FormatVolts(220)));
    EXPECT_EQ(RangeText(), " 1.8 V < VDD2 < 2.2 V");
}

TEST_F(VoltChk, CancelKeepsTheValuesAsTheyWere)
{
    Open(Rail2());
    Click("bnCancel");
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(range.first, 170);
}

TEST_F(VoltChk, TheScaleHasElevenTicksHalfAVoltApart)
{
    Open(Rail1());
    const QList<int> ticks = dlg->TickValues();
    ASSERT_EQ(ticks.size(), 11);
    QStringList labels;
    for (int v : ticks)
        labels << cVoltChk::FormatVolts(v);
    EXPECT_EQ(labels, (QStringList{"0 V", "0.5 V", "1 V", "1.5 V", "2 V", "2.5 V", "3 V", "3.5 V", "4 V", "4.5 V",
                                   "5 V"}));
    // The ends of the scale lie 20 pixels below the area's top and 19 above its bottom.
    const QRect area = dlg->DrawArea()->geometry();
    EXPECT_EQ(dlg->YOf(500), area.top() + 20);
    EXPECT_EQ(dlg->YOf(0), area.bottom() - 19);
    EXPECT_EQ(dlg->ValueOf(dlg->YOf(250)), 250);
    EXPECT_EQ(cVoltChk::FormatVolts(270), "2.7 V");
}

TEST(VoltChkEncoding, TheWindowIsATwelveBitReadingLeftAlignedAndHeldAtFullScale)
{
    struct Case
    {
        uint16_t volts; // 10 mV
        uint16_t code;
    };
    // Up to 4.00 V the reading fits 12 bits; from there it stays at full scale instead of
    // wrapping to 0x0000 (4.00 V) or 0x4000 (5.00 V).
    const Case cases[] = {{360, 0xE660}, {270, 0xACC0}, {0, 0x0000}, {399, 0xFF50},
                          {400, 0xFFF0}, {450, 0xFFF0}, {500, 0xFFF0}, {65535, 0xFFF0}};
    for (const Case &c : cases) {
        uint16_t high = 1, low = 1, extra = 1;
        EXPECT_TRUE(cVoltChk::EncodeFwWindow(&high, &low, &extra, c.volts, c.volts, true));
        EXPECT_EQ(high, c.code) << c.volts;
        EXPECT_EQ(low, c.code) << c.volts;
        EXPECT_EQ(extra, 10000);
    }
    uint16_t high = 1, low = 1, extra = 1234;
    EXPECT_TRUE(cVoltChk::EncodeFwWindow(&high, &low, &extra, 360, 270, false));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0xFFFF);
    EXPECT_EQ(extra, 1234);
}

} // namespace
} // namespace voltchk_test
