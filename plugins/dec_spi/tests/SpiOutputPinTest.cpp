// The records and the report of generated buses under every framing, collector and report road,
// pinned as digests: a change to the decoder's per-change path or to the report must leave
// every byte as it was. A row's digests were taken from the decoder as it stood when they were
// written; a new row prints its digests when they are missing.
#include "plugins/dec_spi/tests/SpiHostFixture.h"

#include "common/plugin/PluginExports.h"
#include "testing/decodehost/OutputPins.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Runs the decoder over generated SPI buses and compares digests of its records and report with
// values pinned in a table. Each table row is a PinCase built by chaining setters; it describes
// both the bus and the decoder settings. The test turns a row into settings with configure and
// into samples with busOf, then runs Analysis, Report and DigestsOf in that order. Word size, bit
// order, chip-select polarity and base channel feed both sides, so they agree by construction.
// Clock polarity and phase reach the bus alone and the sampling edges the decoder alone, so a row
// must pair these itself.
struct PinCase : PinCaseOf<PinCase> {
    // Decoder settings.
    int mode = 0;
    // Separate flags because the two data lines may sample on different edges, which the single
    // falling argument of SpiTest::Options can't express.
    bool dataFalling = false, sdoFalling = false;
    bool chipSelect = true; // framing by chip select where the mode has one
    bool csActiveLow = true;
    bool msbFirst = true;
    int bits = 8;
    // Goes into the top four bits of the option word, so it must stay within 0..15.
    int delay = 0;
    bool externalClock = false;
    uint32_t guard = 0, guardUnit = 0; // gap framing: guard time and its unit (0 ns .. 3 s)
    int writeBits = 0, readBits = 0, latencyBits = 0; // the cycle, when writeBits > 0
    int columns = 16;
    bool reduced = false;
    // Fills a two-bit field of the option word directly below the delay; a value above 3 would
    // spill into the delay.
    int shown = 2;
    uint32_t radix = kRadixHex;
    bool idleRows = true;
    uint32_t displayFlags = 0; // host display flags (Gray code)
    // The bus.
    int cpol = 0, cpha = 0;
    int64_t half = 5;          // samples per clock half-period
    int frames = 5, words = 4; // frames of whole words
    int partialBits = 0;       // bits of a word begun at each frame's end
    int64_t idle = 40;         // samples between frames
    bool emptyFrame = false;   // a chip-select pulse without clock after each frame
    bool endMidFrame = false;  // the capture ends inside a word of one more frame
    int64_t rangeStart = 0;    // 0: the buffer head; else cursor A here starts the range
    int32_t base = 0;          // the bus on channels base..base+3 (cs, clk, mosi, miso)

