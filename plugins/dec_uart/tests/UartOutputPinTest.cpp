// Today's output, pinned: generated lines under a table of settings that takes every road of the
// decoder and the report (frame formats, levels, bit order, start/parity/stop records, two lines,
// breaks, framing and parity errors, a bit rate a few percent off, glitches, long idle times, a
// range inside the capture, the format detection, the report's wrapping rules and radixes), each
// decoded by the plug-in as the host loads it. The records the host reads and the report's bytes
// are hashed and compared with the digests of the decoder as it was; a change of either is a
// change of behaviour. A row without digests prints them.
#include "plugins/dec_uart/tests/UartHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace {

// What a row's capture holds besides characters.
enum Road : unsigned {
    kBreaks = 1,      // the line held active longer than a frame
    kFraming = 2,     // stop bits at the active level
    kGlitches = 4,    // pulses of a few samples in the idle time
    kLongIdle = 8,    // gaps of 40 and 400 bit times
    kMidRange = 16,   // decode from cursor A to cursor B, both inside characters
    kFast = 32,       // the line 3 % faster than the settings say
    kSlow = 64,       // the line 3 % slower
    kCrLf = 128,      // text with CR LF and LF (the pattern rules)
    kOnlyBreak = 256, // one break and nothing else: too few edges to detect a format from
    kFar = 512,       // the line begins 2^41 samples into the capture
    kBeyond = 1024,   // the line begins past 2^53, where positions no longer convert exactly
    kRate57600 = 2048, // 57600 bit/s, a bit length of 17.33 samples, instead of 9600
    kMany = 4096,      // 300 characters instead of 70: full lines of the ASCII-only report
    kRate2400 = 8192,  // 2400 bit/s, a bit length of 416 samples: frames thousands of samples long
};

struct PinParams {
    int dataBits;
    int parity;     // 0 None, 1 Odd, 2 Even, 3 Mark, 4 Space
    int stopChoice; // 0: 1, 1: 1.5, 2: 2 stop bits
    bool idleLow;
    uint16_t flags;  // decoder flags; without Uart::kFlagNoAutoDetect the format is detected
    uint32_t word1;  // report width bits of word 1
    uint32_t word2;  // word 2 bits 0-16 and 28-31 (patterns, wraps, Rx, S/P, invert)
    unsigned roads;
    uint32_t radix = kRadixHex;
    uint32_t valueFlags = 0; // kCfgGray or none
};
using PinRow = PinRowOf<PinParams>;

constexpr uint16_t kFixed = Uart::kFlagNoAutoDetect;
constexpr uint16_t kTwo = Uart::kFlagRx;
constexpr uint16_t kMsb = Uart::kFlagMsbFirst;
constexpr uint32_t kSP = Uart::kWord2ShowStartStop;
constexpr uint32_t kInv = Uart::kWord2Invert;
constexpr uint32_t kWrap = Uart::kWord2WrapAtIdle;
constexpr uint32_t kLfLf = 0x0A0A;

