// The reference-channel store over real waveform files: one read shared by two references,
// release on the last removal and on replacement, refused files, EV projects, the reference
// steps, the channel mask, changes in place and of file, and a renderer's copy that stays valid
// while the store lets go of its waveform (also under the thread checker).
#include "apps/scopeapp/waveform/RefChInfoHelper.h"

#include "apps/scopeapp/files/tests/WaveFileFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <thread>

using namespace wftest;

namespace {

// Checks the reference store against files that the tests write themselves. saveFile fills a
// temporary window, saves it through SaveWaveformFile and returns the path; a test then loads that
// path into a RefChInfoHelper or a window and inspects the entries, the shared waveform pointers
// and the count of loaded files. Every test gets a new fixture with its own directory, so file
// names may repeat between tests.
class RefStore : public ::testing::Test
{
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QString saveFile(const char *name, int channels, uint32_t present, double position1 = 0.0,
                     bool settingsOnly = false)
    {
        WfmSubWnd wnd(4, nullptr, &m_display, nullptr);
        CtrlPanelParam s = wnd.ctrlParam(0);
        s.iChannelCount = 4;
        // Position and volts per division are set on channel index 1 only, so a test that expects
        // them must load with source channel 1.
        s.dbPosition[1] = position1;
        s.i64VoltDiv[1] = 200000;
        // These two steps differ from RefVoltDivSteps, so a later match with that list proves that
        // loading replaced the file's own steps.
        s.listVoltDiv = {123, 456};
        // The helper returns a value, so it can use only the EXPECT forms; an ASSERT needs a
        // function returning void.
        EXPECT_TRUE(wnd.setCtrlParam(s, 0));
        wnd.setWaveData(PatternRecord(channels, 500, present));
        FakeHost host;
        host.windows = {&wnd};
        host.current = &wnd;
        _FILE_SAVE_PROGRESS progress;
        FileJobCancel cancel{false};
        const QString file = path(name);
        EXPECT_TRUE(SaveWaveformFile(host, file, 0, settingsOnly, progress, cancel));
        return file;
    }

