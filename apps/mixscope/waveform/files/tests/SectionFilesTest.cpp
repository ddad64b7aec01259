// The view's part of a logic-analyser section and its swap data, through real files in a
// temporary folder: what the view writes is read by an independent Python reader, and parts of
// every version written by a Python writer load as the format's rules say.
#include "apps/mixscope/waveform/tests/CommentBoxDouble.h"
#include "apps/mixscope/waveform/tests/ViewFixture.h"

#include "core/data/CaptureLists.h"
#include "core/data/AnalogChannelData.h"
#include "apps/mixscope/records/capture/SWFilterBlockFiles.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeHandler.h"
#include "common/stream/jXDataStream.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <thread>

namespace {

// These tests push one waveform view's section and swap data through jXDataStream, mostly over
// real files and some over memory buffers or a device that runs out of room. A Python script
// stands on the other side: it prints what the view saved, or writes parts for the view to load,
// so saver and loader are not only checked against each other. The fixture installs replacement
// decode and comment-box hooks, builds the view, and offers helpers to fill its capture and
// labels. Tests that look at loaded labels or comments call ReloadDisplay after the load.
const char *kScript = "apps/mixscope/waveform/files/tests/section_files.py";

class SectionFiles : public ViewTest
{
protected:
    // The hooks are set before MakeView, so the view is built with them in place.
    void SetUp() override
    {
        ViewTest::SetUp();
        ScanShippedDecoders();
        // A fatal assertion inside ScanShippedDecoders only leaves that function, so SetUp has to
        // look for it and stop by itself.
        if (HasFatalFailure())
            return;
        WaveformDecodeRows rows;
        // A handler is created only where the label has none, so binding the same label again
        // keeps the existing handler and its settings.
        rows.bindDecode = [](WaveformViewDoor &view, int label) {
            if (!view.DecodeHandler(label))
                view.SetDecodeHandler(label, new LaDecodeHandler);
        };
        SetWaveformDecodeRows(rows);
        WaveformCommentBoxes boxes;
        // Text and picture notes share one double; the tests tell them apart by their stored
        // records, not by their boxes.
        boxes.makeText = boxes.makePicture = [](LPCOMMENT_INFO r, const QRect &rect, CommentHost &host, QWidget *parent) {
            return new CommentBoxDouble(r, rect, host, parent);
        };
        SetWaveformCommentBoxes(boxes);
        MakeView(16);
        // value(1) gives an empty name instead of failing when fewer than two decoders are found.
        // The tests below rely on this decoder having index 1.
        m_decoder = DecodeNames().value(1);
    }
    // The hooks are set through free functions rather than on the view, so they are emptied here
    // to keep them from reaching later tests.
    void TearDown() override
    {
        SetWaveformDecodeRows({});
        SetWaveformCommentBoxes({});
        ViewTest::TearDown();
    }

    QString File(const QString &name) { return path(name); }

