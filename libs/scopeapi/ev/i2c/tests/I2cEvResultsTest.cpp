// What the I2C test keeps between acquisitions: its result lists, rolled back to a snapshot
// when a pass is not to be kept, the decoder a free-run commit keeps for display, and the span
// test the end-of-acquisition filters use.
#include "libs/scopeapi/ev/i2c/I2cEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(I2cEvResults, RestoringASnapshotDropsOnlyTheRecordsAddedSince)
{
    I2C_EV ev;
    EV_PACKET_RESULT r;
    ev.resultList(1, 5).append(r);
    ev.RestoreSnapshot(); // no snapshot: nothing changes
    EXPECT_EQ(ev.resultList(1, 5).size(), 1);
    ev.SnapshotResults();
    ev.resultList(1, 5).append(r);
    ev.resultList(2, 15).append(r);
    ev.resultList(2, 15).append(r);
    ev.RestoreSnapshot();
    EXPECT_EQ(ev.resultList(1, 5).size(), 1);
    EXPECT_EQ(ev.resultList(2, 15).size(), 0);
    // The snapshot is used once.
    ev.resultList(2, 15).append(r);
    ev.RestoreSnapshot();
    EXPECT_EQ(ev.resultList(2, 15).size(), 1);
}

TEST(I2cEvResults, RestoredStatisticsOfAnyRangeGiveAHistogram)
{
    // Project blobs whose statistics and records a damaged file set at will: a shown parameter
    // with its minimum at the smallest 64-bit value and its maximum at 99000 (a span beyond 64
    // bits), and one whose record's value lies 10^285 bin widths past the range.
    for (const char *name : {"statistics-span-beyond-int64.bin", "histogram-value-beyond-int.bin"}) {
        QFile file(QStringLiteral(JX_SOURCE_DIR "/libs/scopeapi/ev/i2c/tests/fixtures/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QTemporaryDir dir;
        RegisterI2CEV();
        std::unique_ptr<I2C_EV> ev(static_cast<I2C_EV *>(VirtualEV::Create("I2C", dir.path() + "/")));
        ev->ClearResult();
        ASSERT_TRUE(ev->LoadFromMEVFile(file.readAll())) << name;
        std::unique_ptr<QStandardItemModel> overview(ev->GetOverviewModel());
        ASSERT_FALSE(ev->shownRows().isEmpty()) << name;
        for (int r = 0; r < ev->shownRows().size(); ++r) {
            QList<int> bins;
            QList<double> values;
            QList<bool> flags;
            if (ev->ReadAcquisitionRecords(r, &bins, 10, &values, &flags))
                EXPECT_EQ(bins.size(), 10) << name << " row " << r;
        }
    }
}

TEST(I2cEvResults, AFreeRunCommitKeepsTheDecoderAndCountsNothing)
{
    auto s = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(s.get());
    I2C_EV ev;
    ev.SetSettings(s.get());
    WAVE_DATA w;
    CtrlPanelParam p;
    EXPECT_FALSE(ev.CommitAcquisition(nullptr, &p, true));
    EXPECT_FALSE(ev.CommitAcquisition(&w, nullptr, true));
    EXPECT_TRUE(ev.freeRunCommit());
    ev.SetAcquisitionIdx(4);
    EXPECT_TRUE(ev.CommitAcquisition(&w, &p, true));
    EXPECT_EQ(ev.acquisitionIdx(), 4);
    EXPECT_EQ(ev.keptDecoder(), ev.activeDecoder());
    // A counted acquisition without the lines' waveforms is counted and fails, recording nothing.
    EXPECT_FALSE(ev.CommitAcquisition(&w, &p, false));
    EXPECT_FALSE(ev.freeRunCommit());
    EXPECT_EQ(ev.acquisitionIdx(), 5);
}

TEST(I2cEvResults, SpansMeetIntervalsWithinOneAndAHalfSamples)
{
    const QList<double> starts = {100, 500}, ends = {200, 600};
    const struct { double a, b; bool meets; } cases[] = {
        {150, 160, true},  {90, 99, true},   {201, 210, true}, {201.6, 210, false},
        {300, 202, false}, {700, 400, true}, {0, 98.4, false}, {0, 98.5, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(I2C_EV::OverlapsInterval(starts, ends, c.a, c.b), c.meets) << c.a << ".." << c.b;
    EXPECT_FALSE(I2C_EV::OverlapsInterval({}, {}, 0, 1e9));
}

} // namespace
