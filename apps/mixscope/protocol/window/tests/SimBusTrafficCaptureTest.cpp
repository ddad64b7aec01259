// End to end in one process: a protocol-analyser window on the analyser a run without hardware
// plugs in with bus traffic on its inputs (sim::makeSimInstruments with SimLogic::Bus, as
// JX_SIM_LA_SIGNALS=bus does), captures with each of the I2C, UART, SPI and CAN modules set to
// the lines and rates of the traffic (sim/stream/SimBusTraffic.h): the module's firmware block
// reaches the simulated engine through the run time, and the window's table lists the traffic's
// transfers, period by period, at the bus's own times.
#include "apps/mixscope/protocol/modules/can/CANModule.h"
#include "apps/mixscope/protocol/modules/can/cCANParam.h"
#include "apps/mixscope/protocol/modules/can/tests/CANBusWords.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/spi/SPIModule.h"
#include "apps/mixscope/protocol/modules/spi/cSPIParam.h"
#include "apps/mixscope/protocol/modules/uart/UARTModule.h"
#include "apps/mixscope/protocol/modules/uart/cUARTParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/data/CaptureLists.h"
#include "sim/stream/SimBusTraffic.h"
#include "sim/stream/SimInstruments.h"
#include "testing/EventLoopWait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pawindow_simbus_test {
namespace {

namespace B = PAParamBlock;
using pasimtest::ShownRecord;

constexpr uint64_t kStepPs = 160000;   // a step of the traffic
constexpr uint64_t kPeriodPs = uint64_t(sim::kSimBusPeriodSteps) * kStepPs;

// The data bytes of a data cell (byte 1: the bytes follow; byte 2: the bytes, then as many marks).
QString DataHex(const QVariant &cell)
{
    const QByteArray b = cell.toByteArray();
    if (b.isEmpty())
        return QString();
    const int n = b[0] == 2 ? (b.size() - 1) / 2 : b.size() - 1;
    return QString::fromLatin1(b.mid(1, n).toHex(' ').toUpper());
}

struct BusRow
{
    const char *name;                // the module's name in the protocol dialog
    uint32_t module;
    bool (*registerModule)();
    const char *page;                // its settings page; null: the window's own I2C
    std::function<void(uint8_t *param)> lines;   // the traffic's lines and rates into the block
    int skip;                        // records before the first transfer (I2C's legend)
    std::function<QString(const ShownRecord &)> text;
    std::vector<QString> period;     // the texts of one period's records, in order
};

std::ostream &operator<<(std::ostream &os, const BusRow &row) { return os << row.name; }

template <class T>
void Put(uint8_t *p, int at, T v)
{
    B::Put<T>(p, at, v);
}

const BusRow kRows[] = {
    {"I2C", pasimtest::kI2CProtocol, &RegisterI2CModule, nullptr,
     [](uint8_t *) {},   // SCL 0, SDA 1 and 50 MHz are the window's defaults
     1, [](const ShownRecord &r) { return r.cells[1].toString() + QLatin1Char(' ') + DataHex(r.cells[3]); },
     {"50 12 34", "3C AB"}},
    {"UART", UARTParamBlock::kProtocolId, &RegisterUARTModule, "cUARTSetDlg",
     [](uint8_t *p) {
         namespace P = UARTParamBlock;
         Put<int32_t>(p, P::kBaudRate, 250000);
         Put<uint32_t>(p, B::kBitRate, 250000);
         Put<uint64_t>(p, B::kSampleRate, 2500000);
         Put<int32_t>(p, P::kTxChannel, 2);
         Put<int32_t>(p, P::kRxChannel, 7);   // a line without traffic
         p[P::kIdleOption] = 1;
         Put<int32_t>(p, P::kWrap, 8);
         Put<uint32_t>(p, P::kMarker, P::kMarkerValue);
     },
     0, [](const ShownRecord &r) { return r.cells[0].toString() + QLatin1Char(' ') + r.cells[1].toString().trimmed(); },
     {"0 48 69 21"}},
    {"SPI", SPIParamBlock::kProtocolId, &RegisterSPIModule, "cSPISetDlg",
     [](uint8_t *p) {
         namespace P = SPIParamBlock;
         Put<int32_t>(p, P::kClk, 3);
         Put<int32_t>(p, P::kSdi, 4);
         Put<int32_t>(p, P::kCs, 5);
         Put<int32_t>(p, P::kSdo, 7);   // a line without traffic: idle high
     },
     0, [](const ShownRecord &r) { return r.cells[0].toString() + QLatin1Char(' ') + DataHex(r.cells[1]); },
     {"0 A5", "1 FF", "0 3C", "1 FF", "0 0F", "1 FF"}},
    {"CAN", CANParamBlock::kProtocolId, &RegisterCanModule, "cCANSetDlg",
     [](uint8_t *p) {
         Put<int32_t>(p, CANParamBlock::kChannel, 6);
         Put<uint32_t>(p, B::kBitRate, 125000);
     },
     0,
     [](const ShownRecord &r) {
         return QString::number(r.cells[1].toUInt(), 16).toUpper() + QLatin1Char(' ') + DataHex(r.cells[3]);
     },
     {"123 11 22 33", "7A5 DE AD", "45 01 02 03 04 05"}},
};

class SimBusTrafficCapture : public pasimtest::SimProtocolCapture, public ::testing::WithParamInterface<BusRow>
{
protected:
    SimBusTrafficCapture() : SimProtocolCapture(GetParam().module, GetParam().registerModule, GetParam().name) {}