    // Compress mode must match between writer and reader, which is why Load sets it too. finish()
    // is checked while the file is still open, since it ends the compressed output.
    void Write(const QString &file, const std::function<void(jXDataStream &)> &fn)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        jXDataStream s(&f);
        s.setCompressMode(true);
        fn(s);
        ASSERT_TRUE(s.finish());
    }
    // False means either that the file did not open or that onLoadLAW refused it.
    bool Load(const QString &file, bool *stop = nullptr)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        jXDataStream s(&f);
        s.setCompressMode(true);
        return m_view->onLoadLAW(&s, nullptr, stop);
    }
    // The Python reader's lines by their first word (and index for indexed items).
    std::map<std::string, std::string> Read(const QString &file)
    {
        const jxtest::PythonRun run = jxtest::RunPythonScript(kScript, {"read", file});
        EXPECT_TRUE(run.ok()) << run;
        std::map<std::string, std::string> items;
        for (const QByteArray &line : run.out.split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            // Lines of fewer than two words carry no value; the empty piece after the last newline
            // is dropped here as well.
            if (words.size() < 2)
                continue;
            const bool indexed = words[0] == "label" || words[0] == "decoder" || words[0] == "comment";
            const std::string key = (indexed ? words[0] + " " + words[1] : words[0]).toStdString();
            // The value starts one past the key to skip the space: "label 3 1 3 6 45" gives key
            // "label 3" and value "1 3 6 45", while "ts 0 5000" gives key "ts". A repeated key
            // keeps its last line.
            items[key] = line.mid(key.size() + 1).toStdString();
        }
        return items;
    }
    // The decoder name goes to the script as an argument, so the written label names a decoder
    // that the scan found on this machine.
    void PythonWrite(const QString &file, const char *caseName, int version)
    {
        const jxtest::PythonRun run =
            jxtest::RunPythonScript(kScript, {"write", file, caseName, QString::number(version), m_decoder});
        ASSERT_TRUE(run.ok()) << run;
    }
    // Replaces the whole capture with one entry per time stamp. The buffer limits bytes to 16, and
    // PrepareForRead comes after the last append, before anything reads the lists.
    void Capture(int bytes, const std::vector<uint64_t> &ts)
    {
        CaptureLists *lists = m_view->GetCaptureLists();
        lists->Clear();
        lists->SetChannelBits(uint16_t(bytes * 8));
        for (size_t k = 0; k < ts.size(); ++k) {
            uint8_t s[16] = {};
            // Each byte tells its entry and position: at width 2 entry 0 is 10 11 and entry 1 is
            // 20 21 in hex. The value wraps at 256, so large captures repeat the pattern.
            for (int b = 0; b < bytes; ++b)
                s[b] = uint8_t(0x10 * (k + 1) + b);
            lists->AppendEntry(ts[k], s);
        }
        lists->PrepareForRead();
    }
    // The height is fixed at 45, which is the 45 in the label lines that the save test expects.
    void AddLabel(const char *name, int kind, std::vector<int32_t> channels, uint32_t colour)
    {
        CHINFO l;
        std::strncpy(l.szName, name, 31);
        l.iType = kind;
        l.uiColor = colour;
        l.iHeight = 45;
        l.SetChannels(channels.data(), int32_t(channels.size()));
        ASSERT_TRUE(m_view->onAddLabel(&l));
    }

    QString m_decoder;
};

// ---- Saving, read by Python ------------------------------------------------------------------

class SavedFixture : public SectionFiles, public ::testing::WithParamInterface<int>
{
};

