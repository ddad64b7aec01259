// The report as the host receives it, read back by the independent report reader: lines gathered
// per channel, wrapped at patterns, full lines and idle, with the ASCII column and colours.
#include "plugins/dec_uart/tests/UartHostFixture.h"

#include <string>

namespace {

// Keep the text to 7-bit characters: the bytes go through char, and where char is signed a value
// above 0x7F would be sign-extended to 32 bits.
std::vector<uint32_t> text(const std::string &s)
{
    return std::vector<uint32_t>(s.begin(), s.end());
}

} // namespace

// Tests whose line can end at a pattern, when full or at the run's end go through Run. Tests of
// idle wrap, 9-bit values, ASCII-only columns or two channels set the settings block themselves.
class UartReportTest : public UartHostTest
{
protected:
    // Sends the values on channel 0 and returns the parsed report. The low 16 bits of word 2 take
    // the patterns: 0x0A0D goes with 0x0D followed by 0x0A on the line. Each call decodes anew, so
    // a test may call it twice and compare.
    ReportTable Run(const std::vector<uint32_t> &values, uint16_t flags, uint32_t word2Patterns, double gap = 2)
    {
        // The flag word is assigned, not added to, so a second Run in the same test doesn't
        // inherit the pattern flags of the first.
        host.Cfg().wDecoderFlags = uint16_t(0x20 | flags);
        // Idle wrap is cleared so that a gap can't add a line break the test didn't ask for. The
        // other bits above the patterns keep their values.
        Uart::Word(&host.Cfg(), 2) = (Uart::Word(&host.Cfg(), 2) & ~0xFFFFu & ~Uart::kWord2WrapAtIdle) | word2Patterns;
        Uart::Word(&host.Cfg(), 3) = 0x1000000 | 3 | 5 << 4 | 2 << 8;
        UartLineFormat f;
        UartLineGenerator gen(f, 0);
        gen.AddBytes(values, gap);
        Decode(gen.Build(), f.sampleRate);
        return ReadReport(host.Report());
    }
};

// The pattern byte opens a line instead of closing one: 41 42 / 0A 43 44 / 0A. The final 0x0A has
// nothing after it and still gets its own row.
TEST_F(UartReportTest, PatternStartsTheNextLine)
{
    const ReportTable t = Run({'A', 'B', 0x0A, 'C', 'D', 0x0A}, Uart::kFlagPattern1, 0x0A);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 3u);
    // The cells are the channel name at 0, the values at 1 to 16, the ASCII text at 17 and the
    // information at 18, which makes 19.
    EXPECT_EQ(t.columns.size(), 19);
    EXPECT_EQ(t.rows[0].cells.mid(0, 3), (QStringList{"Tx", "41", "42"}));
    EXPECT_EQ(t.rows[0].cells[17], "AB");
    EXPECT_TRUE(t.rows[0].cells.last().startsWith("Baud rate: 9600bps"));
    EXPECT_EQ(t.rows[1].cells.mid(0, 4), (QStringList{"Tx", "0A", "43", "44"}));
    EXPECT_EQ(t.rows[1].cells[17], ".CD");
    EXPECT_EQ(t.rows[1].cells.last(), " "); // the writer's empty cell
    // The matched pattern is in the pattern colour, the rest in the Tx colour.
    EXPECT_NE(t.rows[1].Code(1), t.rows[1].Code(2));
    EXPECT_EQ(t.rows[1].Code(2), t.rows[0].Code(1));
    // The run's last 0x0A on a line of its own, in the channel colour.
    EXPECT_EQ(t.rows[2].cells.mid(0, 2), (QStringList{"Tx", "0A"}));
    EXPECT_EQ(t.rows[2].Code(1), t.rows[0].Code(1));
    // Rows of one channel come in time order.
    EXPECT_LT(t.rows[0].clock, t.rows[1].clock);
}

// The eight values split into x / 0D 0A o k / 0D 0A z. A line ended by the next pattern leaves its
// leading CR LF out of the ASCII cell, though both stay in the value cells. The last line is ended
// by the run and shows them as dots.
TEST_F(UartReportTest, LineBeginningWithCrLfKeepsThemOutOfTheAscii)
{
    const ReportTable t = Run({'x', 0x0D, 0x0A, 'o', 'k', 0x0D, 0x0A, 'z'}, Uart::kFlagPattern1 | Uart::kFlagPattern2,
                              0x0A0D);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells[17], "x");
    EXPECT_EQ(t.rows[1].cells.mid(1, 4), (QStringList{"0D", "0A", "6F", "6B"}));
    EXPECT_EQ(t.rows[1].cells[17], "ok");
    EXPECT_EQ(t.rows[2].cells[17], "..z"); // written at the run's end: no CR LF rule
}

// Sixteen values fill the line just as the run ends. The full line must be written once, with no
// empty row after it. The pattern is switched on but 0x0A never occurs, so it can't be what ends
// the line.
TEST_F(UartReportTest, ExactlyOneFullLineAtTheEndOfARun)
{
    std::vector<uint32_t> values;
    for (int i = 0; i < 16; ++i)
        values.push_back(uint32_t('a' + i));
    const ReportTable t = Run(values, Uart::kFlagPattern1, 0x0A);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 1u);
    // The last value cell holds 'a' + 15, which is 'p' or 0x70.
    EXPECT_EQ(t.rows[0].cells[16], "70");
    EXPECT_EQ(t.rows[0].cells[17], "abcdefghijklmnop");
}