    // The setters are const and return a changed PinCase, so a chain never alters the row it
    // starts from. The cs argument counts in modes 0 and 1 only; configure ignores it for modes 2
    // and 3.
    PinCase Mode(int m, bool cs = true) const { return with([&](PinCase &c) { c.mode = m, c.chipSelect = cs; }); }
    PinCase Edges(bool data, bool sdo) const
    {
        return with([&](PinCase &c) { c.dataFalling = data, c.sdoFalling = sdo; });
    }
    // Shapes the generated clock only. In standard SPI terms, 0/0 and 1/1 sample on the rising
    // edge, 0/1 and 1/0 on the falling one, so a row with Clock(0, 1) normally also needs
    // Edges(true, true).
    PinCase Clock(int pol, int pha) const { return with([&](PinCase &c) { c.cpol = pol, c.cpha = pha; }); }
    PinCase CsHigh() const { return with([](PinCase &c) { c.csActiveLow = false; }); }
    PinCase Lsb() const { return with([](PinCase &c) { c.msbFirst = false; }); }
    PinCase Bits(int b) const { return with([&](PinCase &c) { c.bits = b; }); }
    PinCase Delay(int d) const { return with([&](PinCase &c) { c.delay = d; }); }
    PinCase External() const { return with([](PinCase &c) { c.externalClock = true; }); }
    PinCase Guard(uint32_t t, uint32_t unit = 0) const
    {
        return with([&](PinCase &c) { c.guard = t, c.guardUnit = unit; });
    }
    // The arguments come as write, read, latency: Cycle(8, 12, 3) means 12 read bits and 3 latency
    // bits. A write count of 0 leaves the cycle off, whatever the other two are.
    PinCase Cycle(int w, int r, int l) const
    {
        return with([&](PinCase &c) { c.writeBits = w, c.readBits = r, c.latencyBits = l; });
    }
    // Sets all four report fields at once, so arguments left out go back to their defaults and
    // undo an earlier Report in the same chain.
    PinCase Report(int cols, bool red = false, int lines = 2, uint32_t rad = kRadixHex) const
    {
        return with([&](PinCase &c) { c.columns = cols, c.reduced = red, c.shown = lines, c.radix = rad; });
    }
    PinCase NoIdleRows() const { return with([](PinCase &c) { c.idleRows = false; }); }
    PinCase Display(uint32_t f) const { return with([&](PinCase &c) { c.displayFlags = f; }); }
    // Also resets the half-period to 5 and the gap to 40 when they are left out. Gap-framed rows
    // pass a longer gap, such as 200 samples, to set the pause between frames clearly apart from
    // the clock's own 10-sample period.
    PinCase Bus(int f, int w, int64_t h = 5, int64_t gap = 40) const
    {
        return with([&](PinCase &c) { c.frames = f, c.words = w, c.half = h, c.idle = gap; });
    }
    PinCase Partial(int b) const { return with([&](PinCase &c) { c.partialBits = b; }); }
    PinCase EmptyFrames() const { return with([](PinCase &c) { c.emptyFrame = true; }); }
    PinCase EndMidFrame() const { return with([](PinCase &c) { c.endMidFrame = true; }); }
    // A start of 0 can't be requested as a cursor position, since 0 selects the buffer head.
    PinCase From(int64_t at) const { return with([&](PinCase &c) { c.rangeStart = at; }); }
    PinCase OnChannels(int32_t b) const { return with([&](PinCase &c) { c.base = b; }); }
};

// Named is called without an object, so this is a plain function pointer and row("...") reads like
// a call that starts a chain.
constexpr auto row = &PinCase::Named;

// Word values from a seed (xorshift), cut to the word size.
struct Values {
    // Must never be zero: xorshift maps zero to zero, and every word would then be 0.
    uint64_t state;
    uint64_t next(int bits)
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // Shifting a 64-bit value by 64 is undefined in C++, so full-width words skip the mask.
        // For 12 bits the mask is 0xFFF.
        return bits >= 64 ? state : state & ((uint64_t(1) << bits) - 1);
    }
};

// Builds the samples of a row. The values depend only on the seed and on the number, width and
// order of the draws, so an added, dropped or swapped draw changes the words after it and with
// them the pinned digests.
Capture busOf(const PinCase &c)
{
    SpiBusGenerator g({c.base, c.base + 1, c.base + 2, c.base + 3}, c.cpol, c.cpha, c.half, c.csActiveLow, 60);
    // The + 1 keeps seed 0 from giving the zero state that the generator could not leave.
    Values v{0x9E3779B97F4A7C15ull * (c.seed + 1)};
    // With a cycle, the bus is still clocked in 8-bit words, whatever the cycle's lengths:
    // Cycle(8, 12, 3) with 8 words gives 64 clocks per frame.
    const int bits = c.writeBits > 0 ? 8 : c.bits;
    for (int f = 0; f < c.frames; ++f) {
        g.Select();
        for (int w = 0; w < c.words; ++w) {
            // Declarators are evaluated left to right, so mosi gets the first draw and miso the
            // second, the reverse of the partial words below.
            const uint64_t mosi = v.next(bits), miso = v.next(bits);
            g.Word(mosi, miso, bits, c.msbFirst);
        }
        // Both draws have full word width however few bits are clocked, so changing Partial(3) to
        // Partial(5) leaves the later values alone, while going from none to some shifts them.
        if (c.partialBits) {
            // drawn last argument first: the order the pinned rows were recorded with
            const uint64_t miso = v.next(bits), mosi = v.next(bits);
            g.Bits(mosi, miso, bits, c.partialBits, c.msbFirst);
        }
        g.Deselect();
        g.Idle(c.idle);
        // Draws no values, so the words of a row are the same with or without these pulses.
        if (c.emptyFrame) {
            g.Select();
            g.Deselect();
            g.Idle(c.idle);
        }
    }
    // One more frame with a whole word, then just over half of another: 5 of 8 bits, or 33 of 64.
    // Returning without Deselect leaves the chip select active at the end of the capture.
    if (c.endMidFrame) {
        g.Select();
        // drawn last argument first: the order the pinned rows were recorded with
        const uint64_t miso = v.next(bits), mosi = v.next(bits);
        g.Word(mosi, miso, bits, c.msbFirst);
        const uint64_t misoBits = v.next(bits), mosiBits = v.next(bits);
        g.Bits(mosiBits, misoBits, bits, bits / 2 + 1, c.msbFirst);
        return g.Build(1);
    }
    return g.Build();
}

