/*
 * Checks the lookups by model and family number against fixed tables, and the kernel version test
 * against an answer worked out by Python on the same machine.
 */
#include "apps/mixscope/shell/system/DeviceFamilies.h"

#include <QProcess>

#include <gtest/gtest.h>

TEST(DeviceFamilies, FamilyOfModel)
{
    // Many numbers sit at an edge: 143 is still family 0 while 144 has none. Family 3 has holes,
    // at 310 and 330 for example.
    const std::pair<int, int> cases[] = {
        {100, 0}, {121, 0}, {143, 0}, {144, -1}, {200, 1}, {227, 1}, {228, -1}, {270, 2}, {295, 2},
        {300, 3}, {305, 3}, {310, -1}, {312, 3}, {323, 3}, {330, -1}, {333, 3}, {443, 4}, {444, -1},
        {500, 4}, {553, 4}, {554, -1}, {99, -1}, {-1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeviceFamilyOfModel(c.first), c.second) << c.first;
}

TEST(DeviceFamilies, FamilyNames)
{
    EXPECT_EQ(DeviceFamilyName(0), "Ravolen");
    EXPECT_EQ(DeviceFamilyName(10), "Ravolen");
    EXPECT_EQ(DeviceFamilyName(1), "Petrasol");
    EXPECT_EQ(DeviceFamilyName(2), "Quorin 500");
    EXPECT_EQ(DeviceFamilyName(3), "Lumarik");
    EXPECT_EQ(DeviceFamilyName(4), "ZUV");
    EXPECT_EQ(DeviceFamilyName(7), "Unknown");
    EXPECT_EQ(DeviceFamilyName(-1), "Unknown");
}

TEST(DeviceFamilies, ListedModels)
{
    // Being listed does not follow from having a family: 553 has family 4 but is not listed, while
    // 554 is listed without a family.
    const std::pair<int, bool> cases[] = {
        {200, true}, {202, false}, {222, true}, {223, false}, {274, false}, {275, true},
        {303, true}, {304, false}, {405, false}, {406, true}, {443, true}, {504, true},
        {505, false}, {553, false}, {554, true}, {100, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsListedModel(c.first), c.second) << c.first;
}

TEST(DeviceFamilies, KernelDigitAgreesWithPython)
{
    QProcess python;
    // Missing parts count as 0 and any suffix is dropped: 6.15 becomes 6.15.0 and prints 1, 6.1.0
    // prints 0.
    python.start(QStringLiteral(JX_PYTHON3),
                 {"-c", "import os,re\n"
                        "m=re.match(r'(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?', os.uname().release)\n"
                        "t='.'.join(str(int(g or 0)) for g in m.groups())\n"
                        "print(1 if '5' in t else 0)"});
    ASSERT_TRUE(python.waitForFinished(60000));
    const QByteArray answer = python.readAllStandardOutput().trimmed();
    ASSERT_TRUE(answer == "0" || answer == "1") << answer.toStdString();
    EXPECT_EQ(KernelVersionHasDigit5(), answer == "1");
}
