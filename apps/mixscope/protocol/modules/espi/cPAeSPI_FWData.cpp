/*
 * Turns eSPI capture words into report rows, statistics counts and detail text. RunProtocolDecode
 * feeds data words to ParseWord, which gathers bytes in an eSPIChannelDecoder until an end word
 * arrives. Run then walks the buffer through numbered states into 64-bit tokens, count updates the
 * statistics, and EmitRecord turns the coded cells of BuildCellList into rows. Tokens live until
 * ResetTransaction, so those steps must come before it. I/O width, the last EC command and the
 * RPMC state outlive a transaction, so transactions must be decoded in capture order. The text
 * functions at the end read the stored rows back.
 */
#include "apps/mixscope/protocol/modules/espi/cPAeSPI_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/espi/ESPIModule.h"
#include "apps/mixscope/protocol/modules/espi/ceSPIParam.h"
#include "apps/mixscope/protocol/modules/espi/ceSPIStat.h"
#include "apps/mixscope/protocol/modules/espi/eSPIDetailDecoders.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/tables/protocol/PaTables.h"
#include "common/crc/Crc8.h"

#include <QModelIndex>

#include <iterator>

namespace P = eSPIParamBlock;
namespace T = eSPIToken;
using jx::pa::EspiCommandRow;
using jx::pa::EspiCycleTypeRow;
using jx::pa::EspiResponseRow;

// Row numbers of this table become part of the record key (0x3000 + row), so inserting or moving a
// row changes the stored codes.
static_assert(std::size(jx::pa::EspiCycleTypeTable) == 29, "the cycle-type table has 29 rows");
// Positions matter here: row 0 is treated as accept, row 4 as wait state, and the last row is the
// fallback for bytes that match nothing.
static_assert(std::size(jx::pa::EspiResponseTable) == 7, "the response table has 7 rows");

namespace {

// One command table with its length, so that tables of different sizes can be searched in one
// loop.
struct CommandTable
{
    const EspiCommandRow *rows;
    int count;
};
// The position in this list sets both the command code (0x1000 + 0x100 x position + row) and the
// channel mask (1 << position). Reordering the entries would change record keys and break the
// match against the cycle-type rows' channelMask.
const CommandTable kCommandTables[5] = {
    {jx::pa::EspiCommandTable0, int(std::size(jx::pa::EspiCommandTable0))},
    {jx::pa::EspiCommandTable1, int(std::size(jx::pa::EspiCommandTable1))},
    {jx::pa::EspiCommandTable2, int(std::size(jx::pa::EspiCommandTable2))},
    {jx::pa::EspiCommandTable3, int(std::size(jx::pa::EspiCommandTable3))},
    {jx::pa::EspiCommandTable4, int(std::size(jx::pa::EspiCommandTable4))},
};

// Bits of a command row's flags that steer the state machine. The values must agree with the flags
// stored in the command tables. State 0 tests the request bits in a fixed order, so a row with
// both an address and data bit reads the address first, and state 2 or 3 then moves on to the
// data.
enum CommandFlag : uint32_t {
    kAddr16 = 0x001, kAddr32 = 0x002, kHeader = 0x004, kDataFollows = 0x008, kVwList = 0x010, kShortIo = 0x020,
    kConfigWrite = 0x040, kConfigRead = 0x080, kRespHeader = 0x100, kRespData = 0x200, kRespVw = 0x400,
    kResetCommand = 0x800, kGetStatus = 0x1000,
};

// Indexed by the bit number in eSPIChannelDecoder::errors. ParseWord sets no bit for code 4, which
// means no error; CRC mismatches arrive as tokens instead.
const char *const kErrorNames[7] = {nullptr, "Frame Length Error", "Status Error", "Wait Error", "CRC Error",
                                    "Command OP Code Error", "Response OP Code Error"};

// Binds the bit fields of a capture word to the members of f. An entry gives the target, its
// highest bit and its width: {&f.error, 14, 3} covers bits 14 to 12.
const CaptureWordField *espiLayoutOf(eSPIWordFields &f)
{
    // One array per thread is shared by all calls, so a later call on the same thread rewrites the
    // entries behind a pointer returned earlier.
    static thread_local CaptureWordField list[10];
    list[0] = {&f.data, 7, 8, 0, 0};
    list[1] = {&f.endLost, 8, 1, 0, 0};
    list[2] = {&f.endSync, 9, 1, 0, 0};
    list[3] = {&f.valid, 10, 1, 0, 0};
    list[4] = {&f.reset, 11, 1, 0, 0};
    list[5] = {&f.error, 14, 3, 0, 0};
    list[6] = {&f.alert, 15, 1, 0, 0};
    list[7] = {&f.bit16, 16, 1, 0, 0};
    list[8] = {&f.all, 16, 17, 0, 0};
    // The empty entry ends the list.
    list[9] = {};
    return list;
}

// Formats a table name with its byte, such as "NAME(0A)". Upper-casing is applied to the hex
// digits alone, so the name keeps its spelling.
QString nameAndByte(const char *name, unsigned byte)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(name), QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
}