// The settings of a row, on top of the plug-in's defaults.
void configure(_PLUGINCFG &cfg, const PinCase &c)
{
    uint16_t o = SpiTest::Options(c.mode, false, c.csActiveLow, c.msbFirst);
    // Options has already set the chip-select bit for modes 0 and 1 and a 2 in the field at bits
    // 10 and 11. Without clearing them, chipSelect = false would have no effect, and shown = 1
    // would be ORed with the 2 into 3.
    o = uint16_t(o & ~(0x100 | 0xC00));
    if (c.mode < 2 && c.chipSelect)
        o |= 0x100;
    o |= uint16_t(c.shown << 10);
    if (c.dataFalling)
        o |= 0x4;
    if (c.sdoFalling)
        o |= 0x8;
    if (c.externalClock)
        o |= 0x80;
    if (c.writeBits > 0)
        o |= 0x200;
    o |= uint16_t(c.delay << 12);
    // FourWireDelay2SdoFalling, traced: 0x943 from Options, 0x43 after clearing, 0x143 with chip
    // select, 0x943 with shown 2, 0x94B with the SDO edge, 0x294B with delay 2.
    cfg.wDecoderFlags = o;
    // Offsets from the base channel in the order each mode takes its inputs. The bus lies as cs,
    // clk, mosi, miso, so mode 1 on base 64 maps to 64, 66, 65, -1. Modes 1 and 3 leave miso
    // unmapped although the bus still drives it.
    static const int32_t kChannels[4][4] = {{0, 2, 3, 1}, {0, 2, 1, -1}, {2, 3, 1, -1}, {2, 1, -1, -1}};
    for (int i = 0; i < 4; ++i)
        cfg.iChannelMap[i] = kChannels[c.mode][i] < 0 ? -1 : kChannels[c.mode][i] + c.base;
    // The word size is stored minus 4 and split, its sixth bit moved up to bit 7. For 40 bits and
    // 4 columns: 36 becomes 0x04 and 0x80, and the whole word is 0x20EA4.
    uint32_t w1 = SpiTest::Word1(c.bits, c.columns);
    if (c.reduced)
        w1 |= 0x100;
    if (!c.idleRows)
        w1 &= ~0x20u;
    // The upper half must be cleared first, because Word1 leaves a 2 there; a latency of 1 ORed
    // onto it would read as 3.
    if (c.writeBits > 0)
        w1 = (w1 & 0xFFFF) | uint32_t(c.latencyBits) << 16;
    cfg.dwSettings[1] = w1;
    cfg.dwSettings[2] = uint32_t(c.writeBits) << 16 | uint32_t(c.readBits);
    // The guard time has 14 bits, so values above 16383 lose their high bits; the unit takes the
    // top two. Guard(3000) gives 0x0BB85300, Guard(2, 1) gives 0x40025300.
    cfg.dwSettings[0] = 0x5300 | (c.rangeStart ? 2u : 0u) | (c.guard & 0x3FFF) << 16 | c.guardUnit << 30;
    cfg.dwRadix = c.radix;
    // ORed in, so the flags the host already has are kept.
    cfg.dwFlags |= c.displayFlags;
}