// Starts from a part written by Python, since that brings comments and a configured decoder, then
// adds labels, a capture and a cursor by hand before saving everything again.
TEST_P(SavedFixture, IsReadItemByItem)
{
    const int W = GetParam();
    // Comments, a decode label with its handler's settings, from a part Python wrote.
    PythonWrite(File("in.law"), "base", 107);
    ASSERT_TRUE(Load(File("in.law")));
    m_view->ReloadDisplay(false);
    ASSERT_EQ(m_view->CommentCount(), 2);
    // The loaded part has labels 0 to 2, so the three added here become labels 3, 4 and 5.
    AddLabel("DATA", kLabelGroup, {1, 2, 3}, 6);
    AddLabel("EXT1", kLabelExtScope, {kExtScopeChannelBase}, 7);
    AddLabel("DSO1", kLabelScope, {kScopeChannelBase}, 8);
    Capture(W, {0, 5000, 9000, 70000});
    CURSOR_INFO &c = m_view->CursorInfo();
    // Cursor 7 is the eighth of the 26 flags compared below; the first three flags are already up
    // after the load.
    c.fShow[7] = 1;
    c.i64Position[7] = 777;
    const QString out = File("out.law");
    Write(out, [&](jXDataStream &s) { EXPECT_TRUE(m_view->onSaveLAW(&s)); });

    auto items = Read(out);
    // The display state as the view holds it after its layout.
    auto corners = [](const QRect &r) {
        return QStringLiteral("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()).toStdString();
    };
    // Display start, span and time division are taken from the view because its layout may settle
    // them; the other numbers are fixed expectations.
    EXPECT_EQ(items["header"], "1645713044 107 0 " + std::to_string(m_view->GetDisplayStart()) + " 40000 " +
                                   std::to_string(m_view->GetDisplaySpan()) + " " +
                                   std::to_string(m_view->GetTimeDivIndex()) + " 100 6");
    EXPECT_EQ(items["rects"], corners(m_view->LabelAreaRect()) + " / " + corners(m_view->InfoColumnRect(0)));
    EXPECT_EQ(items["trig"], "30000 555 1 " + std::to_string(m_view->LabelScroll()) + " 1");
    // The fields begin with kind, channel count, colour, height and decode index, and end with
    // decoder name, label name and channels. Without a decoder its name is empty, which leaves two
    // spaces in a row. Label 3 reads 1 3 6 45 -1: a group of three channels in colour 6.
    EXPECT_EQ(items["label 0"], "0 1 1 40 -1 0 0 0 0  CLK 0");
    const int bus = m_view->LabelTable()[1].iDecodeIndex;
    EXPECT_EQ(items["label 1"], "2 2 2 45 " + std::to_string(bus) + " 0 0 0 0 " + m_decoder.toStdString() + " BUS 0 1");
    EXPECT_EQ(items["label 3"], "1 3 6 45 -1 0 0 0 0  DATA 1 2 3");
    EXPECT_EQ(items["label 4"], "4 1 7 45 -1 0 0 0 0  EXT1 4096");
    EXPECT_EQ(items["label 5"], "5 1 8 45 -1 0 0 0 0  DSO1 8192");
    EXPECT_EQ(items["cursor"].substr(0, 26), "11100001000000000000000000");
    // The spaces on both sides make 777 match as a whole field, not as part of a longer number.
    EXPECT_NE(items["cursor"].find(" 777 "), std::string::npos);
    EXPECT_EQ(items["data"], "4 " + std::to_string(W));
    EXPECT_EQ(items["ts"], "0 5000 9000 70000");
    // The expected hex is built by the same rule as Capture: at width 2 it is 1011202130314041.
    std::string samples;
    for (int k = 0; k < 4; ++k)
        for (int b = 0; b < W; ++b)
            samples += QByteArray(1, char(0x10 * (k + 1) + b)).toHex().toStdString();
    EXPECT_EQ(items["samples"], samples);
    EXPECT_EQ(items["decoder 0"], "0");
    // Only label 1 has a handler, so the entries around it are a bare 0. The 2 is the input count
    // and 85 is the flags word 0x55 that the version tests check on the handler.
    EXPECT_EQ(items["decoder 1"], "1 1 100000000 2 85 100 131 5 6 0");
    EXPECT_EQ(items["decoder 2"], "0");
    EXPECT_EQ(items["comments"], "2");
    // The text note is stored with its 1024-byte buffer; the picture with its own bytes.
    EXPECT_EQ(items["comment 0"], "0 4 100 Note 1 1024 68656c6c6f000000 656c6c6f");
    EXPECT_EQ(items["comment 1"], "1 5 100 Picture 2 8 0001020304050607 04050607");
    EXPECT_EQ(items["consumed"], "True");
}

// The parameter is the sample width in bytes.
INSTANTIATE_TEST_SUITE_P(Widths, SavedFixture, ::testing::Values(2, 4));

// At 150000 the entry from 100000 is still in force, so its sample 2021 is stored with the time
// 150000. The entries at 200000 and 300000 keep their times, and the one at 400000 is stored with
// its time pulled back to 350000, giving four elements.
TEST_F(SectionFiles, ARangeBetweenElementsStoresTheElementInForceAndClipsTheEnds)
{
    Capture(2, {0, 100000, 200000, 300000, 400000, 500000});
    const QString out = File("range.law");
    Write(out, [&](jXDataStream &s) { EXPECT_TRUE(m_view->onSaveLAW(&s, false, nullptr, 150000, 350000)); });
    auto items = Read(out);
    EXPECT_EQ(items["data"], "4 2");
    EXPECT_EQ(items["ts"], "150000 200000 300000 350000");
    EXPECT_EQ(items["samples"], "2021303140415051");
    EXPECT_EQ(items["consumed"], "True");
}

// Clipping only ever narrows: a range from 1000 to 900000 around a capture from 5000 to 200000
// must leave the first and last times as they are.
TEST_F(SectionFiles, TimesOutsideTheCaptureStretchNoElement)
{
    Capture(2, {5000, 100000, 200000});
    const QString conversion = File("cvt.law");
    Write(conversion, [&](jXDataStream &s) { EXPECT_TRUE(m_view->onCvtSaveLAW(&s, 0, false, nullptr)); });
    EXPECT_EQ(Read(conversion)["ts"], "5000 100000 200000");
    const QString wide = File("wide.law");
    Write(wide, [&](jXDataStream &s) { EXPECT_TRUE(m_view->onSaveLAW(&s, false, nullptr, 1000, 900000)); });
    EXPECT_EQ(Read(wide)["ts"], "5000 100000 200000");
}

TEST_F(SectionFiles, SettingsOnlyHasNoDataAndItsLoadLeavesTheCapture)
{
    AddLabel("CLK", kLabelSignal, {0}, 1);
    Capture(2, {0, 100, 200});
    const QString out = File("settings.law");
    Write(out, [&](jXDataStream &s) { EXPECT_TRUE(m_view->onSaveLAW(&s, true)); });
    auto items = Read(out);
    // count() is used because operator[] would insert an empty item and hide whether the line was
    // there.
    EXPECT_EQ(items.count("data"), 0u);
    EXPECT_EQ(items["consumed"], "True");
    // Five entries replace the three present at saving, so a load that touched the capture would
    // show in the count.
    Capture(2, {0, 7, 9, 11, 13});
    ASSERT_TRUE(Load(out));
    EXPECT_EQ(m_view->GetCaptureLists()->EntryCount(), 5u);
}

TEST_F(SectionFiles, GlitchFilterFilesReplaceTheSamples)
{
    Capture(2, {0, 10, 20, 30});
    SWFilterBlockFiles files(path("temp"), 3);
    ASSERT_TRUE(files.MakeFolder());
    const uint8_t unfiltered[8] = {0xA0, 0xA1, 0xB0, 0xB1, 0xC0, 0xC1, 0xD0, 0xD1};
    // Eight bytes are four elements of width 2, matching the capture. They differ from Capture's
    // own pattern, so the saved samples show which source was used.
    ASSERT_TRUE(files.WriteUnfiltered(0, unfiltered, sizeof unfiltered));
    m_view->SetSWFilterFiles(&files);
    const QString out = File("filtered.law");
    // With ~0 for both times the whole capture is saved; the last argument is the filter size,
    // which is not zero here.
    Write(out, [&](jXDataStream &s) { EXPECT_TRUE(m_view->onSaveLAW(&s, false, nullptr, ~0ull, ~0ull, 4)); });
    EXPECT_EQ(Read(out)["samples"], "a0a1b0b1c0c1d0d1");
    // The view was given the address of a local object, so it is taken back before that object
    // goes.
    m_view->SetSWFilterFiles(nullptr);
    files.RemoveAll();
}

// ---- Older sections from the Python writer -----------------------------------------------------

struct VersionCase
{
    int version;
    const char *caseName;
    // Without a valid trigger the view reports time 0 instead of 30000.
    bool trigValid;
    int scroll;
    // -1 stands for no label; in the cases below only version 107 brings one.
    int lastReport;
    int comments;
    int64_t inputs; // the handler's input count (versions above 101)
    uint32_t flags; // the settings flags word (versions above 104)
    // Width after ReloadDisplay: 120 for the "base" parts, 75 for the "narrow" one.
    int labelAreaWidth;
};

class OlderSections : public SectionFiles, public ::testing::WithParamInterface<VersionCase>
{
};

// One set of checks serves all versions; what a version lacks is expected at its default, while
// labels, capture and decoder settings must load from each.
TEST_P(OlderSections, LoadAsTheirVersionSays)
{
    const VersionCase &v = GetParam();
    PythonWrite(File("old.law"), v.caseName, v.version);
    ASSERT_TRUE(Load(File("old.law")));
    m_view->ReloadDisplay(false);
    Grab(QStringLiteral("loaded-section-%1").arg(v.version));
    ASSERT_EQ(m_view->LabelCount(), 3);
    EXPECT_EQ(m_view->LabelTable()[0].iDecodeIndex, -1);
    EXPECT_EQ(m_view->LabelTable()[1].iDecodeIndex, GetDecodeIndexFromDecodeName(m_decoder));
    // The comparison above would also hold if both sides were -1, so the fixed index proves that
    // the name was found.
    EXPECT_EQ(m_view->LabelTable()[1].iDecodeIndex, 1);
    EXPECT_EQ(m_view->LabelTable()[2].iDecodeIndex, -1); // not installed
    EXPECT_EQ(m_view->GetTriggerTimeStamp(), v.trigValid ? 30000 : 0);
    EXPECT_EQ(m_view->LastReportLabel(), v.lastReport);
    EXPECT_EQ(m_view->CommentCount(), v.comments);
    EXPECT_EQ(m_view->LabelAreaRect().width(), v.labelAreaWidth);
    CaptureLists *lists = m_view->GetCaptureLists();
    ASSERT_EQ(lists->EntryCount(), 4u);
    EXPECT_EQ(lists->m_u16SampleBytes, 2);
    EXPECT_EQ(lists->TimeStamp(3), 40000u);
    EXPECT_EQ(lists->Sample(1)[0], 0x03);
    LaDecodeHandler *h = m_view->DecodeHandler(1);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Settings().dwSettings[0], 100u);
    EXPECT_EQ(h->Settings().iChannelMap[1], 6);
    EXPECT_EQ(int64_t(h->Settings().dwInputCount), v.inputs);
    EXPECT_EQ(h->Settings().dwFlags, v.flags);
    EXPECT_EQ(m_view->DecodeHandler(0), nullptr);
}

