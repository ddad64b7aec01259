/*
 * Brings sigrok-cli's output and the plug-in's records to one form, values with their positions,
 * so that tests can compare them item by item. A failed sigrok run is reported as a test failure,
 * but the functions still return what they got, so callers should check for an empty list or a
 * rate of 0.
 */
#include "plugins/dec_uart/tests/UartSigrokEvents.h"

#include "testing/sigrok/SigrokCli.h"

namespace UartSigrok {

std::vector<Character> SigrokCharacters(const QStringList &input, const QString &decoder)
{
    const SigrokResult r = RunSigrokDecoder(input, decoder, "uart=rx-data");
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    std::vector<Character> out;
    // (a character has at most 9 bits: the value fits its word)
    for (const auto &[value, start] : SigrokHexValues(r))
        out.push_back({uint32_t(value), start});
    return out;
}

double SigrokBitRate(const QStringList &input, const QString &channel)
{
    const SigrokResult r = RunSigrokDecoder(input, "guess_bitrate:data=" + channel, "");
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    // The last annotation is the one used when sigrok gives several.
    return r.annotations.empty() ? 0.0 : r.annotations.back().text.toDouble();
}

bool IsDataRecord(uint32_t code)
{
    // The mask ignores bit 29 and the low 24 bits, so codes starting 0x08 and 0x28 both count as
    // data.
    return (code & 0xDF000000) == 0x08000000;
}

uint32_t DataValue(uint32_t code)
{
    // The value starts at bit 4: 0x08000410 gives 0x41.
    return (code >> 4) & 0xFFFF;
}

std::vector<Character> OurCharacters(const std::vector<Record> &records)
{
    std::vector<Character> out;
    for (const Record &r : records)
        if (IsDataRecord(r.first))
            out.push_back({DataValue(r.first), r.second});
    return out;
}

} // namespace UartSigrok
