// The oscilloscope's plug-in host with the test plug-in and dec_i2c: binding, the sample fetch,
// quick-set, the host-text file, the settings block as a plug-in sees it (read by Python), the
// report through the mapping and the file, and dec_i2c's own dialog accepted with a start.
#include "libs/scopecalc/tests/DecodeFixture.h"
#include "libs/scopecalc/tests/ScopeDecodeRuns.h"

#include "core/decode/LaDecodeReport.h"
#include "core/decode/PluginLibrary.h"
#include "core/decode/tests/RecorderControl.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <map>

namespace {

// Used as the plug-in load observer. Its context is the address of an int that grows by one per
// load, so a test can prove that a step loaded nothing. The text argument is ignored.
void CountLoad(const char *, void *counter)
{
    ++*static_cast<int *>(counter);
}

// The recorder control and the handlers use the same plug-in path, so a test can steer the plug-in
// and read its call log from outside the handler. SetUp resets the recorder so that a test starts
// without the log of the one before.
class DecodeHandler : public ScopeDecodeTest
{
protected:
    void SetUp() override
    {
        ScopeDecodeTest::SetUp();
        recorder.Reset();
    }
    // This initialiser runs when the fixture is constructed, before SetUp, so TestPlugin() must
    // give a usable path without anything the base SetUp prepares.
    RecorderControl recorder{TestPlugin("dec_test_recorder")};
};

// Outcomes are collected and checked at the end, so one failing case does not hide the later ones.
// Each block has its own handler that dies with the block, so a case must store a finished bool
// and not something to evaluate later.
TEST_F(DecodeHandler, EdgeCases)
{
    const QString rec = TestPlugin("dec_test_recorder");
    auto list = ChangeList({{0, 0x11}, {1, 0x22}, {2, 0x33}});
    struct Case {
        std::string what;
        bool holds;
    };
    std::vector<Case> cases;

    {
        // An empty list: no run, ready with no records, the progress at its end.
        auto empty = ChangeList({});
        dso::LaDecodeHandler h(appFolder(), tempFolder(), nullptr);
        h.SetDecodeName("R", rec, "Recorder");
        h.SetWaveData(empty.get(), false, 1000000, 0);
        // The spy is attached after SetWaveData and before StartDecode, so the single signal
        // demanded below has to come from the start itself.
        QSignalSpy progress(&h, &dso::LaDecodeHandler::sig_DecodeProgress);
        const bool started = h.StartDecode(nullptr, true);
        cases.push_back({"an empty list does not start", !started});
        cases.push_back({"... leaves the handler ready with no records", h.IsDecodeReady() && h.GetEVPSize() == 0});
        cases.push_back({"... and reports 1000 of stage 1", progress.size() == 1 &&
                                                               progress[0][0].toInt() == 1000 &&
                                                               progress[0][1].toInt() == 1});
    }
    {
        // The same path twice keeps the library and its block; the names change.
        dso::LaDecodeHandler h(appFolder(), tempFolder(), nullptr);
        h.SetDecodeName("R1", rec, "Recorder");
        uint32_t params[32] = {};
        // A marker in an otherwise zero block. Setting up a new path calls DefaultSettings, as the
        // log further down shows, so a 77 that survives means the block was kept.
        params[5] = 77;
        h.SetDecodeData(9, 1000000, params, nullptr, 3, false);
        // Cleared after the first binding, so the log holds only what the second SetDecodeName
        // causes.
        recorder.Reset();
        int loads = 0;
        ScopecalcSetPluginLoadObserver(&CountLoad, &loads);
        h.SetDecodeName("R2", rec, "Other");
        // The observer holds the address of a local int, so it has to be removed before that int
        // goes out of scope, or a later load would write through a stale pointer.
        ScopecalcSetPluginLoadObserver(nullptr, nullptr);
        cases.push_back({"the same path twice loads nothing", loads == 0});
        cases.push_back({"... calls nothing", recorder.Log().isEmpty()});
        cases.push_back({"... keeps the block", h.GetDecodeSetting().dwSettings[5] == 77});
        cases.push_back({"... takes the names", h.GetDecodeRptName() == "R2" && h.GetDecodeName() == "Other"});

        // A new path: the old plug-in hears DeleteNotify, then the new one is loaded and set up.
        const QString copy = path("recorder-copy.so");
        // A copy of the file has the same code under a different path, and it loads as a library
        // of its own. The two recorders therefore keep separate logs.
        QFile::copy(rec, copy);
        RecorderControl second(copy);
        // The control is opened on the copy before the handler binds it. Resetting here leaves
        // only the handler's calls in the second log.
        second.Reset();
        h.SetDecodeName("R3", copy, "Recorder");
        // The log was last cleared before the repeated binding above, so the exact match also
        // shows that nothing else reached the old plug-in in between.
        cases.push_back({"a new path tells the old plug-in DeleteNotify", recorder.Log() == "DeleteNotify;"});
        cases.push_back({"... and sets the new one up with its defaults",
                         second.Log() == "Msg0;Msg2;DefaultSettings;GetPluginInfo;"});
    }
    {
        // The sample fetch: the change in effect, the next change, and nothing past the list.
        struct Probe {
            // The position asked for, then the expected position of the next change and the
            // expected first byte of the sample.
            int64_t at;
            int64_t next;
            uint8_t first;
        };
        // With changes at 0, 1 and 2, asking at 1 gives 0x22 and next change 2. At 2 no change
        // follows, so the answer is -1 with a zero word, the same as for 7 and for -1.
        for (const Probe &p : {Probe{1, 2, 0x22}, Probe{0, 1, 0x11}, Probe{2, -1, 0}, Probe{7, -1, 0}, Probe{-1, -1, 0}}) {
            // The position is set before the run because the plug-in does the fetch while it runs;
            // Probe() below then reads back what it got.
            recorder.ProbeAt(p.at);
            dso::LaDecodeHandler h(appFolder(), tempFolder(), nullptr);
            h.SetDecodeName("R", rec, "Recorder");
            h.SetWaveData(list.get(), false, 1000000, 0);
            h.StartDecode(nullptr, true);
            uint8_t word[16];
            const int64_t next = recorder.Probe(word);
            // A list sample is two bytes wide. Byte 1 is checked on its own below, and this loop
            // demands that the other 14 bytes of the word are zero as well.
            bool zeroRest = true;
            for (int k = 2; k < 16; ++k)
                zeroRest = zeroRest && word[k] == 0;
            cases.push_back({"fetch at " + std::to_string(p.at),
                             next == p.next && word[0] == p.first && word[1] == 0 && zeroRest});
        }
        // The recorder is shared with the later blocks, so the probe position is put back. -1 is
        // one of the positions probed above, so the value left is -2.
        recorder.ProbeAt(-2);
    }
    {
        // "sdio" is answered without a file.
        dso::LaDecodeHandler h(appFolder(), tempFolder(), nullptr);
        int loads = 0;
        ScopecalcSetPluginLoadObserver(&CountLoad, &loads);
        DECODE_QUICKSET quick;
        // Filled with ones so that the zero sample rate expected below proves the call wrote the
        // field; a zeroed structure would pass untouched.
        std::memset(&quick, 0xFF, sizeof quick);
        const bool ok = h.GetDecodeQuickSet("sdio", &quick);
        ScopecalcSetPluginLoadObserver(nullptr, nullptr);
        cases.push_back({"sdio quick-set: 6, 800, 0 and no load",
                         ok && quick.dwChannels == 6 && quick.dwThreshold == 800 && quick.u64SampleRate == 0 && loads == 0});
    }
    {
        // The end of a text that never began: the file holds one NUL.
        recorder.Flags(kPluginFlagReportCallback | kPluginFlagColouredReport);
        recorder.Mode(kRecEmptyHostText);
        dso::LaDecodeHandler h(appFolder(), tempFolder(), nullptr);
        h.SetDecodeName("R", rec, "Recorder");
        h.SetWaveData(list.get(), false, 1000000, 0);
        const bool ran = h.StartDecode(nullptr, true);
        // The folder is listed while the handler is still alive, so the check does not depend on
        // what its destructor does with the file.
        const QStringList files = QDir(tempFolder()).entryList({"Temp*.tmp"}, QDir::Files);
        QByteArray bytes;
        // With no file or several, bytes stays empty and the comparison below fails without a
        // guess at which file was meant.
        if (files.size() == 1) {
            QFile f(tempFolder() + files[0]);
            if (f.open(QIODevice::ReadOnly))
                bytes = f.readAll();
        }
        // QByteArray(1, '\0') has length one, so an empty file does not compare equal to it.
        cases.push_back({"(null, 0) on an empty text: one file holding one NUL",
                         ran && files.size() == 1 && bytes == QByteArray(1, '\0')});
        // The pointer is tested first, so a missing table fails the case and does not crash the
        // test.
        cases.push_back({"... and a report without rows", h.GetDecodeTable() && h.GetDecodeTable()->rowCount() == 0});
        recorder.Reset();
    }
    for (const Case &c : cases)
        EXPECT_TRUE(c.holds) << c.what;
}

// The block is filled through the handler's setters, passed to the plug-in by a run, and dumped as
// raw bytes. A Python script then reads it by offset, independent of the C++ declaration, so a
// field that moves shows up as a wrong value.
TEST_F(DecodeHandler, ThePluginSeesTheBlockFieldsAtTheirOffsets)
{
    auto list = ChangeList({{0, 1}, {3, 2}, {5, 3}});
    dso::LaDecodeHandler h(appFolder(), tempFolder(), nullptr);
    h.SetDecodeName("Bus", TestPlugin("dec_test_recorder"), "Recorder");
    uint32_t params[32], channels[256];
    // The words count from 1 and the channels from 0, so neither array can be mistaken for the
    // other: offset 1688 must read 1,2,3,4 and offset 408 must read 0,1,2,3.
    for (int k = 0; k < 32; ++k)
        params[k] = uint32_t(k + 1);
    for (int k = 0; k < 256; ++k)
        channels[k] = uint32_t(k);
    // 0x1234 is 4660 in decimal, the value expected at offset 404.
    h.SetDecodeData(0x1234, 1000000, params, channels, 3, true);
    h.SetWaveData(list.get(), false, 1000000, 0);
    h.SetMaxCh(4);
    h.SetTrigPos(-5);
    uint32_t stop = 0;
    ASSERT_TRUE(h.StartDecode(&stop, true));

    QFile dump(path("block.bin"));
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
    dump.write(reinterpret_cast<const char *>(recorder.LastBlock()), sizeof(_PLUGINCFG));
    dump.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript("libs/scopecalc/tests/plugin_block_reader.py", {dump.fileName()});
    ASSERT_TRUE(run.ok()) << run;
    std::map<int, QString> fields;
    // Each output line is an offset, a space and a value. section(' ', 1) takes all the rest, so a
    // value may itself hold spaces.
    for (const QString &line : QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts))
        fields[line.section(' ', 0, 0).toInt()] = line.section(' ', 1);
    // The name joins TMP, the low 32 bits of the handler's address as eight hex digits, and the
    // plug-in's file name. toUpper() changes the file name too, so replace() restores it. The
    // result has 32 characters and left(31) drops the last, as in TMP0012ABCD_dec_test_recorder.s.
    const QString name = QStringLiteral("TMP%1_dec_test_recorder.so")
                             .arg(uint32_t(reinterpret_cast<uintptr_t>(&h)), 8, 16, QLatin1Char('0'))
                             .toUpper()
                             .replace("DEC_TEST_RECORDER.SO", "dec_test_recorder.so")
                             .left(31);
    const std::map<int, QString> expected = {
        {0, "1952"}, {24, "1"}, {32, "1"}, {40, "0"}, {80, "4"}, {88, "3"}, {96, "5"}, {156, "256"}, {160, "3"},
        {168, "0"}, {176, "0"}, {184, "0"}, {192, "5"}, {204, "4"}, {208, "-5"}, {248, "0"}, {252, "0"},
        {256, "1000000"}, {264, name}, {296, "0"}, {400, "0"}, {404, "4660"}, {408, "0,1,2,3"}, {1688, "1,2,3,4"},
        {1848, "0"}, {1856, "1"},
    };
    // An offset the script did not print yields an empty string here. No expected value is empty,
    // so a missing field fails.
    for (const auto &e : expected)
        EXPECT_EQ(fields[e.first].toStdString(), e.second.toStdString()) << "offset " << e.first;
}