const PinRow kRows[] = {
    {"8N1", {8, 0, 0, false, kFixed, 0, kWrap | kLfLf, 0}, 1,
     0x117f00e8754e1b44ull, 0x63936dec9a9ba34full},
    {"5N1", {5, 0, 0, false, kFixed, 0, kWrap, 0}, 2,
     0x22f7086b51e7bea8ull, 0xb87a1257105166c0ull},
    {"6E1", {6, 2, 0, false, kFixed, 0, kWrap, 0}, 3,
     0xad30e677b88286a0ull, 0x9f97b09f7126c50eull},
    {"7O1.5", {7, 1, 1, false, kFixed, 0, kWrap, 0}, 4,
     0xebca1407bf06bf4full, 0x454db6a4f06b3a05ull},
    {"9M2", {9, 3, 2, false, kFixed, 0, kWrap, 0}, 5,
     0xec020acf974682f3ull, 0x918dd447b9c09bdeull},
    {"16S1", {16, 4, 0, false, kFixed, 0, kWrap, 0}, 6,
     0x494639b65d870934ull, 0xb783df31743aba41ull},
    {"16N2 S/P", {16, 0, 2, false, kFixed, 0, kSP, 0}, 7,
     0x579879cbd7ef3699ull, 0x000da021bb67d38bull},
    {"8E2 idle low", {8, 2, 2, true, kFixed, 0, kWrap, 0}, 8,
     0xdcb70697f1be3eecull, 0x7e9f5083aeb620a3ull},
    {"8N1 inverted", {8, 0, 0, false, kFixed, 0, kInv, 0}, 9,
     0xd7290970f2d226f8ull, 0x021a2bcf6ef755e7ull},
    {"8O1 MSB first", {8, 1, 0, false, kFixed | kMsb, 0, kWrap, 0}, 10,
     0x08afa9e993e3f88eull, 0xe070f78b32862ec9ull},
    {"8E1 S/P", {8, 2, 0, false, kFixed, 0, kSP | kWrap, 0}, 11,
     0x6d39f8b89972d3b0ull, 0x86c578fb06ff54d9ull},
    {"7N2 S/P idle low fast", {7, 0, 2, true, kFixed, 0, kSP, kFast}, 12,
     0xacc72862d3d385c1ull, 0xacc8cca278b46b1bull},
    {"8N1 slow", {8, 0, 0, false, kFixed, 0, kWrap, kSlow}, 13,
     0x9337f18284a2f6e0ull, 0x69ef48b4ad493653ull},
    {"8O1.5 S/P fast", {8, 1, 1, false, kFixed, 0, kSP, kFast}, 14,
     0x8246fc9104d39ce2ull, 0x23c049b20d566f87ull},
    {"8N1 two lines S/P", {8, 0, 0, false, kFixed | kTwo, 0, kSP | kWrap, 0}, 15,
     0x9769a0436bdeedb0ull, 0xc94524c4f4c5d652ull},
    {"8N1 two lines Rx decoded", {8, 0, 0, false, kFixed | kTwo, 0, Uart::kWord2DecodeRx | kLfLf,
     kCrLf}, 16,
     0x23fb37d9c0a6d667ull, 0x01966ad3645cecc4ull},
    {"8N1 breaks framing S/P", {8, 0, 0, false, kFixed, 0, kSP | kWrap, kBreaks | kFraming}, 17,
     0x9e3ab4676499aedfull, 0x8520306f89edae78ull},
    {"8E1 breaks framing", {8, 2, 0, false, kFixed, 0, kWrap, kBreaks | kFraming}, 18,
     0x6a464360d43c8da5ull, 0x4b5b6c2a39bb03bfull},
    {"7S2 breaks framing idle low S/P", {7, 4, 2, true, kFixed, 0, kSP, kBreaks | kFraming}, 19,
     0x37e673d6b1960dacull, 0xfc3a36b04e5f84d9ull},
    {"8N1 glitches", {8, 0, 0, false, kFixed, 0, kWrap, kGlitches}, 20,
     0x3aaaaddec3229aa3ull, 0x2718ae5b480b3270ull},
    {"8O1 glitches S/P", {8, 1, 0, false, kFixed, 0, kSP, kGlitches | kFraming}, 21,
     0x22bd8e35e11d907cull, 0x3e6a06e9006b556cull},
    {"8N1 long idle", {8, 0, 0, false, kFixed, 0, kWrap, kLongIdle}, 22,
     0x281f21c3c0956cacull, 0x10ffaca936adb70aull},
    {"8E1 long idle S/P two lines", {8, 2, 0, false, kFixed | kTwo, 0, kSP, kLongIdle | kBreaks}, 23,
     0x2042424f7a08ad52ull, 0x6886ab3b3116490cull},
    {"8N1 mid range S/P", {8, 0, 0, false, kFixed, 0, kSP | kWrap, kMidRange}, 24,
     0xd6fa4a5e99df4b72ull, 0xaf9612eb3a54f9ccull},
    {"9E1.5 mid range two lines", {9, 2, 1, false, kFixed | kTwo, 0, kWrap, kMidRange | kFraming}, 25,
     0xa3112b9378bcf5e5ull, 0x20a22a5c885da89bull},
    {"8N1 detected", {8, 0, 0, false, 0, 0, kWrap, 0}, 26,
     0x9d02492404ba9e92ull, 0x8cc0d86b1a55a6cdull},
    {"7E1 detected S/P", {7, 2, 0, false, 0, 0, kSP, 0}, 27,
     0x418b24957946d556ull, 0x2452e07fd06a1fddull},
    {"8N1 detected idle low two lines", {8, 0, 0, true, kTwo, 0, kWrap, 0}, 28,
     0xd2643a90eb81729eull, 0xc19ca1b151bdfb11ull},
    {"8N1 detection fails", {8, 0, 0, false, 0, 0, kWrap, kOnlyBreak}, 29,
     0x668ada2544b6e0d7ull, 0x29a7ae04b1d5e8bfull},
    {"8N1 CR LF patterns wide", {8, 0, 0, false, kFixed | Uart::kFlagPattern1 | Uart::kFlagPattern2,
     Uart::kWord1Wide, 0x0A0D, kCrLf}, 30,
     0x55bd4ac3489eca09ull, 0x890858c8d0930b10ull},
    {"8N1 LF pattern wrap", {8, 0, 0, false, kFixed | Uart::kFlagPattern1 | Uart::kFlagWrapAtIdle, 0, kLfLf,
     kCrLf | kLongIdle}, 31,
     0x96a66a570c720ae9ull, 0xa43ce653750330cdull},
    {"8N1 ASCII only two lines", {8, 0, 0, false, kFixed | kTwo, Uart::kWord1AsciiOnly, kWrap, kCrLf}, 32,
     0x4b151b802c4f570eull, 0x3b014d52a236e274ull},
    {"8E1 S/P far into the capture", {8, 2, 0, false, kFixed, 0, kSP | kWrap, kFar | kFraming}, 34,
     0x4e59a0dc00bb7d3aull, 0x52c3f34f6f054576ull},
    {"7O2 S/P beyond 2^53", {7, 1, 2, false, kFixed, 0, kSP, kBeyond | kBreaks}, 35,
     0x29080d16090f81f3ull, 0x6acb297225b559baull},
    {"8N1 beyond 2^53 two lines", {8, 0, 0, false, kFixed | kTwo, 0, kWrap, kBeyond}, 36,
     0xd1fc2166e7294497ull, 0x8946cd2939b34b3eull},
    {"8O1 57600 S/P", {8, 1, 0, false, kFixed, 0, kSP, kRate57600 | kFraming | kBreaks}, 37,
     0xbcf4b4391ae16840ull, 0xd76055c3c35ebae7ull},
    {"9N1.5 57600 two lines", {9, 0, 1, false, kFixed | kTwo, 0, kWrap, kRate57600 | kGlitches}, 38,
     0x20ee26894ecac9bfull, 0x601aa72fe6900327ull},
    {"16O2 2400 framing glitches", {16, 1, 2, false, kFixed, 0, kWrap, kRate2400 | kFraming | kGlitches}, 39,
     0x93379ada4b53fc75ull, 0xe193f08d690869dcull},
    {"12N1 2400 S/P breaks long idle", {12, 0, 0, false, kFixed, 0, kSP, kRate2400 | kBreaks | kLongIdle}, 40,
     0xdccc1805a9f96819ull, 0x6eaebdaca65a6360ull},
    {"5N1 inverted MSB idle low S/P framing", {5, 0, 0, true, kFixed | kMsb, 0, kSP | kInv, kFraming}, 33,
     0x789d7f92caa94566ull, 0xab0cc6fc3100eb5bull},
    // The report's own roads: patterns over two lines, ASCII-only lines, full lines, values wider
    // than a byte, error marks under every radix.
    {"8N1 CR LF patterns ASCII only two lines", {8, 0, 0, false,
     kFixed | kTwo | Uart::kFlagPattern1 | Uart::kFlagPattern2, Uart::kWord1AsciiOnly, 0x0A0D, kCrLf}, 39,
     0x5c9a4bed6fae7b7cull, 0xff310b90ba935595ull},
    {"8E1 Z pattern ASCII only full lines", {8, 2, 0, false, kFixed | Uart::kFlagPattern1,
     Uart::kWord1AsciiOnly, 0x5A, kMany | kCrLf}, 40,
     0x26b3fa080e32dd0full, 0xe64e114c2b7bdab3ull},
    {"8O1 CR LF patterns wide wrap two lines", {8, 1, 0, false,
     kFixed | kTwo | Uart::kFlagPattern1 | Uart::kFlagPattern2, Uart::kWord1Wide, kWrap | 0x0A0D,
     kCrLf | kLongIdle | kBreaks | kFraming}, 41,
     0x3cab489e34e0ee50ull, 0xe30ea1e39c74bc9aull},
    {"8N1 LF pattern full lines wide", {8, 0, 0, false, kFixed | Uart::kFlagPattern1, Uart::kWord1Wide, kLfLf,
     kMany | kCrLf}, 42,
     0xc91a7d5f45332b37ull, 0x8e4c48d44f53f141ull},
    {"9E1 patterns two lines decimal", {9, 2, 0, false, kFixed | kTwo | Uart::kFlagPattern1 | Uart::kFlagPattern2,
     0, kWrap | 0x0A0D, kCrLf | kFraming, kRadixDec}, 43,
     0x744c65a7e7b282c4ull, 0xc673000a24cd6886ull},
    {"16O1 LF pattern binary", {16, 1, 0, false, kFixed | Uart::kFlagPattern1, 0, kLfLf, kCrLf | kFraming, kRadixBin}, 44,
     0xf7a9671b2efddffbull, 0x7975c2b45d78d9ffull},
    {"8E1 patterns octal", {8, 2, 0, false, kFixed | Uart::kFlagPattern1 | Uart::kFlagPattern2, 0, 0x0A0D,
     kCrLf | kFraming, kRadixOct}, 45,
     0x4064122e7e96d1f3ull, 0x1ca712457a354f55ull},
    {"8E1 patterns ASCII radix wide", {8, 2, 0, false, kFixed | Uart::kFlagPattern1 | Uart::kFlagPattern2,
     Uart::kWord1Wide, kWrap | 0x0A0D, kCrLf | kFraming | kLongIdle, kRadixAscii}, 46,
     0x9e6e1634acee30fbull, 0x9ac88a4724e69571ull},
    {"8O1 binary Gray", {8, 1, 0, false, kFixed, 0, kWrap, kFraming, kRadixBin, kCfgGray}, 47,
     0x8316c2d865bd0bb8ull, 0x5a5fef2ec68b2634ull},
    {"12E1 hex Gray two lines", {12, 2, 0, false, kFixed | kTwo, Uart::kWord1Wide, kWrap, kFraming, kRadixHex, kCfgGray}, 48,
     0x3c43a424fdb25c91ull, 0x5955da6347b9cd71ull},
    // Byte values under the other radixes at the usual width: kept cells of every length, and
    // the ASCII radix's quotes, backslashes and control bytes among them.
    {"8O1 decimal framing two lines", {8, 1, 0, false, kFixed | kTwo, 0, kWrap, kFraming | kLongIdle, kRadixDec}, 49,
     0x780b67da8844b91bull, 0x3320dc3aefd29c98ull},
    {"8N1 ASCII radix breaks", {8, 0, 0, false, kFixed, 0, kWrap, kBreaks | kFraming | kCrLf, kRadixAscii}, 50,
     0xdeb958d8bd4fa5cbull, 0xc91cb333b1d18155ull},
    {"7E1 octal LF pattern full lines", {7, 2, 0, false, kFixed | Uart::kFlagPattern1, 0, kLfLf, kMany | kCrLf, kRadixOct}, 51,
     0x1392f5589ca525ecull, 0x655092d05e2a8cffull},
    // The engine's frame roads at their edges: a range that begins and ends at a fresh place in
    // a frame (data, parity or stop bit) at short bit lengths, frames with their own thresholds
    // without S/P, and frames longer than the table of the data bits with parity.
    {"8E1 57600 mid range S/P", {8, 2, 0, false, kFixed, 0, kSP, kRate57600 | kMidRange}, 49,
     0x311edc77d9f7d30cull, 0x0e8b065e195f7087ull},
    {"8O2 57600 mid range framing", {8, 1, 2, false, kFixed, 0, kWrap, kRate57600 | kMidRange | kFraming}, 50,
     0xb10816eb23394356ull, 0x7e1d677293699c04ull},
    {"9E1 57600 mid range two lines S/P breaks", {9, 2, 0, false, kFixed | kTwo, 0, kSP,
     kRate57600 | kMidRange | kBreaks}, 51,
     0xe89f0b48d61f89e5ull, 0x1f1c94916373a5e9ull},
    {"7N1 57600 mid range idle low", {7, 0, 0, true, kFixed, 0, kWrap, kRate57600 | kMidRange}, 52,
     0x8ca98b99c79c94f0ull, 0x07e68446c39b9a83ull},
    {"6M1.5 57600 mid range glitches", {6, 3, 1, false, kFixed, 0, kWrap, kRate57600 | kMidRange | kGlitches}, 57,
     0xbb517253f998da3cull, 0x155199e6b670cad1ull},
    {"7E1 mid range idle low S/P fast", {7, 2, 0, true, kFixed, 0, kSP, kMidRange | kFast | kFraming}, 58,
     0x1a92672026463d16ull, 0x386d405705e5a6d2ull},
    {"8E1 57600 mid range S/P ending in the parity bit", {8, 2, 0, false, kFixed, 0, kSP, kRate57600 | kMidRange},
     106,
     0x6af88ed7118fd50cull, 0xb1d3da728c196f70ull},
    {"8E1 57600 mid range ending in the parity bit", {8, 2, 0, false, kFixed, 0, kWrap, kRate57600 | kMidRange},
     108,
     0x115cce9ce0092b0full, 0xa29e7370017972e8ull},
    {"8E1 57600 mid range ending in the stop bit", {8, 2, 0, false, kFixed, 0, kWrap, kRate57600 | kMidRange}, 119,
     0x4b1164a4c0ebd63cull, 0x8aeca525b43ac965ull},
    {"8E1 57600 mid range S/P ending in the stop bit", {8, 2, 0, false, kFixed, 0, kSP, kRate57600 | kMidRange}, 142,
     0x589d023dc8eaf471ull, 0x1ec6679ef8505849ull},
    {"8N1 far into the capture", {8, 0, 0, false, kFixed, 0, kWrap, kFar}, 53,
     0x88f0f0ecc167c10eull, 0xf9a6e23851a00052ull},
    {"8O1 far breaks framing two lines", {8, 1, 0, false, kFixed | kTwo, 0, kWrap, kFar | kBreaks | kFraming}, 54,
     0x9216735eb3b26256ull, 0x4f129d417b463a2bull},
    {"9E1 2400 S/P framing breaks", {9, 2, 0, false, kFixed, 0, kSP, kRate2400 | kFraming | kBreaks}, 55,
     0xe056f11de2ad1416ull, 0xbd214a95d8824528ull},
    {"8N1 2400 mid range two lines", {8, 0, 0, false, kFixed | kTwo, 0, kWrap, kRate2400 | kMidRange}, 56,
     0xd3312b5057f21cd6ull, 0x5824a070b5e050c5ull},
};

