/*
 * Converts the settings between the packed words of the settings block and an Options struct.
 * Reading and writing go through the same field constants, so a field's place is set once, in the
 * header, and both directions follow it. Defaults take the same road: the field table packs them
 * into scratch words, ReadOptions unpacks these, and ApplyDefaults writes the result into the
 * block it is given.
 */
#include "plugins/dec_cxpi/CxpiSettings.h"

namespace cxpi {

const uint32_t kStandardRates[kRates] = {20000, 19200, 10000, 9600, 4800, 2400};

double Options::ChosenRate() const
{
    // The stored choice is the index into kStandardRates, so 1 gives 19200; reordering the table
    // would change what saved settings mean.
    if (rate < uint32_t(kRates))
        return double(kStandardRates[rate]);
    if (rate == kCustomRate)
        return customRate > 0 ? double(customRate) : 20000.0;
    if (rate == kAutoRate)
        return 0.0;
    return 20000.0; // any other value reads as the first choice
}

Options DefaultOptions()
{
    uint32_t words[32] = {};
    // These are the three words ReadOptions looks at; a field placed in another word needs that
    // word added here, or its default reads as 0.
    for (int word : {tmpl::kOptions, tmpl::kColorsLow, tmpl::kOptionValue})
        words[word] = DefaultWord(kFields, uint8_t(word));
    return ReadOptions(words);
}

Options ReadOptions(const uint32_t *w)
{
    Options o;
    const uint32_t v = w[tmpl::kOptions];
    o.from = tmpl::kFromField.From(v);
    o.to = tmpl::kToField.From(v);
    o.rate = kRateField.From(v);
    o.encoding = kEncodingField.From(v);
    o.polarity = kPolarityField.From(v);
    o.tolerance = kToleranceField.From(v);
    o.samplePoint = kSamplePointField.From(v);
    o.crc8 = kCrc8Field.From(v);
    o.crc16 = kCrc16Field.From(v);
    o.detectPtype = kPtypeField.From(v);
    o.checkCounter = kCounterField.From(v);
    o.dataColumns = kColumnsField.From(v);
    o.customRate = int32_t(kCustomRateField.From(w[tmpl::kOptionValue]));
    for (int k = 0; k < 4; ++k)
        o.colours[k] = kColourFields[k].From(w[tmpl::kColorsLow]);
    return o;
}

void WriteOptions(const Options &o, uint32_t *w)
{
    // A reference, so each Into below builds on the word the step before it left.
    uint32_t &v = w[tmpl::kOptions];
    v = tmpl::kFromField.Into(v, o.from);
    v = tmpl::kToField.Into(v, o.to);
    v = kRateField.Into(v, o.rate);
    v = kEncodingField.Into(v, o.encoding);
    v = kPolarityField.Into(v, o.polarity);
    v = kToleranceField.Into(v, o.tolerance);
    v = kSamplePointField.Into(v, o.samplePoint);
    v = kCrc8Field.Into(v, o.crc8);
    v = kCrc16Field.Into(v, o.crc16);
    v = kPtypeField.Into(v, o.detectPtype ? 1 : 0);
    v = kCounterField.Into(v, o.checkCounter ? 1 : 0);
    v = kColumnsField.Into(v, o.dataColumns);
    w[tmpl::kOptionValue] = uint32_t(o.customRate);
    for (int k = 0; k < 4; ++k)
        w[tmpl::kColorsLow] = kColourFields[k].Into(w[tmpl::kColorsLow], o.colours[k]);
}

void ApplyDefaults(PluginSettingsV2 &s)
{
    s.iChannelMap[0] = 0;
    WriteOptions(DefaultOptions(), s.dwSettings);
    s.dwInputCount = 1;
}

} // namespace cxpi