TEST_F(DecodeHandler, AReportArrivesThroughTheHostTextFile)
{
    auto list = ChangeList({{0, 0x11}, {250, 0x22}, {500, 0x33}}, 8000);
    // Both flags are set before the plug-in is bound, so the handler finds them in place whenever
    // it asks for the plug-in's information.
    recorder.Flags(kPluginFlagColouredReport | kPluginFlagReportCallback);
    dso::LaDecodeHandler h(appFolder(), tempFolder(), nullptr);
    h.SetDecodeName("Bus", TestPlugin("dec_test_recorder"), "Recorder");
    h.SetWaveData(list.get(), false, 125000000, 0); // 8,000 ps a sample
    ASSERT_TRUE(h.StartDecode(nullptr, true));
    LaDecodeReport *report = h.GetDecodeTable();
    ASSERT_TRUE(report);
    ASSERT_EQ(report->rowCount(), 3);
    // The plug-in's clock becomes the Timestamp column, and its code is the only other one.
    ASSERT_EQ(report->columnCount(), 2);
    EXPECT_EQ(report->headerData(0, Qt::Horizontal).toString(), "Timestamp");
    EXPECT_EQ(report->headerData(1, Qt::Horizontal).toString(), "Code");
    // The sample 0x22 is written in decimal by the plug-in, hence 34.
    EXPECT_EQ(report->data(report->index(1, 1)).toString(), "34");
    // Clock 250 at 8,000 ps: 2 us in the scope's time text.
    EXPECT_EQ(report->data(report->index(1, 0)).toString(), FormatSITimeText(2000000.0));
    // ClockRole gives the clock number itself, before it is turned into time text.
    EXPECT_EQ(report->data(report->index(2, 0), LaDecodeReport::ClockRole).toLongLong(), 500);
}

