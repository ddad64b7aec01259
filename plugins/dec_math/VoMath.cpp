/*
 * Evaluates one math expression over a capture range and turns the results into stored records and
 * report lines. RunDecode takes the expression from the configure list or, through runLegacy, from
 * the legacy layout, and both end in Evaluate. Evaluate resolves the operand names to capture
 * channels, walks the changes on those channels and appends three records a result, then one end
 * record. PublishRecords, WantsReport and BuildReport work from the stores and from m_legacy,
 * m_title and the report range, so a decode has to come first. The MathEval helpers read operand
 * values from sample words and write results as text.
 */
#include "plugins/dec_math/VoMath.h"

#include "plugins/dec_math/MathConfigFile.h"
#include "plugins/dec_math/MathSettings.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>

using namespace MathCfg;

namespace MathEval {

// The channels end up least significant bit first. A bus on consecutive ascending channels also
// gets a shift, so that ValueOf can read it in one step; a single channel keeps shift -1 and is
// read through its channel entry.
OperandSource SourceOf(const ChannelGroupRecord &label, bool invertBits)
{
    OperandSource s;
    s.filled = true;
    if (label.type == 0) {
        s.width = 1;
        // A channel byte with its top bit set becomes -1. The operand keeps width 1, and ValueOf
        // reads the bit as 0.
        s.channels[0] = label.channels[0] & 0x80 ? -1 : label.channels[0];
        return s;
    }
    int n = 0;
    while (n < 64 && n < int(sizeof label.channels) && !(label.channels[n] & 0x80))
        ++n;
    s.width = n;
    // Inverting mirrors the list: channels 3, 4, 5 become 5, 4, 3. Such a bus is no longer
    // ascending, so it is read bit by bit.
    for (int k = 0; k < n; ++k)
        s.channels[invertBits ? n - 1 - k : k] = label.channels[k];
    // Channels 8 to 15 in order pass the test and give shift 8. An empty bus starts as false, so
    // it keeps shift -1.
    bool ascending = n > 0;
    for (int k = 1; k < n; ++k)
        ascending = ascending && s.channels[k] == s.channels[0] + k;
    if (ascending && s.channels[0] + n <= 128)
        s.shift = s.channels[0];
    return s;
}

// The loop runs on after a match, which is what makes the last label of a name win. A name that
// matches nothing stays filled with width 0, contributes no channels and has value 0.
OperandSource Resolve(const std::string &name, const ChannelGroupRecord *labels, int count, bool invertBits)
{
    OperandSource s;
    s.filled = !name.empty();
    for (int i = 0; i < count; ++i) {
        // One byte more than the label's field, so the copy ends in a zero even when the name
        // fills the field completely.
        char own[sizeof labels[i].name + 1] = {};
        std::memcpy(own, labels[i].name, sizeof labels[i].name);
        if (name == own)
            s = SourceOf(labels[i], invertBits);
    }
    return s;
}

// Both paths give the same value for a consecutive bus. With shift 8 and width 8, a word starting
// with the bytes 0x34 0x12 gives 0x12.
int64_t ValueOf(const OperandSource &s, const uint8_t *word)
{
    if (s.shift >= 0) {
        uint64_t low, high;
        std::memcpy(&low, word, 8);
        std::memcpy(&high, word + 8, 8);
        const unsigned __int128 all = static_cast<unsigned __int128>(high) << 64 | low;
        // Width 64 needs its own case, because shifting a 64-bit value by 64 is undefined.
        const uint64_t mask = s.width >= 64 ? ~uint64_t(0) : (uint64_t(1) << s.width) - 1;
        return int64_t(uint64_t(all >> s.shift) & mask);
    }
    uint64_t v = 0;
    for (int k = 0; k < s.width; ++k) {
        const int32_t c = s.channels[k];
        // The test on c keeps the -1 of an unassigned channel from indexing the word; its bit
        // stays 0.
        if (c >= 0 && c < 128 && (word[c >> 3] >> (c & 7) & 1))
            v |= uint64_t(1) << k;
    }
    return int64_t(v);
}

namespace {

// The two digits of each number below 100.
struct DigitPairs {
    // Number k has its tens digit at 2k and its units digit at 2k + 1: 37 is at 74 and 75. There
    // is no terminator, so the digits are copied by length.
    char of[200];
    constexpr DigitPairs() : of()
    {
        for (int k = 0; k < 100; ++k) {
            of[2 * k] = char('0' + k / 10);
            of[2 * k + 1] = char('0' + k % 10);
        }
    }
};
constexpr DigitPairs kDigitPairs;

// The digits of u, of which there are `digits`, at out, two a step; returns their end.
template <typename U>
char *digitsAt(char *out, U u, int digits)
{
    // The number is written from its last digit backwards, so `digits` must be the exact count:
    // 12345 with 5 writes 45, then 23, then 1. A wrong count would leave a gap or write before
    // out.
    char *const end = out + digits;
    char *p = end;
    while (u >= 100) {
        const U rest = u / 100;
        p -= 2;
        std::memcpy(p, kDigitPairs.of + 2 * (u - 100 * rest), 2);
        u = rest;
    }
    // One or two digits are left here. Zero comes straight to the second branch and gives a single
    // '0'.
    if (u >= 10)
        std::memcpy(p - 2, kDigitPairs.of + 2 * u, 2);
    else
        p[-1] = char('0' + u);
    return end;
}

// v as std::to_chars writes it: every result has a line of its own, and the library's call cost
// more than the rest of the line's text.
char *decimalChars(char *out, int64_t v)
{
    uint64_t u = uint64_t(v);
    if (v < 0) {
        *out++ = '-';
        // Negating in unsigned arithmetic also works for INT64_MIN, whose magnitude
        // 9223372036854775808 does not fit int64_t.
        u = 0 - u;
    }
    if (u <= UINT32_MAX) {
        // Most results: in 32 bits, whose divisions are the cheaper.
        const uint32_t w = uint32_t(u);
        const int digits = w < 10000 ? (w < 100 ? (w < 10 ? 1 : 2) : (w < 1000 ? 3 : 4))
                           : w < 1000000 ? (w < 100000 ? 5 : 6)
                           : w < 100000000 ? (w < 10000000 ? 7 : 8)
                           : w < 1000000000 ? 9 : 10;
        return digitsAt(out, w, digits);
    }
    // Counts the digits by comparing with powers of ten. The largest magnitude here, 2^63, has 19
    // digits, so the loop ends at bound 10^19, which still fits 64 bits.
    int digits = 1;
    for (uint64_t bound = 10; digits < 20 && u >= bound; bound *= 10)
        ++digits;
    return digitsAt(out, u, digits);
}

} // namespace

// The longest text is a 64-bit binary result, 64 digits and the 'b', which fits in kResultChars.
// The clamp keeps that true for a width outside 0 to 64.
int ResultChars(char *text, uint64_t result, int width, int radix)
{
    width = std::clamp(width, 0, 64);
    char *const end = text + kResultChars;
    if (radix == 0) {
        // The width is rounded up to whole hex digits: 9 bits give 3 digits and the mask 0xFFF.
        // The mask also cuts the sign extension of a negative result, so -1 at width 8 is "0xFFh".
        // Leading zeros are not written: 5 at width 8 is "0x5h", and width 0 gives "0x0h".
        const int digits = (width + 3) / 4;
        const uint64_t mask = digits >= 16 ? ~uint64_t(0) : (uint64_t(1) << (4 * digits)) - 1;
        text[0] = '0';
        text[1] = 'x';
        char *at = std::to_chars(text + 2, end, result & mask, 16).ptr;
        // to_chars writes a-f; the report shows A-F (no locale call a digit).
        for (char *c = text + 2; c < at; ++c)
            if (*c >= 'a')
                *c = char(*c - 'a' + 'A');
        *at++ = 'h';
        return int(at - text);
    }
    if (radix == 1) // results are signed: a negative one is shown with its sign
        return int(decimalChars(text, int64_t(result)) - text);
    char *at = text;
    // Leading zeros are kept here, unlike in hexadecimal: 5 at width 4 is "0101b". Width 0 leaves
    // just the 'b'.
    for (int k = width - 1; k >= 0; --k)
        *at++ = result >> k & 1 ? '1' : '0';
    *at++ = 'b';
    return int(at - text);
}

std::string ResultText(uint64_t result, int width, int radix)
{
    // ResultChars writes no terminator, so the string is built from the returned length.
    char text[kResultChars];
    return std::string(text, size_t(ResultChars(text, result, width, radix)));
}

int LabelRadix(uint16_t flags)
{
    if (flags & kDecimal)
        return 1;
    if (flags & kHex)
        return 0;
    return flags ? 2 : 0;
}

// Not interchangeable with LabelRadix: with both the hexadecimal and decimal bits set this gives 0
// and LabelRadix 1, and with kPresent alone this gives 0 and LabelRadix 2.
int ReportRadix(uint16_t flags)
{
    if (flags & kHex)
        return 0;
    if (flags & kDecimal)
        return 1;
    if (flags & kBinary)
        return 2;
    return 0;
}

} // namespace MathEval