// Against 100, version 103 adds the trigger and the input count, 105 adds comments and flags, and
// 107 the last report label. The 106 row pins that last step, as it still expects -1.
INSTANTIATE_TEST_SUITE_P(Versions, OlderSections,
                         ::testing::Values(VersionCase{100, "base", false, 0, -1, 0, 0, 0, 120},
                                           VersionCase{103, "narrow", true, 3, -1, 0, 2, 0, 75},
                                           VersionCase{105, "base", true, 3, -1, 2, 2, 0x55, 120},
                                           VersionCase{106, "base", true, 3, -1, 2, 2, 0x55, 120},
                                           VersionCase{107, "base", true, 3, 1, 2, 2, 0x55, 120}));

TEST_F(SectionFiles, ALongStoredTextBecomesA1024ByteZeroTerminatedNote)
{
    PythonWrite(File("long.law"), "long_text", 107);
    ASSERT_TRUE(Load(File("long.law")));
    m_view->ReloadDisplay(false);
    LPCOMMENT_INFO note = m_view->CommentRecord(0);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->iDataLen, kCommentTextBytes);
    // The text repeats A to Z, and 1022 % 26 is 8, so this byte is 0x49. It is the last one kept,
    // because byte 1023 has to hold the terminating zero.
    EXPECT_EQ(note->pData[1022], uint8_t(0x41 + 1022 % 26));
    EXPECT_EQ(note->pData[1023], 0);
    EXPECT_NE(m_view->CommentBox(0), nullptr);
}