// With no pattern, 40 values break only by capacity: 16 + 16 + 8.
TEST_F(UartReportTest, FullLinesHoldTheLineCapacity)
{
    std::vector<uint32_t> values(40, 'q');
    const ReportTable t = Run(values, 0, 0);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells[17], QString(16, 'q'));
    EXPECT_EQ(t.rows[1].cells[17], QString(16, 'q'));
    EXPECT_EQ(t.rows[2].cells[17], QString(8, 'q'));
}

// The settings are made here because Run clears the idle wrap bit. A gap of 40 bit times, as long
// as four 10-bit frames, stands before the 't', so "one" ends there and the 't' starts the line
// that "wo" completes.
TEST_F(UartReportTest, IdleWrapEndsALineAtALongGap)
{
    host.Cfg().wDecoderFlags = 0x20;
    Uart::Word(&host.Cfg(), 2) |= Uart::kWord2WrapAtIdle;
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes(text("one"));
    UartChar late;
    late.value = 't';
    late.gapBits = 40;
    gen.Add(late);
    gen.AddBytes(text("wo"));
    Decode(gen.Build(), f.sampleRate);
    const ReportTable t = ReadReport(host.Report());
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[17], "one");
    EXPECT_EQ(t.rows[1].cells[17], "two");
}

// Once characters have 9 bits the ASCII cell stays empty, even for 'h' and 'i', which would be
// printable. The values take three hex digits.
TEST_F(UartReportTest, NineBitValuesAddNoAscii)
{
    host.Cfg().wDecoderFlags = 0x20;
    // Bits 19 to 23 hold the data bits less 4. 0x1200000 has 4 there, for 8 bits; clearing the
    // field and putting in 5 gives 0x1280000, for 9 bits. The generator's dataBits below must
    // agree with it.
    Uart::Word(&host.Cfg(), 1) = (0x1200000 & ~0x00F80000u) | (9 - 4) << 19;
    UartLineFormat f;
    f.dataBits = 9;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({'h', 0x1FF, 'i'});
    Decode(gen.Build(), f.sampleRate);
    const ReportTable t = ReadReport(host.Report());
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells.mid(1, 3), (QStringList{"068", "1FF", "069"}));
    EXPECT_EQ(t.rows[0].cells[17], " ");
    EXPECT_EQ(t.rows[0].cells[18], "Baud rate: 9600bps, N-9-1");
}

// Without the value columns the ASCII text moves from cell 17 to cell 1. The 0x01 at the end shows
// as a dot, as other unprintable characters do in the full report.
TEST_F(UartReportTest, AsciiOnlyReport)
{
    host.Cfg().wDecoderFlags = 0x20;
    Uart::Word(&host.Cfg(), 1) |= Uart::kWord1AsciiOnly;
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes(text("ascii\x01"));
    Decode(gen.Build(), f.sampleRate);
    const ReportTable t = ReadReport(host.Report());
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"State", "ASCII", "Information"}));
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells[1], "ascii.");
}

// The gap of 60 doesn't break the Tx line while idle wrap is off, so "TX" and "tx" share a row,
// and the Rx row follows once channel 0 is done.
TEST_F(UartReportTest, ChannelZeroLinesComeFirstWithoutIdleWrap)
{
    host.Cfg().wDecoderFlags = 0x20 | Uart::kFlagRx;
    Uart::Word(&host.Cfg(), 2) &= ~Uart::kWord2WrapAtIdle;
    UartLineFormat f;
    UartLineGenerator tx(f, 0), rx(f, 1, 25);
    tx.AddBytes(text("TX"));
    tx.AddBytes(text("tx"), 60);
    rx.AddBytes(text("RX"));
    // Tx's Build takes the Rx changes as well, so that both channels end up in one capture.
    std::vector<LevelChange> more = rx.Changes();
    more.push_back({0, 1, true});
    Decode(tx.Build(20, more), f.sampleRate);
    const ReportTable t = ReadReport(host.Report());
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[0], "Tx");
    EXPECT_EQ(t.rows[0].cells[17], "TXtx");
    EXPECT_EQ(t.rows[1].cells[0], "Rx");
    EXPECT_EQ(t.rows[1].cells[17], "RX");
}

// The 15 characters fit one line of 16, so comparing the first row compares all the values. The
// callback run must come first, as the route stays changed afterwards.
TEST_F(UartReportTest, ReportThroughSharedMemoryMatchesTheCallback)
{
    const ReportTable viaCallback = Run(text("same either way"), 0, 0);
    host.SetReportRoute(DecodeHost::ReportRoute::SharedMemory);
    const ReportTable viaMemory = Run(text("same either way"), 0, 0);
    ASSERT_TRUE(viaCallback.ok && viaMemory.ok);
    ASSERT_EQ(viaMemory.rows.size(), viaCallback.rows.size());
    EXPECT_EQ(viaMemory.rows[0].cells, viaCallback.rows[0].cells);
    // Shows that the second report really took the other route; otherwise the callback would be
    // compared with itself.
    EXPECT_FALSE(host.ReportViaCallback());
}
