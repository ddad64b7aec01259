/*
 * Turns each finished transfer of the inherited I3C frame walk into a packet row and, when
 * reassembly closes messages, into message rows. PrepareCapture comes first: it resets the slots,
 * builds the address and kind maps and loads the OEM fields and SPDM sizes. EmitRecord then picks
 * the transfer's kind from those maps, finds the MCTP header at the offset that kind implies, and
 * hands the packet to m_reassembly. Closed messages pass through emitMessage, which also keeps the
 * SPDM sizes current. Data read by the detail pane is copied or changed under m_shareLock; the
 * decode's own maps are used without it.
 */
#include "apps/mixscope/protocol/modules/mctp/cPAMCTP_FWData.h"

#include "apps/mixscope/protocol/modules/i3c/I3CRawCell.h"
#include "apps/mixscope/protocol/modules/i3c/I3CTables.h"
#include "apps/mixscope/protocol/modules/mctp/MctpRecordCells.h"
#include "apps/mixscope/protocol/modules/mctp/cMCTPParam.h"
#include "apps/mixscope/protocol/modules/mctp/cMCTPStat.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpMessageTypes.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"

#include "common/mctp/MctpAddressMap.h"

#include <QMutexLocker>

#include <cstring>

namespace B = PAParamBlock;
namespace P = MCTPParamBlock;
namespace S = I3CSymbol;

// Empty when there is no settings folder; the callers test for that and skip the file work, so a
// capture still starts with empty address tables.
QString MctpAddressFilePath()
{
    const QString folder = PASettingsFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("mctp_address.txt");
}

QString MctpOemFilePath()
{
    const QString folder = PASettingsFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("mctp_oem.txt");
}

cPAMCTP_FWData::cPAMCTP_FWData(PAProtocolSession *session, int columns) : cPAI3C_FWData(session, columns) {}

cPAMCTP_FWData::~cPAMCTP_FWData() = default;

// static_cast makes no runtime check, so the session must hold the MCTP parameter and statistics
// types here and in the two getters below. Callers must test for null.
cMCTPParam *cPAMCTP_FWData::mctpParam() const
{
    return Session() ? static_cast<cMCTPParam *>(Session()->m_pParam.get()) : nullptr;
}

cMCTPStat *cPAMCTP_FWData::packetStat() const
{
    return Session() ? static_cast<cMCTPStat *>(Session()->m_pStat.get()) : nullptr;
}

cMCTPStat *cPAMCTP_FWData::messageStat() const
{
    return Session() ? static_cast<cMCTPStat *>(Session()->m_pStat2.get()) : nullptr;
}

// The decode reads m_iBinding without the lock, and snapshots read the copy in m_shared. Set the
// binding before PrepareCapture, because loadAddressTables derives the default address kinds from
// it.
void cPAMCTP_FWData::SetBinding(int32_t binding)
{
    m_iBinding = binding;
    QMutexLocker lock(&m_shareLock);
    m_shared.binding = binding;
}

SpdmSizeState cPAMCTP_FWData::SpdmSnapshot() const
{
    QMutexLocker lock(&m_shareLock);
    return m_spdm;
}

MctpAddressSnapshot cPAMCTP_FWData::AddressSnapshot() const
{
    QMutexLocker lock(&m_shareLock);
    return m_shared;
}

bool cPAMCTP_FWData::ToggleExpandedRow(int64_t row)
{
    QMutexLocker lock(&m_shareLock);
    // erase returns the number of rows removed, so zero means the row was collapsed and has to be
    // inserted.
    if (!m_expanded.erase(row))
        m_expanded.insert(row);
    return true;
}

bool cPAMCTP_FWData::IsExpanded(int64_t row) const
{
    QMutexLocker lock(&m_shareLock);
    return m_expanded.count(row) != 0;
}

// Address maps, OEM fields and SPDM sizes survive this call; PrepareCapture renews those. The lock
// is needed only for m_expanded, the one member here that is guarded elsewhere.
void cPAMCTP_FWData::ResetMctp()
{
    m_reassembly.Clear();
    m_u64Messages = 0;
    QMutexLocker lock(&m_shareLock);
    m_expanded.clear();
}

