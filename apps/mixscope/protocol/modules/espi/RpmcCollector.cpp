/*
 * Collects the bytes of RPMC packets and lays them out as name and value rows by walking fixed
 * field tables. OnFlashCommand decides whether the coming bytes are kept, PushByte stores them,
 * Format picks a table and cuts the bytes into fields, and Clear ends the packet. The device,
 * command type and pending-read state outlive Clear, because an OP1 packet determines how a later
 * OP2 read of the same device is shown. OP1 packets therefore have to pass through Format even if
 * their rows are not needed.
 */
#include "apps/mixscope/protocol/modules/espi/RpmcCollector.h"

#include <limits>

namespace {

struct RpmcField
{
    int bytes;
    const char *name;
    const char *format; // for a one-byte field shown as a text; null: the bytes in hex
    bool status;        // the extended status byte, followed by its texts
};

struct RpmcTable
{
    const RpmcField *fields;
    int count;
    bool readDataFollows; // the next OP2 read of the device returns the full read data
};

// The four OP1 layouts share their first four bytes, so CmdType is at index 1 in each. This one is
// the longest: 4 + 32 + 28 = 64 bytes.
constexpr RpmcField kWriteRootKey[] = {
    {1, "Opcode", nullptr, false}, {1, "CmdType", "Write Root Key Register(%1)", false},
    {1, "CounterAddr[7:0]", nullptr, false}, {1, "Reserved[7:0]", nullptr, false},
    {32, "RootKey[255:0]", nullptr, false}, {28, "TruncatedSign[223:0]", nullptr, false},
};
constexpr RpmcField kUpdateHmacKey[] = {
    {1, "Opcode", nullptr, false}, {1, "CmdType", "Update HMAC Key Register(%1)", false},
    {1, "CounterAddr[7:0]", nullptr, false}, {1, "Reserved[7:0]", nullptr, false},
    {4, "Key Data[31:0]", nullptr, false}, {32, "Signature[255:0]", nullptr, false},
};
constexpr RpmcField kIncrementCounter[] = {
    {1, "Opcode", nullptr, false}, {1, "CmdType", "Increment Monotonic Counter(%1)", false},
    {1, "CounterAddr[7:0]", nullptr, false}, {1, "Reserved[7:0]", nullptr, false},
    {4, "CounterData[31:0]", nullptr, false}, {32, "Signature[255:0]", nullptr, false},
};
constexpr RpmcField kRequestCounter[] = {
    {1, "Opcode", nullptr, false}, {1, "CmdType", "Request Monotonic Counter(%1)", false},
    {1, "CounterAddr[7:0]", nullptr, false}, {1, "Reserved[7:0]", nullptr, false},
    {12, "Tag[95:0]", nullptr, false}, {32, "Signature[255:0]", nullptr, false},
};
constexpr RpmcField kFullReadData[] = {
    {1, "ExtendedStatus[7:0]", nullptr, true}, {12, "Tag[95:0]", nullptr, false},
    {4, "CounterData[31:0]", nullptr, false}, {32, "Signature[255:0]", nullptr, false},
};
constexpr RpmcField kShortReadData[] = {
    {1, "ExtendedStatus[7:0]", nullptr, true},
};

// Takes the count from the array itself, so adding a field needs no second edit.
template <size_t N>
constexpr RpmcTable Table(const RpmcField (&fields)[N], bool readDataFollows)
{
    return {fields, int(N), readDataFollows};
}

// OP1 tables by CmdType.
constexpr RpmcTable kOp1Tables[] = {
    Table(kWriteRootKey, false), Table(kUpdateHmacKey, false), Table(kIncrementCounter, false), Table(kRequestCounter, true),
};
constexpr RpmcTable kFullRead = Table(kFullReadData, false);
constexpr RpmcTable kShortRead = Table(kShortReadData, false);

struct StatusRow
{
    int bit;
    uint32_t commandTypes; // bit (command type mod 32)
    const char *text;
};

constexpr uint32_t kAll = 0xFFFFFFFFu;
// Rows with the same bit are the lines of one message and must stay together in this order. The
// mask selects command types: 0xC means types 2 and 3, so status 0x08 gives two lines after type 2
// and none after type 0.
constexpr StatusRow kStatusRows[] = {
    {0, kAll, "[0]Busy executing OP1 command"},
    {1, 0x1, "[1]Root Key Register Overwrite"},
    {1, 0x1, "  or Counter Address out of range"},
    {1, 0x1, "  or Truncated Signature mis-match error"},
    {1, 0x2, "[1]Montonic counter is uninitialized"},
    {2, 0xF, "[2]Signature Mismatch"},
    {2, 0xF, "  or Counter Address out of range"},
    {2, 0xF, "  or Cmdtype is out of range"},
    {2, 0xF, "  or Incorrect payload size is received"},
    {3, 0xC, "[3]HMAC Key Register uninitialized"},
    {3, 0xC, "  or Monotonic counter uninitialized"},
    {4, 0x4, "[4]Counter Data Mismatch"},
    {5, kAll, "[5]Fatal Error"},
};

QString Hex2(uint8_t byte) { return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper(); }

} // namespace

RpmcCollector::RpmcCollector() : m_buffer(kGrowth, 0), m_capacity(kGrowth) {}

