// The IST CRC-3 against the frames' worked examples and against a bitwise Python model (a
// polynomial division written from the generator, not from our register) over every one of the
// 2^16 messages: both kinds of frame, every address and every data byte.
#include "common/crc/CrcIst.h"

#include "testing/python/RunPython.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

TEST(CrcIst, WorkedExamples)
{
    EXPECT_EQ(CrcIst::Frame(0, 0x50, 0xA5), 4u);
    EXPECT_EQ(CrcIst::Frame(1, 0x12, 0x34), 7u);
    EXPECT_EQ(CrcIst::Frame(0, 0, 0), 0u);
}

TEST(CrcIst, EveryMessageAgreesWithThePythonModel)
{
    // The remainder of message * x^3 divided by x^3 + x + 1 (1011b), by long division.
    const QStringList args{"-c", R"(
out = []
for m in range(1 << 16):
    r = m << 3
    for bit in range(18, 2, -1):
        if r >> bit & 1:
            r ^= 0b1011 << (bit - 3)
    out.append('%d' % r)
print(''.join(out))
)"};
    const jxtest::PythonRun run = jxtest::RunPython(args);
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    const QByteArray crcs = run.out.trimmed();
    ASSERT_EQ(crcs.size(), 1 << 16);
    int wrong = 0;
    for (uint32_t m = 0; m < (1u << 16); ++m)
        if (CrcIst::Frame(m >> 15, (m >> 8) & 0x7F, m & 0xFF) != uint32_t(crcs[int(m)] - '0'))
            ++wrong;
    EXPECT_EQ(wrong, 0);
}