// Writes the maps from the settings to the address file, then reads the file back, so the lookup
// tables hold what the file yields. Without parameters or a path both local arrays stay zero and
// no address counts as listed.
void cPAMCTP_FWData::loadAddressTables()
{
    cMCTPParam *param = mctpParam();
    const QString path = MctpAddressFilePath();
    uint8_t listed[256] = {}, mctp[128] = {};
    if (param && !path.isEmpty()) {
        mctp::WriteAddressMapFile(path.toStdString(), param->Block() + P::kStaticMap, param->Block() + P::kMctpMap);
        mctp::ReadAddressMapFile(path.toStdString(), listed, mctp);
    }
    std::memset(legacyI2C, 0, sizeof legacyI2C);
    for (int a = 0; a < 128; ++a)
        legacyI2C[a] = listed[a] ? 1 : 0;
    // An MCTP endpoint is also marked in legacyI2C, even if the file does not list it separately.
    // The upper half of legacyI2C stays zero, since bus addresses have seven bits.
    for (int a = 0; a < 128; ++a) {
        m_slaveMap[a] = mctp[a] ? 1 : 0;
        if (mctp[a])
            legacyI2C[a] = 1;
    }
    // An explicit kind of 1 or 2 in the settings wins. Otherwise an address in the MCTP map takes
    // its kind from the binding: 1 for binding 1, else 2. Kind 0 leaves the transfer's own
    // classification alone in EmitRecord.
    for (int a = 0; a < 128; ++a) {
        const uint8_t kind = param ? param->Block()[P::kAddrKind + a] : 0;
        if (kind == 1 || kind == 2)
            m_kindMap[a] = kind;
        else if (param && MctpMapBit(param->Block() + P::kMctpMap, a))
            m_kindMap[a] = m_iBinding == 1 ? 1 : 2;
        else
            m_kindMap[a] = 0;
    }
    // Published in one locked step, so a snapshot cannot mix the maps of two captures.
    QMutexLocker lock(&m_shareLock);
    std::memcpy(m_shared.slave.data(), m_slaveMap, 128);
    std::memcpy(m_shared.role.data(), legacyI2C, 256);
    m_shared.binding = m_iBinding;
}

void cPAMCTP_FWData::PrepareCapture(int64_t length, bool waveform)
{
    Prepare(length, waveform, 17, false);
    ClearDaaTable();
    m_iDaaRound = 0;
    cMCTPParam *param = mctpParam();
    const int32_t startup = param ? B::Get<int32_t>(param->Block(), P::kStartupMode) : 0;
    // The phase is set after Reset so that the configured startup mode is what each slot begins
    // with.
    for (I3CFrameSlot &slot : m_slots) {
        slot.Reset();
        slot.phase = startup;
    }
    triggerPending = 0;
    loadAddressTables();
    const QString oem = MctpOemFilePath();
    if (!oem.isEmpty()) {
        // The module's own default text goes first, so the shared reader finds a file.
        mctp::WriteModuleDefaultOemFile(oem.toStdString());
        m_oem.Load(oem.toStdString());
    }
    // Four consecutive 32-bit settings starting at kSpdmS. Without a parameter object the earlier
    // m_raw values stay in use.
    if (param) {
        for (int i = 0; i < 4; ++i)
            m_raw[i] = B::Get<int32_t>(param->Block(), P::kSpdmS + 4 * i);
    }
    // A value outside its range is replaced by the default, not clamped: S = 600 becomes 256, not
    // 512. M starts at 1 until a type 5 message with code 0x83 sets it.
    SpdmSizeState s;
    s.S = m_raw[0] >= 1 && m_raw[0] <= 512 ? m_raw[0] : 256;
    s.H = m_raw[1] >= 1 && m_raw[1] <= 15 ? m_raw[1] : 2;
    s.A = m_raw[2] >= 0 && m_raw[2] <= 15 ? m_raw[2] : 1;
    s.E = m_raw[3] >= 0 && m_raw[3] <= 15 ? m_raw[3] : 1;
    s.M = 1;
    QMutexLocker lock(&m_shareLock);
    m_spdm = s;
}

