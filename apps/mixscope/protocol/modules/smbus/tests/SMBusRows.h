#pragma once
// One SMBus record as the table shows it, for the module's tests.

#include "apps/mixscope/protocol/records/PACellText.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <ostream>
#include <string>

namespace smbustest {

// data: the data bytes (with "*" for a NAK).
struct Row
{
    std::string status, address, rw, command, count, data, ascii, pec, error, info;
    int flags;
};

// The SMBus family's address cell ("5A", "*" for a NAK) and data bytes ("00 0A*"), as the table
// shows them.
std::string AddressText(const QVariant &cell);
std::string MarkedBytes(const PACellBytes &split);

Row RowOf(const PAReportRecord &r);
bool operator==(const Row &a, const Row &b);
std::ostream &operator<<(std::ostream &o, const Row &r);

} // namespace smbustest
