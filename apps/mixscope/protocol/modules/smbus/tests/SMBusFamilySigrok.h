#pragma once
// What the SMBus family's sigrok comparisons (SMBus, and PMBus on top of it) share over the I2C
// family's: the frames a module's records hold, the PEC of a byte list and a case of the
// comparison table.

#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CFamilySigrok.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PACellText.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "common/crc/Crc8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace smbusfamilytest {

using i2ctest::ExpectSigrokFramesAgree;
using i2ctest::Frame;
using i2ctest::sigrokFrames;

// Where a module's record keeps the bytes after the address: the command cell (the code in its
// text's last two hex digits before the closing parenthesis, or the text itself), then the cell
// of one further byte (the byte count, or an extended command's code).
struct FrameCells
{
    int command;
    int nextByte;
};

// The frames of the records the module protocolId (registered) makes of the bus's words with PEC
// checking on or off: address, R/W, the command and further byte, the data cell's bytes with
// their acknowledgements and the PEC. Records without an address (a further piece of a flag
// text) are no frames.
inline std::vector<Frame> ModuleFrames(uint32_t protocolId, const i2ctest::BusWords &w, bool pec,
                                       const FrameCells &cells)
{
    std::vector<Frame> frames;
    for (const PAReportRecord &r : i2ctest::ModuleRecords(protocolId, w, [&](uint8_t *block) {
             PAParamBlock::Put<int32_t>(block, SMBusFamilyParamBlock::kPecOn, pec ? 1 : 0);
         })) {
        if (!r.m_cells[1].isValid())
            continue;
        Frame f;
        const uint32_t a = r.m_cells[1].toUInt();
        f.addressNack = (a >> 24) & 1;
        f.read = r.m_cells[2].toInt() == 2;
        f.address = a & 0xFF;
        const QString command = r.m_cells[cells.command].toString();
        if (!command.isEmpty())
            f.data.emplace_back(uint8_t((command.size() > 2 ? command.right(3).left(2) : command).toUInt(nullptr, 16)),
                                false);
        if (r.m_cells[cells.nextByte].isValid())
            f.data.emplace_back(uint8_t(r.m_cells[cells.nextByte].toInt()), false);
        const PACellBytes cell = PASplitCellBytes(r.m_cells[5].toByteArray());
        if (cell.valid)
            for (int k = 0; k < cell.data.size(); ++k)
                f.data.emplace_back(uint8_t(cell.data.at(k)), k < cell.marks.size() && cell.marks.at(k) != 0);
        QString pecCell = r.m_cells[7].toString();
        if (!pecCell.isEmpty()) {
            const bool nack = pecCell.endsWith(QLatin1Char('*'));
            if (nack)
                pecCell.chop(1);
            f.data.emplace_back(uint8_t(pecCell.toUInt(nullptr, 16)), nack);
        }
        frames.push_back(f);
    }
    return frames;
}

inline uint8_t pec(std::initializer_list<uint8_t> bytes)
{
    const std::vector<uint8_t> v(bytes);
    return Crc8::SmbusPec(v.data(), v.size());
}

struct SigrokCase
{
    const char *name;
    bool pec;
    std::function<void(i2ctest::BusWords &)> bus;
};

} // namespace smbusfamilytest