using namespace MathEval;

namespace {

// Changes fetched from the cursor at a time, and so also the number handled between two checks for
// a stop request.
constexpr int kBatch = 256;
using MathFile::kMaxLabels;

// Both arrays are indexed by operand slot: sources stay fixed during a walk, while values hold
// each operand as of the last change handled.
struct Walker {
    OperandSource sources[kOperands];
    Value values[kOperands];
};

} // namespace

CVoMath::~CVoMath()
{
    CloseReport();
}

bool CVoMath::Evaluate(_PLUGINCFG *cfg, const std::string &item, const ChannelGroupRecord *labels, int count,
                       int64_t first, int64_t last, uint32_t condition, int64_t constant)
{
    ResetStores();
    // The cut comes before the trim, so a line end within the first 63 characters is removed and
    // one beyond them is already gone.
    m_title = item.substr(0, 63);
    while (!m_title.empty() && (m_title.back() == '\n' || m_title.back() == '\r'))
        m_title.pop_back();
    const Slots parsed = Parse(item);
    const Plan plan = PlanOf(parsed); // the operators looked up once, not at every result
    const bool invert = (cfg->wDecoderFlags & kInvertBits) != 0;
    const uint32_t mode = ShiftMode(cfg);
    Walker w;
    // The position in this array is the slot number under which the evaluator gets the value, so
    // the order must stay in step with what it expects of w.values.
    const std::string *names[kOperands] = {&parsed.l1, &parsed.r1, &parsed.l2, &parsed.r2, &parsed.t, &parsed.f};
    for (int k = 0; k < kOperands; ++k)
        w.sources[k] = Resolve(*names[k], labels, count, invert);

    SampleCursor cursor;
    cursor.Init(cfg, first, last);
    // Only the operands' channels can change a result: the cursor stops at nothing else.
    cursor.ClearChannels();
    bool anyChannel = false;
    // AddChannel stands left of the || so that it runs for every valid channel; the other way
    // round, the first success would skip the rest. Unassigned channels are left out.
    for (const OperandSource &s : w.sources)
        for (int k = 0; k < s.width; ++k)
            if (s.channels[k] >= 0 && s.channels[k] < 128)
                anyChannel = cursor.AddChannel(s.channels[k]) || anyChannel;
    uint8_t word[16] = {};
    const int64_t start = cursor.RangeStart();
    cursor.Seek(start, word);
    // The widths are set once here; the walk below replaces just the values.
    for (int k = 0; k < kOperands; ++k)
        w.values[k] = Value{ValueOf(w.sources[k], word), w.sources[k].width};

    // The lambda reads runWidth by reference, so it must be set from the first result before the
    // first append. Later results reuse it, as the operand widths do not change during a walk.
    int runWidth = 0;
    auto append = [&](const Result &r, int64_t position) __attribute__((always_inline)) {
        uint32_t codes[3];
        if (r.status == Status::Normal) {
            codes[0] = kNormal | (uint32_t(runWidth) & kWidthMask);
            if (Holds(condition, r.value, constant))
                codes[0] |= kConditionHolds;
        } else {
            // A failed result carries neither width nor condition bit, which lets dataConv and
            // BuildReport compare its status whole.
            codes[0] = uint32_t(r.status);
        }
        codes[1] = uint32_t(uint64_t(r.value) >> 32);
        codes[2] = uint32_t(uint64_t(r.value));
        AddRecords(codes, 3, position);
    };
    // The state at the range start always gets a result, even if nothing changes afterwards.
    const Result firstResult = MathEval::Evaluate(plan, w.values, mode);
    runWidth = firstResult.width;
    append(firstResult, start);

    // Without a channel to watch, as when no operand names a label, the first result stands for
    // the whole range.
    if (anyChannel) {
        CursorChange batch[kBatch];
        uint8_t changed[16];
        // Only the slots that hold a name are read; a bus on channels in a row is one shift of
        // the change's word.
        struct Read {
            int slot;
            int shift;     // -1: the bus is read channel by channel
            uint64_t mask; // the bus's width of low bits
        };
        // Packed without gaps: if slots 0 and 2 are in use, read[0] and read[1] hold them, and
        // slot keeps the index into w.values.
        Read read[kOperands];
        int reads = 0;
        for (int k = 0; k < kOperands; ++k) {
            const OperandSource &source = w.sources[k];
            if (source.width != 0)
                read[reads++] = {k, source.shift, source.width >= 64 ? ~uint64_t(0) : (uint64_t(1) << source.width) - 1};
        }
        for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
            if (PluginStopRequested(cfg)) {
                ResetStores();
                return false;
            }
            for (int i = 0; i < n; ++i) {
                const unsigned __int128 all = static_cast<unsigned __int128>(batch[i].high) << 64 | batch[i].low;
                bool differs = false;
                for (int j = 0; j < reads; ++j) {
                    const Read &r = read[j];
                    int64_t v;
                    if (r.shift >= 0) {
                        v = int64_t(uint64_t(all >> r.shift) & r.mask);
                    } else {
                        // ValueOf takes the sample as bytes, so the change's two halves are laid
                        // out as one 16-byte word.
                        std::memcpy(changed, &batch[i].low, 8);
                        std::memcpy(changed + 8, &batch[i].high, 8);
                        v = ValueOf(w.sources[r.slot], changed);
                    }
                    // There is no early exit on a difference: each operand read must be refreshed,
                    // because the evaluation uses them all and the next change is compared with
                    // them.
                    differs |= v != w.values[r.slot].value;
                    w.values[r.slot].value = v;
                }
                // The operands decide, not the result: A + B going from 1 + 2 to 2 + 1 adds a
                // result, though the sum is the same.
                if (differs)
                    append(MathEval::EvaluateValue(plan, w.values, mode), batch[i].position);
            }
        }
    }
    // Asked once more, since a request after the last batch's check, or in a walk without
    // channels, would otherwise leave a run closed as if it were complete.
    if (PluginStopRequested(cfg)) {
        ResetStores();
        return false;
    }
    // The end record is a single code, so a finished run of r results holds 3r + 1 records.
    const uint32_t end = kEnd;
    AddRecords(&end, 1, cursor.RangeEnd());
    return true;
}

