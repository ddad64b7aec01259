/*
 * Converts the packed settings words to and from the Options struct and works out how the payload
 * divides into regions. ReadOptions and WriteOptions go through the same field descriptors, so a
 * field's place in its word is stated once, in the header. Defaults come from those descriptors
 * too: DefaultOptions builds a temporary set of words from them and reads it back. GetRegions
 * takes an Options rather than the words, so callers read the options first and then ask for the
 * widths.
 */
#include "plugins/dec_psi5/Psi5Settings.h"

#include <algorithm>

namespace psi5 {

const char *const kRegionShortNames[kRegions] = {"Msg", "FCtrl", "Status", "RegB", "RegA"};
const char *const kRegionTitles[kRegions] = {"Msg", "Frame Ctrl", "Status", "Region B", "Region A"};

Options DefaultOptions()
{
    uint32_t words[32] = {};
    for (uint8_t word = 0; word < 32; ++word)
        words[word] = DefaultWord(kFields, word);
    return ReadOptions(words);
}

Options ReadOptions(const uint32_t *w)
{
    Options o;
    const uint32_t opt = w[tmpl::kOptions], reg = w[kRegionWord];
    o.from = tmpl::kFromField.From(opt);
    o.to = tmpl::kToField.From(opt);
    o.rate = kRateField.From(opt);
    o.dataBits = kDataBitsField.From(opt);
    o.check = kCheckField.From(opt);
    o.polarity = kPolarityField.From(opt);
    o.tolerance = kToleranceField.From(opt);
    o.manchester = kManchesterField.From(opt);
    o.version = kVersionField.From(opt);
    o.customNs = int32_t(kCustomNsField.From(w[tmpl::kOptionValue]));
    o.split = kSplitField.From(reg) != 0;
    // One stored bit stands for a width of 0 or 2. WriteOptions turns it back with a test for more
    // than 1, so a width of 1 would be stored as none.
    o.messaging = kMessagingField.From(reg) ? 2 : 0;
    o.frameControl = int32_t(kFrameControlField.From(reg));
    o.status = int32_t(kStatusField.From(reg));
    o.regionB = int32_t(kRegionBField.From(reg));
    for (int k = 0; k < 3; ++k)
        o.colours[k] = kColourFields[k].From(w[tmpl::kColorsLow]);
    return o;
}

void WriteOptions(const Options &o, uint32_t *w)
{
    uint32_t &opt = w[tmpl::kOptions];
    opt = tmpl::kFromField.Into(opt, o.from);
    opt = tmpl::kToField.Into(opt, o.to);
    opt = kRateField.Into(opt, o.rate);
    opt = kDataBitsField.Into(opt, o.dataBits);
    opt = kCheckField.Into(opt, o.check);
    opt = kPolarityField.Into(opt, o.polarity);
    opt = kToleranceField.Into(opt, o.tolerance);
    opt = kManchesterField.Into(opt, o.manchester);
    opt = kVersionField.Into(opt, o.version);
    w[tmpl::kOptionValue] = kCustomNsField.Into(w[tmpl::kOptionValue], uint32_t(o.customNs));
    uint32_t &reg = w[kRegionWord];
    reg = kSplitField.Into(reg, o.split ? 1 : 0);
    reg = kMessagingField.Into(reg, o.messaging > 1 ? 1 : 0);
    // The clamp comes before the cast, since a negative width would turn into a huge unsigned
    // number. It also enforces limits the bit count alone does not: region B has 4 bits, enough
    // for 15, but stops at 12.
    reg = kFrameControlField.Into(reg, uint32_t(std::clamp(o.frameControl, 0, 4)));
    reg = kStatusField.Into(reg, uint32_t(std::clamp(o.status, 0, 2)));
    reg = kRegionBField.Into(reg, uint32_t(std::clamp(o.regionB, 0, 12)));
    for (int k = 0; k < 3; ++k)
        w[tmpl::kColorsLow] = kColourFields[k].Into(w[tmpl::kColorsLow], o.colours[k]);
}

Regions GetRegions(const Options &o, int32_t l)
{
    Regions r;
    const int32_t widths[4] = {o.messaging > 1 ? 2 : 0, o.frameControl, o.status, o.regionB};
    int32_t sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += widths[i];
    // Widths 2, 4, 2 and 12 add up to 20, so with 10 data bits region A gets all 10 and inUse
    // stays false. An exact fit passes this test and leaves region A with width 0.
    if (l < sum) {
        r.width[4] = l;
        return r;
    }
    for (int i = 0; i < 4; ++i)
        r.width[i] = widths[i];
    r.width[4] = l - sum;
    // The widths are filled in even when splitting is off, so callers must look at inUse before
    // treating them as regions.
    r.inUse = o.split && sum > 0;
    return r;
}

void ApplyDefaults(PluginSettingsV2 &s)
{
    s.iChannelMap[0] = 0;
    WriteFieldDefaults(&s, kFieldTable);
    s.dwInputCount = 1;
}

} // namespace psi5
