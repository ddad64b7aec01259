#include "apps/mixscope/services/system/DeviceFamilies.h"

#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

TEST(DeviceFamilies, FamilyOfModel)
{
    const std::pair<int, int> cases[] = {
        {100, 0}, {121, 0}, {143, 0}, {144, -1}, {200, 1}, {227, 1}, {228, -1}, {270, 2}, {295, 2},
        {300, 3}, {305, 3}, {310, -1}, {312, 3}, {323, 3}, {330, -1}, {333, 3}, {443, 4}, {444, -1},
        {500, 4}, {553, 4}, {554, 4}, {555, -1}, {99, -1}, {-1, -1}, {104, 0}, {201, 1}, {405, 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeviceFamilyOfModel(c.first), c.second) << c.first;
}

// Every model the run time lists in families 0-4, as the run time itself reports its tables
// (paQueryDemoModel walks a family's rows), gets that family from the shell.
TEST(DeviceFamilies, FamilyOfEveryModelTheRunTimeListsIsItsFamily)
{
    AcqlinkLibrary lib(AcqlinkLibrary::Store::None);
    ASSERT_TRUE(lib.loaded()) << lib.unbound();
    int listed = 0;
    for (int32_t family = 0; family <= 4; ++family) {
        char name[64];
        for (int32_t row = 0; const uint32_t model = lib.paQueryDemoModel(row, name, family); ++row, ++listed)
            EXPECT_EQ(DeviceFamilyOfModel(int(model)), family) << "model " << model << " (" << name << ")";
    }
    EXPECT_EQ(listed, 18 + 10 + 20 + 16 + 27);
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
    const jxtest::PythonRun python =
        jxtest::RunPython({"-c", "import os,re\n"
                                 "m=re.match(r'(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?', os.uname().release)\n"
                                 "t='.'.join(str(int(g or 0)) for g in m.groups())\n"
                                 "print(1 if '5' in t else 0)"});
    ASSERT_TRUE(python.ok()) << python;
    const QByteArray answer = python.out.trimmed();
    ASSERT_TRUE(answer == "0" || answer == "1") << answer.toStdString();
    EXPECT_EQ(KernelVersionHasDigit5(), answer == "1");
}
