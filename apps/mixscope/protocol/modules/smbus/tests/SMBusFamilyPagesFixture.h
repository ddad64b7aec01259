#pragma once
// The fixture of the SMBus family's page tests (SMBus, and PMBus on top of it): the module
// registered and a session of it created for the test, its settings page and filter widget made
// through the module's slots as the core's dialogs make them, and the blocks they edit. The
// clock-stretching door is emptied after each test. The checks both buses' pages pass are the
// fixture's; what differs between the buses (the page's name, its default port, the editor's
// bus kind, the pictures' names) is each test's argument.

#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyClockStretchDoor.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSize>
#include <QString>
#include <QTest>

#include <cstdint>
#include <memory>
#include <vector>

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

    // The page as it opens: its name and size, the two address modes, SCL and SDA on rows 0 and 1
    // of the bus's default port, PEC off and the clock-stretching editor's button disabled.
    void checkOpenedPage(SettingPage &p, const char *name, bool extendedPort)
    {
        EXPECT_EQ(p.objectName(), QString::fromLatin1(name));
        EXPECT_EQ(p.size(), QSize(800, 640));
        EXPECT_EQ(p.Form()->m_CB_AddrMode->count(), 2);
        EXPECT_EQ(p.Form()->m_CB_AddrMode->itemText(1), QStringLiteral("8-bit addressing (Include R/W in Address)"));
        EXPECT_EQ(p.ChannelWidget()->IsExtendedPort(), extendedPort);
        EXPECT_EQ(p.ChannelWidget()->GetRowChannel(0), 0);
        EXPECT_EQ(p.ChannelWidget()->GetRowChannel(1), 1);
        EXPECT_FALSE(p.Form()->m_CK_PEC->isChecked());
        EXPECT_FALSE(p.Form()->bnClkStretching->isEnabled());
    }

    // Channels 2 and 3 of the analyser's own port, 8-bit addresses and PEC, stored on OK; the
    // stored 8-bit mode gives the record table its 8-bit title once the block is applied.
    void checkUserChannelsTwoAndThree(SettingPage &p)
    {
        namespace B = PAParamBlock;
        namespace P = SMBusFamilyParamBlock;
        p.ChannelWidget()->SetRowChannel(0, 2);
        p.ChannelWidget()->SetRowChannel(1, 3);
        p.Form()->m_CB_AddrMode->setCurrentIndex(1);
        p.Form()->m_CK_PEC->setChecked(true);
        p.SettingOK();
        EXPECT_EQ(block()[P::kExtPort], 0);
        EXPECT_EQ(B::Get<int32_t>(block(), P::kScl), 2);
        EXPECT_EQ(B::Get<int32_t>(block(), P::kSda), 3);
        EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), 0xCu);
        EXPECT_EQ(B::Get<int32_t>(block(), P::kAddrMode), 1);
        EXPECT_EQ(B::Get<int32_t>(block(), P::kPecOn), 1);
        std::vector<uint8_t> stored(block(), block() + P::kSize);
        session.SetParamBlock(stored.data());
        char title[64] = {};
        ASSERT_TRUE(session.ColumnTitle(2, title, false));
        EXPECT_STREQ(title, "Address(8b)");
    }

    // Unticking "Clock Stretching" disables the editor's button and clears the three checks at
    // once, without OK (the page is cancelled); the box's own flag stays.
    void checkUntickingClockStretchingClearsTheOptions()
    {
        namespace P = SMBusFamilyParamBlock;
        block()[P::kClkStretchOn] = 1;
        block()[P::kStretchCheck] = block()[P::kTimeoutCheck] = block()[P::kViolationCheck] = 1;
        auto p = page();
        EXPECT_TRUE(p->Form()->bnClkStretching->isEnabled());
        QTest::mouseClick(p->Form()->ckClkStretching, Qt::LeftButton);
        EXPECT_FALSE(p->Form()->bnClkStretching->isEnabled());
        EXPECT_EQ(block()[P::kStretchCheck], 0);
        EXPECT_EQ(block()[P::kTimeoutCheck], 0);
        EXPECT_EQ(block()[P::kViolationCheck], 0);
        EXPECT_EQ(block()[P::kClkStretchOn], 1);
    }

    // The other port than the bus's default, PEC and clock stretching ticked and a time-out check
    // stored: Default brings back the default port, clears them and sets the threshold to 1.6 V.
    void checkSettingDefault(SettingPage &p, bool extendedPortByDefault)
    {
        p.ChannelWidget()->SetLAPort(!extendedPortByDefault);
        p.Form()->m_CK_PEC->setChecked(true);
        p.Form()->ckClkStretching->setChecked(true);
        block()[SMBusFamilyParamBlock::kTimeoutCheck] = 1;
        p.SettingDefault();
        EXPECT_EQ(p.ChannelWidget()->IsExtendedPort(), extendedPortByDefault);
        EXPECT_FALSE(p.Form()->m_CK_PEC->isChecked());
        EXPECT_FALSE(p.Form()->ckClkStretching->isChecked());
        EXPECT_FALSE(p.Form()->bnClkStretching->isEnabled());
        EXPECT_EQ(block()[SMBusFamilyParamBlock::kTimeoutCheck], 0);
        EXPECT_EQ(p.ThresWidget()->GetThreshold(), 1600);
    }

    // Both pages as they open, saved as folder/pageFile.png and folder/filterFile.png in the
    // temporary folder for a look.
    void grabBothPages(const char *folder, const char *pageFile, const char *filterFile)
    {
        auto p = page();
        auto f = filterPage();
        const QString dir = QDir::temp().filePath(QString::fromLatin1(folder));
        QDir().mkpath(dir);
        EXPECT_TRUE(p->grab().save(dir + QStringLiteral("/%1.png").arg(QString::fromLatin1(pageFile))));
        EXPECT_TRUE(f->grab().save(dir + QStringLiteral("/%1.png").arg(QString::fromLatin1(filterFile))));
    }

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