// Each row runs its own value generator from its own seed, so rows can be added or reordered
// without touching other digests. Changing a default in PinCase, however, affects every row that
// doesn't set that field.
const PinCase kCases[] = {
    // 4-wire, framed by chip select
    row("FourWireRising").Pin(0xEFDB63B203E4FDCDull, 0x5C4539EBB6B59A10ull),
    row("FourWireFallingBothLines").Clock(0, 1).Edges(true, true).Seed(2)
        .Pin(0x57F29F33297070DDull, 0x96277671C2BD1CABull),
    row("FourWireSdoOnTheOtherEdge").Edges(false, true).Seed(3).Pin(0x3302154B0B3079EBull, 0xDAA2240F208AF9A0ull),
    row("FourWireCsActiveHigh").CsHigh().Clock(1, 1).Seed(4).Pin(0x6882BFF4675E55BCull, 0x9393F0ECB8C72AF9ull),
    row("FourWireLsbFirst12").Lsb().Bits(12).Seed(5).Pin(0x81532D3BA6634431ull, 0xBB9AA0E4A44ADC27ull),
    row("FourWireWord4").Bits(4).Bus(4, 9).Seed(6).Pin(0x7D71F79C0AED9E4Eull, 0xC704F4D592C2C067ull),
    row("FourWireWord32").Bits(32).Bus(3, 3).Seed(7).Pin(0x63C4CBBBFFB488C4ull, 0x61B710AB68EC6CF0ull),
    row("FourWireWord33").Bits(33).Bus(3, 3).Seed(8).Pin(0x26EE0270EA509287ull, 0x75498F5B2B0AAEA9ull),
    row("FourWireWord64Lsb").Bits(64).Lsb().Bus(3, 2).Seed(9).Pin(0x4BE9D0E9B2E8439Eull, 0x9258E5FBE0B67E68ull),
    row("FourWirePartialWords").Partial(3).EmptyFrames().Seed(10).Pin(0x188D2604DD191628ull, 0x14C1C421554B2C7Eull),
    row("FourWireEndsMidFrame").EndMidFrame().Seed(11).Pin(0xEC32700610A32426ull, 0xC6DE5FDB73439F35ull),
    row("FourWireFromCursorA").From(400).Seed(12).Pin(0x22BA2F79E430E7DDull, 0x9142B8256E0BCB07ull),
    row("FourWireAcrossTheWordHalves").OnChannels(62).Partial(3).Seed(45)
        .Pin(0xFCD495FCBE791E81ull, 0x5C91569E489E4C54ull),
    row("FourWireHighChannels").OnChannels(100).Edges(false, true).Seed(46)
        .Pin(0x0A4A466B19F19C6Aull, 0x1C91CCC65DA7742Full),
    row("FourWireSdoOnTheOtherEdgeLsb").Edges(false, true).Lsb().Bits(12).Seed(54)
        .Pin(0x8DF6603FDF663198ull, 0xC5CC08CB1D203F84ull),
    row("FourWireHighChannelsLsb").OnChannels(100).Lsb().Bits(10).Partial(3).Seed(55)
        .Pin(0xE62C5BC527799529ull, 0xB9577AFCDDA069FBull),
    row("ThreeWireCsHighChannels").Mode(1).OnChannels(64).Lsb().Seed(47)
        .Pin(0xB84D178D59BEF496ull, 0x865188AEABACBF66ull),
    row("FourWireDelay1").Delay(1).Seed(13).Pin(0xB08BE7E36BE643C2ull, 0x1418990AFA13DFE8ull),
    row("FourWireDelay2SdoFalling").Delay(2).Edges(false, true).Partial(2).Seed(14)
        .Pin(0xF32038567B31B686ull, 0xCDC6E20629D2BCD8ull),
    row("FourWireDelay3EndsMidFrame").Delay(3).Bus(3, 5, 2).EndMidFrame().Seed(15)
        .Pin(0x9E35437D5C6DA096ull, 0xA7C3B24A9C5DC472ull),
    row("FourWireExternalClock").External().Bus(4, 3, 1, 6).Seed(16).Pin(0x234F233249D5BE97ull, 0xD82BDDC710C4B57Full),
    row("FourWireExternalClockDelay").External().Delay(2).Bus(4, 3, 1, 6).Seed(17)
        .Pin(0xE9249A9650E2D0A6ull, 0x0037EB79CD5B0F5Cull),
    row("FourWireWithoutChipSelect").Mode(0, false).Guard(3000).Bus(4, 4, 5, 200).Seed(18)
        .Pin(0x9C4CA6B1C7806DA2ull, 0xE6241CEF0C1DA186ull),
    // reports
    row("ReportFiveColumnsSdiOnly").Report(5, false, 0).Bus(3, 12).Seed(19)
        .Pin(0x7CD6FDA1D4D96985ull, 0xAEECFBFD588006F1ull),
    row("ReportReducedSdoOnly").Report(3, true, 1).Bus(3, 7).Seed(20).Pin(0x88662CF729E53078ull, 0x3AC99B4D507913E7ull),
    row("ReportBinaryWide").Bits(40).Report(4, false, 2, kRadixBin).Bus(2, 5).Seed(21)
        .Pin(0x74A5C69150C0AFF8ull, 0x21851D276F8EA345ull),
    row("ReportDecimal7Bits").Bits(7).Report(16, false, 2, kRadixDec).Bus(2, 20).Seed(22)
        .Pin(0x28AB3E286EF95E6Eull, 0xF16D170BA83008D1ull),
    row("ReportAsciiRadix").Report(8, false, 2, kRadixAscii).Bus(2, 10).Seed(23)
        .Pin(0x6F048A0CB4828C0Dull, 0x794B7F5E0CC88D10ull),
    row("ReportWithoutIdleRows").NoIdleRows().EmptyFrames().Seed(49).Pin(0xF1634925E5C2314Full, 0xD131E81EF8A3A720ull),
    row("ReportOctal12").Bits(12).Report(16, false, 2, kRadixOct).Seed(50)
        .Pin(0xD2D53BEC01FA8517ull, 0x6938AB1F8053A5E6ull),
    row("ReportGrayCode").Display(kCfgGray).Seed(51).Pin(0xCEE3E9C57DC7F17Dull, 0xE6CBDA20A0E39D15ull),
    row("ReportLongFramesSplitRows").Bus(3, 40).Seed(52).Pin(0xEDF638AC8D51756Full, 0x6666F965C83F866Cull),
    row("ReportManyFramesBackToBack").Bus(60, 16, 5, 20).Seed(57)
        .Pin(0x96886C6E8217B658ull, 0x2F6BB37EC204CA5Bull),
    row("ReportDecimal16BitsReducedSdoOnly").Bits(16).Report(6, true, 1, kRadixDec).Bus(3, 9).Seed(53)
        .Pin(0x3A1530955BA5381Dull, 0x93F41944532E04C1ull),
    row("ReportBinary8Bits").Report(16, false, 2, kRadixBin).Bus(3, 20).Seed(58)
        .Pin(0x3CB24363F94B8EAEull, 0x0BC65AA7FF02B6F1ull),
    row("ReportOneColumnGrayBinary6Bits").Bits(6).Report(1, true, 0, kRadixBin).Display(kCfgGray).Bus(3, 4).Seed(59)
        .Pin(0x5DA53661DF3EC27Cull, 0x2B953C53B4EA886Full),
    row("ReportSdoOnlyDecimal8BitsNoIdleRows").Report(12, false, 1, kRadixDec).NoIdleRows().Bus(4, 30).Seed(60)
        .Pin(0xA217A4EF7D22516Bull, 0x9AE899A211C2970Cull),
    // 3-wire with chip select (one data line)
    row("ThreeWireCs").Mode(1).Seed(24).Pin(0x5D13F478C9EAC8A5ull, 0x20A3A39EF30810B4ull),
    row("ThreeWireCsFallingLsb").Mode(1).Clock(1, 0).Edges(true, false).Lsb().Seed(25)
        .Pin(0x01EF1BC07FACF0DBull, 0x2699277B6AB746E0ull),
    row("ThreeWireCsWord33Partial").Mode(1).Bits(33).Bus(3, 2).Partial(5).Seed(26)
        .Pin(0x3E6D2B86E6DEF9C7ull, 0x12F0F10032BD7EFAull),
    row("ThreeWireCsDelay1").Mode(1).Delay(1).Partial(4).Seed(27).Pin(0x1C0208DF647AA70Dull, 0x032EDA4074AFEAF7ull),
    row("ThreeWireCsDelay3").Mode(1).Delay(3).Bus(4, 4, 2).EndMidFrame().Seed(28)
        .Pin(0xD6A00D666EB3C3CFull, 0xCAB4369A5C2C07E8ull),
    row("ThreeWireCsCycle").Mode(1).Cycle(8, 8, 2).Bus(3, 7).Seed(29).Pin(0x379200CACB79C6D5ull, 0x117A08BDAEE89206ull),
    row("ThreeWireCsCycleNoLatency").Mode(1).Cycle(16, 8, 0).Bus(3, 6).Partial(3).Seed(30)
        .Pin(0x76DBBCAAAFAC0654ull, 0x181EC685DF6CF958ull),
    row("ThreeWireCsCycleDelay").Mode(1).Cycle(8, 12, 3).Delay(2).Bus(3, 8).Seed(31)
        .Pin(0xEF744851F86AFC46ull, 0x1C8264EB923240FBull),
    row("ThreeWireCsCycleExternal").Mode(1).Cycle(8, 8, 1).External().Bus(3, 4, 1, 6).Seed(32)
        .Pin(0x1E2A0BF7F17D5932ull, 0xFD05350FD32E00B6ull),
    row("ThreeWireCsExternalFromCursorA").Mode(1).External().Bus(5, 3, 1, 6).From(90).Seed(33)
        .Pin(0xC12450D3404BC45Aull, 0xADD1937784AD963Aull),
    // 3-wire (two data lines, gap framing)
    row("ThreeWireGuard").Mode(2).Guard(3000).Bus(4, 4, 5, 200).Seed(34)
        .Pin(0x4F6A601CAFC64BA6ull, 0xA8D9B294EAE8D04Aull),
    row("ThreeWireGuardFallingPartial").Mode(2).Clock(1, 0).Edges(true, true).Guard(2, 1).Bus(4, 3, 5, 300).Partial(3)
        .Seed(35).Pin(0xC4D9A6EE195FC814ull, 0xB94BC8F012D36317ull),
    row("ThreeWireGuardDelay2").Mode(2).Guard(3000).Delay(2).Bus(4, 3, 5, 200).Partial(2).Seed(36)
        .Pin(0x73690B9AA01B9BFCull, 0xDF6BF908EDFC486Eull),
    row("ThreeWireGuardSdoOnTheOtherEdge").Mode(2).Guard(3000).Edges(false, true).Bus(4, 3, 5, 200).Partial(2)
        .Seed(48).Pin(0x6D1FEE32CF40D337ull, 0xC0A93CE67C505A71ull),
    row("ThreeWireGuardLsbSdoOnTheOtherEdge").Mode(2).Guard(3000).Edges(false, true).Lsb().Bus(4, 3, 5, 200).Partial(2)
        .Seed(56).Pin(0x6999BE267D7EA298ull, 0x3573001CAABB0806ull),
    row("ThreeWireNoGuard").Mode(2).Bus(3, 4).Partial(1).Seed(37).Pin(0x40897B95DC33F460ull, 0x28BF304858A84DC5ull),
    row("ThreeWireGuardEndsMidFrame").Mode(2).Guard(3000).Bus(3, 3, 5, 200).EndMidFrame().From(700).Seed(38)
        .Pin(0xE12AEEF6BBCE204Aull, 0xECC1C7D83634952Aull),
    // 2-wire (one data line, gap framing)
    row("TwoWireGuard").Mode(3).Guard(3000).Bus(4, 4, 5, 200).Seed(39)
        .Pin(0x154E60A0568637E8ull, 0x3803EF5FA074E489ull),
    row("TwoWireGuardLsb64").Mode(3).Guard(3000).Bits(64).Lsb().Bus(3, 2, 5, 200).Seed(40)
        .Pin(0x8FBB7C4EF39F653Dull, 0xF25185BB5163ABA9ull),
    row("TwoWireGuardDelay1Partial").Mode(3).Guard(3000).Delay(1).Bus(4, 3, 5, 200).Partial(3).Seed(41)
        .Pin(0x9612C17E152C2765ull, 0x9AE91AA4806F991Full),
    row("TwoWireGuardCycle").Mode(3).Guard(3000).Cycle(8, 8, 2).Bus(3, 5, 5, 200).Seed(42)
        .Pin(0xE60969B75F515429ull, 0x83CC999C1EF1DB1Cull),
    row("TwoWireNoGuard").Mode(3).Bus(3, 4).EndMidFrame().Seed(43).Pin(0x00B33DD71280D7A1ull, 0xBCD56E6E421BF3DFull),
    row("TwoWireExternal").Mode(3).External().Bus(3, 3, 1, 6).Seed(44)
        .Pin(0x10244051E96FFA1Full, 0xB90CB6366A9F9698ull),
};

} // namespace