    // The analyser main plugs for JX_SIM_ANALYSER=1 with JX_SIM_LA_SIGNALS=bus.
    void PlugBusAnalyser() { bench.registry.plug("sim:01", sim::makeSimInstruments(1, sim::SimLogic::Bus).front()); }
};

TEST_P(SimBusTrafficCapture, TheTableListsTheTrafficsTransfersPeriodByPeriod)
{
    const BusRow &row = GetParam();
    PlugBusAnalyser();
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    window->BuildSettingsSet({{pasimtest::kI2CProtocol, "I2C"}, {row.module, row.name}});
    if (row.page) {
        ASSERT_TRUE(ChooseModule(row.page)) << "the " << row.name << " module's settings page is not shown";
        ASSERT_EQ(window->Session()->ProtocolId(), row.module);
    }
    row.lines(window->Session()->GetParamData());

    const size_t perPeriod = row.period.size();
    std::vector<ShownRecord> shown;
    QStringList markers;
    ASSERT_NO_FATAL_FAILURE(Capture(size_t(row.skip) + 3 * perPeriod, shown, markers));
    ASSERT_EQ(markers.value(0), QStringLiteral("*** Capture Started"));
    ASSERT_GE(shown.size(), size_t(row.skip) + 3 * perPeriod);
    const std::vector<ShownRecord> transfers(shown.begin() + row.skip, shown.end());
    for (size_t i = 0; i < 3 * perPeriod; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row.text(transfers[i]), row.period[i % perPeriod]);
        if (i >= perPeriod) {
            EXPECT_EQ(transfers[i].time - transfers[i - perPeriod].time, kPeriodPs) << "a period later";
        }
    }
    SaveWindowPicture(("sim_bus_" + QString::fromLatin1(row.name).toLower().toStdString() + "_window.png").c_str());
}

INSTANTIATE_TEST_SUITE_P(Modules, SimBusTrafficCapture, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<BusRow> &info) { return std::string(info.param.name); });

// The CAN frames as the engine frames them: identifier, length, the CRC the frame carries (an
// independent CRC-15 of the frame's bits) and the receiver's acknowledgement, without an error.
class SimBusTrafficCAN : public pasimtest::SimProtocolCapture
{
protected:
    SimBusTrafficCAN() : SimProtocolCapture(CANParamBlock::kProtocolId, &RegisterCanModule, "CAN") {}
};

