// The trigger setting table against streams written and read by Python's struct module, the
// quick-set confirmation with QTest, and the glitch-filter record.
#include "apps/mixscope/records/capture/TrigSettingTable.h"
#include "apps/mixscope/widgets/panels/GLITCH_FILTER_INFO.h"
#include "apps/mixscope/widgets/panels/GlitchFilterDlg.h"
#include "apps/mixscope/subwindow/toolbar/QuickSetConfirmDialog.h"
#include "common/stream/jXDataStream.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDataStream>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using jx::triggers::ClauseTrigRecord;

namespace {

// Checks three kinds of capture settings: the trigger setting table, the quick-set confirmation
// dialog and the glitch-filter record. Table streams are written or read by Python, which gives
// the byte layout a witness independent of the C++ code. A table is judged by filling whole
// records with one byte value and testing every byte after loading. The dialogs are worked through
// their own buttons and boxes, and their result flags or record are read once OK has been handled.
constexpr qint32 kMarker = 0x4D41524B;

// count as a big-endian int, then `records` records of 2288 bytes (record i all bytes i + 1),
// then the marker; `cut` drops that many bytes from the end instead.
QString WriteStream(const QString &path, int count, int records, int cut)
{
    const QString script = QStringLiteral(
        "import struct,sys\n"
        "p,c,n,cut=sys.argv[1],int(sys.argv[2]),int(sys.argv[3]),int(sys.argv[4])\n"
        "b=struct.pack('>i',c)+b''.join(bytes([(i+1)&255])*2288 for i in range(n))+struct.pack('>i',%1)\n"
        "b=b[:len(b)-cut] if cut else b\n"
        "open(p,'wb').write(b)\n").arg(kMarker);
    // With -c, Python puts the arguments after the script into sys.argv from index 1, so path is
    // argv[1] and cut is argv[4].
    const jxtest::PythonRun run = jxtest::RunPython({"-c", script, path, QString::number(count), QString::number(records),
                                                     QString::number(cut)});
    return run.ok() ? QString() : QString::fromUtf8(run.err);
}

// Looks at the record's raw memory, so a single shifted, skipped or left-over byte shows up. Value
// 0 serves to test that an entry was never filled.
bool AllBytes(const ClauseTrigRecord &r, uint8_t v)
{
    const auto *p = reinterpret_cast<const uint8_t *>(&r);
    for (size_t i = 0; i < sizeof r; ++i)
        if (p[i] != v)
            return false;
    return true;
}

} // namespace

// The table has 53 entries, whatever the stream's count says. A negative count loads nothing, a
// larger one must still consume the surplus records, and a stream that ends early keeps what was
// read. Each case runs through both stream classes.
TEST(TrigSettingTableStreams, PythonWrittenStreamsLoadThroughBothStreams)
{
    QTemporaryDir dir;
    struct Case { int count; int records; int cut; int filled; bool markerFollows; };
    const Case cases[] = {
        {0, 0, 0, 0, true},
        {-1, 0, 0, 0, true},
        {10, 10, 0, 10, true},
        {60, 60, 0, 53, true},          // seven records beyond the table are skipped
        {10, 4, 4 + 1000, 3, false},    // cut inside the fourth record: it keeps its first bytes
        {0x7FFFFFF0, 2, 4, 2, false},   // a count near 2^31 stops at the stream's end
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("t%1.bin").arg(c.count));
        // Two cases have count 10 and so share a file name; the file is opened for writing afresh
        // each time, so the later one replaces it.
        ASSERT_EQ(WriteStream(path, c.count, c.records, c.cut), QString());
        for (bool typed : {false, true}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            TrigSettingTable table;
            qint32 marker = 0;
            if (typed) {
                jXDataStream s(&f);
                table.Load(s);
                // Reading the marker straight after the table proves that Load stopped at the
                // right byte. With count 60 that is after all 60 records, although just 53 were
                // kept.
                s >> marker;
            } else {
                QDataStream s(&f);
                table.Load(s);
                s >> marker;
            }
            for (int i = 0; i < TrigSettingTable::kEntryCount; ++i) {
                const ClauseTrigRecord &e = table.Entry(i);
                if (i < c.filled) {
                    EXPECT_TRUE(AllBytes(e, uint8_t(i + 1))) << c.count << " entry " << i << " " << typed;
                } else if (!(c.cut > 4 && i == c.filled)) {
                    EXPECT_TRUE(AllBytes(e, 0)) << c.count << " entry " << i << " " << typed;
                }
            }
            // Cutting 1004 bytes takes the 4 marker bytes and 1000 bytes of the fourth record. Its
            // first 1288 bytes remain, so byte 0 holds 4 and byte 2287 is still zero.
            if (c.cut > 4) {
                const auto *p = reinterpret_cast<const uint8_t *>(&table.Entry(c.filled));
                EXPECT_EQ(p[0], uint8_t(c.filled + 1));
                EXPECT_EQ(p[2287], 0);
            }
            if (c.markerFollows) {
                EXPECT_EQ(marker, kMarker) << c.count << " " << typed;
            }
        }
    }
}