// Without kFromList, kPresent sends the decode to the legacy layout; with neither flag there is
// nothing to evaluate.
bool CVoMath::RunDecode(_PLUGINCFG *cfg)
{
    m_legacy = false;
    const uint16_t flags = cfg->wDecoderFlags;
    if (!(flags & kFromList)) {
        if (flags & kPresent)
            return runLegacy(cfg);
        return false;
    }
    if (DataCheckRefuses(this, cfg))
        return false;
    const SampleRange range = ResolveDecodeRange(cfg, cfg->dwSettings[0], 0, 4, DecodeRangeRule{});
    // The two range choices are independent, so the start may lie after the end; the walk needs
    // them in order.
    int64_t first = range.start, last = range.end;
    if (last < first)
        std::swap(first, last);
    ChannelGroupRecord labels[kMaxLabels];
    const int count = HostGroupList(labels, kMaxLabels, false);
    std::vector<MathConfigure> list;
    int code = 0, value = 0;
    // The return value is not used: a file that fails partway can still yield the configures
    // before the failing one, and the index test below decides whether the chosen item is there.
    MathFile::LoadConfigures(MathFile::ConfigurePath(), list, code, value);
    const uint32_t c = ConfigureIndex(cfg), item = ItemIndex(cfg);
    if (c >= list.size() || item >= list[c].items.size())
        return false;
    // The report's progress runs over the range as chosen (the end's choice 0 is the last sample).
    m_reportStart = RangeFrom(cfg) == 0 ? 0 : SampleInfoWord(cfg, RangeFrom(cfg));
    // Choice 0 takes word 0 less one, so 1000 gives 999. The max keeps an empty capture from
    // giving an end of -1.
    m_reportEnd = RangeTo(cfg) == 0 ? std::max<int64_t>(SampleInfoWord(cfg, 0) - 1, 0) : SampleInfoWord(cfg, RangeTo(cfg));
    return Evaluate(cfg, list[c].items[item], labels, count, first, last, ConditionIndex(cfg), Constant(cfg));
}