TEST_F(SimBusTrafficCAN, FramesCarryTheirCrcAndAcknowledgement)
{
    bench.registry.plug("sim:01", sim::makeSimInstruments(1, sim::SimLogic::Bus).front());
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    window->BuildSettingsSet({{pasimtest::kI2CProtocol, "I2C"}, {CANParamBlock::kProtocolId, "CAN"}});
    ASSERT_TRUE(ChooseModule("cCANSetDlg"));
    kRows[3].lines(window->Session()->GetParamData());
    std::vector<ShownRecord> shown;
    QStringList markers;
    ASSERT_NO_FATAL_FAILURE(Capture(3, shown, markers));
    const struct
    {
        uint32_t id;
        std::vector<uint8_t> data;
    } frames[] = {{0x123, {0x11, 0x22, 0x33}}, {0x7A5, {0xDE, 0xAD}}, {0x045, {1, 2, 3, 4, 5}}};
    ASSERT_GE(shown.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        cantest::Frame f;
        f.id = frames[i].id;
        f.dlc = int(frames[i].data.size());
        f.data = frames[i].data;
        const ShownRecord &r = shown[size_t(i)];
        EXPECT_EQ(r.cells[0].toInt(), 0) << "a base-format data frame";
        EXPECT_EQ(r.cells[2].toUInt(), frames[i].data.size());
        EXPECT_EQ(r.cells[4].toUInt(), cantest::ClassicCrc15(cantest::ClassicFrameBits(f)));
        EXPECT_TRUE(r.cells[5].toBool()) << "acknowledged";
        EXPECT_EQ(r.cells[6].toString(), QString()) << "no error";
        EXPECT_EQ(r.flags, 15) << "a complete frame";
    }
}

// With the waveform included the engine's words carry SCL and SDA: the window's waveform area
// holds the bus's own lines, a point at each of their changes; without it the words carry the
// transfers alone, which the table lists all the same.
struct WaveCase
{
    const char *name;
    int mode;   // the toolbar's include-waveform choice: 0 hidden, 1 all
};

class SimBusTrafficWaveform : public pasimtest::SimProtocolCapture, public ::testing::WithParamInterface<WaveCase>
{
protected:
    SimBusTrafficWaveform() : SimProtocolCapture(pasimtest::kI2CProtocol, &RegisterI2CModule, "I2C") {}
};

TEST_P(SimBusTrafficWaveform, TheWaveformAreaHoldsTheBussLines)
{
    bench.registry.plug("sim:01", sim::makeSimInstruments(1, sim::SimLogic::Bus).front());
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    window->ToolBar()->SetWaveformMode(GetParam().mode, true, true);
    std::vector<ShownRecord> shown;
    QStringList markers;
    ASSERT_NO_FATAL_FAILURE(Capture(1 + 4, shown, markers));
    ASSERT_GE(shown.size(), 5u);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(kRows[0].text(shown[i]), kRows[0].period[(i - 1) % 2]) << i;
    QCoreApplication::processEvents();
    const CaptureLists *lists = window->Waveform()->GetCaptureLists();
    ASSERT_NE(lists, nullptr);
    if (GetParam().mode == 0) {
        EXPECT_EQ(lists->EntryCount(), 0u) << "no samples without the waveform";
        return;
    }
    // Every point reads SCL and SDA as the bus has them then, and the next point comes where
    // they next change (the last point closes the capture).
    ASSERT_GT(lists->EntryCount(), 2u);
    const uint64_t end = lists->TimeStamp(lists->EntryCount() - 1);
    EXPECT_GT(end, 2 * kPeriodPs) << "two periods of the bus at the least";
    for (uint64_t i = 0; i + 1 < lists->EntryCount(); ++i) {
        SCOPED_TRACE(i);
        const uint64_t t = lists->TimeStamp(i);
        const int64_t step = int64_t(t / kStepPs);
        ASSERT_EQ(lists->Sample(i)[0] & 3, sim::simBusLines(step) & 3) << t << " ps";
        const uint64_t next = uint64_t(sim::simBusNextChange(step, 3)) * kStepPs;
        ASSERT_EQ(lists->TimeStamp(i + 1), std::min(next, end));
    }
}

INSTANTIATE_TEST_SUITE_P(I2C, SimBusTrafficWaveform,
                         ::testing::Values(WaveCase{"WaveformShown", 1}, WaveCase{"WaveformHidden", 0}),
                         [](const ::testing::TestParamInfo<WaveCase> &i) { return std::string(i.param.name); });

} // namespace
} // namespace pawindow_simbus_test
