// The MCTP message decoders and the eSPI flash channel's RPMC collector on any bytes.
//
// Byte 0 is the message type; bit 7 is the IC bit the NVMe-MI decoder takes. A type without a
// decoder here goes to the decoder of its two low bits, so that every input reaches one. Byte 1
// is the offset of the first body byte in the row labels (signed). For SPDM (type 5) the next
// nine bytes are the size state the detail is given (S and H as little-endian 32-bit values of
// any sign, then M), and the sizes the body itself states are derived from it as the parser
// would. The rest is the body, copied into a buffer of exactly its size so that the sanitiser
// sees any read at or beyond its end; then both renderings of the layout are built.
//
// Type 7Dh (reserved by MCTP) drives the RPMC collector instead: the bytes after byte 1 are
// steps of two bytes (what, value): a command with those flags, a data byte, or the end of a
// packet (the fields when it has data, then the clear).
#include "apps/mixscope/protocol/modules/espi/RpmcCollector.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/CxlDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/EthernetDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpControlDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpMessageTypes.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/NcsiDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/NvmeMiDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/PldmDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/SecuredSpdmDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/SpdmDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/VendorDefinedDetail.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr unsigned kCollectorType = 0x7D;

int32_t Le32(const uint8_t *p) { return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24); }

void Decode(MctpDetailLayout &layout, unsigned type, bool ic, const uint8_t *body, int n, int base, const SpdmSizeState &sizes)
{
    switch (type) {
    case 0x00: AddMctpControlDetail(layout, body, n, base); break;
    case 0x01: AddPldmDetail(layout, body, n, base); break;
    case 0x02: AddNcsiDetail(layout, body, n, base); break;
    case 0x03: AddEthernetDetail(layout, body, n, base); break;
    case 0x04: AddNvmeMiDetail(layout, body, n, base, ic ? 1 : 0); break;
    case 0x05: AddSpdmDetail(layout, body, n, base, sizes); break;
    case 0x06: AddSecuredSpdmDetail(layout, body, n, base); break;
    case 0x07: AddCxlDetail(layout, body, n, base, true); break;
    case 0x08: AddCxlDetail(layout, body, n, base, false); break;
    case 0x7E:
    case 0x7F: AddVendorDefinedDetail(layout, body, n, base, type); break;
    default: Decode(layout, type & 3, ic, body, n, base, sizes); break;
    }
}

void RunCollector(const uint8_t *data, size_t size)
{
    RpmcCollector collector;
    for (size_t at = 0; at + 1 < size; at += 2) {
        const uint8_t value = data[at + 1];
        switch (data[at] % 3) {
        case 0: collector.OnFlashCommand(value); break;
        case 1: collector.PushByte(value); break;
        default:
            if (collector.HasData()) {
                QStringList names, values;
                const bool shown = collector.Format(names, values);
                // The two lists are shown side by side: they must stay parallel.
                if (names.size() != values.size() || (!shown && !names.isEmpty()))
                    std::abort();
                collector.Clear();
            }
            break;
        }
        if (collector.Length() > RpmcCollector::kMaxBytes || collector.Length() > collector.Capacity())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const unsigned type = data[0] & 0x7F;
    const bool ic = (data[0] & 0x80) != 0;
    const int base = int(int8_t(data[1]));
    if (type == kCollectorType) {
        RunCollector(data + 2, size - 2);
        return 0;
    }
    size_t start = 2;
    SpdmSizeState sizes;
    if (type == 0x05) {
        if (size < 11)
            return 0;
        sizes.S = Le32(data + 2);
        sizes.H = Le32(data + 6);
        sizes.M = data[10] & 1;
        start = 11;
    }
    // Message bodies are at most a few kilobytes; more only slows the search down.
    const size_t n = size - start > 4096 ? 4096 : size - start;
    std::unique_ptr<uint8_t[]> body(n ? new uint8_t[n] : nullptr);
    for (size_t i = 0; i < n; ++i)
        body[i] = data[start + i];

    if (type == 0x05 && n >= 2) {
        // What the parser learns from this message never changes the copy the detail is given.
        SpdmSizeState learnt = sizes;
        SpdmAlgorithmSizes(body.get(), int(n), body[1], learnt);
    }

    MctpDetailLayout layout;
    AddDetailRow(layout, QStringLiteral("+0"));
    AddDetailField(layout, QStringLiteral("Message Type"), 8,
                   DetailHex2(type) + QLatin1String(" (") + QLatin1String(MctpMessageTypeName(type)) + QLatin1Char(')'),
                   QStringLiteral("#FCF3CF"));
    Decode(layout, type, ic, body.get(), int(n), base, sizes);
    AddDetailRow(layout, QStringLiteral("PEC"));
    AddDetailField(layout, QStringLiteral("PEC"), 8, DetailHex2(PecCrc8(data, int(size))), QString());

    const QString table = MctpLayoutTableHtml(layout);
    const QString fields = MctpLayoutFieldsHtml(layout);
    // The layout always holds the message-type and PEC fields, so neither rendering is bare.
    if (!table.endsWith(QLatin1String("</table>")) || fields.isEmpty())
        std::abort();
    return 0;
}