void RpmcCollector::OnFlashCommand(uint32_t flags)
{
    if (flags & RpmcFlag::kFlashRead) {
        // Stops at the largest value, since signed overflow would be undefined.
        if (m_pendingReads < std::numeric_limits<int32_t>::max())
            ++m_pendingReads;
        return;
    }
    if (flags & RpmcFlag::kCompletionData) {
        // Outstanding flash reads claim completions first: after an OP2 and then a flash read, the
        // first completion is skipped and the second is collected.
        if (m_pendingReads > 0) {
            // This completion answers a flash read, not an OP2.
            m_collecting = 0;
            --m_pendingReads;
            return;
        }
        // A completion's own flags are not used to find a device; it is taken to belong to the
        // device set by the last command.
        m_collecting = m_op2Active[m_device];
        m_op1Packet = 0;
        return;
    }
    m_collecting = (flags & (RpmcFlag::kOp1 | RpmcFlag::kOp2)) != 0;
    m_op1Packet = (flags & RpmcFlag::kOp1) != 0;
    // Flags 0x28, for example, mean an OP2 for device 2.
    m_device = int32_t((flags >> RpmcFlag::kDeviceShift) & 3);
    m_op2Active[m_device] = (flags & RpmcFlag::kOp2) != 0;
    // A new OP1 cancels the expected full read; Format sets it again if the command turns out to
    // be Request Monotonic Counter.
    if (m_op1Packet)
        m_readDataPending[m_device] = 0;
}

void RpmcCollector::PushByte(uint8_t byte)
{
    if (!m_collecting || m_length >= kMaxBytes)
        return;
    // The 129th byte raises the room from 128 to 256; the room is kept for later packets.
    if (m_length >= m_capacity) {
        m_capacity += kGrowth;
        m_buffer.resize(size_t(m_capacity), 0);
    }
    m_buffer[size_t(m_length++)] = byte;
    m_hasData = 1;
}

void RpmcCollector::Clear()
{
    m_hasData = 0;
    m_length = 0;
    m_collecting = 0;
}

QStringList RpmcCollector::StatusTexts(uint8_t status) const
{
    // Only exactly 0x80 counts as success; 0x81 goes on to the rows and reports busy through bit
    // 0.
    if (status == 0x80)
        return {QStringLiteral("Successful completion")};
    QStringList texts;
    // The mask keeps the shift below 32, because the stored command type can be any byte value.
    const uint32_t typeBit = 1u << (uint32_t(m_commandType) & 31);
    for (const StatusRow &row : kStatusRows)
        if ((status >> row.bit) & 1 && (row.commandTypes & typeBit))
            texts << QLatin1String(row.text);
    return texts;
}

bool RpmcCollector::Format(QStringList &names, QStringList &values)
{
    if (!m_hasData || m_length <= 0)
        return false;
    const RpmcTable *table = nullptr;
    if (m_op1Packet) {
        // The table is chosen by the CmdType byte; a packet that ended before it shows nothing.
        if (m_length < 2)
            return false;
        // Stored before the range check, so an unknown type also affects later status texts.
        m_commandType = m_buffer[1];
        if (m_commandType < 0 || m_commandType > 3)
            return false;
        table = &kOp1Tables[m_commandType];
        // True only for type 3, and it stays set for this device until its next OP1, so repeated
        // OP2 reads all use the full table.
        m_readDataPending[m_device] = table->readDataFollows;
    } else {
        if (!m_op2Active[m_device])
            return false;
        table = m_readDataPending[m_device] ? &kFullRead : &kShortRead;
    }

    int total = 0;
    for (int f = 0; f < table->count; ++f)
        total += table->fields[f].bytes;
    int k = 0;
    for (int f = 0; f < table->count && k < m_length && k < total; ++f) {
        const RpmcField &field = table->fields[f];
        const int first = k;
        // Only the bytes received: a cut field shows no byte beyond the packet.
        const int shown = qMin(field.bytes, m_length - k);
        // Rounds up to rows of eight bytes, and the blank names below keep both lists the same
        // length. A type 0 packet cut at 20 bytes leaves 16 for RootKey, which makes two rows, and
        // TruncatedSign is left out.
        const int lines = (shown + 7) / 8;
        names << QLatin1String(field.name);
        for (int l = 1; l < lines; ++l)
            names << QString();
        QString line;
        for (int m = 0; m < shown; ++m, ++k) {
            // Full rows are flushed when the next byte arrives and the last one after the loop, so
            // 28 bytes give rows of 8, 8, 8 and 4.
            if (m > 0 && m % 8 == 0) {
                values << line;
                line.clear();
            }
            const uint8_t byte = m_buffer[size_t(k)];
            // A format replaces the line instead of extending it, so it suits one-byte fields
            // only; CmdType 1 reads "Update HMAC Key Register(1)".
            if (field.format)
                line = QString(QLatin1String(field.format)).arg(byte, 0, 16);
            else
                line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + Hex2(byte);
        }
        if (!line.isEmpty())
            values << line;
        // Each status text gets a blank name to keep the lists parallel; a status without texts
        // adds no rows beyond its hex byte.
        if (field.status) {
            const QStringList texts = StatusTexts(m_buffer[size_t(first)]);
            values << texts;
            for (int t = 0; t < texts.size(); ++t)
                names << QString();
        }
    }
    return true;
}
