/*
 * Gathers what a transaction carries beyond its header and turns it into name and value rows.
 * While tokens are read, CycleType, Response and DataByte fill eSPIDetailState, its virtual wire
 * and OOB holders and the RPMC decoder. Flush then hands what is held to the list functions, which
 * look the names up in constant tables, and lays the resulting lists side by side as cells. The
 * calls must follow the order of the transaction, because a held flash read waits for its
 * response.
 */
#include "apps/mixscope/protocol/modules/espi/eSPIDetailDecoders.h"

#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

QString hex2(unsigned byte) { return QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

// "0x%X": no leading zeros.
QString hexC(unsigned byte) { return QStringLiteral("0x") + QString::number(byte & 0xFF, 16).toUpper(); }

QString text(const char *s) { return QString::fromLatin1(s); }

// The named OOB field of a slave address: the destination table names it, masked.
QString slaveAddressText(uint8_t byte)
{
    const jx::pa::EspiOobDestination *d = jx::pa::FindEspiOobDestination(byte);
    // The lowest bit is masked off for display, while the lookup gets the whole byte: 0x11 is
    // shown as 10.
    return QStringLiteral("%1 (%2)").arg(d ? text(d->name) : QStringLiteral("Reserved"), hex2(byte & 0xFE));
}

const std::size_t kOobLineBytes = 8;

} // namespace

// One entry is held at a time: a second one before the flush replaces the first.
void eSPIVirtualWireDecoder::Set(uint8_t i, uint8_t d)
{
    pending = true;
    index = i;
    data = d;
}

// An index without a group leaves pending set, and the flush then makes no rows for it.
bool eSPIVirtualWireDecoder::Complete() const { return pending && jx::pa::FindEspiVwGroup(index) != nullptr; }

// Append drops bytes until this is called with payload true. Bytes already held stay.
void eSPIOobDecoder::Arm(bool payload, bool request)
{
    armed = payload;
    requestForm = request;
}

void eSPIOobDecoder::Append(uint8_t byte)
{
    if (!armed)
        return;
    // Room grows in steps of 32, so a message of up to 32 bytes needs at most one allocation.
    if (bytes.capacity() == bytes.size())
        bytes.reserve(bytes.size() + 32);
    bytes.push_back(byte);
    hasData = true;
}

// This also disarms, so the next message needs a new Arm before its first byte.
void eSPIOobDecoder::Clear()
{
    hasData = false;
    armed = false;
    bytes.clear();
}

QStringList eSPIStatusTexts(uint32_t status)
{
    // Nearly every response carries a status word: its sixteen texts are made once and shared.
    static const std::array<QString, 16> texts = [] {
        std::array<QString, 16> t;
        for (int bit = 0; bit < 16; ++bit)
            t[bit] = QStringLiteral("(Bit %1) %2").arg(bit).arg(text(jx::pa::EspiStatusBitNames[bit]));
        return t;
    }();
    // The highest bit comes first: 0x0201 gives the text of bit 9, then that of bit 0. Bits above
    // 15 are ignored.
    QStringList out;
    for (int bit = 15; bit >= 0; --bit)
        if (status >> bit & 1)
            out << texts[bit];
    return out;
}

// Names and values grow in step, because Flush reads both with one index. An unknown address adds
// nothing.
void eSPIRegisterLists(uint32_t address, uint32_t value, QStringList &names, QStringList &values)
{
    using namespace jx::pa;
    const EspiConfigRegister *r = FindEspiRegister(address);
    if (!r)
        return;
    names << text(r->name);
    // The register's own row has no value; the empty string keeps the two lists aligned.
    values << QString();
    for (const EspiRegisterField *f = r->fields; f && f->name; ++f) {
        const uint32_t t = EspiFieldValue(*f, value);
        // Kind 0 is shown as a number. The sum is made in 64 bits, so a negative offset cannot
        // wrap a small field value.
        if (f->valueKind == 0) {
            names << text(f->name);
            values << QString::number(int64_t(t) + f->displayOffset);
            continue;
        }
        for (const EspiValueName *e = f->values; e && e->value != kEspiValueEnd; ++e) {
            // Kind 1 takes the first entry equal to the field; other kinds treat entries as bit
            // masks and add a row for each one that shares a bit. With a field of 5 and masks 1, 2
            // and 4, the rows are those of 1 and 4, both ending in "(5)", the whole field. Without
            // a match the field gets no row.
            const bool match = f->valueKind == 1 ? e->value == t : (e->value & t) != 0;
            if (!match)
                continue;
            names << text(f->name);
            values << QStringLiteral("%1(%2)").arg(text(e->text)).arg(t);
            if (f->valueKind == 1)
                break;
        }
    }
}

