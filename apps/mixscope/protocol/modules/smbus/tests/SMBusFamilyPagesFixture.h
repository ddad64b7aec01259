#pragma once
// The fixture of the SMBus family's page tests (SMBus, and PMBus on top of it): the module
// registered and a session of it created for the test, its settings page and filter widget made
// through the module's slots as the core's dialogs make them, and the blocks they edit. The
// clock-stretching door is emptied after each test.

#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyClockStretchDoor.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cstdint>
#include <memory>

namespace smbusfamilytest {

template <uint32_t Id, bool (*Register)(), typename SettingPage, typename FilterPage, typename Filter>
struct SMBusFamilyPagesFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(Register());
        ASSERT_EQ(session.Create(Id), 1);
    }
    void TearDown() override
    {
        SetSMBusFamilyClockStretchEditor(nullptr);
        PAUnregisterProtocolModule(Id);
    }
    uint8_t *block() { return session.GetParamData(); }
    std::unique_ptr<SettingPage> page()
    {
        return std::unique_ptr<SettingPage>(static_cast<SettingPage *>(session.CreateSettingWidget(0)));
    }
    std::unique_ptr<FilterPage> filterPage()
    {
        return std::unique_ptr<FilterPage>(static_cast<FilterPage *>(session.CreateFilterWidget(0, 0)));
    }
    uint8_t *filterBlock() { return static_cast<Filter *>(session.m_pFilter.get())->Block(); }

    // The page's clock-stretching button opens the installed editor with the module's bus kind;
    // a cancelled edit leaves the block as it was, an accepted one stores the edited values.
    void checkClockStretchingDialogCancelledOrAccepted(int wantKind)
    {
        block()[SMBusFamilyParamBlock::kClkStretchOn] = 1;
        block()[SMBusFamilyParamBlock::kStretchCheck] = 1;
        PAParamBlock::Put<uint32_t>(block(), SMBusFamilyParamBlock::kTimeoutNs, 1234);
        int kind = -1;
        bool accept = false;
        SetSMBusFamilyClockStretchEditor([&](I2CClockStretchValues &v, int busKind, QWidget *) {
            kind = busKind;
            v.stretchCheck = false;
            v.timeoutCheck = v.violationCheck = true;
            v.timeoutNs = 100000;
            return accept;
        });
        auto p = page();
        QTest::mouseClick(p->Form()->bnClkStretching, Qt::LeftButton);
        EXPECT_EQ(kind, wantKind);
        EXPECT_EQ(block()[SMBusFamilyParamBlock::kStretchCheck], 1);
        EXPECT_EQ(PAParamBlock::Get<uint32_t>(block(), SMBusFamilyParamBlock::kTimeoutNs), 1234u);
        accept = true;
        QTest::mouseClick(p->Form()->bnClkStretching, Qt::LeftButton);
        EXPECT_EQ(block()[SMBusFamilyParamBlock::kStretchCheck], 0);
        EXPECT_EQ(block()[SMBusFamilyParamBlock::kTimeoutCheck], 1);
        EXPECT_EQ(block()[SMBusFamilyParamBlock::kViolationCheck], 1);
        EXPECT_EQ(PAParamBlock::Get<uint32_t>(block(), SMBusFamilyParamBlock::kTimeoutNs), 100000u);
    }

    PAProtocolSession session;
};

} // namespace smbusfamilytest
