// The logic probe's threshold scan on a simulated scope whose 16 logic inputs toggle where the
// threshold code lies between their two levels; the file read back by an independent reader.
#include "libs/scopehw/core/ZD5T_HW.h"
#include "libs/scopehw/core/cUSB3.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using scopehw::ZD5T_HW;
using sim::SimScope;

// The simulator's own record of transitions is written out as JSON, and a script gets it together
// with the file the scan produced. One code in eight out of 65536 gives 8192 entries.
TEST(ThresholdScan, EveryEighthCodeGetsALineWithTheTransitionsTheInputsMade)
{
    QTemporaryDir dir;
    ScopeBench bench;
    SimScope::Options o = ScopeBench::scope(552, "ZS-LA");
    o.controller.storeMode = 1;
    o.logicProbe = true;
    o.logicInputs.enabled = true;
    for (int k = 0; k < 16; ++k) {
        // Neighbouring inputs lie 2500 codes apart and the widest swing is 160, so no two toggling
        // ranges overlap and their code counts add up: about 400 in total, well above the bound of
        // 160 checked below.
        o.logicInputs.level[k] = uint16_t(20000 + 2500 * k);
        o.logicInputs.swing[k] = uint16_t(40 + 8 * k);
        o.logicInputs.period[k] = 3 + k;
    }
    auto scope = bench.plug(o);
    scopehw::cUSB3 usb(9, JX_BUILD_DIR "/lib");
    usb.GetDeviceCount();
    usb.OpenDevice(0);
    ZD5T_HW hw(&usb, 0, dir.path() + "/");
    // False is the expected answer here, although the live image afterwards has logic on and the
    // threshold at 65528, the last step of the scan (8191 x 8).
    EXPECT_FALSE(hw.SetParam(0x62170001, nullptr));
    EXPECT_TRUE(hw.liveImage().logic());
    EXPECT_EQ(hw.liveImage().u16(scopehw::reg::Threshold0), 65528);

    QJsonArray made;
    int toggling = 0;
    for (const auto &entry : scope->logicTransitions()) {
        QJsonArray counts;
        bool any = false;
        for (int c : entry.second) {
            counts.append(c);
            any |= c != 0;
        }
        // Counts codes, not inputs: a code at which several inputs moved still adds one.
        toggling += any;
        made.append(QJsonArray{entry.first, counts});
    }
    ASSERT_EQ(made.size(), 8192);
    // Each input toggles for the codes within its swing: (2 x swing) / 8 codes or so.
    EXPECT_GT(toggling, 16 * 10);
    const QString json = dir.filePath("sim.json");
    QFile f(json);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(made).toJson(QJsonDocument::Compact));
    // Closed before the script starts, since bytes still in the buffer would be missing from what
    // it reads.
    f.close();
    const auto run = jxtest::RunPythonScript("libs/scopehw/tests/scan_check.py", {hw.thresholdScanPath(), json});
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
    EXPECT_NE(run.out.indexOf("lines 8192 toggling " + QByteArray::number(toggling)), -1) << run.out.toStdString();
}

TEST(ThresholdScan, WithoutABindingNothingIsScanned)
{
    QTemporaryDir dir;
    // With a null binding the scan returns 0 and does not leave even an empty file behind.
    ZD5T_HW hw(nullptr, 0, dir.path() + "/");
    EXPECT_EQ(hw.ScanLogicThresholds(), 0);
    EXPECT_FALSE(QFile::exists(hw.thresholdScanPath()));
}
