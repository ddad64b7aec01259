// The panels as the real toolbar creates them through its registry.
#include "apps/mixscope/logicanalyser/toolbar/tests/ToolBarFixture.h"
#include "apps/mixscope/logicanalyser/toolpanels/LaPopupScrollBar.h"

#include <QSlider>

#include <gtest/gtest.h>

namespace {

class ToolBarPanels : public ToolBarFixture
{
protected:
    void TearDown() override
    {
        RegisterThresholdPopupFactory(nullptr);
        ToolBarFixture::TearDown();
    }
};

TEST_F(ToolBarPanels, TheToolbarsThresholdPopupReportsBothGroupsInMillivolts)
{
    RegisterToolPanels();
    window = new TestSubWindow(&host, main.get());
    bar = new LaToolBar(window);
    auto *popup = qobject_cast<LaPopupScrollBar *>(bar->ThresholdPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isHidden());
    EXPECT_TRUE(popup->windowFlags() & Qt::Popup);

    popup->SetScale(5.0, -5.0, 0.1, 3, QStringLiteral("%1 V"));
    QSignalSpy thresholds(bar, &LaToolBar::sig_ThresholdChanged);
    popup->findChild<QSlider *>(QStringLiteral("slSlider2"))->setValue(68);   // 1.8 V
    ASSERT_EQ(thresholds.count(), 2);
    EXPECT_EQ(thresholds.at(0).at(0).toInt(), -5000);
    EXPECT_EQ(thresholds.at(1).at(0).toInt(), 1800);
    EXPECT_EQ(thresholds.at(1).at(1).toInt(), 1);
}

} // namespace