// ---- Refusals ----------------------------------------------------------------------------------

struct Refusal
{
    const char *caseName;
    bool captureCleared; // the data part had begun when the refusal came
};

class RefusedSections : public SectionFiles, public ::testing::WithParamInterface<Refusal>
{
};

// A refused part must change nothing the user set up: labels and comments stay as they were even
// when the capture is already gone. The busy flag must be down again too, or the view would stay
// blocked.
TEST_P(RefusedSections, ReturnFalseAndLeaveTheLabels)
{
    AddLabel("KEEP", kLabelSignal, {0}, 1);
    AddLabel("KEEP2", kLabelSignal, {1}, 2);
    Capture(2, {0, 1, 2});
    PythonWrite(File("bad.law"), GetParam().caseName, 107);
    bool stop = false;
    EXPECT_FALSE(Load(File("bad.law"), &stop));
    EXPECT_FALSE(m_view->IsDataBusy());
    ASSERT_EQ(m_view->LabelCount(), 2);
    EXPECT_STREQ(m_view->LabelTable()[1].szName, "KEEP2");
    EXPECT_EQ(m_view->CommentCount(), 0);
    EXPECT_EQ(m_view->GetCaptureLists()->EntryCount(), GetParam().captureCleared ? 0u : 3u);
}

// The first four are refused before the lists are touched, so the three entries survive. The other
// five fail once the data part has begun, and the capture comes back empty rather than half
// filled.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedSections,
                         ::testing::Values(Refusal{"labels251", false}, Refusal{"channels_negative", false},
                                           Refusal{"width0", false}, Refusal{"width3", false},
                                           Refusal{"count_over", true}, Refusal{"comments11", true},
                                           Refusal{"colour16", true}, Refusal{"title_unterminated", true},
                                           Refusal{"comment_short", true}));