// splitmix64: the same numbers on every machine, unlike the standard distributions.
struct Random {
    uint64_t state;
    uint64_t Next()
    {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    uint32_t Below(uint32_t n) { return uint32_t(Next() % n); }
};

constexpr uint32_t kRate = 9600;
constexpr uint64_t kSampleRate = 1000000;

uint32_t rateOf(const PinRow &row)
{
    return (row.params.roads & kRate57600) ? 57600 : (row.params.roads & kRate2400) ? 2400 : kRate;
}

// One line of the row's format: characters, gaps, errors and glitches from the seed.
UartLineGenerator line(const PinRow &row, int32_t channel, uint64_t seed, std::vector<LevelChange> *glitches)
{
    UartLineFormat f;
    f.sampleRate = kSampleRate;
    f.bitRate = rateOf(row) * ((row.params.roads & kFast) ? 1.03 : (row.params.roads & kSlow) ? 0.97 : 1.0);
    f.dataBits = row.params.dataBits;
    f.parity = row.params.parity;
    f.stopBits = 1.0 + 0.5 * row.params.stopChoice;
    f.idleHigh = !row.params.idleLow;
    f.msbFirst = row.params.flags & kMsb;
    const double far = (row.params.roads & kFar) ? 0x1p41 : (row.params.roads & kBeyond) ? 0x1p53 + 0x1p20 : 0;
    UartLineGenerator gen(f, channel, 20 + double(channel) * 7.3 + far * f.bitRate / double(kSampleRate));
    if (row.params.roads & kOnlyBreak) {
        gen.AddBreak(25);
        return gen;
    }
    Random random{seed};
    const uint32_t mask = (1u << row.params.dataBits) - 1;
    const double samplesPerBit = double(kSampleRate) / f.bitRate;
    static const char kText[] = "Hello, line!\r\nOK\r\n0123 abc\n~\x7f\x01";
    const int characters = (row.params.roads & kMany) ? 300 : 70;
    for (int i = 0; i < characters; ++i) {
        UartChar c;
        const uint32_t kind = random.Below(10);
        c.value = (row.params.roads & kCrLf) && kind < 6 ? uint32_t(uint8_t(kText[random.Below(sizeof kText - 1)]))
                                                  : uint32_t(random.Next()) & mask;
        c.value &= mask;
        const uint32_t gap = random.Below(16);
        c.gapBits = gap < 6 ? 0 : gap < 12 ? 0.25 * double(gap - 5) : 2 + double(gap - 12) * 1.7;
        if ((row.params.roads & kLongIdle) && random.Below(8) == 0)
            c.gapBits = random.Below(2) ? 40 : 400;
        c.badParity = row.params.parity && random.Below(7) == 0;
        c.badStop = (row.params.roads & kFraming) && random.Below(6) == 0;
        if ((row.params.roads & kBreaks) && random.Below(12) == 0) {
            // drawn last argument first: the order the pinned rows were recorded with
            const double after = 1 + double(random.Below(3));
            gen.AddBreak(12 + double(random.Below(20)), after);
            c.gapBits = std::max(c.gapBits, 1.0);
        }
        if ((row.params.roads & kGlitches) && c.gapBits * samplesPerBit > 10 && random.Below(3) == 0) {
            const int64_t at = gen.Position() + int64_t(c.gapBits * samplesPerBit / 2);
            const int64_t width = 1 + random.Below(3);
            glitches->push_back({at, channel, row.params.idleLow});
            glitches->push_back({at + width, channel, !row.params.idleLow});
        }
        gen.Add(c);
    }
    return gen;
}

class UartOutputPinTest : public UartHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(UartOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    SetFormat(rateOf(row), row.params.dataBits, row.params.parity, row.params.stopChoice, row.params.idleLow);
    cfg.wDecoderFlags = row.params.flags;
    Uart::Word(&cfg, 1) = (Uart::Word(&cfg, 1) & ~(Uart::kWord1Wide | Uart::kWord1AsciiOnly)) | row.params.word1;
    Uart::Word(&cfg, 2) = (Uart::Word(&cfg, 2) & ~0xF001FFFFu) | row.params.word2;
    Uart::Word(&cfg, 3) = Uart::kWord3Stored | 3 | 5 << 4 | 2 << 8;
    cfg.dwRadix = row.params.radix;
    cfg.dwFlags = (cfg.dwFlags & ~uint32_t(kCfgGray)) | row.params.valueFlags;

    std::vector<LevelChange> more;
    const UartLineGenerator tx = line(row, 0, row.seed, &more);
    if (row.params.flags & kTwo) {
        const UartLineGenerator rx = line(row, 1, row.seed * 1000 + 7, &more);
        more.insert(more.end(), rx.Changes().begin(), rx.Changes().end());
        if (!row.params.idleLow)
            more.push_back({0, 1, true});
        more.push_back({rx.Position() + 2000, 1, !row.params.idleLow});
    }
    m_capture = tx.Build(20, more);
    host.SetCapture(&m_capture, kSampleRate);
    if (row.params.roads & kMidRange) {
        // Cursors A and B, inside characters: the walk starts and ends within a frame.
        cfg.i64Marks[2] = tx.StartOf(9) + 150;
        cfg.i64Marks[3] = tx.StartOf(60) + 500;
        Uart::Word(&cfg, 1) = (Uart::Word(&cfg, 1) & ~0xFF00u) | 3u << 8 | 2u << 12;
    }
    const int n = host.Analysis();

    const QByteArray &text = host.Report();
    const auto [records, report] = DigestsOf(host, n);
    EXPECT_GE(n, 2);
    if (row.records == 0 && row.report == 0) {
        std::printf("PIN %s: 0x%016llxull, 0x%016llxull (%d records)\n", row.name, (unsigned long long)records,
                    (unsigned long long)report, n);
        ADD_FAILURE() << "no digests for this row yet";
        return;
    }
    EXPECT_EQ(records, row.records) << n << " records";
    EXPECT_EQ(report, row.report) << text.size() << " report bytes";
}

INSTANTIATE_TEST_SUITE_P(Rows, UartOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace
