// The record and the packed program against readers written apart from the C++ code.
#include "common/triggers/ClauseTrigRecord.h"
#include "common/triggers/PackClauseRecord.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace jx::triggers;

namespace {

// A short write counts as a failure too, so a script is not run on a truncated file.
bool WriteFile(const QString &path, const void *data, size_t n)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(static_cast<const char *>(data), qint64(n)) == qint64(n);
}

// Turns the script's "name=number" lines into a map. Numbers are read as decimal, so the script
// has to print them that way; lines without a name before the equals sign are skipped, and a
// repeated name keeps its last value.
std::map<std::string, uint64_t> Fields(const QByteArray &out)
{
    std::map<std::string, uint64_t> fields;
    for (const QByteArray &line : out.split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            fields[line.left(eq).toStdString()] = line.mid(eq + 1).toULongLong();
    }
    return fields;
}

} // namespace

TEST(ClausePackingAgainstPython, SeededRandomProgramsPackAlike)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The fixed seed repeats the same programs from run to run with the same standard library, so
    // a reported program number can be looked up again.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    constexpr int kPrograms = 500;
    // A program takes 88 bytes in memory and 89 when packed, so the input and output files have
    // different strides.
    std::vector<uint8_t> programs(size_t(kPrograms) * 88);
    // Random bytes also set bits that packing drops, so both packers have to agree on what is left
    // out as well as on what is kept.
    for (size_t i = 0; i < programs.size(); ++i)
        programs[i] = uint8_t(byte(random));
    // A few plain ones among the noise: empty, all ones.
    std::memset(programs.data(), 0, 88);
    std::memset(programs.data() + 88, 0xFF, 88);
    ASSERT_TRUE(WriteFile(dir.filePath("programs.bin"), programs.data(), programs.size()));

    const jxtest::PythonRun run = jxtest::RunPythonScript(
        "common/triggers/tests/pack_clause.py", {dir.filePath("programs.bin"), dir.filePath("packed.bin")});
    ASSERT_TRUE(run.ok()) << run;
    QFile packedFile(dir.filePath("packed.bin"));
    ASSERT_TRUE(packedFile.open(QIODevice::ReadOnly));
    const QByteArray python = packedFile.readAll();
    // The size check comes before the loop because the loop indexes the result by i * 89 + b
    // without a further bound.
    ASSERT_EQ(python.size(), kPrograms * 89);

    for (int i = 0; i < kPrograms; ++i) {
        ClauseProgram program;
        std::memcpy(&program, programs.data() + size_t(i) * 88, 88);
        uint8_t packed[89];
        PackClauseRecord(&program, packed);
        // QByteArray yields plain char, which may be signed; without the cast, bytes from 0x80 up
        // would compare as negative numbers.
        for (int b = 0; b < 89; ++b)
            ASSERT_EQ(packed[b], uint8_t(python[i * 89 + b])) << "program " << i << " byte " << b;
    }
}

TEST(ClauseRecordAgainstPython, SavedRecordReadsBackAtItsOffsets)
{
    ClauseTrigRecord r;
    std::memset(&r, 0, sizeof r);
    // The rate is set before the reset and not assigned again, yet the script has to find
    // 300000000: the reset must leave it in place.
    r.sampleRate = 300000000;
    ResetClauseTrigRecord(r);
    r.version = kClauseLayoutVersionEncoded;
    r.captureFlags = 0x0B;
    r.triggerDelayPs = 123456789012ull;
    r.passCount = 17;
    r.trigType = 9;
    r.triggerPosition = 50;
    // A used slot is one 32-bit word: bit 31 set, the fourth argument from bit 16 and the mask in
    // the low 16 bits. Slot 1 with 8 and 0x0100 therefore reads 0x80080100.
    SetBoxSlot(r, 0, true, 0, 0x0003);
    SetBoxSlot(r, 1, true, 8, 0x0100);
    // An unused slot reads back as all ones, not as zero.
    for (int n = 2; n < 16; ++n)
        SetBoxSlot(r, n, false, 0, 0);
    r.valueSetFlags = 0x03;
    r.encodeSampleRate = r.sampleRate;
    r.program.start = 1;
    r.program.states[0].a = {0x03, uint16_t(ctl::kInUse | ctl::kAnd | 2u << ctl::kNextShift | kTimerCondReached)};
    r.program.states[0].b = {0x10, uint16_t(ctl::kTrigger | ctl::kResetCounter2)};
    r.program.states[0].link = 1;
    r.program.states[7].a = {0x80, ctl::kResetTimer2};
    r.program.states[7].link = 0x0A;
    // The first byte holds two nibbles, next in the low one and link in the high one: 0x21 reads
    // as next 1, link 2, and 0x93 as next 3, link 9.
    r.program.counterStates[0] = {0x21, uint8_t(cst::kInUse | cst::kTrigger)};
    r.program.counterStates[1] = {0x93, cst::kResetCounter1};
    r.program.counters[0] = 4;
    r.program.counters[1] = 0x7FFF;
    // At 300 MHz a tick is 3 ns and the division drops the fraction, so 333 ticks cover 999 of the
    // 1000 ns.
    r.program.timers[0] = 1000 / TimerTickNs(r.sampleRate);   // 1000 ns as 333 ticks
    r.program.timers[1] = 0xFFFFFFFFFFFFull;
    uint8_t *bytes = RecordBytes(r);
    const uint32_t channel = 0x12345678;
    // Offset 329 is not a multiple of 4, so the value is copied in bytewise instead of through a
    // uint32_t pointer.
    std::memcpy(bytes + 329, &channel, 4);
    // Index 2287 is the last byte of the 2288-byte record, so it shows that the whole record was
    // saved and read.
    bytes[2287] = 0x99;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(WriteFile(dir.filePath("record.bin"), &r, sizeof r));
    const jxtest::PythonRun run =
        jxtest::RunPythonScript("common/triggers/tests/read_clause_record.py", {dir.filePath("record.bin")});
    ASSERT_TRUE(run.ok()) << run;
    auto f = Fields(run.out);

    EXPECT_EQ(f["size"], 2288u);
    EXPECT_EQ(f["version"], 100u);
    EXPECT_EQ(f["flags"], 0x0Bu);
    EXPECT_EQ(f["delay"], 123456789012ull);
    EXPECT_EQ(f["pass"], 17u);
    EXPECT_EQ(f["type"], 9u);
    EXPECT_EQ(f["rate"], 300000000u);
    EXPECT_EQ(f["position"], 50u);
    EXPECT_EQ(f["slot0"], 0x80000003u);
    EXPECT_EQ(f["slot1"], 0x80080100u);
    for (int n = 2; n < 16; ++n)
        EXPECT_EQ(f["slot" + std::to_string(n)], 0xFFFFFFFFu);
    EXPECT_EQ(f["valueset"], 3u);
    EXPECT_EQ(f["encoderate"], 300000000u);
    EXPECT_EQ(f["start"], 1u);
    EXPECT_EQ(f["s0.amask"], 3u);
    EXPECT_EQ(f["s0.actl"], 0x3122u);
    EXPECT_EQ(f["s0.bmask"], 0x10u);
    EXPECT_EQ(f["s0.bctl"], 0x8200u);
    EXPECT_EQ(f["s0.link"], 1u);
    EXPECT_EQ(f["s7.amask"], 0x80u);
    EXPECT_EQ(f["s7.actl"], 0x0800u);
    EXPECT_EQ(f["s7.link"], 0x0Au);
    EXPECT_EQ(f["s3.amask"], 0u);
    EXPECT_EQ(f["cs0.next"], 1u);
    EXPECT_EQ(f["cs0.link"], 2u);
    EXPECT_EQ(f["cs0.flags"], 0x19u);
    EXPECT_EQ(f["cs1.next"], 3u);
    EXPECT_EQ(f["cs1.link"], 9u);
    EXPECT_EQ(f["cs1.flags"], 0x20u);
    EXPECT_EQ(f["counter0"], 4u);
    EXPECT_EQ(f["counter1"], 0x7FFFu);
    EXPECT_EQ(f["timer0"], 333u);
    EXPECT_EQ(f["timer1"], 0xFFFFFFFFFFFFull);
    EXPECT_EQ(f["option329"], 0x12345678u);
    EXPECT_EQ(f["last"], 0x99u);
}
