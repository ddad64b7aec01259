/*
 * Builds the HTML detail text for a cell of a decoded RFFE command. RFFEGetCellText finds the
 * record, splits the key into slave address, command type and register address, and passes the
 * cell's data to RFFEDetailText. That walks the register table beside the data bytes and asks
 * RFFEFormatValue for the meaning of registers it does not lay out itself. A hex dump follows. The
 * calls share the manufacturer id byte kept by the reader: register 0x1E stores it and 0x1F uses
 * it up, so the text depends on the order in which cells are shown.
 */
#include "apps/mixscope/protocol/modules/rffe/RFFEDetailText.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/rffe/cPARFFE_FWData.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <QModelIndex>

#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

constexpr int32_t kPmTrig = 0x1C;
constexpr int32_t kManufacturerId = 0x1E;
constexpr int32_t kUsid = 0x1F;

// Joins the names of the set bits with semicolons, in table order. Bits without a table entry are
// left out, and a value with no named bit gives an empty string.
template <std::size_t N>
std::string bitNames(const jx::pa::RffeBitName (&list)[N], uint8_t value)
{
    std::string out;
    for (const jx::pa::RffeBitName &b : list)
        if (value & b.mask) {
            if (!out.empty())
                out += ';';
            out += b.name;
        }
    return out;
}

std::string format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char *fmt, ...)
{
    // A longer result is cut to 511 characters, so long texts are put together from several calls.
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    return text;
}

// Sets position only on a match. The caller needs the index, not just the row, to go on through
// the table from there.
const jx::pa::RffeRegister *findRow(int32_t address, int *position)
{
    for (std::size_t i = 0; i < std::size(jx::pa::RffeRegisters); ++i)
        if (jx::pa::RffeRegisters[i].address == address) {
            *position = int(i);
            return &jx::pa::RffeRegisters[i];
        }
    return nullptr;
}

} // namespace

// Returns false and leaves out unchanged when the address has no formatter or its format is not
// handled here; the caller then prints the hex value alone.
bool RFFEFormatValue(int32_t address, uint8_t value, QString &out)
{
    const jx::pa::RffeRegisterFormatter *f = jx::pa::FindRffeFormatter(address);
    if (!f)
        return false;
    std::string text;
    switch (f->format) {
    case jx::pa::RffeOp::RffeFormatBusLoad:
        // Only the low four bits choose the name, so 0x13 and 0x03 read the same.
        text = jx::pa::RffeBusLoadNames[value & 0x0F];
        break;
    case jx::pa::RffeOp::RffeFormatBitList:
        if (address == 0x2D)
            text = bitNames(jx::pa::RffeExtTrigAMaskBits, value);
        else if (address == 0x2E)
            text = bitNames(jx::pa::RffeExtTrigABits, value);
        else if (address == 0x2F)
            text = bitNames(jx::pa::RffeExtTrigBMaskBits, value);
        else if (address == 0x30)
            text = bitNames(jx::pa::RffeExtTrigBBits, value);
        break;
    case jx::pa::RffeOp::RffeFormatTriggerCounter:
        text = format("Counter(%c %d)", (value & 1) ? 'R' : 'W', int(value) * 2);
        break;
    default:
        return false;
    }
    out = QString::fromLatin1(text.substr(0, 255).c_str());
    return true;
}