bool CVoMath::runLegacy(_PLUGINCFG *cfg)
{
    MathFile::Legacy legacy;
    int code = 0, value = 0;
    if (!MathFile::LoadLegacy(MathFile::ConfigurePath(), legacy, code, value))
        return false;
    if (legacy.selected < 0 || size_t(legacy.selected) >= legacy.items.size())
        return false;
    int64_t first = legacy.from == 0 ? 0 : SampleInfoWord(cfg, legacy.from);
    int64_t last = legacy.to == 0 ? std::max<int64_t>(SampleInfoWord(cfg, 0) - 1, 0) : SampleInfoWord(cfg, legacy.to);
    if (last < first)
        std::swap(first, last);
    // Stored after the swap, so already in order, whereas RunDecode stores its bounds as chosen.
    m_reportStart = first;
    m_reportEnd = last;
    bool hex = false, decimal = false;
    const int64_t constant = MathFile::ParseConstant(legacy.constantText, hex, decimal);
    const int condition = MathFile::ConditionIndexOf(legacy.conditionText);
    // Set once the refusals are behind, since PublishRecords and WantsReport change their rules on
    // it.
    m_legacy = true;
    // The legacy items have no line end, and the added one gives them the form of the list's
    // items. A condition text that is not recognised falls back to index 5, as -1 is no valid
    // index.
    return Evaluate(cfg, legacy.items[size_t(legacy.selected)] + "\n", legacy.labels.data(), int(legacy.labels.size()),
                    first, last, condition < 0 ? 5u : uint32_t(condition), constant);
}

