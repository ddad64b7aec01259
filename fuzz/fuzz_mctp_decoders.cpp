// The MCTP message decoders on any bytes. Byte 0 is the message type (bit 7, the IC bit, is
// dropped); a type without a decoder here goes to the decoder of its two low bits, so that every
// input reaches one. Byte 1 is the offset of the first body byte in the row labels (signed).
// The rest is the body, copied into a buffer of exactly its size so that the sanitiser sees any
// read at or beyond its end; then both renderings of the layout are built.
#include "apps/mixscope/protocol/modules/mctp/decoders/EthernetDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpControlDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpMessageTypes.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/NcsiDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/PldmDetail.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using Decoder = void (*)(MctpDetailLayout &, const uint8_t *, int, int);

Decoder DecoderFor(unsigned type)
{
    switch (type) {
    case 0x00: return AddMctpControlDetail;
    case 0x01: return AddPldmDetail;
    case 0x02: return AddNcsiDetail;
    case 0x03: return AddEthernetDetail;
    default: return DecoderFor(type & 3);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const unsigned type = data[0] & 0x7F;
    const int base = int(int8_t(data[1]));
    // Message bodies are at most a few kilobytes; more only slows the search down.
    const size_t n = size - 2 > 4096 ? 4096 : size - 2;
    std::unique_ptr<uint8_t[]> body(n ? new uint8_t[n] : nullptr);
    for (size_t i = 0; i < n; ++i)
        body[i] = data[2 + i];

    MctpDetailLayout layout;
    AddDetailRow(layout, QStringLiteral("+0"));
    AddDetailField(layout, QStringLiteral("Message Type"), 8,
                   DetailHex2(type) + QLatin1String(" (") + QLatin1String(MctpMessageTypeName(type)) + QLatin1Char(')'),
                   QStringLiteral("#FCF3CF"));
    DecoderFor(type)(layout, body.get(), int(n), base);
    AddDetailRow(layout, QStringLiteral("PEC"));
    AddDetailField(layout, QStringLiteral("PEC"), 8, DetailHex2(PecCrc8(data, int(size))), QString());

    const QString table = MctpLayoutTableHtml(layout);
    const QString fields = MctpLayoutFieldsHtml(layout);
    // The layout always holds the message-type and PEC fields, so neither rendering is bare.
    if (!table.endsWith(QLatin1String("</table>")) || fields.isEmpty())
        std::abort();
    return 0;
}