void eSPIVirtualWireLists(uint8_t index, uint8_t data, QStringList &names, QStringList &values)
{
    using namespace jx::pa;
    const EspiVwGroup *g = FindEspiVwGroup(index);
    if (!g)
        return;
    names << text(g->name);
    values << hex2(data);
    for (const EspiVwField *f = g->fields; f && f->name; ++f) {
        // The shift comes before the mask, so the mask is relative to the field's own lowest bit.
        const uint32_t v = uint32_t(data) >> f->bit & f->mask;
        const char *named = FindEspiValueName(f->values, v);
        QString t = named ? text(named) : QString::number(int64_t(v) + f->offset);
        // The valid flag sits four bits above the value: a wire at bit 1 is vouched for by bit 5.
        // With data 0x21 and mask 1 that wire reads 0 and valid. From bit 4 up there is no such
        // flag in the byte, and the text is "(Not Valid)".
        if (f->valid)
            t += (f->bit + 4 < 8 && (data >> (f->bit + 4) & 1)) ? QStringLiteral("(Valid)") : QStringLiteral("(Not Valid)");
        names << text(f->name);
        values << t;
    }
}

// Ports 0x62 and 0x66 use the EC tables, other addresses the KBC ones. An address outside the four
// ports returns empty lists.
eSPIEcKbcLists eSPIEcKbcDetail(uint64_t address, bool read, uint8_t command, uint8_t data)
{
    using namespace jx::pa;
    eSPIEcKbcLists out;
    const bool ec = address == 0x62 || address == 0x66;
    const EspiValueName *commands = ec ? EspiEcCommandNames : EspiKbcCommandNames;
    const EspiValueName *statusBits = ec ? EspiEcStatusBits : EspiKbcStatusBits;
    // On the data ports the byte is an operand, so the name comes from the command passed in, for
    // reads and writes alike.
    if (address == 0x60 || address == 0x62) {
        const char *name = FindEspiValueName(commands, command);
        out.names << (name ? text(name) : QStringLiteral("Unknown CMD"));
        out.values << hexC(data);
    } else if ((address == 0x64 || address == 0x66) && !read) {
        // On a write to a command port the byte is itself the command, so it forms the name and
        // there is no value.
        const char *name = FindEspiValueName(commands, data);
        out.names << hexC(data) + QLatin1Char(' ') + (name ? text(name) : QStringLiteral("Reserved"));
    } else if (address == 0x64 || address == 0x66) {
        for (const EspiValueName *e = statusBits; e->value != kEspiValueEnd; ++e)
            if (data >> e->value & 1)
                out.status << QStringLiteral("[%1]%2: 1").arg(e->value).arg(text(e->text));
    }
    return out;
}

void eSPIOobLists(const std::vector<uint8_t> &bytes, bool requestForm, QStringList &names, QStringList &values)
{
    using namespace jx::pa;
    // The address that picks the command table is byte 3 in the request form and byte 0 otherwise.
    // If the message is too short to hold it, the command code is shown as bare hex.
    const std::size_t at = requestForm ? 3 : 0;
    const EspiOobDestination *destination = bytes.size() > at ? FindEspiOobDestination(bytes[at]) : nullptr;
    const EspiOobCommand *table = destination ? destination->commands : nullptr;
    const EspiOobCommand *command = bytes.size() > 1 ? FindEspiOobCommand(table, bytes[1]) : nullptr;
    const EspiFieldName *fieldNames =
        command ? (requestForm && command->requestFields ? command->requestFields : command->fields) : nullptr;
    std::size_t shown = 0; // bytes of the hex lines so far
    for (std::size_t i = 0; i < bytes.size();) {
        const uint8_t b = bytes[i];
        switch (i) {
        case 0:
            names << QStringLiteral("Dst Slave Addr.");
            values << slaveAddressText(b);
            break;
        case 1: {
            names << QStringLiteral("Command Code");
            if (!table) {
                values << hex2(b);
                break;
            }
            const EspiOobCommand *c = FindEspiOobCommand(table, b);
            values << QStringLiteral("%1 (%2)").arg(c ? text(c->name) : QStringLiteral("Reserved"), hex2(b));
            break;
        }
        case 2:
            names << QStringLiteral("Byte Count");
            values << hex2(b);
            break;
        case 3:
            names << QStringLiteral("Src Slave Addr.");
            values << slaveAddressText(b);
            break;
        default:
            // After the four leading bytes, named fields take one byte each until their table
            // ends; what remains goes into hex lines.
            if (fieldNames && fieldNames->name) {
                names << text(fieldNames->name);
                values << hex2(b);
                ++fieldNames;
                break;
            }
            {
                const std::size_t n = std::min(kOobLineBytes, bytes.size() - i);
                QString line;
                for (std::size_t k = 0; k < n; ++k)
                    line += hex2(bytes[i + k]) + QLatin1Char(' ');
                // The second number is the line's start and the first its end, exclusive: 11
                // remaining bytes give "Data [8:0]" and "Data [11:8]". A single byte is plain
                // "Data".
                names << (n > 1 ? QStringLiteral("Data [%1:%2]").arg(shown + n).arg(shown) : QStringLiteral("Data"));
                values << line;
                shown += n;
                i += n;
            }
            // The block has already moved i past its bytes, so the increment below must be
            // skipped.
            continue;
        }
        ++i;
    }
}

