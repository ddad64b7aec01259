// End to end in one process: a protocol-analyser window on a simulated analyser behind the USB
// layer; MDIO is chosen in the window's protocol settings dialog, the analyser's MDIO engine
// serves capture words, and the window's table shows the records the words encode, in order,
// between the start and stop markers.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/modules/mdio/MDIOModule.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOSetDlg.h"
#include "apps/mixscope/protocol/modules/mdio/tests/MDIOBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/settings/PAProtocolDlgRegistration.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"
#include "core/data/jXListRAM.h"

#include <QDialog>
#include <QMutex>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace mdiosimtest {
namespace {

constexpr uint32_t kMDIO = 2330;

// The cells the table shows: ST, OP, PHY, register or device, data or address, error.
struct Shown
{
    uint64_t time;
    QStringList cells;
    bool operator==(const Shown &o) const { return time == o.time && cells == o.cells; }
};

std::ostream &operator<<(std::ostream &o, const Shown &s)
{
    return o << s.time << " " << s.cells.join('|').toStdString();
}

template <typename Cells>
Shown shownOf(uint64_t time, const Cells &cells)
{
    Shown s{time, {}};
    for (int i = 0; i < 6; ++i)
        s.cells << (i == 2 && cells[2].isValid() ? QString::asprintf("%02X", cells[2].toUInt()) : cells[i].toString());
    return s;
}

class MDIOSimCapture : public pasimtest::SimProtocolCapture
{
protected:
    MDIOSimCapture() : SimProtocolCapture(kMDIO, &RegisterMDIOModule, "MDIO") {}
    void SetUp() override
    {
        SimProtocolCapture::SetUp();
        RegisterPAProtocolDlg();
    }
};

TEST_F(MDIOSimCapture, ChosenInTheDialogTheWindowShowsTheFramesTheEngineServes)
{
    mdiotest::BusWords bus;
    bus.periods = 3;
    bus.Clause22(2, 1, 2, 0x0141).Clause45(0, 3, 1, 0x0007).Clause45(3, 3, 1, 0x2040);
    bus.Clause45(0, 0, 3, 0x0100).Clause22(1, 0x1F, 0x10, 0xBEEF);
    bus.TaErrorFrame(mdiotest::MdioFrame{});
    bus.Clause45(2, 2, 7, 0x0042);
    const std::vector<uint32_t> words = bus.words;

    ASSERT_NO_FATAL_FAILURE(OpenWindowServing(words));

    // The user picks MDIO in the protocol settings dialog: its own page shows; OK.
    const bool pageShown = ChooseModuleWithPage([this](QDialog &d) {
        ExpectListedUnderItsName(d);
        return d.findChild<cMDIOSetDlg *>() != nullptr;
    });
    EXPECT_TRUE(pageShown);
    ASSERT_EQ(window->ProtocolId(), int(kMDIO));
    ASSERT_EQ(window->Session()->ProtocolId(), kMDIO);

    // What the module makes of the words decoded in one go, at the window's rate.
    std::vector<Shown> expected;
    {
        PAProtocolSession alone;
        ASSERT_EQ(alone.Create(kMDIO), 1);
        std::memcpy(alone.GetParamData() + 16, window->Session()->GetParamData() + 16, 8);
        QMutex lock;
        jXListRAM<PAReportRecord> list;
        alone.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
        alone.RunProtocolDecode(bus.Data(), bus.Length(), 3);
        alone.RunProtocolDecode(nullptr, 0, 0);
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            expected.push_back(shownOf(list.GetAt(i)->m_u64Time, list.GetAt(i)->m_cells));
    }
    ASSERT_EQ(expected.size(), 7u);
    EXPECT_EQ(expected[1].cells, (QStringList{"Clause 45", "Address", "03", "PMD/PMA(01)", "PMA/PMD control 2(0007)", ""}));
    EXPECT_EQ(expected[5].cells, (QStringList{"Clause 22", "Read", "", "", "", "TA"}));

    // A real device (no demo capture) on USB 3, one run without repetition.
    std::vector<pasimtest::ShownRecord> records;
    QStringList markers;
    ASSERT_NO_FATAL_FAILURE(Capture(expected.size(), records, markers));
    PADataModel *model = window->DataModel(0);
    std::vector<Shown> shown;
    for (const pasimtest::ShownRecord &r : records)
        shown.push_back(shownOf(r.time, r.cells));
    EXPECT_EQ(markers, (QStringList{"*** Capture Started", "*** Capture Stopped"}));
    EXPECT_EQ(shown, expected);
    EXPECT_GE(model->rowCount(), int(expected.size()));
    // The table shows the module's columns.
    EXPECT_EQ(model->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("REGADDR/DEVTYPE"));
}

} // namespace
} // namespace mdiosimtest