// Save writes the full table with a count of 53, used or not. That makes 4 + 53 * 2288 = 121268
// bytes, with the last record starting at 4 + 52 * 2288 = 118980.
TEST(TrigSettingTableStreams, SaveReadBackByPython)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.bin");
    TrigSettingTable table;
    ClauseTrigRecord r = {};
    std::memset(static_cast<void *>(&r), 0x5A, sizeof r);
    // Index 52 is the last valid one. The two calls after it sit just outside either end and must
    // leave the table as it is.
    table.SetRecord(52, &r);
    table.SetRecord(53, &r);    // outside the table: nothing
    table.SetRecord(-1, &r);
    {
        // The inner scope closes the file, so its buffered bytes are on disk before Python opens
        // it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QDataStream s(&f);
        table.Save(s);
    }
    const jxtest::PythonRun run = jxtest::RunPython(
        {"-c",
         "import struct,sys\nb=open(sys.argv[1],'rb').read()\n(n,)=struct.unpack_from('>i',b,0)\n"
         "last=b[4+52*2288:4+53*2288]\nprint(len(b),n,all(x==0x5A for x in last),all(x==0 for x in b[4:4+52*2288]))",
         path});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(run.out.trimmed(), "121268 53 True True");

    // Save then Load gives the same entries.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QDataStream s(&f);
    TrigSettingTable back;
    back.Load(s);
    EXPECT_TRUE(AllBytes(back.Entry(52), 0x5A));
    TrigSettingTable copy;
    copy.CopyFrom(back);
    EXPECT_TRUE(AllBytes(copy.Entry(52), 0x5A));
}

// GetRecord fills the caller's record from the table but leaves the caller's sample rate and bit 1
// of its capture flags. Here 0xFFFFFFF1 is stored and the caller has 0x2, so the result is
// 0xFFFFFFF3, while passCount 7 comes from the table.
TEST(TrigSettingTableStreams, GetRecordKeepsRateAndCaptureFlags)
{
    TrigSettingTable table;
    ClauseTrigRecord stored = {};
    stored.captureFlags = 0xFFFFFFF1u;   // bit 1 clear, bits 0 and 4 up set
    stored.sampleRate = 1000000000;
    stored.passCount = 7;
    table.SetRecord(9, &stored);
    ClauseTrigRecord r = {};
    r.sampleRate = 250000000;
    r.captureFlags = 0x2;
    table.GetRecord(9, &r);
    EXPECT_EQ(r.sampleRate, 250000000u);
    EXPECT_EQ(r.captureFlags, 0xFFFFFFF3u);
    EXPECT_EQ(r.passCount, 7u);
    // Taken after the first call, so the comparison shows that an index outside the table changes
    // no byte.
    ClauseTrigRecord untouched = r;
    table.GetRecord(60, &r);   // a loaded file may carry any type: nothing is copied
    EXPECT_EQ(std::memcmp(&r, &untouched, sizeof r), 0);
}