// ---- Swap data ---------------------------------------------------------------------------------

TEST_F(SectionFiles, ASwapOutWithReleaseAndASwapInGiveTheCaptureBack)
{
    std::vector<uint64_t> ts(300000);
    // Times run from 1 to 899998 in steps of 3.
    for (size_t k = 0; k < ts.size(); ++k)
        ts[k] = k * 3 + 1;
    Capture(4, ts);
    QByteArray parked;
    {
        jXDataStream s(&parked, QIODevice::WriteOnly);
        s.setCompressMode(true);
        std::atomic<int> progress{0};
        ASSERT_TRUE(m_view->SaveRawData(&s, true, &progress, false));
        // SaveRawData adds the last 1000 itself after the release; the other 3000 come from
        // WriteCaptureData, which gets the same counter.
        EXPECT_EQ(progress, 4000);
        ASSERT_TRUE(s.finish());
    }
    EXPECT_EQ(m_view->GetCaptureLists()->EntryCount(), 0u);
    // Releasing leaves the view busy on purpose, until LoadRawData has brought the data back.
    EXPECT_TRUE(m_view->IsDataBusy());
    jXDataStream s(&parked, QIODevice::ReadOnly);
    s.setCompressMode(true);
    ASSERT_TRUE(m_view->LoadRawData(&s, nullptr));
    EXPECT_FALSE(m_view->IsDataBusy());
    CaptureLists *lists = m_view->GetCaptureLists();
    ASSERT_EQ(lists->EntryCount(), ts.size());
    EXPECT_EQ(lists->m_u16SampleBytes, 4);
    EXPECT_EQ(lists->TimeStamp(299999), ts[299999]);
    // 0x10 * 200001 + 3 is 3200019, which wraps to 0x13 in a byte.
    EXPECT_EQ(lists->Sample(200000)[3], uint8_t(0x10 * 200001 + 3));
}

TEST_F(SectionFiles, SwapDataFromPythonLoadAndAnEmptyStreamLeavesTheViewUsable)
{
    const QString file = File("swap.bin");
    ASSERT_TRUE(jxtest::RunPythonScript(kScript, {"swap", file, "1000", "4"}).ok());
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        jXDataStream s(&f);
        s.setCompressMode(true);
        ASSERT_TRUE(m_view->LoadRawData(&s, nullptr));
    }
    CaptureLists *lists = m_view->GetCaptureLists();
    ASSERT_EQ(lists->EntryCount(), 1000u);
    EXPECT_EQ(lists->TimeStamp(999), 999000u);
    // (999 * 4 + 3) * 7 is 27993, which wraps to 0x59: the script numbers the sample bytes through
    // and multiplies by 7.
    EXPECT_EQ(lists->Sample(999)[3], uint8_t((999 * 4 + 3) * 7));

    ASSERT_TRUE(jxtest::RunPythonScript(kScript, {"swap", file, "0", "4"}).ok());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    jXDataStream s(&f);
    s.setCompressMode(true);
    // LoadRawData returns early on a stream at its end without touching the lists, so the 1000
    // entries of the first load are removed here.
    lists->Clear();
    ASSERT_TRUE(m_view->LoadRawData(&s, nullptr));
    EXPECT_FALSE(m_view->IsDataBusy());
    EXPECT_EQ(lists->EntryCount(), 0u);
    m_view->ReloadDisplay(false);
    EXPECT_FALSE(Grab("empty-swap-in").isNull());
}