// Called from EmitRecord for each message the current packet closed, before that packet's own row
// is added. SPDM state is updated first, so it already reflects this message when its row appears.
void cPAMCTP_FWData::emitMessage(const MctpMessageContext &c)
{
    if (c.type == 5 && c.body.size() > 1) {
        const auto *body = reinterpret_cast<const uint8_t *>(c.body.constData());
        const uint8_t code = body[1];
        QMutexLocker lock(&m_shareLock);
        if (code == 0xE3 || code == 0x63)
            SpdmAlgorithmSizes(body, c.body.size(), code, m_spdm);
        else if (code == 0x83)
            m_spdm.M = c.body.size() > 3 && body[3] != 0 ? 1 : 0;
    }
    PAReportRecord rec;
    // The counter is used before it is incremented, so the first message after ResetMctp gets
    // number 0.
    MctpFillMessageRecord(rec, c, m_u64Messages++);
    AddRecord2(rec);
    cMCTPStat *stat = messageStat();
    if (stat) {
        // Read after AddRecord2, so count - 1 is the zero-based number of the row just added. The
        // test for zero keeps the unsigned subtraction from wrapping.
        const uint64_t count = RecordCount2();
        const int32_t number = int32_t(count ? count - 1 : 0);
        // A message whose first packet was not seen has no known type and is counted under -1.
        stat->CountMessage(c.noSom ? -1 : c.type, c.body.size(), c.code, c.name, number);
        if (c.pecError)
            stat->CountPecError(c.noSom ? -1 : c.type, number);
    }
}

