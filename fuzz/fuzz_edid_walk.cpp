// The EDID and HDCP description walk on any bytes: the first byte picks block 0, an extension
// block (its tag the second byte) or an HDCP register entry; the walk must end, write only its
// own rows, and walk the same bytes to the same rows again.
#include "common/displayport/EdidWalk.h"
#include "EdidTables.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <vector>

using namespace jx::edid;

namespace {

std::vector<EdidRow> WalkOnce(const uint8_t *data, size_t size)
{
    std::vector<EdidRow> rows;
    EdidDecoderState state;
    const uint8_t pick = data[0];
    const uint8_t *rest = data + 1;
    const int count = static_cast<int>(size - 1);
    if (pick % 3 == 0) {
        WalkEdidBlock(state, rows, rest, count, 0);
    } else if (pick % 3 == 1) {
        WalkEdidBlock(state, rows, rest, count, 1 + pick % 4);
    } else {
        const HdcpRegisterEntry *table = (pick & 0x80) ? HdcpSecondaryTable : HdcpPrimaryTable;
        int entries = 0;
        while (table[entries].length != 0)
            ++entries;
        const HdcpRegisterEntry &entry = table[(pick >> 2) % entries];
        WalkHdcpFieldList(state, rows, entry, rest, count);
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    const std::vector<EdidRow> first = WalkOnce(data, size);
    const std::vector<EdidRow> second = WalkOnce(data, size);
    if (first.size() != second.size())
        std::abort();
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i].title != second[i].title || first[i].value != second[i].value)
            std::abort();
    return 0;
}