// The same capture is decoded twice, once by the test host with its own report reader and once by
// the handler. The reader's table is the reference for the model, so no I2C text is written out
// here.
TEST_F(DecodeHandler, ADecI2cReportThroughTheMappingShowsTheReadersCells)
{
    I2cBusGenerator g(0, 1, 25, 100);
    // The three transfers differ in address (0x50 to 0x52) and first byte (0x01, 0x11, 0x21), so a
    // row shown in the wrong place cannot match.
    for (int k = 0; k < 3; ++k) {
        g.Start();
        g.Address7(uint8_t(0x50 + k), k == 1);
        g.Byte(uint8_t(0x10 * k + 1));
        g.Byte(0xA5, false);
        g.Stop();
        g.Idle(200);
    }
    const Capture capture = g.Build();
    // 10 MHz makes a sample 100,000 ps long, the figure passed to CaptureList below; clock 30
    // would therefore show as 3 us.
    const uint64_t rate = 10000000;
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_i2c")));
    ASSERT_TRUE(reference.DefaultSettings());
    reference.SetReportRoute(DecodeHost::ReportRoute::SharedMemory);
    reference.SetCapture(&capture, rate);
    reference.Analysis();
    const ReportTable table = ReadReport(reference.Report());
    ASSERT_TRUE(table.ok);
    // Without this, two empty reports would agree and the comparison would prove nothing.
    ASSERT_FALSE(table.rows.empty());

    auto list = CaptureList(capture, 1000000000000ull / rate);
    dso::LaDecodeHandler h(appFolder(), tempFolder(), nullptr);
    h.SetDecodeName("I2C", ShippedPlugin("dec_i2c"), "I2C");
    // The reference run used the plug-in's defaults too; different settings could give different
    // rows.
    h.DefaultSetting();
    h.SetWaveData(list.get(), false, rate, 0);
    ASSERT_TRUE(h.StartDecode(nullptr, true));
    LaDecodeReport *model = h.GetDecodeTable();
    ASSERT_TRUE(model);
    ASSERT_EQ(model->rowCount(), int(table.rows.size()));
    QStringList titles = table.columns;
    // Untitled columns of the reader's table have no counterpart in the model. The one added below
    // is the Timestamp column, which is not among the reader's titles.
    titles.removeAll(QString());
    ASSERT_EQ(model->columnCount(), titles.size() + 1);
    for (int r = 0; r < model->rowCount(); ++r) {
        EXPECT_EQ(model->data(model->index(r, 0), LaDecodeReport::ClockRole).toLongLong(), table.rows[size_t(r)].clock);
        EXPECT_EQ(model->data(model->index(r, 0)).toString(),
                  FormatSITimeText(double(table.rows[size_t(r)].clock) * 1e12 / double(rate)));
        // Column 0 was compared above as time, so the reader's cells are shifted by one. value()
        // gives an empty text for a missing cell, so a short row is expected to show blanks.
        for (int c = 1; c < model->columnCount(); ++c)
            EXPECT_EQ(model->data(model->index(r, c)).toString(), table.rows[size_t(r)].cells.value(c - 1))
                << r << "," << c;
    }
}