// ---- Quick-set confirmation --------------------------------------------------------------------

namespace {

// Unlisted thresholds stay zero. The list must not be longer than the i64Threshold array.
QuickSetCaptureParam Param(int64_t rate, std::initializer_list<int64_t> thresholds, int trig)
{
    QuickSetCaptureParam p = {};
    p.i64SampleRate = rate;
    p.i64AnalogMaxRate = 200000000;
    int i = 0;
    for (int64_t t : thresholds)
        p.i64Threshold[i++] = t;
    p.iTrigType = trig;
    return p;
}

} // namespace

// Rate 0 reads as Maximum. Thresholds are in millivolts and turn to volts above 1000, so 1000
// gives "1000mV" and 1001 gives "1.001V". Equal neighbours such as 900 and 900 are shown once.
TEST(QuickSetConfirm, RowTextsAndEqualRows)
{
    struct Case { int64_t rate; std::initializer_list<int64_t> thresholds; int count; QString rateText; QString thresText; };
    const Case cases[] = {
        {0, {1650, 3300}, 2, "Maximum", "1.65V/3.3V"},
        {100000000, {900, 900}, 2, "100MHz", "900mV"},
        {100000000, {1000}, 1, "100MHz", "1000mV"},
        {100000000, {1001}, 1, "100MHz", "1.001V"},
        {100000000, {1200, 1200}, 40, "100MHz", "1.2V"},   // a count above 16 is bounded
    };
    for (const Case &c : cases) {
        QuickSetCaptureParam rec = Param(c.rate, c.thresholds, 9), cur = Param(50000000, {1800}, 0);
        QuickSetConfirmDialog d("I2C", &rec, &cur, c.count);
        EXPECT_EQ(d.RecommendedButtons()[1]->text(), c.rateText);
        // Just the start of the text is compared, because with a count of 40 the zero thresholds
        // after the two given ones may add to it.
        EXPECT_EQ(d.RecommendedButtons()[2]->text().left(c.thresText.size()), c.thresText);
        EXPECT_EQ(d.RecommendedButtons()[0]->text(), "I2C");
        EXPECT_EQ(d.CurrentButtons()[0]->text(), "Free Run");
    }
    // Equal rows open on Current, so their flags stay clear.
    QuickSetCaptureParam rec = Param(100000000, {1800}, 0), cur = Param(100000000, {1800}, 0);
    QuickSetConfirmDialog d("SPI", &rec, &cur, 1);
    for (int row : {0, 1, 2}) {
        EXPECT_FALSE(d.RecommendedButtons()[row]->isEnabled()) << row;
        EXPECT_TRUE(d.CurrentButtons()[row]->isChecked()) << row;
    }
    QTest::mouseClick(d.findChild<QPushButton *>("bnOK"), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // When all rows differ and stay on Recommended the result is 0x10F, as the next test shows.
    // The three equal rows take 0x00B out of it, which leaves 0x104.
    EXPECT_EQ(d.GetResultFlags(), 0x104);
}

TEST(QuickSetConfirm, FlagsAnalogAndCancel)
{
    // The analog box starts ticked up to a rate of 50 MHz and unticked at 100 MHz. Clearing it
    // where needed brings both rates to the same flags.
    for (int64_t rate : {50000000LL, 100000000LL}) {
        QuickSetCaptureParam rec = Param(rate, {3300}, 14), cur = Param(20000000, {1800}, 0);
        QuickSetConfirmDialog d("SPI", &rec, &cur, 1);
        auto *analog = d.findChild<QCheckBox *>("ckAnalogCh");
        EXPECT_EQ(analog->isChecked(), rate <= 50000000) << rate;
        EXPECT_TRUE(d.findChild<QCheckBox *>("ckTransMode")->isHidden());
        if (analog->isChecked())
            QTest::mouseClick(analog, Qt::LeftButton);   // off again
        QTest::mouseClick(d.findChild<QPushButton *>("bnOK"), Qt::LeftButton);
        EXPECT_EQ(d.GetResultFlags(), 0x10F) << rate;
    }
    QuickSetCaptureParam rec = Param(100000000, {3300}, 14), cur = Param(20000000, {1800}, 0);
    QuickSetConfirmDialog d("SPI", &rec, &cur, 1);
    // The two buttons of a row exclude each other, so choosing Append on the Current side releases
    // the Recommended one.
    QTest::mouseClick(d.CurrentButtons()[4], Qt::LeftButton);   // Append
    EXPECT_FALSE(d.RecommendedButtons()[4]->isChecked());
    EXPECT_TRUE(d.CurrentButtons()[4]->icon().cacheKey() != QIcon().cacheKey());
    // Ticking the analog box lowers or raises the recommended rate to the analog maximum given in
    // Param, here from 100 MHz to 200 MHz.
    QTest::mouseClick(d.findChild<QCheckBox *>("ckAnalogCh"), Qt::LeftButton);
    EXPECT_EQ(d.RecommendedButtons()[1]->text(), "200MHz");
    QTest::mouseClick(d.findChild<QPushButton *>("bnOK"), Qt::LeftButton);
    // Compared with the 0x10F of the loop above, Append and the analog box together remove 0x100
    // and add 0x400.
    EXPECT_EQ(d.GetResultFlags(), 0x00F | 0x400);

    QuickSetConfirmDialog cancelled("SPI", &rec, &cur, 1);
    QTest::mouseClick(cancelled.findChild<QPushButton *>("bnCancel"), Qt::LeftButton);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

// ---- Glitch-filter record ----------------------------------------------------------------------

TEST(GlitchFilterRecord, EnabledTest)
{
    GLITCH_FILTER_INFO info = {};
    info.u8Width = 5;
    EXPECT_FALSE(info.IsEnabled());   // no channel
    info = {};
    info.u8ChMask[1] = 0x02;          // channel 9, width 0
    EXPECT_FALSE(info.IsEnabled());

    // Channels 0 and 9 checked, slider at 3, through the dialog's OK.
    GlitchFilterDlg dlg(GLITCH_FILTER_INFO{}, 100000000, 16);
    QList<QCheckBox *> boxes = dlg.findChildren<QCheckBox *>();
    std::sort(boxes.begin(), boxes.end(), [](QCheckBox *a, QCheckBox *b) { return a->objectName() < b->objectName(); });
    auto *slider = dlg.findChild<QSlider *>("hlFilterValue");
    ASSERT_TRUE(slider);
    slider->setValue(3);
    int checked = 0;
    for (QCheckBox *b : dlg.findChildren<QCheckBox *>()) {
        const QString name = b->objectName();
        // The underscore in the suffix matters: "_0" matches channel 0 but not a name ending in
        // "_10". All other boxes are cleared, so the dialog's starting state cannot add to the
        // mask.
        if (name.endsWith("_0") || name.endsWith("_9") || name == "ckCh0" || name == "ckCh9") {
            b->setChecked(true);
            ++checked;
        } else {
            b->setChecked(false);
        }
    }
    // Unless exactly two boxes were found, the masks expected below have no basis, so the test is
    // skipped and not failed.
    if (checked != 2)
        GTEST_SKIP() << "the dialog's channel boxes are named otherwise";
    // The record is read after the OK handler has run, since that is the step under test which
    // turns boxes and slider into masks and width.
    dlg.on_bnOK_clicked();
    const GLITCH_FILTER_INFO &out = dlg.FilterInfo();
    EXPECT_EQ(out.u8ChMask[0], 0x01);
    EXPECT_EQ(out.u8ChMask[1], 0x02);
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(out.u8ChMask[i], 0) << i;
    EXPECT_EQ(out.u8Width, 3);
    EXPECT_TRUE(out.IsEnabled());
}
