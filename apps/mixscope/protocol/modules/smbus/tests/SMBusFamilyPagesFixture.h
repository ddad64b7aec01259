#pragma once
// The fixture of the SMBus family's page tests (SMBus, and PMBus on top of it): the module
// registered and a session of it created for the test, its settings page and filter widget made
// through the module's slots as the core's dialogs make them, and the blocks they edit. The
// clock-stretching door is emptied after each test.

#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyClockStretchDoor.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <gtest/gtest.h>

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

    PAProtocolSession session;
};

} // namespace smbusfamilytest