// Upper-case hex, zero-padded to two digits per byte. The width is a minimum and cuts nothing off:
// a value of 0x1234 with bytes = 1 still gives "1234", so wider values must be masked by the
// caller.
QString hexBytes(uint64_t value, int bytes)
{
    return QStringLiteral("%1").arg(qulonglong(value), bytes * 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// Searches the tables in order and takes the first match. Row 3 of table 2 gives code 0x1203 and
// mask 0x04. On a miss the output arguments stay untouched, so callers must preset them or set
// them afterwards.
const EspiCommandRow *eSPIFindCommand(uint8_t opcode, int *code, uint8_t *mask)
{
    for (int t = 0; t < 5; ++t)
        for (int r = 0; r < kCommandTables[t].count; ++r)
            if (kCommandTables[t].rows[r].opcode == opcode) {
                if (code)
                    *code = 0x1000 + 0x100 * t + r;
                if (mask)
                    *mask = uint8_t(1u << t);
                return &kCommandTables[t].rows[r];
            }
    return nullptr;
}

// The byte alone does not decide: the row must also share a channel bit with channelMask, so one
// code can stand for different cycles on different channels. row is left as it was on a miss.
const EspiCycleTypeRow *eSPIFindCycleType(uint8_t byte, uint8_t channelMask, int *row)
{
    for (std::size_t i = 0; i < std::size(jx::pa::EspiCycleTypeTable); ++i) {
        const EspiCycleTypeRow &r = jx::pa::EspiCycleTypeTable[i];
        if (r.code == byte && (r.channelMask & channelMask) != 0) {
            if (row)
                *row = int(i);
            return &r;
        }
    }
    return nullptr;
}

const EspiResponseRow *eSPIFindResponse(uint8_t byte, int *index)
{
    // The search stops before the last row. If nothing matched, i equals last and the fallback row
    // is returned, which is why callers can use the result without a null test.
    const std::size_t last = std::size(jx::pa::EspiResponseTable) - 1;
    std::size_t i = 0;
    for (; i < last; ++i)
        if ((byte & jx::pa::EspiResponseTable[i].mask) == jx::pa::EspiResponseTable[i].code)
            break;
    if (index)
        *index = int(i);
    return &jx::pa::EspiResponseTable[i];
}

// ---- channel decoder ---------------------------------------------------------------------

void eSPIChannelDecoder::ResetTransaction()
{
    bytes.clear();
    position = 0;
    tokens.clear();
    errors = 0;
    resetSeen = false;
    triggerSeen = false;
    synchronised = false;
}

// State at the start of a capture: single I/O and no register access in progress. Mask 128 is a
// bit that none of the five command tables owns.
void eSPIChannelDecoder::RestoreDefaults()
{
    pendingWidth = width = 1;
    channelMask = 128;
    registerAccess = false;
    registerAddress = -1;
    registerData = 0;
    registerDataBytes = 0;
    address = 0;
}

void eSPIChannelDecoder::Append(uint8_t byte)
{
    // A full buffer drops the byte and sets error bit 1, so an endless transaction cannot grow
    // memory without limit.
    if (bytes.size() >= kMaxBytes) {
        errors |= 1u << 1;
        return;
    }
    bytes.push_back(byte);
}

// Takes the next buffered byte and, unless told otherwise, adds it to the CRC input. At the end of
// the buffer it returns false, which the states pass on as -1 to stop the run.
bool eSPIChannelDecoder::next(uint8_t &byte, bool toCrc)
{
    if (position >= bytes.size())
        return false;
    byte = bytes[position++];
    if (toCrc)
        crc.push_back(byte);
    return true;
}

void eSPIChannelDecoder::put(uint8_t kind, uint32_t value)
{
    // Token layout: value in bits 0 to 31, kind from bit 32, opcode from bit 40, EC command from
    // bit 56. Stamping the EC command here lets BuildCellList know which command was in force at a
    // data byte, even after ecCommand has changed.
    tokens.push_back(uint64_t(value) | uint64_t(kind) << 32 | uint64_t(opcode) << 40 | uint64_t(ecCommand) << 56);
}

// Looks for an I/O mode change in a completed register write. Values 0, 1 and 2 give 1, 2 and 4
// lines; larger ones are ignored. The result goes to pendingWidth because the current transaction
// still runs at the old width.
void eSPIChannelDecoder::applyRegister()
{
    jx::pa::EspiApplyCall calls[8];
    const int n = jx::pa::EspiApplyCalls(uint32_t(registerAddress), registerData, calls, 8);
    for (int i = 0; i < n; ++i)
        if (calls[i].op == jx::pa::EspiOp::EspiApplyIoModeSelect && calls[i].value <= 2)
            pendingWidth = 1 << calls[i].value;
}

// Restarts the state machine on the collected bytes. The usual path is 0 (opcode), 1 to 4 or 14
// (request fields), 5 (request CRC), 6 (turn-around), 7 (response), 8, 9 or 16 (response fields),
// 11 (status), 10 (response CRC), then 13 for whatever is left.
void eSPIChannelDecoder::Run()
{
    position = 0;
    tokens.clear();
    command = nullptr;
    cycle = nullptr;
    response = nullptr;
    registerAccess = false;
    commandCode = cycleCode = 0xFFFF;
    responseIndex = 0xFF;
    address = 0;
    state = 0;
    // Without a known start the first byte may not be an opcode, so the whole buffer goes to state
    // 13 as unparsed bytes and the transaction gets a frame length error. An empty buffer raises
    // no error.
    if (!synchronised && !bytes.empty()) {
        errors |= 1u << 1;
        state = 13;
    }
    while (position < bytes.size()) {
        const int s = handle(state);
        // A negative result means the bytes ran out inside a phase. Tokens already written stay,
        // so a cut transaction is still shown as far as it went.
        if (s < 0)
            break;
        state = s;
    }
    // A reset command takes effect at once, unlike a register write: width is reset along with
    // pendingWidth, so the reset's own record also carries width 1.
    if (state == 13 && resetMark) {
        pendingWidth = width = 1;
        resetMark = false;
    }
}

// Reads cycle type, tag, length and the fields the cycle type calls for, for a request (state 1)
// or a response (state 8). A cycle type unknown on the current channel leaves no way to size the
// header, so the rest becomes unparsed.
int eSPIChannelDecoder::readHeader(int s)
{
    uint8_t b = 0;
    if (!next(b))
        return -1;
    put(T::kCycleType, b);
    int row = -1;
    cycle = eSPIFindCycleType(b, channelMask, &row);
    cycleCode = cycle ? 0x3000 + row : 0xFFFF;
    if (!cycle)
        return 13;
    // Builds the register address from the high byte down; -1 means that no address byte has been
    // seen yet.
    const auto shiftAddress = [this](uint8_t v) {
        if (registerAccess)
            registerAddress = (registerAddress < 0 ? 0 : registerAddress << 8) | v;
    };
    // Register data comes low byte first: 11 22 gives 0x2211. Bytes after the fourth are ignored,
    // which keeps the shift below 32.
    const auto shiftData = [this](uint8_t v) {
        if (registerAccess && registerDataBytes < 4)
            registerData |= uint32_t(v) << (8 * registerDataBytes++);
    };
    // Tag and length high nibble share a byte; the CRC buffer gets that byte whole.
    if (!next(b))
        return -1;
    put(T::kTag, b >> 4);
    put(T::kLength, b & 0xF);
    uint8_t low = 0;
    if (!next(low))
        return -1;
    put(T::kLength, low);
    // The length has 12 bits. Bytes 51 00 mean tag 5 and length 0x100, that is 256 data bytes.
    const uint32_t length = uint32_t(b & 0xF) << 8 | low;
    // Emits count tokens of one kind and mirrors address and data bytes into the register fields.
    // A count of 0 succeeds without reading; running out of bytes returns false, which also stops
    // the && chains below.
    const auto readBytes = [&](int count, uint8_t kind) {
        for (int i = 0; i < count; ++i) {
            uint8_t v = 0;
            if (!next(v))
                return false;
            put(kind, v);
            if (kind == T::kAddress)
                shiftAddress(v);
            else if (kind == T::kData || kind == T::kResponseData)
                shiftData(v);
        }
        return true;
    };
    bool ok = true;
    switch (cycle->fieldList) {
    case 1: ok = readBytes(4, T::kAddress); break;
    case 2: ok = readBytes(4, T::kAddress) && readBytes(int(length), T::kData); break;
    case 3: ok = readBytes(8, T::kAddress); break;
    case 4: ok = readBytes(8, T::kAddress) && readBytes(int(length), T::kData); break;
    case 5: ok = readBytes(1, T::kAddress) && readBytes(4, T::kData); break;
    case 6: ok = readBytes(1, T::kMessageCode) && readBytes(4, T::kMessageByte) && readBytes(int(length), T::kData); break;
    case 7: ok = readBytes(int(length), T::kData); break;
    default: break;
    }
    if (!ok)
        return -1;
    return s == 1 ? 5 : 11;
}

// Reads a list of index and data pairs. The count byte is one less than the number of pairs, so 0
// means one pair (2 bytes) and 3 means four pairs (8 bytes).
int eSPIChannelDecoder::readList(int s)
{
    uint8_t c = 0;
    if (!next(c))
        return -1;
    put(T::kLength, c);
    const bool request = s == 14;
    for (int i = 0; i < 2 * c + 2; ++i) {
        uint8_t v = 0;
        if (!next(v))
            return -1;
        const bool index = (i & 1) == 0;
        put(request ? (index ? T::kVwIndex : T::kVwData) : (index ? T::kVwIndexResponse : T::kVwDataResponse), v);
    }
    return request ? 5 : 11;
}

// Handles one state and returns the next one, or -1 when the buffer ends. Some states consume
// nothing, such as data with length 0, and simply pass on.
int eSPIChannelDecoder::handle(int s)
{
    uint8_t b = 0;
    switch (s) {
    case 0: {
        // A width chosen by an earlier register write becomes valid here, with the next
        // transaction's opcode.
        width = pendingWidth;
        crc.clear();
        if (!next(b))
            return -1;
        opcode = b;
        put(T::kOpcode, b);
        uint8_t mask = 0;
        command = eSPIFindCommand(b, &commandCode, &mask);
        if (!command) {
            commandCode = 0xFFFF;
            return 13;
        }
        // The command's table sets the channel on which a request header's cycle type is looked
        // up; a response modifier can change it in state 7.
        channelMask = mask;
        // Register tracking starts for configuration writes alone, so reads cannot change the
        // width.
        registerAccess = (command->flags & kConfigWrite) != 0;
        registerAddress = -1;
        registerData = 0;
        registerDataBytes = 0;
        const uint32_t f = command->flags;
        if (f & kHeader)
            return 1;
        if (f & kAddr16)
            return 2;
        if (f & kAddr32)
            return 3;
        if (f & kDataFollows)
            return 4;
        if (f & kVwList)
            return 14;
        if (f & kResetCommand) {
            resetMark = true;
            return 13;
        }
        return 5;
    }
    case 1:
    case 8: return readHeader(s);
    case 2:
    case 3: {
        const int n = s == 2 ? 2 : 4;
        address = 0;
        for (int i = 0; i < n; ++i) {
            if (!next(b))
                return -1;
            put(s == 2 ? T::kAddress : T::kAddress32, b);
            // Addresses come high byte first: 00 64 gives 0x0064.
            address = address << 8 | b;
            if (registerAccess)
                registerAddress = (registerAddress < 0 ? 0 : registerAddress << 8) | b;
        }
        // A short I/O write to port 0x64 or 0x66 makes its first data byte the EC/KBC command.
        // Both flags are required, so a read of these ports does not arm it.
        if ((command->flags & (kShortIo | kDataFollows)) == (kShortIo | kDataFollows) && (address == 0x64 || address == 0x66))
            ecPending = true;
        return (command->flags & kDataFollows) ? 4 : 5;
    }
    case 4:
    case 9: {
        // The number of data bytes is fixed by the command row here, unlike header cycles, which
        // carry their own length.
        const int n = command && command->length > 0 ? command->length : 0;
        for (int i = 0; i < n; ++i) {
            if (!next(b))
                return -1;
            put(s == 4 ? T::kData : T::kResponseData, b);
            if (registerAccess && registerDataBytes < 4)
                registerData |= uint32_t(b) << (8 * registerDataBytes++);
            if (s == 4 && ecPending) {
                // Assigned after put, so the command byte's own token still carries the previous
                // command. The new value labels the bytes that follow, also in later transactions.
                ecCommand = b;
                ecPending = false;
            }
        }
        return s == 4 ? 5 : 11;
    }
    case 5:
    case 10: {
        // The CRC byte must stay out of the CRC input, or the computed value would cover itself.
        if (!next(b, false))
            return -1;
        const uint8_t computed = Crc8::Espi(crc.data(), crc.size());
        crc.clear();
        // Keeps both values for display: received 5A and computed 3C are stored as 0x5A3C.
        const uint32_t value = uint32_t(b) << 8 | computed;
        if (b == computed)
            put(s == 5 ? T::kRequestCrc : T::kResponseCrc, value);
        else
            put(s == 5 ? T::kRequestCrcError : T::kResponseCrcError, value);
        return s == 5 ? 6 : 13;
    }
    case 6:
        if (!next(b))
            return -1;
        put(T::kTurnAround, b);
        return 7;
    case 7: {
        // Drops the turn-around byte and the bytes of earlier wait states, so the response CRC
        // starts at the last response byte.
        crc.clear();
        if (!next(b))
            return -1;
        put(T::kResponse, b);
        response = eSPIFindResponse(b, &responseIndex);
        const bool accept = responseIndex == 0;
        int m = 0;
        // The top two bits of such a byte say what is appended to the response and replace the
        // channel: 0x48 gives mask 2, 0x88 gives 4, 0xC8 gives 16. The new mask is needed for the
        // cycle-type lookup in state 8.
        if ((b & 0x3F) == 0x08) {
            m = b >> 6;
            if (m == 1)
                channelMask = 2;
            else if (m == 2)
                channelMask = 4;
            else if (m == 3)
                channelMask = 16;
        }
        // A wait state reads another response byte. This test must come before the accept test, or
        // a wait state would cancel a pending register write.
        if (responseIndex == 4)
            return 7;
        // A request that was not accepted has no effect: forgetting the register access here keeps
        // state 11 from applying the write. Status still follows.
        if (!accept) {
            registerAccess = false;
            registerAddress = -1;
            cycle = nullptr;
            return 11;
        }
        const uint32_t f = command ? command->flags : 0;
        // A status command gets extra data only when the modifier asks for it: modifier 2 brings
        // an index and data list, 1 and 3 bring a header.
        if ((f & kGetStatus) && m != 0)
            return m == 2 ? 16 : 8;
        if (f & kRespHeader)
            return 8;
        if (f & kRespData)
            return 9;
        if (f & kRespVw)
            return 16;
        // The request's cycle type can call for a response header even if the command row does
        // not. cycle still holds the request's row at this point.
        if (cycle && (cycle->flags & 0x01))
            return 8;
        return 11;
    }
    case 11: {
        // By now the response has been accepted and both address and data are complete, so the
        // write can be applied.
        if (registerAccess && registerAddress >= 0)
            applyRegister();
        registerAccess = false;
        registerAddress = -1;
        registerData = 0;
        registerDataBytes = 0;
        for (int i = 0; i < 2; ++i) {
            if (!next(b))
                return -1;
            put(T::kStatus, b);
        }
        return 10;
    }
    case 14:
    case 16: return readList(s);
    default:
        if (!next(b))
            return -1;
        // Bytes after a reset command are consumed without a token and so do not show up in the
        // rows.
        if (!resetMark)
            put(T::kUnparsed, b);
        return 13;
    }
}

// ---- reader ------------------------------------------------------------------------------

cPAeSPI_FWData::cPAeSPI_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    SetWordLayout(espiLayoutOf(m_w));
}

cPAeSPI_FWData::~cPAeSPI_FWData() = default;

// Null without a session or statistics object, so callers test it. The cast relies on the session
// holding this module's own statistics type.
ceSPIStat *cPAeSPI_FWData::Stat() const
{
    return Session() ? static_cast<ceSPIStat *>(Session()->m_pStat.get()) : nullptr;
}

// Returns 0 without parameters, which turns trigger marks off.
uint16_t cPAeSPI_FWData::trigFlags() const
{
    const uint8_t *block = Session() ? Session()->GetParamData() : nullptr;
    return block ? PAParamBlock::Get<uint16_t>(block, P::kTrigFlags) : 0;
}

// Puts all four channels back to power-up assumptions. As synchronised is now false, bytes before
// the first synchronised end are shown as unparsed.
void cPAeSPI_FWData::StartCapture(int64_t length, bool flag)
{
    Prepare(length, flag, 16, true);
    if (ceSPIStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
    for (eSPIChannelDecoder &d : m_decoders) {
        d.ResetTransaction();
        d.RestoreDefaults();
        d.rpmc.Restart();
    }
    m_i64LastTrigger = -1;
}

// Decodes one block of capture data. Phase 3 begins a new capture first, phase 0 flushes and
// clears the counters; other phases just continue, and transactions may span blocks because the
// decoders keep their bytes. Returns 0 if there is no reader or the source is refused.
int cPAeSPI_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    auto *r = static_cast<cPAeSPI_FWData *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    if (phase == 3) {
        const uint8_t *block = s->GetParamData();
        r->StartCapture(length, block && block[PAParamBlock::kLaSideCapture] != 0);
    }
    r->ClearBlockState();
    if (phase == 0) {
        r->Flush();
        if (s->m_pStat)
            s->m_pStat->ResetCounters();
    }
    if (!r->SetSource(data, length))
        return 0;
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

// Adds one finished transaction to the statistics. It must run between Run, which sets the rows
// and tokens it reads, and ResetTransaction.
void cPAeSPI_FWData::count(const eSPIChannelDecoder &d)
{
    ceSPIStat *stat = Stat();
    if (!stat)
        return;
    stat->m_iRecord = int32_t(RecordCount());
    if (d.command)
        stat->Count(d.command->statId);
    // The response that ended the wait states decides.
    if (d.response)
        stat->Count(d.response->statId);
    if (d.resetSeen)
        stat->Count(10);
    // Statistics node for an error bit: bit 1 (frame length) counts in node 5, bit 6 (response
    // opcode) in node 3.
    const int errorIds[7] = {-1, 5, 4, 8, -1, 2, 3};
    for (int n = 1; n <= 6; ++n)
        if (d.errors >> n & 1)
            stat->Count(errorIds[n]);
    // CRC mismatches have their own nodes.
    bool request = false, response = false;
    for (uint64_t t : d.tokens) {
        request |= T::KindOf(t) == T::kRequestCrcError;
        response |= T::KindOf(t) == T::kResponseCrcError;
    }
    if (request)
        stat->Count(6);
    if (response)
        stat->Count(7);
}

void cPAeSPI_FWData::addAlert()
{
    PAReportRecord r;
    r.m_u64Time = m_u64Start;
    r.m_u8Flags = 15;
    // No command, cycle or response belongs to an alert, so the key holds the same "none" values
    // that Run starts with.
    QByteArray key = eSPIRecordKey(m_iAlertChannel, 0xFFFF, 0xFFFF, 0xFF, 0, 0);
    r.m_cells[0] = key;
    r.m_cells[1] = QStringLiteral("Alert");
    AddRecord(r);
}

// Handles one word in a fixed order: alert, trigger, flags, end of transaction, byte. Flags on an
// end word therefore belong to the transaction it closes, while its byte opens the next one.
bool cPAeSPI_FWData::ParseWord()
{
    // The two end bits contradict each other, so the whole word is skipped, including its byte.
    if (m_w.endLost && m_w.endSync)
        return false;
    if (m_w.alert) {
        m_u64Start = Time();
        addAlert();
    }
    if (Trigger() && trigFlags() != 0) {
        const int64_t n = int64_t(RecordCount());
        // Several trigger words at the same record count give a single mark.
        if (n != m_i64LastTrigger) {
            AddTriggerMark(uint32_t(n));
            m_i64LastTrigger = n;
        }
    }
    eSPIChannelDecoder &d = m_decoders[m_iChannel & 3];
    d.resetSeen |= m_w.reset != 0;
    d.triggerSeen |= Trigger();
    if ((m_w.error & 7) != 4)
        d.errors |= uint8_t(1u << (m_w.error & 7));
    if (m_w.endSync) {
        d.Run();
        // Runs before EmitRecord, so the statistics see the record count as it was before this
        // transaction's rows were added.
        count(d);
        if (!d.tokens.empty())
            EmitRecord();
        d.ResetTransaction();
        d.synchronised = true;
        m_u64Start = Time();
    } else if (m_w.endLost) {
        d.Run();
        count(d);
        if (!d.tokens.empty()) {
            EmitRecord();
            d.ResetTransaction();
        }
    }
    // Has to follow the end handling, or ResetTransaction would erase the first byte of the new
    // transaction.
    if (m_w.valid)
        d.Append(uint8_t(m_w.data));
    return true;
}

// Byte 0 is 4, byte 1 the channel, 2-3 the command, 4-5 the cycle, 6 the response, 7 the width,
// 8-9 are FF and 10-17 hold the address, low bytes first. cellText reads byte 1 and eSPIDetailText
// byte 7, so the order must stay in step with them.
QByteArray eSPIRecordKey(int channel, int command, int cycle, int response, int width, uint64_t address)
{
    QByteArray key;
    key.append(char(4)).append(char(channel));
    key.append(char(command & 0xFF)).append(char(command >> 8 & 0xFF));
    key.append(char(cycle & 0xFF)).append(char(cycle >> 8 & 0xFF));
    key.append(char(response)).append(char(width)).append(char(0xFF)).append(char(0xFF));
    for (int i = 0; i < 8; ++i)
        key.append(char(address >> (8 * i) & 0xFF));
    return key;
}

// Translates tokens into (value, code) pairs for EmitRecord. The low nibble of a code is the cell
// number, 0x100 to 0x300 select a row kind, 0x1000 forces kind 0, 0x4000 marks a detail row and
// 0x2000 closes the row.
std::vector<std::pair<QVariant, uint32_t>> cPAeSPI_FWData::BuildCellList()
{
    eSPIChannelDecoder &d = m_decoders[m_iChannel & 3];
    std::vector<std::pair<QVariant, uint32_t>> out;
    // A transaction with a reset shows one cell and skips its tokens, so the RPMC decoder is not
    // fed from it.
    if (d.resetSeen) {
        out.emplace_back(QStringLiteral("Reset"), 1u);
        return out;
    }
    QString error;
    // Puts the collected error text in cell 9 of the row still open, so it has to run before that
    // row is closed.
    const auto flushError = [&]() {
        if (!error.isEmpty()) {
            out.emplace_back(error, 0x1009u);
            error.clear();
        }
    };
    const EspiCommandRow *command = nullptr;
    // The channel a header is read on, as the state machine had it at that token: the command's
    // table, then a response modifier of ACCEPT.
    uint8_t mask = 128;
    bool responded = false; // a response byte was seen: later headers are the response's
    int waits = 0;
    eSPIDetailState w;
    w.rpmc = &d.rpmc;
    const auto flushDetails = [&]() { w.Flush(out); };
    const std::vector<uint64_t> &t = d.tokens;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const uint8_t kind = T::KindOf(t[i]);
        const uint32_t v = T::Value(t[i]);
        switch (kind) {
        case T::kOpcode:
            command = eSPIFindCommand(uint8_t(v), nullptr, &mask);
            if (command) {
                out.emplace_back(nameAndByte(command->name, v), 0x101u);
                // For a read the EC decoding is armed later, when the response arrives; for other
                // commands it is armed right away if they are short I/O.
                w.read = w.ecRead = (command->flags & kRespData) != 0;
                if (!w.read)
                    w.ecArmed = (command->flags & kShortIo) != 0;
                w.registerAccess = (command->flags & (kConfigWrite | kConfigRead)) != 0;
                w.registerAddress = -1;
                w.registerValue = 0;
            } else {
                out.emplace_back(QStringLiteral("Reserved"), 0x1101u);
            }
            w.registerShift = 0;
            waits = 0;
            break;
        case T::kCycleType: {
            const EspiCycleTypeRow *row = eSPIFindCycleType(uint8_t(v), mask);
            if (row)
                out.emplace_back(nameAndByte(row->name, v), 2u);
            else
                out.emplace_back(QStringLiteral("Reserved"), 0x1002u);
            w.oob.Arm(row && (row->flags & 0x02), command && (command->flags & kHeader));
            w.CycleType(row ? row->flags : 0, (mask & 16) != 0, !responded);
            break;
        }
        case T::kAddress:
        case T::kAddress32: {
            uint64_t a = 0;
            int n = 0;
            std::size_t j = i;
            // Joins neighbouring address tokens into one number, at most four for the 32-bit kind.
            // Eight bytes give 16 hex digits.
            for (; j < t.size() && T::KindOf(t[j]) == kind && (kind == T::kAddress || n < 4); ++j, ++n)
                a = a << 8 | T::Value(t[j]);
            // The loop's own ++i then moves to the first token that was not used.
            i = j - 1;
            out.emplace_back(hexBytes(a, n), 5u);
            if (w.registerAccess)
                w.registerAddress = int64_t(a);
            w.address = a;
            break;
        }
        case T::kData:
        case T::kResponseData:
        case T::kUnparsed: {
            QStringList parts;
            std::size_t j = i;
            for (; j < t.size(); ++j) {
                const uint8_t k = T::KindOf(t[j]);
                if (k != T::kData && k != T::kResponseData && k != T::kUnparsed)
                    break;
                parts << hexBytes(T::Value(t[j]) & 0xFF, 1);
                // Unparsed bytes are shown but kept from the detail decoders, as their meaning is
                // unknown.
                if (k != T::kUnparsed)
                    w.DataByte(uint8_t(T::Value(t[j])), T::EcCommand(t[j]));
            }
            i = j - 1;
            out.emplace_back(parts.join(QLatin1Char(' ')), 0x1006u);
            break;
        }
        case T::kRequestCrc: out.emplace_back(int(v), 0x108u); break;
        case T::kResponseCrc: out.emplace_back(int(v), 0x208u); break;
        case T::kRequestCrcError:
        case T::kResponseCrcError:
            error = QStringLiteral("CRC Error");
            // Places 0x19 above the two CRC bytes, such as 0x195A3C, so that eSPIAdjustCellText
            // can recognise a mismatch.
            out.emplace_back(int(v + 0x190000), kind == T::kRequestCrcError ? 0x108u : 0x208u);
            break;
        case T::kResponse: {
            int index = 0;
            const EspiResponseRow *row = eSPIFindResponse(uint8_t(v), &index);
            const bool wait = index == 4;
            const QString text = nameAndByte(row->name, v);
            if ((v & 0x3F) == 0x08) {
                const uint32_t m = v >> 6 & 3;
                mask = m == 1 ? 2 : m == 2 ? 4 : m == 3 ? 16 : mask;
            }
            responded = true;
            if (!wait)
                w.Response(index == 0 || index == 1);
            flushError();
            flushDetails();
            // Repeated wait states share the first one's row. With three waits before an accept,
            // the first opens a row, the others just count, and "Wait State x 3" is added to that
            // row before the accept opens its own.
            if (wait && waits != 0) {
                ++waits;
                break;
            }
            if (!wait && waits > 1)
                out.emplace_back(QStringLiteral("Wait State x %1").arg(waits), 9u);
            out.emplace_back(0, 0x2000u);
            if (!wait && w.read) {
                w.ecArmed = command && (command->flags & kShortIo);
                w.read = false;
            }
            out.emplace_back(text, 0x201u);
            w.registerShift = 0;
            if (wait)
                ++waits;
            break;
        }
        case T::kStatus: {
            uint32_t s = v;
            // The status is sent low byte first: 0F 03 gives 0x030F. A cut status shows its one
            // byte.
            if (i + 1 < t.size() && T::KindOf(t[i + 1]) == T::kStatus)
                s |= T::Value(t[++i]) << 8;
            out.emplace_back(int(s), 7u);
            w.status = int32_t(s);
            w.statusPending = true;
            break;
        }
        case T::kVwIndex:
        case T::kVwIndexResponse: {
            if (i > 0) {
                const uint8_t prev = T::KindOf(t[i - 1]);
                // Gives every pair after the first its own row; the first one stays on the row of
                // the command or response.
                if (prev == T::kVwData || prev == T::kVwDataResponse)
                    out.emplace_back(0, 0x2000u);
            }
            if (w.vw.Complete()) {
                flushError();
                flushDetails();
            }
            const uint32_t data = i + 1 < t.size() ? T::Value(t[i + 1]) : 0;
            w.vw.Set(uint8_t(v), uint8_t(data));
            out.emplace_back(QStringLiteral("I = %1, D = %2").arg(hexBytes(v, 1), hexBytes(data & 0xFF, 1)),
                             kind == T::kVwIndex ? 0x106u : 0x206u);
            break;
        }
        case T::kTag: out.emplace_back(QString::number(v, 16).toUpper(), 3u); break;
        case T::kLength: {
            uint32_t l = v;
            // Two length tokens in a row come from a header: 1 and 00 give 256. A list has a
            // single token, which is shown as sent, one less than its number of pairs.
            if (i + 1 < t.size() && T::KindOf(t[i + 1]) == T::kLength)
                l = 256 * v + T::Value(t[++i]);
            out.emplace_back(int(l), 4u);
            break;
        }
        // Turn-around, message code and message byte tokens add no cell. List data bytes also end
        // here, since the index before them has already read them.
        default: break;
        }
    }
    // Joins several errors with a bar, such as "Frame Length Error|Wait Error". They go on the
    // last row, as the bits do not say where in the transaction they occurred.
    for (int n = 1; n <= 6; ++n)
        if (d.errors >> n & 1) {
            const QString name = QString::fromLatin1(kErrorNames[n]);
            if (name == QLatin1String("CRC Error") && error.startsWith(name))
                continue;
            error += error.isEmpty() ? name : QStringLiteral("|") + name;
        }
    flushError();
    flushDetails();
    return out;
}

// Packs the coded cells into records. All rows of a transaction share its start time, and the key
// goes into the first one only; eSPIDetailText relies on that to find where the transaction ends.
void cPAeSPI_FWData::EmitRecord()
{
    const eSPIChannelDecoder &d = m_decoders[m_iChannel & 3];
    const auto list = BuildCellList();
    const bool trigger = d.triggerSeen && trigFlags() != 0;
    PAReportRecord r;
    r.m_u64Time = m_u64Start;
    r.m_u8Flags = 15;
    bool hasCells = false;
    bool first = true;
    bool added = false;
    // Stores the open row and prepares the next. A row without cells is skipped, so two row ends
    // in succession leave no blank record. The trigger mark goes on the first stored row.
    const auto add = [&]() {
        if (!hasCells)
            return;
        if (!added && trigger)
            r.m_u8Flags |= PAReportRecord::kTriggerMark;
        AddRecord(r);
        added = true;
        r.ClearCells();
        r.m_u8Flags = 15;
        hasCells = false;
    };
    for (const auto &[value, code] : list) {
        if (code == 0x2000) {
            add();
            continue;
        }
        if (first) {
            r.m_cells[0] = eSPIRecordKey(m_iChannel, d.commandCode, d.command ? d.cycleCode : d.cycleCode,
                                         d.responseIndex, d.width, d.address);
            first = false;
        }
        r.m_cells[code & 0xF] = value;
        // The last cell with a kind decides for the row: an opcode (0x101) sets 2, data (0x1006)
        // sets 0, a CRC (0x108) sets 2 again. Codes without these bits leave the kind alone.
        uint8_t kind = r.m_u8Flags & 0x0F;
        switch (code & 0xF00) {
        case 0x100: kind = 2; break;
        case 0x200: kind = 13; break;
        case 0x300: kind = 3; break;
        default: break;
        }
        if (code & 0x1000)
            kind = 0;
        r.m_u8Flags = uint8_t((r.m_u8Flags & 0xF0) | kind);
        if (code & 0x4000)
            r.m_u8Flags |= 0x10;
        hasCells = true;
    }
    add();
    // The count taken before the rows were added is out of date now.
    if (ceSPIStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
}

// Character 0 is the computed CRC, 1 the received one, 2 the mismatch mark. 3C 5A 19 gives "5A
// (Exp: 3C)".
QString eSPIAdjustCellText(PAProtocolSession *, const QString &text)
{
    if (text.size() < 2)
        return QString();
    const uint8_t computed = uint8_t(text[0].unicode()), received = uint8_t(text[1].unicode());
    // Without this mark a received 00 could not be told from a value that holds no received byte.
    const bool mismatch = text.size() > 2 && text[2].unicode() == 0x19;
    if ((received != 0 && computed != received) || mismatch)
        return QStringLiteral("%1 (Exp: %2)").arg(hexBytes(received, 1), hexBytes(computed, 1));
    return hexBytes(computed, 1);
}

namespace {

// Formats a cell by its column's iFormat. Number formats are masked to their size because hexBytes
// does not cut. Format 4 takes the channel from the record key; format 10 splits a CRC value into
// characters, low byte first, for eSPIAdjustCellText. Unknown formats give an empty string.
QString cellText(PAProtocolSession *session, const PAColumnDesc &column, const QVariant &cell)
{
    switch (column.iFormat) {
    case 1: return cell.toString();
    case 2: return hexBytes(cell.toULongLong() & 0xFFFFFFFFu, 4);
    case 3: return hexBytes(cell.toULongLong() & 0xFF, 1);
    case 4: {
        const QByteArray b = cell.toByteArray();
        return b.size() > 1 ? hexBytes(uint8_t(b[1]), 1) : QString();
    }
    case 5: return hexBytes(cell.toULongLong() & 0xFFFF, 2);
    case 9: return eSPIRecordTypeName(session, cell.toInt());
    case 10: {
        const uint32_t v = cell.toUInt();
        QString b;
        for (int k = 0; k < 4; ++k)
            b.append(QChar(uint8_t(v >> (8 * k))));
        return eSPIAdjustCellText(session, b);
    }
    default: return QString();
    }
}

// An empty string counts as no cell, but a number 0 does count, so a status of 0 is still shown.
bool hasCell(const QVariant &v) { return v.isValid() && !(v.type() == QVariant::String && v.toString().isEmpty()); }

} // namespace

// Collects the rows from the given one up to the next row with a key in cell 0. Ordinary cells
// come first, then detail cells 7 to 9, then the other detail cells below a separator line.
QString eSPIDetailText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint64_t row)
{
    if (!store || row >= store->GetCount())
        return QString();
    const PAColumnDesc *columns = eSPICurrentColumns(session);
    int columnCount = 0;
    // The column list ends with an entry whose value type is 0. Cell j belongs to column j + 1,
    // hence the shifted bounds in the loops below.
    while (columns[columnCount].iValueType != 0)
        ++columnCount;
    const PAReportRecord *first = store->GetAt(row);
    if (!first)
        return QString();
    const QByteArray key = first->m_cells[0].toByteArray();
    const int width = key.size() > 7 ? uint8_t(key[7]) : 0;
    const QString io = width == 1   ? QStringLiteral("\t(Single I/O)")
                       : width == 2 ? QStringLiteral("\t(Dual I/O)")
                       : width == 4 ? QStringLiteral("\t(Quad I/O)")
                                    : QStringLiteral("\t(Unknown)");
    QString main, second, third;
    bool opcodeShown = false;
    for (uint64_t i = row; i < store->GetCount(); ++i) {
        const PAReportRecord *r = store->GetAt(i);
        if (!r || (i > row && hasCell(r->m_cells[0])))
            break;
        // Flag 0x10 is the detail mark that EmitRecord sets for codes with 0x4000.
        if (r->m_u8Flags & 0x10) {
            for (int j = 0; j < 10 && j + 1 < columnCount; ++j)
                if (hasCell(r->m_cells[j])) {
                    const QString text = QStringLiteral("\t") + cellText(session, columns[j + 1], r->m_cells[j]);
                    (j >= 7 ? second : third) += text;
                }
            if (!second.isEmpty() && !second.endsWith(QLatin1Char('\n')))
                second += QLatin1Char('\n');
            if (!third.isEmpty() && !third.endsWith(QLatin1Char('\n')))
                third += QLatin1Char('\n');
            continue;
        }
        if ((r->m_u8Flags & 0x0F) == 1)
            continue;
        for (int j = 0; j < 10 && j + 1 < columnCount; ++j) {
            if (!hasCell(r->m_cells[j]))
                continue;
            const QString text = cellText(session, columns[j + 1], r->m_cells[j]);
            if (j == 0)
                main += QStringLiteral("%1: ").arg(QString::fromLatin1(columns[1].szTitle)) + text + io + QLatin1Char('\n');
            else if (j == 1) {
                // Cell 1 holds the opcode in the first row and a response in later ones, so the
                // label changes after its first use.
                main += (opcodeShown ? QStringLiteral("Response: ") : QStringLiteral("OP Code: ")) + text + QLatin1Char('\n');
                opcodeShown = true;
            } else
                main += QStringLiteral("%1: ").arg(QString::fromLatin1(columns[j + 1].szTitle)) + text + QLatin1Char('\n');
        }
    }
    QString out = main + second;
    if (!third.isEmpty())
        out += QStringLiteral("\n============\n") + third;
    return out;
}

void eSPIGetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t, const QByteArray &,
                     const QModelIndex &index, QString &out)
{
    // An invalid index leaves out unchanged.
    if (index.row() < 0)
        return;
    out = PAWrapCourierHtml(eSPIDetailText(session, store, uint64_t(index.row())));
}