QString RFFEDetailText(const uint8_t *data, int count, uint8_t sa, uint8_t type, uint16_t address,
                       std::atomic<int32_t> &manufacturerId)
{
    const std::string command = jx::pa::TableText(jx::pa::RffeCommandNames, type).toStdString();
    std::string text;
    // Types 10 and 11 carry a master id in the low two bits of sa; the others have a four-bit
    // slave address with a name.
    if (type == 10 || type == 11)
        text = format("\nMID(%X)\nCommand: %s\nAddress: %X\n", unsigned(sa & 3), command.c_str(), unsigned(address));
    else
        text = format("\nSA(%X): %s\nCommand: %s\nAddress: %X\n", unsigned(sa & 0x0F),
                      jx::pa::TableText(jx::pa::RffeSlaveNames, sa & 0x0F).toStdString().c_str(), command.c_str(),
                      unsigned(address));

    int row = -1;
    bool listed = false;
    if (findRow(address, &row)) {
        text += "Data:\n";
        const int rows = int(std::size(jx::pa::RffeRegisters));
        int32_t byteAddress = address;
        for (int i = 0; i < count && row < rows; ++i, ++byteAddress) {
            const jx::pa::RffeRegister &r = jx::pa::RffeRegisters[row];
            // The byte has no row of its own, so only the byte moves on and the row waits for its
            // address. This needs the rows to be in ascending address order.
            if (byteAddress != r.address)
                continue;
            const uint8_t v = data[i];
            if (r.address == kPmTrig) {
                text += format(" %s(%02X)\n  %s:%s\n  %s:%s\n", r.name, unsigned(v), "PWR_MODE[7:6]",
                               jx::pa::RffePowerModeNames[(v >> 6) & 3], "TRIG_REG[5:0]",
                               bitNames(jx::pa::RffePmTrigBits, uint8_t(v & 0x3F)).c_str());
            } else if (r.address == kUsid) {
                // 0x1F holds the upper four id bits above the USID. With 0xA5 remembered, a value
                // of 0x1F gives id 1A5 and USID F; with nothing remembered (-1) only the 1 is
                // shown.
                const int32_t m = manufacturerId.load();
                const std::string id = m >= 0 ? format("%03X", unsigned(((v >> 4) << 8) | (m & 0xFF)))
                                              : format("%X", unsigned(v >> 4));
                text += format(" %s(%02X)\n  %s:%s\n  %s:%X\n", r.name, unsigned(v),
                               m >= 0 ? "MANUFACTURER_ID[11:0]" : "MANUFACTURER_ID[11:8]", id.c_str(), "USID[3:0]",
                               unsigned(v & 0x0F));
                // The low byte serves one pairing only, so a later 0x1F is not joined to an old
                // value.
                manufacturerId.store(-1);
            } else {
                QString value;
                if (RFFEFormatValue(r.address, v, value))
                    text += format(" %s(%02X):%s\n", r.name, unsigned(v), value.toLatin1().constData());
                else
                    text += format(" %s(%02X)\n", r.name, unsigned(v));
            }
            // Kept for 0x1F, which may be the next byte here or come in a later call.
            if (byteAddress == kManufacturerId)
                manufacturerId.store(v);
            listed = true;
            ++row;
        }
    }
    if (!listed) {
        text += "Data: \n";
        // The start address decides the label for all the bytes.
        const char *label = address >= 0xFE00 ? "Reserved Registers" : "User-Defined Registers";
        for (int i = 0; i < count; ++i) {
            text += format(" %s(%02X)\n", label, unsigned(data[i]));
            if ((i + 1) % 8 == 0)
                text += "\n";
        }
    }
    return QString::fromLatin1(text.c_str());
}

// Leaves out unchanged if the row, column or cell has nothing to show. A key of 0x0A03001C means
// sa 0x0A, type 3 and address 0x001C.
void RFFEGetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t key, const QByteArray &,
                     const QModelIndex &index, QString &out)
{
    const int64_t row = index.row();
    if (!store || row < 0 || uint64_t(row) >= store->GetCount())
        return;
    const PAReportRecord *r = store->GetAt(uint64_t(row));
    // Column 0 has no cell, so column 1 shows cell 0.
    const int cellIndex = index.column() - 1;
    if (!r || cellIndex < 0 || cellIndex >= PAReportRecord::kCells)
        return;
    const QByteArray cell = r->m_cells[cellIndex].toByteArray();
    if (cell.isEmpty())
        return;
    // The data starts after the cell's first six bytes; a cell of six bytes or fewer has none.
    const QByteArray data = cell.size() > 6 ? cell.mid(6) : QByteArray();
    auto *reader = session ? dynamic_cast<cPARFFE_FWData *>(session->m_pFwData.get()) : nullptr;
    // Stands in when the session has no RFFE reader; the id is then remembered only within this
    // call.
    std::atomic<int32_t> none{-1};
    std::atomic<int32_t> &remembered = reader ? reader->m_iManufacturerId : none;
    QString text = out;
    text += RFFEDetailText(reinterpret_cast<const uint8_t *>(data.constData()), data.size(), uint8_t(key >> 24),
                           uint8_t(key >> 16), uint16_t(key & 0xFFFF), remembered);
    text += QLatin1Char('\n');
    text += PAHexDumpText(data, 8, 0, QStringLiteral("[Raw Data]"), true, 0);
    out = PAWrapCourierHtml(text);
}