void eSPIDetailState::CycleType(uint32_t flags, bool flashChannel, bool request)
{
    // Only flash-channel packets are RPMC commands or their completions: a peripheral or OOB
    // header in between leaves an open OP2 of a device alone.
    flashPacket = flashChannel;
    if (!flashChannel || !rpmc)
        return;
    // A flash read the target refuses gets no completion: counted outstanding, it would take
    // the next OP2's completion for its own. It counts once the response takes it.
    if (request && (flags & RpmcFlag::kFlashRead)) {
        heldRead = flags;
        return;
    }
    rpmc->FeedCycleFlags(flags);
}

void eSPIDetailState::Response(bool taken)
{
    if (heldRead && taken && rpmc)
        rpmc->FeedCycleFlags(heldRead);
    // A refused read is dropped here, so a later response cannot feed it.
    heldRead = 0;
}

void eSPIDetailState::DataByte(uint8_t byte, uint8_t ecCommandOfToken)
{
    oob.Append(byte);
    if (flashPacket && rpmc)
        rpmc->PushByte(byte);
    lastData = byte;
    ecCommand = ecCommandOfToken;
    if (registerAccess) {
        // Only a register's four bytes fit the value; later bytes are not part of it.
        if (registerShift < 32)
            registerValue |= uint32_t(byte) << registerShift;
        registerShift += 8;
        registerPresent = true;
    }
}

void eSPIDetailState::Flush(eSPICellList &out)
{
    QStringList statusList, registerNames, registerValues, vwNames, vwValues, oobNames, oobValues, rpmcNames,
        rpmcValues;
    eSPIEcKbcLists ec;
    // The pending flag keeps a status already shown from appearing again at the next flush.
    if (status != -1 && statusPending) {
        statusList = eSPIStatusTexts(uint32_t(status));
        status = 0;
        statusPending = false;
    }
    // The address is held in 64 bits so that -1 can mean none; the range is checked before it is
    // narrowed for the lookup.
    if (registerAccess && registerPresent && registerAddress >= 0 && registerAddress <= 0xFFFFFFFF &&
        jx::pa::FindEspiRegister(uint32_t(registerAddress))) {
        eSPIRegisterLists(uint32_t(registerAddress), registerValue, registerNames, registerValues);
        registerAccess = false;
        registerPresent = false;
        registerValue = 0;
    }
    if (vw.Complete()) {
        eSPIVirtualWireLists(vw.index, vw.data, vwNames, vwValues);
        vw.pending = false;
    }
    if (ecArmed) {
        ec = eSPIEcKbcDetail(address, ecRead, ecCommand, lastData);
        ecArmed = false;
        ecRead = false;
        ecCommand = 0xFF;
        address = 0;
        lastData = 0;
    }
    if (oob.hasData) {
        eSPIOobLists(oob.bytes, oob.requestForm, oobNames, oobValues);
        oob.Clear();
    }
    if (rpmc && rpmc->HasData()) {
        rpmc->NameAndValueLists(rpmcNames, rpmcValues);
        rpmc->Clear();
    }
    // The longest list sets the number of rows. Row i takes entry i of each list that still has
    // one, so three wire names and one status text make three rows, the last two without a status
    // cell. The EC names and values are measured apart because a command has no value and a status
    // read has neither.
    const int n = std::max({vwNames.size(), statusList.size(), registerNames.size(), ec.names.size(), ec.values.size(),
                            ec.status.size(), oobNames.size(), rpmcNames.size()});
    for (int i = 0; i < n; ++i) {
        // A row end comes before each row, closing what stands in the list so far, and one more
        // follows the last row. With nothing to show, the cell list stays as it was.
        out.emplace_back(0, 0x2000u);
        if (i < statusList.size())
            out.emplace_back(statusList[i], 0x4309u);
        if (i < registerNames.size()) {
            out.emplace_back(registerNames[i], 0x4302u);
            out.emplace_back(registerValues[i], 0x4303u);
        }
        if (i < vwNames.size()) {
            out.emplace_back(vwNames[i], 0x4302u);
            out.emplace_back(vwValues[i], 0x4003u);
        }
        if (i < ec.names.size())
            out.emplace_back(ec.names[i], 0x4302u);
        if (i < ec.values.size()) {
            out.emplace_back(ec.values[i], 0x4003u);
            out.emplace_back(QStringLiteral("EC/KBC Result"), 0x4301u);
        }
        if (i < ec.status.size())
            out.emplace_back(ec.status[i], 0x4005u);
        if (i < oobNames.size()) {
            out.emplace_back(oobNames[i], 0x4002u);
            out.emplace_back(oobValues[i], 0x4003u);
        }
        if (i < rpmcNames.size()) {
            out.emplace_back(rpmcNames[i], 0x4002u);
            if (i < rpmcValues.size())
                out.emplace_back(rpmcValues[i], 0x4003u);
        }
    }
    if (n > 0)
        out.emplace_back(0, 0x2000u);
}
