// The I2C conversion table on any bytes: the input's first line is the line of the table list to
// load (0 a missing file, 1 the table), the rest the table file. The list names the table file (and a missing one before it), and
// is read through the data folder as the decoder reads it. Whatever loads stays within the
// table's bounds: at most 256 packets and 65,536 fields, each field inside the 128 table bytes,
// at most 4 bytes and bits 0 to 31, names and texts ended within their fields.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_i2c_table/I2cCvtTable.h"
#include "plugins/framework/export/MsgStore.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    const char *text = reinterpret_cast<const char *>(data);
    const char *nl = static_cast<const char *>(std::memchr(text, '\n', size));
    const size_t head = nl ? size_t(nl - text) + 1 : size;
    const int index = std::atoi(std::string(text, std::min<size_t>(head, 8)).c_str()) & 0xFF;
    const std::string table = fuzz::ScratchPath("table.txt");
    fuzz::WriteFile(table, data + head, size - head);
    const std::string list = "/nowhere/missing.txt\n" + table + "\n" + std::string(text, head);
    fuzz::WriteFile(I2cCvtTable::ListPath(fuzz::ScratchFolder()), reinterpret_cast<const uint8_t *>(list.data()),
                    list.size());
    StoreMsgInfo(0, fuzz::ScratchFolder().c_str());

    static auto t = std::make_unique<I2cCvtTable>();
    const bool loaded = t->LoadSelected(index);
    // Line 0 names a file that does not exist; line 1 is the table.
    if ((index == 0 && loaded) || (index == 1 && !loaded))
        std::abort();
    if (t->PacketCount() > I2cCvtTable::kMaxPackets || t->FieldCount() > I2cCvtTable::kMaxFields)
        std::abort();
    for (int p = 0; p < t->PacketCount(); ++p) {
        const CvtPacket &k = t->Packet(p);
        if (std::strlen(k.name) > 31 || k.count > 126 || k.count < -127)
            std::abort();
    }
    for (int f = 0; f < t->FieldCount(); ++f) {
        const CvtField &e = t->Field(f);
        if (e.owner == -1)
            continue;
        if (e.start < 0 || e.length < 0 || e.length > 4 || e.start + e.length > 127 || e.high < 0 || e.high > 31 ||
            e.low < 0 || e.low > 31 || std::strlen(e.name) > 31 || std::strlen(e.text) > 255)
            std::abort();
    }
    // The list as the dialog reads it: one entry a line.
    std::vector<std::string> lines;
    if (!I2cCvtTable::ReadList(I2cCvtTable::ListPath(fuzz::ScratchFolder()), &lines) || lines.size() < 2 ||
        lines[1] != table)
        std::abort();
    return 0;
}