// GoogleTest creates a new fixture object for each row, so configure starts from the fixture's
// defaults rather than from the previous row's settings.
class SpiOutputPinTest : public SpiHostTest, public ::testing::WithParamInterface<PinCase>
{
};

// Settings, channel list and capture all have to be in place before Analysis, and the report is
// requested only after it has returned records.
TEST_P(SpiOutputPinTest, RecordsAndReportStayAsPinned)
{
    const PinCase &c = GetParam();
    configure(host.Cfg(), c);
    if (c.externalClock) {
        // Channel 5 lies outside the bus, which takes channels 0 to 3 in the external-clock rows.
        // The elements after -1 are zero.
        int32_t list[16] = {5, -1};
        host.Bind().SetMsgInfo(kMsgChannelList, list);
    }
    // Kept in the fixture because SetCapture receives a pointer; the capture thus outlives both
    // Analysis and Report.
    m_capture = busOf(c);
    host.SetCapture(&m_capture, 10000000);
    if (c.rangeStart)
        host.Cfg().i64Marks[2] = c.rangeStart;
    const int n = host.Analysis();
    // Stops here on an empty or failed analysis, so that no digest is taken over a missing result.
    ASSERT_GT(n, 0);

    const QByteArray &text = host.Report();
    ASSERT_FALSE(text.isEmpty());
    const auto [records, report] = DigestsOf(host, n);
    // Two zeros mark a row without digests. The printed line leaves "..." where the row's setters
    // belong, and the checks below still fail, so the row can't pass until its digests are filled
    // in.
    if (c.records == 0 && c.report == 0)
        std::printf("row(\"%s\") ... .Pin(0x%016" PRIX64 "ull, 0x%016" PRIX64 "ull)\n", c.name, records, report);
    // Checked apart from the report and without stopping, so one run shows whether the records,
    // the report or both have changed.
    EXPECT_EQ(records, c.records) << n << " records";
    EXPECT_EQ(report, c.report);
}

// GoogleTest needs the generated names to be unique and made of letters, digits and underscores,
// which also limits what a row may be called.
INSTANTIATE_TEST_SUITE_P(Roads, SpiOutputPinTest, ::testing::ValuesIn(kCases), PinRowName<PinCase>);