TEST_F(DecodeHandler, AnAcceptedDialogOfDecI2cStartsARunNoStopReaches)
{
    I2cBusGenerator bus(0, 1, 10, 40);
    bus.Start();
    bus.Address7(0x50, false);
    bus.Byte(0xA5);
    bus.Stop();
    const Capture capture = bus.Build();
    auto list = CaptureList(capture);
    dso::LaDecodeHandler h(appFolder(), tempFolder(), nullptr);
    h.SetDecodeName("I2C", ShippedPlugin("dec_i2c"), "I2C");
    h.DefaultSetting();
    h.SetWaveData(list.get(), false, 1000000, 0);
    h.SetMaxCh(16);

    bool clicked = false;
    // ConfigDialog blocks in the dialog's event loop, so the click has to come from a timer. While
    // no modal dialog is up, the function schedules itself again after 10 ms. It refers to itself
    // and to clicked by reference, so both must outlive the timers.
    std::function<void()> accept = [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) {
            QTimer::singleShot(10, accept);
            return;
        }
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->text() == "OK" && !clicked) {
                clicked = true;
                QTest::mouseClick(b, Qt::LeftButton);
                // Leaves at once, because the click can close the dialog whose children are being
                // walked.
                return;
            }
    };
    // Queued before the blocking call; it fires once an event loop runs.
    QTimer::singleShot(0, accept);
    ASSERT_TRUE(h.ConfigDialog(nullptr, true));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(h.GetDecodeSetting().iDlgResult, 1);
    // This run has no stop word of its own, which is why the StopDecode below has nothing to
    // signal.
    EXPECT_EQ(h.GetDecodeSetting().pStopWord, nullptr);
    EXPECT_GE(h.GetEVPSize(), 4u); // start, address, data, stop
    // StopDecode signals only runs that were started with the shared stop word.
    h.StopDecode();
    // m_fForceStop is static and so shared by all handlers. It has to stay 0, or the stop would
    // reach runs of other handlers.
    EXPECT_EQ(dso::LaDecodeHandler::m_fForceStop, 0u);
    EXPECT_TRUE(h.IsDecodeReady());
}

} // namespace
