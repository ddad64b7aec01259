// The plug-in's code table against the one the Python model builds from the 5b/6b and 3b/4b
// sub-blocks, for both running disparities; the tests' own encoder against it too, and the
// entries the standard's readers check first.
#include "plugins/dec_8b10b/CodeTable8b10b.h"
#include "plugins/dec_8b10b/tests/Line8b10b.h"

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QList>

using namespace C8b10b;

// Line i of the model is held against entry i of the table, so the order counts too: the control
// symbols come first, then the data symbols. Each line is name, value and the RD- and RD+ codes in
// hex.
TEST(CodeTable8b10b, EqualsTheModelsTable)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_8b10b/tests/model_8b10b.py", {"table"});
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), kCodeCount);
    for (int i = 0; i < kCodeCount; ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        ASSERT_EQ(f.size(), 4);
        const CodeEntry &e = kCodeTable[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(QByteArray(e.name), f[0]);
        EXPECT_EQ(int(e.value), f[1].toInt());
        EXPECT_EQ(int(e.minus), f[2].toInt(nullptr, 16));
        EXPECT_EQ(int(e.plus), f[3].toInt(nullptr, 16));
        // Encode moves the disparity on, so it is set again before each call; otherwise the second
        // code could come from the wrong column.
        int rd = -1;
        EXPECT_EQ(Line8b10b::Encode(i < kControlCount, e.value, &rd), e.minus);
        rd = +1;
        EXPECT_EQ(Line8b10b::Encode(i < kControlCount, e.value, &rd), e.plus);
    }
}

TEST(CodeTable8b10b, EntriesOfTheStandard)
{
    struct Row {
        const char *name;
        const char *minus, *plus; // abcdei fghj
    };
    // Bit a is the leftmost, so base 2 gives the table's number: "0011111010" is 0x0FA. D17.7 at
    // RD- and D11.7 at RD+ end in the alternate 0111 and 1000, D16.7 in the usual forms.
    const Row rows[] = {{"K28.5", "0011111010", "1100000101"}, {"D9.0", "1001011011", "1001010100"},
                        {"D8.2", "1110010101", "0001100101"},  {"D27.2", "1101100101", "0010010101"},
                        {"D1.3", "0111010011", "1000101100"},  {"D23.5", "1110101010", "0001011010"},
                        {"D16.7", "0110110001", "1001001110"}, {"D17.7", "1000110111", "1000110001"},
                        {"D11.7", "1101001110", "1101001000"}, {"K28.1", "0011111001", "1100000110"}};
    for (const Row &r : rows) {
        // Stays null when no entry has the name, and the assert then stops before it is used.
        const CodeEntry *e = nullptr;
        for (const CodeEntry &c : kCodeTable)
            if (std::string(c.name) == r.name)
                e = &c;
        ASSERT_NE(e, nullptr) << r.name;
        EXPECT_EQ(e->minus, std::stoi(r.minus, nullptr, 2)) << r.name;
        EXPECT_EQ(e->plus, std::stoi(r.plus, nullptr, 2)) << r.name;
    }
}