// ---- The wait for a drawing pass -----------------------------------------------------------------

TEST_F(SectionFiles, ADrawingPassThatDoesNotEndQueuesTheWarningAndTheLoadWaitsOn)
{
    PythonWrite(File("wait.law"), "base", 107);
    QFile f(File("wait.law"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    jXDataStream s(&f);
    s.setCompressMode(true);
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    ScriptedModalDialogs dialogs;
    // The open drawing pass is what the load has to wait for; it stays open until EndDraw below.
    ASSERT_TRUE(m_view->BusyGate().BeginDraw());
    std::atomic<bool> result{false}, done{false};
    // The load needs its own thread: it blocks until the pass ends, while this thread must keep
    // handling events to show the box and then end the pass. The two results are atomic because
    // both threads use them.
    std::thread worker([&] {
        result = m_view->onLoadLAW(&s, nullptr, nullptr);
        done = true;
    });
    // The box is shown on this thread, from its event queue.
    for (int i = 0; i < 1000000 && dialogs.shown().isEmpty(); ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Err"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Error Wait Time out"));
    // The warning does not give up the load; it is still waiting behind the box.
    EXPECT_FALSE(done.load());
    // This has to come before join, since the worker cannot finish while the pass is open.
    m_view->BusyGate().EndDraw();
    worker.join();
    EXPECT_TRUE(result.load());
    // Events are handled once more so that a second queued warning would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.shown().size(), 1);
    m_view->ReloadDisplay(false);
    EXPECT_EQ(m_view->LabelCount(), 3);
}

} // namespace

