// The panels as the real toolbar creates them through its registry.
#include "apps/mixscope/subwindow/toolbar/tests/ToolBarFixture.h"
#include "apps/mixscope/logicanalyser/toolpanels/LaPopupScrollBar.h"
#include "apps/mixscope/logicanalyser/toolpanels/ToolPanels.h"
#include "apps/mixscope/logicanalyser/toolpanels/LaCursorMove.h"
#include "apps/mixscope/logicanalyser/toolpanels/tests/FakeCursorArea.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "core/triggers/channel/tests/FakeLaLabelSource.h"

#include <QComboBox>
#include <QToolButton>

#include <QSlider>

#include <gtest/gtest.h>

namespace {

// Clears both factories after each test, before the base class tears down. The second test
// registers a lambda that refers to its own local variables, which must not be called once the
// test body has ended.
class ToolBarPanels : public ToolBarFixture
{
protected:
    void TearDown() override
    {
        RegisterThresholdPopupFactory(nullptr);
        RegisterCursorMoveFactory(nullptr);
        ToolBarFixture::TearDown();
    }
};

TEST_F(ToolBarPanels, TheToolbarsThresholdPopupReportsBothGroupsInMillivolts)
{
    // Registration has to come before the toolbar is made, because the toolbar gets its panels
    // from the registered factories.
    RegisterToolPanels();
    window = new TestSubWindow(&host, main.get());
    bar = new LaToolBar(window);
    auto *popup = qobject_cast<LaPopupScrollBar *>(bar->ThresholdPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isHidden());
    EXPECT_TRUE(popup->windowFlags() & Qt::Popup);

    popup->SetScale(5.0, -5.0, 0.1, 3, QStringLiteral("%1 V"));
    QSignalSpy thresholds(bar, &LaToolBar::sig_ThresholdChanged);
    // Position 68 gives -5.0 + 68 * 0.1 = 1.8 V. The one move reports both groups: the untouched
    // first at -5000 mV, then the second at 1800 mV with group number 1.
    popup->findChild<QSlider *>(QStringLiteral("slSlider2"))->setValue(68);   // 1.8 V
    ASSERT_EQ(thresholds.count(), 2);
    EXPECT_EQ(thresholds.at(0).at(0).toInt(), -5000);
    EXPECT_EQ(thresholds.at(1).at(0).toInt(), 1800);
    EXPECT_EQ(thresholds.at(1).at(1).toInt(), 1);
}

TEST_F(ToolBarPanels, TheToolbarsCursorMovePanelIsBoundToItsWindowAndStepsOnEnter)
{
    FakeLaLabelSource labels;
    labels.Add("CLK", 0, {3});
    labels.Add("DATA", 1, {8, 9, 10, 11});
    FakeCursorArea area;
    area.hits = {100, 200, 300};
    QWidget *boundOwner = nullptr;
    // The callback receives each new panel with its owner window and binds it to the doubles,
    // which are captured by reference and so must outlive the panel's use of them.
    RegisterToolPanels([&](LaCursorMove *panel, QWidget *owner) {
        boundOwner = owner;
        panel->SetWaveformArea(&area, &labels);
    });
    bar = MakeToolBar(false);
    auto *panel = qobject_cast<LaCursorMove *>(bar->GetCursorMove());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(boundOwner, window);
    EXPECT_EQ(panel->parentWidget() != nullptr, true);
    // One CLK channel and four of DATA: a count of 5 proves that the binding filled the list.
    EXPECT_EQ(panel->cbChannel->count(), 5);

    // The toolbar's Enter reaches the panel as a direct call: a single move to the left.
    panel->StepCursor();
    ASSERT_EQ(area.requests.size(), 1u);
    EXPECT_EQ(area.requests[0].kind, "edge");
    EXPECT_FALSE(area.requests[0].right);

    // The remaining calls only set the panel up for two pictures, one with a pulse condition and
    // one with an edge condition; nothing is compared.
    panel->SelectPulseCondition("DATA", 0, 6, 2000, 5000000);
    SaveWidgetGrab(panel->grab(), "LaCursorMove_pulse");
    panel->SelectEdgeCondition("DATA(CH9)", 8, 1);
    SaveWidgetGrab(panel->grab(), "LaCursorMove_edge");
}

} // namespace