void cPAMCTP_FWData::EmitRecord()
{
    if (emitEnabled != 1)
        return;
    I3CFrameSlot &slot = m_slots[size_t(currentSlot & (kSlots - 1))];
    PAReportRecord &rec = record;
    // Each exit below must run this. The record is a shared member, so cells left in it would show
    // up in the next transfer's row. Sr selects the reset used when the bus continues with a
    // repeated start.
    const auto finish = [&]() {
        rec.ClearCells();
        if (Sr)
            slot.ResetForRestart();
        else
            slot.Reset();
    };
    // Two events are enough only for slot type 3; other transfers need at least three, otherwise
    // they are dropped without a row.
    const size_t events = slot.symbols.size();
    if (!(events > 2 || (events == 2 && slot.type == 3))) {
        finish();
        return;
    }
    int32_t kind = slot.type == 3 ? 5 : slot.type;
    int m = 0;
    int address = -1;
    bool read = false, candidate = false, stop = false;
    int lastAddress = 0;
    // m counts the start and HDR symbols met so far, which have no entry in slot.words, so i - m
    // is the index of an address word. For Start, Address, data, Restart, Address, the second
    // address has i = 4 and m = 2 and uses words[2]. The time and address cells keep the last
    // start and the last address.
    for (size_t i = 0; i < events; ++i) {
        const uint8_t s = slot.symbols[i];
        if (s == S::kStart || s == S::kRestart) {
            rec.m_u64Time = slot.times[i];
            ++m;
        } else if (s == S::kHdrRestart || s == S::kHdrExit) {
            ++m;
        } else if (s == S::kAddress) {
            const size_t at = i - size_t(m);
            // The word holds the address above the direction bit: 0x3B gives address 0x1D, read.
            // An address symbol without a word repeats the previous address as a write.
            if (at < slot.words.size()) {
                const uint16_t v = slot.words[at];
                lastAddress = (v >> 1) & 0x7F;
                read = (v & 1) != 0;
            } else {
                read = false;
            }
            address = lastAddress;
            rec.m_cells[1] = MctpHex2(unsigned(address)) + (read ? QStringLiteral("(Rd)") : QStringLiteral("(Wr)"));
            // One listed address makes the whole transfer a candidate; a later unlisted address
            // does not undo it. With a binding other than 1 the kind becomes 2 here, which moves
            // the header offset used below.
            if (legacyI2C[address] || m_slaveMap[address]) {
                candidate = true;
                if (m_iBinding != 1)
                    kind = 2;
            }
        } else if (s == S::kStop) {
            stop = true;
        }
    }
    // The kind map has the last word, so this must follow the loop. With binding 2 and an address
    // set to kind 1, the loop yields 2 and this step turns it into 7.
    if (candidate && address >= 0) {
        const uint8_t k = m_kindMap[address];
        if (k == 1 && kind == 2)
            kind = 7;
        else if (k == 2 && (kind == 5 || kind == 6 || kind == 7 || kind == 8))
            kind = 2;
    }
    // Stored before I3CBuildRawCell receives the slot, so the raw cell is built with the final
    // kind.
    slot.type = kind;

    if (slot.code >= 0 && slot.count == 0)
        rec.m_cells[2] = QString::fromLatin1(I3CCccMnemonics(slot.code)) + QStringLiteral(" (") +
                         MctpHex2(unsigned(slot.code)) + QLatin1Char(')');
    uint8_t colour = 9;
    switch (kind) {
    case 2: colour = 15; break;
    case 5: case 8: colour = 3; break;
    case 6: colour = 2; break;
    case 7: colour = 4; break;
    default: break;
    }
    // Bit 7 marks the trigger. The flag is consumed by the first transfer that gets this far, so
    // only one is marked.
    if (triggerPending) {
        colour |= 0x80;
        triggerPending = 0;
    }
    rec.m_u8Flags = colour;

    // The cast keeps the low eight bits of each word. m_bytes is reused between transfers to avoid
    // a new allocation each time.
    const int n = int(slot.words.size());
    std::vector<uint8_t> &t = m_bytes;
    t.assign(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        t[size_t(i)] = uint8_t(slot.words[size_t(i)]);
    int messageType = -1;
    bool headerDecoded = false;
    if (candidate && n > 0) {
        const bool i2c = kind == 2;
        // h is the number of bytes before the MCTP header: four of SMBus framing for kind 2,
        // otherwise just the address byte. For kind 2 the header is t[4] to t[7] and p.b is 8.
        const int h = i2c ? 4 : 1;
        if (i2c && n > 3)
            rec.m_cells[2] = MctpSmbusFramingText(t.data(), n);
        // Requires one byte beyond the four-byte header, which keeps the read of t[p.b] below in
        // bounds.
        if (n > h + 4) {
            headerDecoded = true;
            const int version = t[size_t(h)] & 0x0F;
            const uint8_t dest = t[size_t(h + 1)], source = t[size_t(h + 2)], f = t[size_t(h + 3)];
            MctpPacketView p;
            p.t = t.data();
            p.n = n;
            p.b = h + 4;
            p.key = MctpMessageKey(dest, source, f);
            // Flag byte 0xDB, for example, gives SOM 1, EOM 1, sequence 1, tag owner 1 and tag 3.
            p.som = (f & 0x80) != 0;
            p.eom = (f & 0x40) != 0;
            p.sequence = (f >> 4) & 3;
            // The PEC covers the transfer from its first address byte up to, but not including,
            // the last byte, which is the received PEC.
            p.computedPec = PecCrc8(t.data(), n - 1);
            p.pecGood = n < 2 || p.computedPec == t[size_t(n - 1)];
            p.time = rec.m_u64Time;
            // m_closed is reused, so it has to be emptied before Take fills it. The view p points
            // into m_bytes, which the next transfer overwrites.
            m_closed.clear();
            messageType = m_reassembly.Take(p, m_closed);
            for (const MctpMessageContext &c : m_closed)
                emitMessage(c);
            // An unexpected header version is only marked in the cell; the rest of the packet is
            // still decoded.
            rec.m_cells[3] = MctpHex1(unsigned(version)) + (version != 1 ? QStringLiteral(" (invalid!)") : QString());
            rec.m_cells[4] = MctpEidText(dest, true);
            rec.m_cells[5] = MctpEidText(source, false);
            rec.m_cells[6] = MctpHex1(p.som ? 1 : 0);
            rec.m_cells[7] = MctpHex1(p.eom ? 1 : 0);
            rec.m_cells[8] = MctpHex1(unsigned(p.sequence));
            rec.m_cells[9] = MctpHex1((f >> 3) & 1);
            rec.m_cells[10] = MctpHex1(f & 7);
            if (p.som)
                rec.m_cells[11] = MctpHex1(unsigned(t[size_t(p.b)] >> 7));
            if (messageType >= 0)
                rec.m_cells[12] = QString::fromLatin1(MctpMessageTypeName(unsigned(messageType))) +
                                  QStringLiteral(" (") + MctpHex2(unsigned(messageType)) + QLatin1Char(')');
            // Only a first packet carries the type byte, which the preview skips; the trailing PEC
            // is left out too. Kind 2 with SOM and n = 20 gives from = 9 and count = 10, bytes 9
            // to 18.
            const int from = p.b + (p.som ? 1 : 0);
            const int count = n - 1 - from;
            rec.m_cells[13] = count > 0 ? MctpBodyPreview(t.data() + from, count) : QString();
        }
    }
    rec.m_cells[14] = I3CBuildRawCell(slot);
    if (!headerDecoded) {
        QString data;
        if (slot.code == 0x07 && n == 9) {
            // The ENTDAA payload: eight 9-bit units (the value bits and the T-bit), repacked
            // into bytes most significant bit first.
            uint8_t bytes[9] = {};
            int bit = 0;
            const auto put = [&](int b) {
                if (b)
                    bytes[bit >> 3] |= uint8_t(0x80 >> (bit & 7));
                ++bit;
            };
            // Word 0 is skipped. Units 0x04 with T-bit 1 and then 0x80 pack to 0x04, 0xC0: the
            // T-bit becomes the top bit of the second byte. A missing T-bit counts as 0.
            for (int i = 1; i <= 8; ++i) {
                for (int k = 7; k >= 0; --k)
                    put((t[size_t(i)] >> k) & 1);
                put(size_t(i) < slot.tbits.size() ? slot.tbits[size_t(i)] & 1 : 0);
            }
            // Eight units of nine bits fill nine bytes; eight are shown and the dots stand for the
            // last.
            for (int i = 0; i < 8; ++i)
                data += MctpHex2(bytes[i]) + QLatin1Char(' ');
            data += QStringLiteral("...");
        } else {
            // Address and CCC words are not data, so their number gives the index of the first
            // byte to show.
            int h = 0;
            for (uint8_t s : slot.symbols)
                if (s == S::kAddress || s == S::kCcc)
                    ++h;
            for (int i = h; i < n && i < h + 9; ++i)
                data += MctpHex2(t[size_t(i)]) + QLatin1Char(' ');
            if (n - h > 8)
                data += QStringLiteral("...");
        }
        rec.m_cells[13] = data;
    }
    // Errors are appended after cell 13 has its preview or raw data, so both remain visible.
    const QString errors = MctpErrorNames(slot.errors.data(), int(slot.errors.size()));
    if (!errors.isEmpty()) {
        QString text = rec.m_cells[13].toString();
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        rec.m_cells[13] = text + QLatin1Char('[') + errors + QLatin1Char(']');
    }
    const QString typeText = MctpPacketTypeText(kind, candidate, messageType);
    rec.m_cells[0] = typeText;

    // With binding 1, a kind 5 transfer without a STOP gets no packet row and no count. Messages
    // it closed have already been emitted above.
    if (!(m_iBinding == 1 && kind == 5 && !stop)) {
        AddRecord(rec);
        cMCTPStat *stat = packetStat();
        if (stat) {
            const uint64_t count = RecordCount();
            stat->CountPacket(kind, address, read, n, int32_t(count ? count - 1 : 0), candidate, messageType,
                              typeText);
        }
    }
    finish();
}
