#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <gtest/gtest.h>

TEST(WfmSubWnd, SettingsPerWorkModeStayApart)
{
    DsoDisplay display;
    WfmSubWnd wnd(&display);
    CtrlPanelParam a;
    a.iChannelCount = 2;
    CtrlPanelParam b;
    b.iChannelCount = 3;
    ASSERT_TRUE(wnd.setCtrlParam(a, WfmSubWnd::kScopeMode));
    ASSERT_TRUE(wnd.setCtrlParam(b, WfmSubWnd::kEvMode));
    EXPECT_FALSE(wnd.setCtrlParam(b, WfmSubWnd::kWorkModes));
    EXPECT_EQ(wnd.ctrlParam().iChannelCount, 2);
    ASSERT_TRUE(wnd.setWorkMode(WfmSubWnd::kEvMode));
    EXPECT_EQ(wnd.ctrlParam().iChannelCount, 3);
    EXPECT_EQ(wnd.ctrlParam(WfmSubWnd::kScopeMode).iChannelCount, 2);
}
