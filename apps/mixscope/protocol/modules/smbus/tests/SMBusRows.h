#pragma once
// One SMBus record as the table shows it, for the module's tests.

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

Row RowOf(const PAReportRecord &r);
bool operator==(const Row &a, const Row &b);
std::ostream &operator<<(std::ostream &o, const Row &r);

} // namespace smbustest
