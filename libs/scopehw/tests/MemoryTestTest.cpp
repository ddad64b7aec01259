// The acquisition-memory test on a simulated scope: the step log for a passing run and for a
// failure in each phase, the status records' magic, the bounded calibration wait at 1000 MHz, and
// the normal image loaded afterwards.
#include "libs/scopehw/core/ZD5T_HW.h"
#include "libs/scopehw/core/cUSB3.h"
#include "libs/usbport/tests/ScopeBench.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using scopehw::ZD5T_HW;
using sim::SimScope;

namespace {

// A test image: the pack's header (sync word, uid, 16-byte name) and some body.
QByteArray image(const char *name)
{
    // The length is given because the header contains zero bytes; a plain C string would end at
    // the first one.
    QByteArray b("\xAA\x99\x55\x66\0\0\0\x01", 8);
    QByteArray n(name);
    n.resize(16);
    b += n;
    // The header takes 24 bytes (8 and the 16-byte name), so 4072 bytes of filler bring the image
    // to 4096.
    b += QByteArray(4096 - b.size(), '\x5A');
    return b;
}

// A simulated scope, the USB layer over it and a back end whose folder is temporary. The
// constructor does everything up to an opened device, so a test only picks the faults and whether
// the test images exist.
struct Rig
{
    explicit Rig(const SimScope::Options::MemoryTest &faults = {}, bool images = true)
    {
        SimScope::Options o = ScopeBench::scope(502, "ZS-DDR");
        o.controller.storeMode = 1;
        // The faults are part of the options and have to be set before the scope is plugged in.
        o.memoryTest = faults;
        scope = bench.plug(o);
        if (images) {
            write("DdrQc_M_LP4W_NoOverFreq.bin", image("DdrQcNoOverFreq"));
            write("DdrQc_M_LP4W_OverFreq.bin", image("DdrQcOverFreq"));
        }
        usb.reset(new scopehw::cUSB3(9, JX_BUILD_DIR "/lib"));
        // Devices are counted first, then the one found is opened by index 0.
        usb->GetDeviceCount();
        usb->OpenDevice(0);
        // The folder is passed with its closing slash. It is where the two image files were
        // written and below which the log appears.
        hw.reset(new ZD5T_HW(usb.get(), 0, dir.path() + "/"));
    }
    // A failing ASSERT leaves only this function. The constructor goes on, and the failure is
    // still recorded against the running test.
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The log's texts without their time stamps.
    QStringList log() const
    {
        QFile f(hw->memoryTestLogPath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines;
        const QRegularExpression stamp("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] (.*)$");
        // The newline after the last entry leaves an empty piece, which is skipped here and would
        // otherwise fail the stamp check.
        for (const QByteArray &l : f.readAll().split('\n')) {
            if (l.isEmpty())
                continue;
            const auto m = stamp.match(QString::fromUtf8(l));
            EXPECT_TRUE(m.hasMatch()) << l.toStdString();
            // A line without a valid stamp is kept as an empty string, so the line count still
            // fits the file.
            lines << m.captured(1);
        }
        return lines;
    }
    // The order of the members matters: they are destroyed from the last to the first. The back
    // end goes before the USB object it points to, and the folder and bench outlive everything
    // that uses them.
    QTemporaryDir dir;
    ScopeBench bench;
    std::shared_ptr<SimScope> scope;
    std::unique_ptr<scopehw::cUSB3> usb;
    std::unique_ptr<ZD5T_HW> hw;
};

// The line that opens and closes a log.
const QString kRule(40, '=');

} // namespace

TEST(MemoryTest, APassingRunLogsEveryStepAndReloadsTheNormalImage)
{
    Rig r;
    const int32_t on = 1;
    const uint64_t start = r.bench.clock.nowMs();
    // Starts the test through the parameter call, as a host would; the failure tests below call
    // RunMemoryTest directly.
    ASSERT_TRUE(r.hw->SetParam(0x62177021, &on));
    // Whole seconds of virtual time (the image loads wait), the normal image's reload after.
    const int64_t total = int64_t(r.bench.clock.nowMs() - start) / 1000;
    EXPECT_TRUE(QFile::exists(r.dir.filePath("Temp/ZD5T_DDR_Test_2026.txt")));
    const QStringList want = {kRule,
                              "DDR_Test_2026: START",
                              "--- Phase A: No Over Freq ---",
                              "Step 1: Download NoOverFreq FW...",
                              "Step 1: OK",
                              "Step 2: Wait for calibration...",
                              "Step 2: OK - Calibration done",
                              "Step 3: Send ReadSize...",
                              "Step 4: Wait for RAM size result...",
                              "Step 4: OK",
                              "Step 5-6: QC test (NoOverFreq)...",
                              "Step 5-6: OK - QC test passed (NoOverFreq)",
                              "--- Phase B: Over Freq ---",
                              "Step 7: Download OverFreq FW...",
                              "Step 7: OK",
                              "Step 8: Wait for calibration...",
                              "Step 8: OK - Calibration done",
                              "Step 9: Send ReadSize (re-test after FW change)...",
                              "Step 10a: Wait for RAM size result...",
                              "Step 10a: OK",
                              "Step 10b: QC test (OverFreq)...",
                              "Step 10b: OK - QC test passed (OverFreq)",
                              "--- 1000MHz verification ---",
                              "Step 11: Switch to 1000MHz...",
                              "Step 11: OK",
                              "Step 12: Wait for calibration + TestState==0 (1000MHz)...",
                              "  WaitCalibration: OK after 2 polls (Calibration=1, TestState=0)",
                              "Step 12: OK - Calibration done",
                              "Step 13: QC test (1000MHz)...",
                              "Step 13: OK - QC test passed (1000MHz)",
                              "RESULT: ALL PASSED - iTestStep=3, Total Time=<t> sec",
                              kRule};
    QStringList log = r.log();
    // Has to stop the test on a mismatch, since the lines below index the log at 30, the RESULT
    // line of the 32 expected.
    ASSERT_EQ(log.size(), want.size());
    const QRegularExpression result("^RESULT: ALL PASSED - iTestStep=3, Total Time=(\\d+) sec$");
    const auto m = result.match(log[30]);
    ASSERT_TRUE(m.hasMatch()) << log[30].toStdString();
    // The logged time is at most the time measured around the call, because the measured span also
    // contains the reload of the normal image.
    EXPECT_LE(m.captured(1).toInt(), total);
    // The time varies, so once checked the line is replaced by the placeholder text and the two
    // logs can be compared whole.
    log[30] = want[30];
    EXPECT_EQ(log.join('\n').toStdString(), want.join('\n').toStdString());
    EXPECT_EQ(ZD5T_HW::memoryTestStage(), 3);
    // rfind at position 0 tests for a prefix, so any name beginning this way counts as the normal
    // image.
    EXPECT_EQ(r.scope->loadedImageName().rfind("NR7Z", 0), 0u) << r.scope->loadedImageName();
}

TEST(MemoryTest, AFailureEndsTheRunWithItsTextAndPhase)
{
    // A fault set, the line that must report it and the start of the RESULT line. The step in the
    // result counts the phases completed: an error in phase A ends at step 0, one in phase B at 1,
    // and one at 1000 MHz at 2.
    struct Case
    {
        const char *what;
        SimScope::Options::MemoryTest faults;
        bool images;
        QString failure;
        QString result;   // the RESULT line up to the time
    };
    SimScope::Options::MemoryTest qcA, qcB, qc1000, noCal, magic;
    // The phases are numbered from 0, in the order NoOverFreq, OverFreq, 1000 MHz.
    qcA.qcErrorPhase = 0;
    qcB.qcErrorPhase = 1;
    qc1000.qcErrorPhase = 2;
    noCal.calibratesAt1000 = false;
    magic.wrongMagic = true;
    const Case cases[] = {
        {"no images", {}, false, "FAIL - Cannot load FW files from exe folder", "RESULT: FAILED at step 0"},
        {"wrong magic", magic, true, "Step 2: FAIL - Calibration error", "RESULT: FAILED at step 0"},
        {"QC in phase A", qcA, true, "Step 5-6: FAIL - QC test error (NoOverFreq)", "RESULT: FAILED at step 0"},
        {"QC in phase B", qcB, true, "Step 10b: FAIL - QC test error (OverFreq)", "RESULT: FAILED at step 1"},
        {"QC at 1000 MHz", qc1000, true, "Step 13: FAIL - QC test error (1000MHz)", "RESULT: FAILED at step 2"},
        {"no calibration at 1000 MHz", noCal, true, "Step 12: FAIL - Calibration/TestState error",
         "RESULT: FAILED at step 2"}};
    for (const Case &c : cases) {
        // A new rig for each case, so that neither the log nor a fault carries over.
        Rig r(c.faults, c.images);
        const uint64_t start = r.bench.clock.nowMs();
        EXPECT_FALSE(r.hw->RunMemoryTest()) << c.what;
        const QStringList log = r.log();
        // Guards the indexing from the end. A failed run closes with three lines: the failure, the
        // RESULT line and the rule.
        ASSERT_GE(log.size(), 4) << c.what;
        EXPECT_EQ(log[log.size() - 3], c.failure) << c.what;
        EXPECT_TRUE(log[log.size() - 2].startsWith(c.result + ", Total Time=")) << c.what << " " << log[log.size() - 2].toStdString();
        EXPECT_EQ(log.back(), kRule);
        // The normal image must be back after a failure too, including the case in which no test
        // image could be loaded.
        EXPECT_EQ(r.scope->loadedImageName().rfind("NR7Z", 0), 0u) << c.what;
        if (c.faults.wrongMagic) {
            // The first record's magic ends the wait at once, well within the wait's bound.
            EXPECT_LT(r.bench.clock.nowMs() - start, ZD5T_HW::kMemoryTestWaitMs / 10);
        }
        if (!c.faults.calibratesAt1000) {
            // Progress at polls 50 ... 250, then the time-out after 300 polls 100 ms apart.
            QStringList polls;
            for (const QString &l : log)
                if (l.startsWith("  WaitCalibration"))
                    polls << l;
            EXPECT_EQ(polls, (QStringList{"  WaitCalibration: polling try 50 - Calibration=0, TestState=0",
                                          "  WaitCalibration: polling try 100 - Calibration=0, TestState=0",
                                          "  WaitCalibration: polling try 150 - Calibration=0, TestState=0",
                                          "  WaitCalibration: polling try 200 - Calibration=0, TestState=0",
                                          "  WaitCalibration: polling try 250 - Calibration=0, TestState=0",
                                          "  WaitCalibration: polling try 300 - Calibration=0, TestState=0",
                                          "  WaitCalibration: TIMEOUT"}));
            // 30 s of polls, besides the image loads.
            const int seconds = log[log.size() - 2].section("Total Time=", 1).section(' ', 0, 0).toInt();
            EXPECT_GE(seconds, 30);
            EXPECT_LE(seconds, 35);
        }
    }
}

TEST(MemoryTest, AStatusThatNeverComesIsGivenUpAfterItsBound)
{
    SimScope::Options::MemoryTest f;
    // The RAM size result stays outstanding, so the run can end only through the bound on its
    // wait. That wait logs under its own name, WaitState, and is separate from the calibration
    // wait.
    f.sizeNeverReady = true;
    Rig r(f);
    EXPECT_FALSE(r.hw->RunMemoryTest());
    const QStringList log = r.log();
    EXPECT_TRUE(log.contains("  WaitState: TIMEOUT"));
    EXPECT_EQ(log[log.size() - 3], "Step 4: FAIL - RAM size error");
}

TEST(MemoryTest, OtherDiagnosticIdsAreRefused)
{
    // No USB object is needed, since the id is refused before an instrument would matter. The id
    // used below is one above the one that starts the memory test.
    ZD5T_HW hw(nullptr, 0, QString());
    const int32_t on = 1;
    EXPECT_FALSE(hw.RunDiagnosticCommand(0x62177022, &on));
}