    QTemporaryDir m_dir;
    // Windows keep being built on this object's address. As a fixture member it outlives the
    // windows local to saveFile and to the tests.
    DsoDisplay m_display;
};

TEST_F(RefStore, ANewStoreHoldsFourDefaultEntries)
{
    RefChInfoHelper store;
    ASSERT_EQ(store.refList().size(), 4);
    for (int i = 0; i < 4; ++i) {
        const REF_CH_INFO e = store.at(i);
        EXPECT_TRUE(e.fileName.isEmpty());
        EXPECT_EQ(e.flags, 0u);
        EXPECT_EQ(e.color, QColor(255, 255, 251));
        EXPECT_EQ(e.voltPerDiv, 1000000);
        EXPECT_EQ(e.paneMask, 1u);
        EXPECT_EQ(e.timePerDiv, 4000000);
        EXPECT_EQ(e.data, nullptr);
    }
    EXPECT_EQ(store.loadedCount(), 0);
    EXPECT_TRUE(store.loadedPaths().isEmpty());
    // An index past either end answers with a default entry instead of failing.
    EXPECT_EQ(store.at(4).voltPerDiv, 1000000);
    EXPECT_EQ(store.at(-1).paneMask, 1u);
}

TEST_F(RefStore, OneFileIsReadOnceForTwoReferencesAndReleasedWithTheLast)
{
    const QString file = saveFile("shared.MOW", 3, 0b101, 1.75);
    RefChInfoHelper store;
    // The arguments are the reference, the source channel and the file. Bit 1 is clear in the mask
    // 0b101, yet loading with source channel 1 succeeds and keeps that channel.
    ASSERT_TRUE(store.load(0, 1, file));
    ASSERT_TRUE(store.load(1, 0, file));
    // Equal pointers show that both references share one waveform, not two equal copies.
    EXPECT_EQ(store.at(0).data, store.at(1).data);
    EXPECT_NE(store.at(0).data, nullptr);
    EXPECT_EQ(store.loadedPaths(), QStringList{file});
    const REF_CH_INFO r = store.at(0);
    EXPECT_EQ(r.flags, REF_CH_INFO::kLoaded | REF_CH_INFO::kShown);
    EXPECT_EQ(r.channelMask, 0b101u);
    EXPECT_EQ(r.sourceChannel, 1);
    EXPECT_EQ(r.position, 1.75);
    EXPECT_EQ(r.voltPerDiv, 200000);
    EXPECT_EQ(r.timePerDiv, r.settings.i64TimeDiv);
    EXPECT_EQ(r.settings.listVoltDiv, RefChInfoHelper::RefVoltDivSteps());
    ASSERT_EQ(RefChInfoHelper::RefVoltDivSteps().size(), 14);
    EXPECT_EQ(RefChInfoHelper::RefVoltDivSteps().first(), 50000000);
    EXPECT_EQ(RefChInfoHelper::RefVoltDivSteps().last(), 2000);

    REF_CH_INFO remove;
    // The kClear flag alone asks for removal; the other fields stay at their defaults. After the
    // first removal the count is still 1, because the second reference holds the file.
    remove.flags = REF_CH_INFO::kClear;
    ASSERT_TRUE(store.update(0, remove));
    EXPECT_EQ(store.loadedCount(), 1);
    EXPECT_EQ(store.at(0).flags, 0u);
    ASSERT_TRUE(store.update(1, remove));
    EXPECT_EQ(store.loadedCount(), 0);
    EXPECT_TRUE(store.loadedPaths().isEmpty());
}

TEST_F(RefStore, AnotherFileReleasesTheOldWaveformUnlessStillShown)
{
    const QString a = saveFile("a.MOW", 2, 0b11), b = saveFile("b.MOW", 1, 0b1);
    RefChInfoHelper store;
    ASSERT_TRUE(store.load(0, 0, a));
    ASSERT_TRUE(store.load(0, 0, b));
    EXPECT_EQ(store.loadedPaths(), QStringList{b});
    ASSERT_TRUE(store.load(1, 0, b));
    ASSERT_TRUE(store.load(2, 0, a));
    // Reference 0 moves from b to a, which reference 2 already holds. Three references then share
    // two files, and b survives through reference 1.
    ASSERT_TRUE(store.load(0, 0, a));
    EXPECT_EQ(store.loadedCount(), 2); // b is still REF 2's
}

TEST_F(RefStore, RefusedFilesEvProjectsAndRangesAsTheTableSays)
{
    const QString good = saveFile("good.MOW", 1, 1);
    QByteArray cut = ReadAll(good);
    // One byte less is enough to make the file's size disagree with its contents, while the file
    // can still be opened.
    cut.chop(1);
    const QString bad = path("cut.MOW");
    ASSERT_TRUE(WriteAll(bad, cut));
    const QString ev = path("ev.MOW");
    ASSERT_TRUE(WriteAll(ev, QByteArray("Mirel Eletrical Validation Project") + QByteArray(100, '\0')));
    RefChInfoHelper store;
    ASSERT_TRUE(store.load(2, 0, good));
    // A file that opens but is refused clears the entry, and the waveform it held is released. A
    // file that cannot be opened, further down, leaves the entry as it was.
    EXPECT_FALSE(store.load(2, 0, bad));        // size mismatch: REF 3 becomes the default
    EXPECT_EQ(store.at(2).flags, 0u);
    EXPECT_TRUE(store.at(2).fileName.isEmpty());
    EXPECT_EQ(store.loadedCount(), 0);
    EXPECT_FALSE(store.load(1, 0, ev));
    EXPECT_EQ(store.at(1).flags, REF_CH_INFO::kEvFile);
    EXPECT_TRUE(store.peekFile(ev).flags & REF_CH_INFO::kEvFile);
    ASSERT_TRUE(store.load(0, 0, good));
    EXPECT_FALSE(store.load(0, 0, path("absent.MOW"))); // not openable: nothing changes
    EXPECT_EQ(store.at(0).fileName, good);
    for (int index : {4, -1}) {
        EXPECT_FALSE(store.update(index, store.at(0)));
        EXPECT_FALSE(store.load(index, 0, good));
    }
    // A refused source channel also leaves the loaded entry alone, as the file name check below
    // shows.
    EXPECT_FALSE(store.load(0, 256, good));
    EXPECT_FALSE(store.load(0, -1, good));
    EXPECT_EQ(store.at(0).fileName, good);
}

TEST_F(RefStore, UpdateChangesInPlaceOrReadsTheNewFileKeepingColourAreaAndLabel)
{
    const QString a = saveFile("a.MOW", 2, 0b11), b = saveFile("b.MOW", 4, 0b1111);
    RefChInfoHelper store;
    ASSERT_TRUE(store.load(0, 0, a));
    const WAVE_DATA *before = store.at(0).data;
    REF_CH_INFO e = store.at(0);
    e.color = Qt::red;
    e.label = QStringLiteral("mine");
    e.paneMask = 4;
    // The file name is unchanged, so update edits the entry in place: the shown flag can be
    // cleared and the waveform pointer stays the same.
    e.flags &= ~REF_CH_INFO::kShown;
    ASSERT_TRUE(store.update(0, e));
    EXPECT_EQ(store.at(0).color, QColor(Qt::red));
    EXPECT_EQ(store.at(0).label, QStringLiteral("mine"));
    EXPECT_EQ(store.at(0).data, before);
    EXPECT_FALSE(store.at(0).flags & REF_CH_INFO::kShown);

    // A new name makes update read the file. Colour, label and pane mask come from e, but the
    // entry is shown again although e still has that flag cleared.
    e.fileName = b;
    e.sourceChannel = 3;
    ASSERT_TRUE(store.update(0, e));
    const REF_CH_INFO now = store.at(0);
    EXPECT_EQ(now.fileName, b);
    EXPECT_EQ(now.channelMask, 0b1111u);
    EXPECT_EQ(now.sourceChannel, 3);
    EXPECT_EQ(now.color, QColor(Qt::red));
    EXPECT_EQ(now.label, QStringLiteral("mine"));
    EXPECT_EQ(now.paneMask, 4u);
    EXPECT_TRUE(now.flags & REF_CH_INFO::kShown);
    EXPECT_EQ(now.settings.listVoltDiv, RefChInfoHelper::RefVoltDivSteps());
    EXPECT_EQ(store.loadedPaths(), QStringList{b});
    // A failed change of file still answers true.
    e.fileName = path("absent.MOW");
    EXPECT_TRUE(store.update(0, e));
}

TEST_F(RefStore, ASettingsOnlyFileGivesAShownEntryWithoutWaveform)
{
    const QString file = saveFile("settings.MOW", 2, 0b11, 0.0, true);
    RefChInfoHelper store;
    ASSERT_TRUE(store.load(3, 0, file));
    EXPECT_EQ(store.at(3).flags, REF_CH_INFO::kLoaded | REF_CH_INFO::kShown);
    EXPECT_EQ(store.at(3).data, nullptr);
    // Without a waveform there are no channels to offer, so the mask is 0 and the entry is not
    // drawn, even though its shown flag is set.
    EXPECT_EQ(store.at(3).channelMask, 0u);
    EXPECT_FALSE(store.at(3).IsDrawn());
    const REF_CH_INFO peek = store.peekFile(saveFile("full.MOW", 2, 0b10));
    ASSERT_NE(peek.data, nullptr);
    EXPECT_EQ(peek.channelMask, 0b10u);
    EXPECT_EQ(peek.data->recordLength, 500);
    EXPECT_TRUE(peek.data->buffers.isEmpty()); // the description only
    EXPECT_EQ(store.loadedCount(), 1);          // peeking adds nothing
}

TEST_F(RefStore, TheWindowDrawsFromACopyTakenAfterEveryChange)
{
    const QString file = saveFile("win.MOW", 2, 0b11);
    WfmSubWnd wnd(4, nullptr, &m_display, nullptr);
    ASSERT_TRUE(wnd.load(1, 0, file));
    ASSERT_EQ(wnd.refChannels().size(), 4);
    EXPECT_EQ(wnd.refChannels()[1].fileName, file);
    // A drag edits the window's list; the store takes it back.
    QList<REF_CH_INFO> refs = wnd.refChannels();
    refs[1].position = 2.5;
    // The list is a copy, so the changed position reaches the store only through this call.
    wnd.setRefChannels(refs);
    EXPECT_EQ(wnd.at(1).position, 2.5);
}

// The renderer's thread copies the window's list and reads the waveform while the GUI thread
// removes the entry: the copy keeps its waveform alive.
TEST_F(RefStore, ACopyInUseStaysValidWhileTheEntryIsRemoved)
{
    const QString file = saveFile("thread.MOW", 2, 0b11);
    WfmSubWnd wnd(4, nullptr, &m_display, nullptr);
    std::atomic<bool> stop{false};
    std::atomic<int64_t> seen{0};
    // The thread captures the window and both atomics by reference, so it has to be joined before
    // they go out of scope.
    std::thread reader([&] {
        while (!stop) {
            const QList<REF_CH_INFO> copy = wnd.refChannels(); // taken under the data lock
            // value(0) gives null for an empty buffer list, where buffers[0] would be out of
            // range. Reading a sample touches the memory that a removal on the other thread could
            // have freed.
            for (const REF_CH_INFO &r : copy)
                if (r.data && r.data->buffers.value(0))
                    seen += r.data->recordLength + (*r.data->buffers[0])[10];
        }
    });
    REF_CH_INFO remove;
    remove.flags = REF_CH_INFO::kClear;
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(wnd.load(0, 0, file));
        ASSERT_TRUE(wnd.update(0, remove));
    }
    // The reader loops until this flag is set, so joining first would wait forever.
    stop = true;
    reader.join();
    EXPECT_EQ(wnd.loadedCount(), 0);
    // The reader may never have caught a loaded entry, so 0 is accepted too. What the test proves
    // is that the reads finish without touching a freed waveform.
    EXPECT_GE(seen.load(), 0);
}

} // namespace