int64_t CVoMath::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    // The stores are published before the outcome is looked at, so a failed or stopped decode
    // publishes too and then reports 0 records.
    PublishStores(cfg);
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    const int64_t n = Positions().Count();
    // A legacy run leaves the end record out of the count: 4 results make 13 records and return
    // 12.
    return m_legacy ? n - 1 : n;
}

bool CVoMath::WantsReport(const _PLUGINCFG *cfg, int64_t records) const
{
    if (records == 0 || (cfg->dwFlags & kCfgNoReport))
        return false;
    // A legacy run goes by its range, and one that spans a single position gets no report;
    // otherwise a report name must be set.
    return m_legacy ? m_reportEnd > m_reportStart : cfg->szReportName[0] != 0;
}

void CVoMath::BuildReport(_PLUGINCFG *cfg)
{
    CloseReport();
    ReportWriter w;
    const int64_t n = Positions().Count();
    if (!w.Open(cfg, n, false)) {
        KeepReport(w.Finish());
        return;
    }
    // The columns below choose colours by position in this array: 0 result, 1 condition holds, 3
    // warning, 4 error. The values 10 and 14 are the colours dataConv uses for the same statuses.
    const int pairs[5] = {ResultColour(cfg), ConditionColour(cfg), 7, 10, 14};
    for (int p = 0; p < 5; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(pairs[p]), CColorPicker::GetColor(pairs[p]));
    w.SetColumnName(0, m_title.c_str());
    w.WriteHeader();
    const int radix = ReportRadix(cfg->wDecoderFlags);
    // RunDecode keeps the bounds in the order chosen, so they are sorted here.
    const int64_t start = std::min(m_reportStart, m_reportEnd), end = std::max(m_reportStart, m_reportEnd);
    int32_t progress = 500;
    // The first position whose step passes progress: the step, a division, is worked out only
    // there (positions below it cannot move the progress on).
    const int64_t span = end - start;
    // The division rounds up to the first position that reaches the next step. With span 1000 and
    // progress 500 it gives start + 2, and 2 * 500 / 1000 + 500 is 501.
    auto nextStepAt = [&] { return start + ((int64_t(progress) - 499) * span + 499) / 500; };
    int64_t stepAt = span > 0 ? nextStepAt() : 0;
    // Records the views hold are read from them straight.
    int64_t directCodes = 0, directPositions = 0;
    const uint32_t *const codes = Codes().DirectView(&directCodes);
    const int64_t *const positions = Positions().DirectView(&directPositions);
    // A direct read needs both the code and the position, so the shorter view sets the limit.
    const int64_t direct = std::min(directCodes, directPositions);
    // Asking for a whole triple leaves the end record out: of 13 records the last triple starts at
    // 9, and index 12 fails the test. The end > start test also keeps span from being 0 in the
    // division below.
    for (int64_t i = 0; i + 2 < n && end > start; i += 3) {
        if (PluginStopRequested(cfg))
            break;
        const bool inView = i + 2 < direct;
        const uint32_t status = inView ? codes[i] : Codes().Get(i);
        if (status & kEnd)
            break;
        const int64_t position = inView ? positions[i] : Positions().Get(i);
        if (__builtin_expect(position >= stepAt, 0)) {
            // The clamp holds positions outside the chosen range to 0 to 1000, and progress is
            // stored just when it rises. At 1000 stepAt moves out of reach.
            const int64_t step = std::clamp<int64_t>((position - start) * 500 / span + 500, 0, 1000);
            if (step > progress) {
                progress = int32_t(step);
                PluginStoreProgress(cfg, progress);
            }
            stepAt = progress >= 1000 ? INT64_MAX : nextStepAt();
        }
        const uint64_t result = inView ? uint64_t(codes[i + 1]) << 32 | codes[i + 2]
                                       : uint64_t(Codes().Get(i + 1)) << 32 | Codes().Get(i + 2);
        w.SetClock(position);
        if (status == kDivByZero) {
            w.SetColumnColor(0, 4);
            w.SetColumnText(0, "Error: Divided by 0.");
        } else if (status == kOverflow) {
            w.SetColumnColor(0, 3);
            w.SetColumnText(0, "Warning: Overflow.");
        } else if (status == kUnderflow) {
            w.SetColumnColor(0, 3);
            w.SetColumnText(0, "Warning: Underflow.");
        } else if (status & kNormal) {
            w.SetColumnColor(0, status & kConditionHolds ? 1 : 0);
            // Digits, "0x", 'h' and 'b' need no escaping.
            char text[kResultChars];
            w.SetColumnPlain(0, text, ResultChars(text, result, int(status & kWidthMask), radix));
        }
        w.FlushLine();
    }
    // A stop request merely ends the loop, so the lines written until then are still finished and
    // kept.
    KeepReport(w.Finish());
}
