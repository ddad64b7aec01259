// Every built-in protocol module's firmware block, zero-padded behind the parameter block's
// header as the run time sends it, selects the simulated analysers' engine of its own protocol
// (sim/stream/SimProtocolEngines.h) or none: a window of another protocol on the simulated bus
// traffic is never handed words of a protocol it does not decode.
#include "apps/mixscope/protocol/modules/can/cCANParam.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CParam.h"
#include "apps/mixscope/protocol/modules/spi/cSPIParam.h"
#include "apps/mixscope/protocol/modules/uart/cUARTParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "sim/stream/SimProtocolEngines.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

// Made at configure time from the parts' declarations (jx_program_part), as for the program.
void RegisterProgramParts();

namespace {

using sim::SimEngineKind;
namespace B = PAParamBlock;

constexpr size_t kHeaderBytes = 172;   // the parameter block's header of the simulated analysers
constexpr size_t kCommandBytes = 1024;

// The sample period the run time gives the instrument for the module's rate, in units of 5 ns:
// the divider of the 200 MHz clock plus 2, the undivided clock at 200 MHz and above.
uint64_t ClockUnits(const uint8_t *param)
{
    const uint64_t rate = B::Get<uint64_t>(param, B::kSampleRate);
    return rate == 0 || rate >= 200000000 ? 1 : 200000000 / rate;
}

// The module's firmware block as the simulated analyser receives it.
std::vector<uint8_t> ConfigOf(PAProtocolSession &session)
{
    uint8_t modeWord[64] = {};
    uint8_t *block = modeWord;
    const int length = std::abs(session.GetFwConfig(&block));
    std::vector<uint8_t> config(kCommandBytes - kHeaderBytes, 0);
    if (block != modeWord) {
        std::memcpy(config.data(), block, std::min(size_t(length), config.size()));
        delete[] block;
    }
    return config;
}

SimEngineKind EngineOf(uint32_t id, const std::function<void(uint8_t *param)> &settings = {})
{
    PAProtocolSession session;
    EXPECT_GE(session.Create(id), 1) << id;
    if (settings)
        settings(session.GetParamData());
    const std::vector<uint8_t> config = ConfigOf(session);
    return sim::simEngineKind(config.data(), config.size(), ClockUnits(session.GetParamData()));
}

TEST(SimEngineBlocks, EachModulesDefaultBlockSelectsItsOwnEngineOrNone)
{
    RegisterProgramParts();
    int modules = 0;
    for (int i = 0; i < kPAProtocolCount; ++i) {
        const PAProtocolFixed &m = PAProtocolFixedEntry(i);
        ASSERT_GE(PAFindProtocolEntry(m.id), 0) << m.name << " is not registered";
        // SMBus and PMBus read the I2C engine's words, Modbus the serial receivers' of UART.
        const QString name = QString::fromLatin1(m.name);
        const SimEngineKind want = QStringList{"I2C", "SMBus", "PMBus"}.contains(name) ? SimEngineKind::I2C
                                   : QStringList{"UART", "Modbus"}.contains(name)       ? SimEngineKind::UART
                                   : name == QLatin1String("SPI")                       ? SimEngineKind::SPI
                                   : name == QLatin1String("CAN")                       ? SimEngineKind::CAN
                                                                                        : SimEngineKind::None;
        EXPECT_EQ(int(EngineOf(m.id)), int(want)) << m.name;
        ++modules;
    }
    EXPECT_EQ(modules, kPAProtocolCount);
}

// The settings a user can give the four served modules leave their blocks recognised.
TEST(SimEngineBlocks, TheServedModulesBlocksAreRecognisedWhateverTheirSettings)
{
    RegisterProgramParts();
    const struct
    {
        const char *name;
        uint32_t id;
        SimEngineKind kind;
        std::function<void(uint8_t *)> settings;
    } cases[] = {
        {"I2C, every clock-stretching check and a timeout", I2CParamBlock::kProtocolId, SimEngineKind::I2C,
         [](uint8_t *p) {
             namespace P = I2CParamBlock;
             p[P::kStretchCheck] = p[P::kTimeoutCheck] = p[P::kViolationCheck] = 1;
             B::Put<int32_t>(p, P::kTimeoutNs, 67108860);
         }},
        {"I2C, the timeout check alone", I2CParamBlock::kProtocolId, SimEngineKind::I2C,
         [](uint8_t *p) {
             p[I2CParamBlock::kTimeoutCheck] = 1;
             B::Put<int32_t>(p, I2CParamBlock::kTimeoutNs, 1000);
         }},
        {"UART, 16 bits, mark parity, 4.5 stop bits, idle low, 921600 baud", UARTParamBlock::kProtocolId,
         SimEngineKind::UART,
         [](uint8_t *p) {
             namespace P = UARTParamBlock;
             B::Put<int32_t>(p, P::kDataBits, 12);
             B::Put<int32_t>(p, P::kParity, 3);
             B::Put<int32_t>(p, P::kStopBits, 7);
             B::Put<int32_t>(p, P::kPolarity, 1);
             B::Put<uint32_t>(p, B::kBitRate, 921600);
             B::Put<uint64_t>(p, B::kSampleRate, 9216000);
         }},
        {"SPI, chip select active high, falling edge, 4 bits, no idle time", SPIParamBlock::kProtocolId,
         SimEngineKind::SPI,
         [](uint8_t *p) {
             namespace P = SPIParamBlock;
             B::Put<int32_t>(p, P::kChipSelect, 1);
             B::Put<int32_t>(p, P::kClockLatch, 1);
             B::Put<int32_t>(p, P::kDataBits, 4);
             B::Put<int32_t>(p, P::kIdleTime, 0);
             B::Put<int32_t>(p, P::kField456, 7);
             B::Put<int32_t>(p, P::kField460, 7);
         }},
        {"CAN FD at 5 Mbit/s without ISO CRC on channel 31", CANParamBlock::kProtocolId, SimEngineKind::CAN,
         [](uint8_t *p) {
             namespace P = CANParamBlock;
             p[P::kFdEnabled] = 1;
             B::Put<int32_t>(p, P::kDataRate, 5000);
             p[P::kIsoCrc] = 0;
             B::Put<int32_t>(p, P::kChannel, 31);
         }},
        {"CAN on the instrument's CAN port", CANParamBlock::kProtocolId, SimEngineKind::CAN,
         [](uint8_t *p) { p[CANParamBlock::kPort] = 1; }},
    };
    for (const auto &c : cases)
        EXPECT_EQ(int(EngineOf(c.id, c.settings)), int(c.kind)) << c.name;
}

} // namespace
