// ZD5T_HW: the diagnostic handler and the test of the acquisition memory. The test loads two
// dedicated FPGA images in turn, drives each through calibration, a size read and a quality test
// with command blocks from the library's resources, then checks the faster clock, and writes
// every step to a log.
#include "libs/scopehw/core/ZD5T_HW.h"
#include "libs/scopehw/scopehw.h"

#include "libs/scopehw/core/cUSB3.h"
#include "platform/usb/UsbClock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>

// Q_INIT_RESOURCE declares an external function and so must stand outside any namespace, which is
// why this small wrapper is not placed with the helpers below. Without the explicit call, the
// resources of a static library can be dropped at link time.
static void RegisterMemoryTestBlocks()
{
    Q_INIT_RESOURCE(MemoryTest);
}

namespace scopehw {

namespace {

// Mark that opens each status record, low byte first: the bytes 0x26, 0x86 read as 0x26 | 0x86 <<
// 8 = 0x8626.
constexpr uint16_t kStatusMagic = 0x8626;
// The stage the status wait interprets: shared by every instrument of the process.
std::atomic<int> gMemoryTestStage{0};
// Held for a whole test, because the stage above exists once per process and two tests at a time
// would change it under each other.
std::mutex gMemoryTestRunning;

// Command numbers count from 0 and the resource files from 1, so command 3 reads
// DdrQc_M_Param4.bin. A block that cannot be opened comes back empty, which SendMemoryTestCommand
// takes as a failure.
QByteArray commandBlock(int k)
{
    // The static initialiser runs the registration once, on the first call, even if several
    // threads arrive together.
    static const bool registered = (RegisterMemoryTestBlocks(), true);
    (void)registered;
    QFile f(QStringLiteral(":/DDRTest/FW/DDRTest/DdrQc_M_Param%1.bin").arg(k + 1));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An absent file and an empty one look the same to the caller: both give an empty array.
QByteArray readWhole(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int ZD5T_HW::memoryTestStage()
{
    return gMemoryTestStage.load();
}

QString ZD5T_HW::memoryTestLogPath() const
{
    return workFolder_ + QStringLiteral("Temp/DramTest2026Log.txt");
}

// Starts an empty log. The folder is made first because QFile does not create directories. A
// failed open is not reported, and the test runs on without it.
void ZD5T_HW::ResetMemoryTestLog()
{
    QDir().mkpath(workFolder_ + QStringLiteral("Temp"));
    QFile f(memoryTestLogPath());
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// The file is opened and closed for each line, so the steps logged so far stay readable if the
// process ends in the middle of a test.
void ZD5T_HW::AppendMemoryTestLog(const QString &text)
{
    QFile f(memoryTestLogPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // Date and time are taken from one reading, so they agree even across midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    f.write(QString::asprintf("[%04d-%02d-%02d %02d:%02d:%02d] ", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                              t.second())
                .toUtf8()
            + text.toUtf8() + '\n');
}

// Sends block k and makes k the stage that WaitMemoryTestState will interpret. Command 0 is the
// status request that the waits send themselves, so it leaves the stage alone; otherwise the first
// poll would wipe out what is being waited for. The stage changes even when the write fails, and
// the result tells the caller to stop.
bool ZD5T_HW::SendMemoryTestCommand(int k)
{
    const QByteArray block = commandBlock(k);
    if (block.isEmpty() || !usb_)
        return false;
    const bool ok = usb_->WriteData(device_, block.constData(), uint32_t(block.size()));
    if (k != 0)
        gMemoryTestStage = k;
    return ok;
}

bool ZD5T_HW::pollMemoryTestStatus(std::vector<uint8_t> &reply)
{
    if (!usb_)
        return false;
    // The exchange object lives until the return, so it spans both the request and the read of its
    // reply.
    const cUSB3::Exchange exchange(*usb_);
    if (!SendMemoryTestCommand(0))
        return false;
    reply.assign(1024, 0);
    uint32_t got = 1024;
    if (!usb_->ReadData(device_, reply.data(), got))
        return false;
    // Cut to the bytes received, so that the callers do not parse the zero filling as status
    // records.
    reply.resize(got);
    return true;
}

// Polls until a record shows that the current stage is finished. The caller must set the stage
// first, by a command or by hand. A failed poll or a wrong mark ends the wait at once; only a
// timeout is logged here, the other failures are left to the caller's step text.
bool ZD5T_HW::WaitMemoryTestState()
{
    // Bounded (the instrument may never finish): a status round every 10 ms for at most 30 s.
    const uint64_t start = jxusb::nowMs();
    std::vector<uint8_t> reply;
    while (jxusb::nowMs() - start < kMemoryTestWaitMs) {
        if (!pollMemoryTestStatus(reply))
            return false;
        // A reply can hold several 32-byte records, up to 32 in 1024 bytes, and the first one that
        // settles the stage decides. An incomplete tail is skipped: of 70 bytes, the records at 0
        // and 32 are read. An empty reply just leads to the next poll.
        for (size_t at = 0; at + 32 <= reply.size(); at += 32) {
            const uint8_t *r = reply.data() + at;
            if (uint16_t(r[0] | r[1] << 8) != kStatusMagic)
                return false;
            switch (gMemoryTestStage.load()) {
            case 1: case 4: case 5:
                if (r[15])
                    return true;
                break;
            case 2:
                if (r[14])
                    return true;
                break;
            case 3:
                // The quality test has two answers: byte 10 equal to 2 says it has ended, and byte
                // 11 says how. So 2 with 0 passes, 2 with 1 fails at once, and any other value in
                // byte 10 keeps the wait going.
                if (r[10] == 2)
                    return r[11] == 0;
                break;
            default: break;
            }
        }
        jxusb::sleepMs(10);
    }
    AppendMemoryTestLog(QStringLiteral("  WaitState: TIMEOUT"));
    return false;
}

// The wait after the clock switch does not use the stage. It looks at the first record only and
// wants two things together: calibration done and test state 0. A finished quality test shows
// state 2, so waiting for 0 keeps the next WaitMemoryTestState from taking the old result for its
// own. A reply shorter than one record fails here.
bool ZD5T_HW::WaitMemoryTestCalibration()
{
    std::vector<uint8_t> reply;
    // 300 polls with 100 ms between them give at least 30 s, plus the time of the transfers.
    for (int poll = 1; poll <= 300; ++poll) {
        if (!pollMemoryTestStatus(reply) || reply.size() < 32)
            return false;
        if (uint16_t(reply[0] | reply[1] << 8) != kStatusMagic)
            return false;
        const int calibration = reply[15], state = reply[10];
        if (calibration != 0 && state == 0) {
            AppendMemoryTestLog(QString::asprintf("  WaitCalibration: OK after %d polls (Calibration=%d, TestState=%d)",
                                                  poll, calibration, 0));
            return true;
        }
        if (poll % 50 == 0)
            AppendMemoryTestLog(QString::asprintf("  WaitCalibration: polling try %d - Calibration=%d, TestState=%d", poll,
                                                  calibration, state));
        jxusb::sleepMs(100);
    }
    AppendMemoryTestLog(QStringLiteral("  WaitCalibration: TIMEOUT"));
    return false;
}

bool ZD5T_HW::RunMemoryTest()
{
    // The lock is tried, not waited for, and comes before the log is reset, so a refused call
    // leaves the log of the running test intact.
    std::unique_lock<std::mutex> only(gMemoryTestRunning, std::try_to_lock);
    if (!only.owns_lock())
        return false;   // another instrument is being tested
    const uint64_t start = jxusb::nowMs();
    const QString rule(40, QLatin1Char('='));
    ResetMemoryTestLog();
    AppendMemoryTestLog(rule);
    AppendMemoryTestLog(QStringLiteral("DDR_Test_2026: START"));
    const QByteArray images[2] = {readWhole(workFolder_ + QStringLiteral("DdrQc_M_LP4W_NoOverFreq.bin")),
                                  readWhole(workFolder_ + QStringLiteral("DdrQc_M_LP4W_OverFreq.bin"))};
    // Stands if either image is missing, since no step then runs to replace it; the result line
    // reports step 0.
    QString failure = QStringLiteral("FAIL - Cannot load FW files from exe folder");
    int stepNumber = 0;
    bool ok = false;
    auto load = [this](const QByteArray &image) {
        if (!usb_)
            return false;
        usb_->ClearFpgaCache(device_);
        bool reloaded = false;
        return usb_->LoadFpgaImage(device_, reinterpret_cast<const uint8_t *>(image.constData()), uint32_t(image.size()),
                                   true, reloaded);
    };
    // Loading an image sends no numbered command, so the stage has to be set by hand before this
    // wait.
    auto wait = [this](int stage) {
        gMemoryTestStage = stage;
        return WaitMemoryTestState();
    };
    // Each step names what a failure logs before it runs; the first failure ends the sequence.
    auto run = [&](const QString &fails, bool passed) {
        // The action has already run by now, as arguments are evaluated before the call. The text
        // is stored even after a pass, which does no harm: it is logged only when the sequence
        // fails, and the next step overwrites it.
        failure = fails;
        return passed;
    };
    auto log = [this](const char *text) { AppendMemoryTestLog(QString::fromLatin1(text)); };
    if (!images[0].isEmpty() && !images[1].isEmpty()) {
        // The two images go through the same steps; only the step names differ.
        struct PhaseTexts
        {
            const char *title, *load, *loadFails, *cal, *calOk, *calFails, *size, *sizeFails, *wait, *waitFails,
                *qc, *qcSendFails, *qcFails, *qcOk;
        };
        static const PhaseTexts kPhases[2] = {
            {"--- Phase A: No Over Freq ---", "Step 1: Download NoOverFreq FW...|Step 1: OK", "Step 1: FAIL - FW download error",
             "Step 2: Wait for calibration...", "Step 2: OK - Calibration done", "Step 2: FAIL - Calibration error",
             "Step 3: Send ReadSize...", "Step 3: FAIL - ReadSize send error", "Step 4: Wait for RAM size result...|Step 4: OK",
             "Step 4: FAIL - RAM size error", "Step 5-6: QC test (NoOverFreq)...", "Step 5-6: FAIL - QcStart send error",
             "Step 5-6: FAIL - QC test error (NoOverFreq)", "Step 5-6: OK - QC test passed (NoOverFreq)"},
            {"--- Phase B: Over Freq ---", "Step 7: Download OverFreq FW...|Step 7: OK", "Step 7: FAIL - FW download error",
             "Step 8: Wait for calibration...", "Step 8: OK - Calibration done", "Step 8: FAIL - Calibration error",
             "Step 9: Send ReadSize (re-test after FW change)...", "Step 9: FAIL - ReadSize send error",
             "Step 10a: Wait for RAM size result...|Step 10a: OK", "Step 10a: FAIL - RAM size error",
             "Step 10b: QC test (OverFreq)...", "Step 10b: FAIL - QcStart send error",
             "Step 10b: FAIL - QC test error (OverFreq)", "Step 10b: OK - QC test passed (OverFreq)"}};
        // "start|success" texts: the first logged before the action, the second after it passed.
        auto step = [&](const char *texts, const char *fails, const std::function<bool()> &action) {
            const QStringList t = QString::fromLatin1(texts).split(QLatin1Char('|'));
            AppendMemoryTestLog(t[0]);
            if (!run(QString::fromLatin1(fails), action()))
                return false;
            // Texts without a bar, such as "Step 3: Send ReadSize...", log no success line.
            if (t.size() > 1)
                AppendMemoryTestLog(t[1]);
            return true;
        };
        // The sequence is a lambda called on the spot, so a failing step can return from it and
        // still reach the closing report and the image reload below.
        ok = [&] {
            for (int p = 0; p < 2; ++p) {
                const PhaseTexts &t = kPhases[p];
                log(t.title);
                if (!step(t.load, t.loadFails, [&] { return load(images[p]); }))
                    return false;
                log(t.cal);
                if (!run(QString::fromLatin1(t.calFails), wait(1)))
                    return false;
                log(t.calOk);
                // Command 2 also sets stage 2, which the following wait relies on; the || keeps
                // that wait from starting after a failed send.
                if (!step(t.size, t.sizeFails, [this] { return SendMemoryTestCommand(2); })
                    || !step(t.wait, t.waitFails, [this] { return WaitMemoryTestState(); }))
                    return false;
                log(t.qc);
                if (!run(QString::fromLatin1(t.qcSendFails), SendMemoryTestCommand(3))
                    || !run(QString::fromLatin1(t.qcFails), WaitMemoryTestState()))
                    return false;
                // Counts finished phases, not the steps in the texts: a failure in step 8 is
                // logged as "FAILED at step 1", one in the 1000MHz part as step 2.
                stepNumber = p + 1;
                log(t.qcOk);
            }
            log("--- 1000MHz verification ---");
            log("Step 11: Switch to 1000MHz...");
            if (!run(QStringLiteral("Step 11: FAIL - 1000MHz switch error"), SendMemoryTestCommand(4)))
                return false;
            log("Step 11: OK");
            log("Step 12: Wait for calibration + TestState==0 (1000MHz)...");
            if (!run(QStringLiteral("Step 12: FAIL - Calibration/TestState error"), WaitMemoryTestCalibration()))
                return false;
            log("Step 12: OK - Calibration done");
            log("Step 13: QC test (1000MHz)...");
            if (!run(QStringLiteral("Step 13: FAIL - QcStart send error"), SendMemoryTestCommand(3))
                || !run(QStringLiteral("Step 13: FAIL - QC test error (1000MHz)"), WaitMemoryTestState()))
                return false;
            return true;
        }();
    }
    const int seconds = int((jxusb::nowMs() - start) / 1000);
    if (ok) {
        log("Step 13: OK - QC test passed (1000MHz)");
        AppendMemoryTestLog(QString::asprintf("RESULT: ALL PASSED - iTestStep=%d, Total Time=%d sec", 3, seconds));
    } else {
        AppendMemoryTestLog(failure);
        AppendMemoryTestLog(QString::asprintf("RESULT: FAILED at step %d, Total Time=%d sec", stepNumber, seconds));
    }
    AppendMemoryTestLog(rule);
    // The test has replaced the FPGA image, so the one for the current settings is loaded again
    // after a pass and a failure alike. Its outcome does not change the result of the test.
    LoadFpgaImage(live_.resolutionCode(), live_.logic(), protocolId_, false, false);
    return ok;
}

// Handles two ids and refuses others with false. For kClockDebugImage, value must point to at
// least four readable bytes; for kMemoryTest it is not used.
bool ZD5T_HW::RunDiagnosticCommand(uint32_t id, const void *value)
{
    if (id == DsoHwParam::kClockDebugImage) {
        int32_t on = 0;
        // Copying the bytes avoids any demand on the alignment of value. The flag is stored before
        // the reload, so the reload runs with the new setting in place.
        std::memcpy(&on, value, sizeof on);
        clockDebug_ = on != 0;
        return LoadFpgaImage(live_.resolutionCode(), live_.logic(), protocolId_, false, false);
    }
    if (id != DsoHwParam::kMemoryTest)
        return false;
    QDir().mkpath(workFolder_ + QStringLiteral("Temp"));
    // An empty marker file, created before the test starts and left in place afterwards whatever
    // the result.
    QFile marker(workFolder_ + QStringLiteral("Temp/ZD5T_DDR_Test_2026.txt"));
    marker.open(QIODevice::WriteOnly | QIODevice::Truncate);
    marker.close();
    return RunMemoryTest();
}

} // namespace scopehw
