/*
 * Turns a report record into plain strings that tests can compare and print. RowOf reads the cells
 * in column order, sending the address and data cells through their own formatters and the others
 * through a plain text conversion. Cells without a value become empty strings. Comparison and
 * printing cover the same fields, so any difference that fails a test is visible in its message.
 */
#include "apps/mixscope/protocol/modules/smbus/tests/SMBusRows.h"

#include "apps/mixscope/protocol/modules/smbus/SMBusModule.h"
#include "apps/mixscope/protocol/records/PACellText.h"

#include <cstdio>

namespace smbustest {

namespace {
std::string textOf(const QVariant &v) { return v.isValid() ? v.toString().toStdString() : std::string(); }
} // namespace

std::string AddressText(const QVariant &cell)
{
    if (!cell.isValid())
        return std::string();
    // The low byte is the address and bit 24 is the mark, so 0x0100005A gives "5A*" and 0x5A gives
    // "5A".
    const uint32_t a = cell.toUInt();
    char t[16];
    std::snprintf(t, sizeof t, "%02X%s", a & 0xFF, (a >> 24) & 1 ? "*" : "");
    return t;
}

std::string MarkedBytes(const PACellBytes &split)
{
    std::string out;
    for (int i = 0; i < split.data.size(); ++i) {
        char t[8];
        // The cast keeps a byte such as 0xA0 from being sign-extended where char is signed. The
        // size check allows a marks array shorter than the data; bytes beyond it count as
        // unmarked.
        std::snprintf(t, sizeof t, i ? " %02X%s" : "%02X%s", uint8_t(split.data.at(i)),
                      i < split.marks.size() && split.marks.at(i) ? "*" : "");
        out += t;
    }
    return out;
}

Row RowOf(const PAReportRecord &r)
{
    Row row;
    row.status = textOf(r.m_cells[0]);
    row.address = AddressText(r.m_cells[1]);
    row.rw = r.m_cells[2].isValid() ? SMBusRecordTypeName(r.m_cells[2].toInt()).toStdString() : "";
    row.command = textOf(r.m_cells[3]);
    row.count = textOf(r.m_cells[4]);
    const PACellBytes split = PASplitCellBytes(r.m_cells[5].toByteArray());
    // A cell that can't be split leaves the data text empty.
    if (split.valid)
        row.data = MarkedBytes(split);
    row.ascii = textOf(r.m_cells[6]);
    row.pec = textOf(r.m_cells[7]);
    row.error = textOf(r.m_cells[8]);
    row.info = textOf(r.m_cells[9]);
    row.flags = r.m_u8Flags;
    return row;
}

bool operator==(const Row &a, const Row &b)
{
    return a.status == b.status && a.address == b.address && a.rw == b.rw && a.command == b.command &&
           a.count == b.count && a.data == b.data && a.ascii == b.ascii && a.pec == b.pec && a.error == b.error &&
           a.info == b.info && a.flags == b.flags;
}

std::ostream &operator<<(std::ostream &o, const Row &r)
{
    return o << "{" << r.status << "|" << r.address << "|" << r.rw << "|" << r.command << "|" << r.count << "|"
             << r.data << "|" << r.ascii << "|" << r.pec << "|" << r.error << "|" << r.info << "|" << r.flags << "}";
}

} // namespace smbustest