namespace {

// ---- Small queries and a device that refuses bytes --------------------------------------------

struct AnalogRangeCase
{
    // Times are in picoseconds, first and last are sample indices, and -1 as a time means no limit
    // and comes back as -1.
    qint64 start, end, first, last;
};

class AnalogSaveRange : public SectionFiles, public ::testing::WithParamInterface<AnalogRangeCase>
{
};

TEST_P(AnalogSaveRange, CoversTheRequestedTimes)
{
    AnalogChannelData zuv;
    zuv.sampleCount = 1000;
    zuv.samplePeriodPs = 1000;
    qint64 first = 0, last = 0;
    // Asked before SetAnalogData, so the view has no analog data and must answer false.
    EXPECT_FALSE(m_view->GetAnalogSaveRange(0, 1, &first, &last)); // no mixed-signal channels
    m_view->SetAnalogData(&zuv, 1, nullptr, nullptr, 0);
    // Only the first and last stamps matter: they tie sample 0 to 10000 and the end of the 1000
    // samples to 1010000. The middle entry has no influence.
    Capture(2, {10000, 500000, 1010000});
    const AnalogRangeCase &c = GetParam();
    ASSERT_TRUE(m_view->GetAnalogSaveRange(c.start, c.end, &first, &last));
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    // The view holds the address of the local zuv, so it is cleared before the test returns.
    m_view->SetAnalogData(nullptr, 0, nullptr, nullptr, 0);
}

// For the first row, (210000 - 10000) / 1000 is 200 and 1000 - (1010000 - 810000) / 1000 is 800.
// Times at or beyond the capture's ends give the full range 0 to 999. In the last row the -1
// replaces whatever index was computed.
INSTANTIATE_TEST_SUITE_P(Times, AnalogSaveRange,
                         ::testing::Values(AnalogRangeCase{210000, 810000, 200, 800},
                                           AnalogRangeCase{0, 2000000, 0, 999},
                                           AnalogRangeCase{10000, 1010000, 0, 999},
                                           AnalogRangeCase{-1, -1, -1, -1}));

TEST_F(SectionFiles, ALabelWithoutDecoderHasNoDecodeChannelNames)
{
    AddLabel("CLK", kLabelSignal, {0}, 1);
    EXPECT_TRUE(m_view->GetDecodeChannelNames(0).isEmpty());
    // There is no label 7; a missing handler gives an empty list just as for the plain signal
    // label.
    EXPECT_TRUE(m_view->GetDecodeChannelNames(7).isEmpty());
    EXPECT_EQ(WaveformArea::GetDecodeIndex(m_decoder), 1);
    EXPECT_EQ(WaveformArea::GetDecodeIndex(QStringLiteral("NoSuchDec")), -1);
}

// Takes `room` bytes, then refuses every write, as a full disk does.
class FullDevice : public QIODevice
{
public:
    // Opens itself, so it can be handed to a stream at once.
    explicit FullDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A write is taken whole or refused whole. A refusal leaves the room unchanged, so with 10
    // bytes left a write of 20 fails and a later one of 10 still succeeds.
    qint64 writeData(const char *, qint64 n) override
    {
        if (n > m_room)
            return -1;
        m_room -= n;
        return n;
    }

private:
    qint64 m_room;
};

TEST_F(SectionFiles, ASaveThatTheDeviceRefusesReportsFalse)
{
    AddLabel("CLK", kLabelSignal, {0}, 1);
    Capture(2, {0, 10, 20});
    // The different amounts of room let the save run into the refusal at different points, from
    // the very first byte onwards.
    for (qint64 room : {0, 40, 400}) {
        FullDevice device(room);
        jXDataStream s(&device);
        EXPECT_FALSE(m_view->onSaveLAW(&s)) << room;
    }
}

} // namespace

namespace {

TEST_F(SectionFiles, ASwapOutFromTheFilteredBlockFilesAndOneWithAFileMissing)
{
    Capture(2, {0, 10, 20, 30});
    SWFilterBlockFiles files(path("temp"), 4);
    ASSERT_TRUE(files.MakeFolder());
    m_view->SetSWFilterFiles(&files);
    QByteArray parked;
    {
        // No filtered file yet: the swap-out ends there and keeps the capture.
        jXDataStream s(&parked, QIODevice::WriteOnly);
        // The write fails before the release step, so although release was requested the four
        // entries stay and the view does not become busy.
        EXPECT_FALSE(m_view->SaveRawData(&s, true, nullptr, true));
        EXPECT_EQ(m_view->GetCaptureLists()->EntryCount(), 4u);
        EXPECT_FALSE(m_view->IsDataBusy());
    }
    const uint64_t ts[4] = {0, 10, 20, 30};
    // Two bytes per entry: the first bytes are 1, 1, 0, 0 for the four entries.
    const uint8_t filtered[8] = {1, 0, 1, 0, 0, 0, 0, 0};
    ASSERT_TRUE(files.WriteFiltered(0, 4, ts, filtered, 2));
    // Drops whatever the failed attempt had already written, so the next stream starts from an
    // empty buffer.
    parked.clear();
    {
        jXDataStream s(&parked, QIODevice::WriteOnly);
        ASSERT_TRUE(m_view->SaveRawData(&s, true, nullptr, true));
    }
    jXDataStream s(&parked, QIODevice::ReadOnly);
    ASSERT_TRUE(m_view->LoadRawData(&s, nullptr));
    CaptureLists *lists = m_view->GetCaptureLists();
    ASSERT_EQ(lists->EntryCount(), 4u);
    // Capture had put 0x20 here, so a 1 shows that the filtered samples were parked and read back.
    EXPECT_EQ(lists->Sample(1)[0], 1);
    EXPECT_EQ(lists->Sample(2)[0], 0);
    m_view->SetSWFilterFiles(nullptr);
    files.RemoveAll();
}

} // namespace
