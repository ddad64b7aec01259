// The calibration records: slots written and read by an independent Python implementation, the
// derived fine-gain tables, the channel lookup, and bring-up with a cache file and the
// instrument's slots on the simulated scope.
#include "libs/scopehw/core/ZD5T_HW.h"
#include "libs/scopehw/core/cUSB3.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using scopehw::CalibrationRecord;
using scopehw::RegisterImage;
using scopehw::ZD5T_HW;
namespace reg = scopehw::reg;

namespace {

// The tests run this script in two modes: "write" turns a JSON plan into a file of slots, and
// "read" prints the file's size followed by one line for each slot.
const char kScript[] = "libs/scopehw/tests/cal_slots.py";

// The record is packed: its fields are read by value before a check binds them.
template <typename T> T v(T x)
{
    return x;
}

// Gives each test its own temporary folder, which stands for the host's cache folder. Tests put
// slot files there first and then build a ZD5T_HW on it.
class Slots : public ::testing::Test
{
protected:
    // The trailing slash matters, because the file name is appended to this string directly.
    QString folder() const { return dir.path() + "/"; }
    // Writes the cache file (CabFile<serial>.bin) from Python slot plans.
    QString writeCache(const QJsonArray &plans, const QString &serial = QString())
    {
        const QString planFile = dir.filePath("plan.json");
        QFile f(planFile);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(plans).toJson());
        // Closing flushes the plan to disk before the Python process opens it.
        f.close();
        const QString path = folder() + "CabFile" + serial + ".bin";
        const auto run = jxtest::RunPythonScript(kScript, {"write", path, planFile});
        // The method returns a value, so it can't use the ASSERT macros. After a failed run the
        // test goes on with the returned path.
        EXPECT_TRUE(run.ok()) << run;
        return path;
    }
    QTemporaryDir dir;
};

// Describes one slot for the script. Tests add further keys, such as bad_checksum, length or
// bad_gain_at, to spoil a single property.
QJsonObject slot(int revision, double gain = 0.05)
{
    return QJsonObject{{"revision", revision}, {"gain", gain}};
}

} // namespace

TEST_F(Slots, PythonSlotsReadAsTheirRevisionAndChecksumSay)
{
    // Both start from the accepted revision 2 and differ from it in one key, so a refusal can only
    // come from that key.
    QJsonObject badSum = slot(2), tooLong = slot(2);
    badSum["bad_checksum"] = true;
    tooLong["length"] = 6141;
    struct Case
    {
        const char *what;
        QJsonObject s;
        bool accepted;
    };
    // Revisions 2 to 10 are accepted, and 1 and 11 lie just outside. A length of 6141 is one more
    // than the 6140 that a 6144-byte slot can hold.
    const Case cases[] = {{"revision 1", slot(1), false},   {"revision 2", slot(2), true},
                          {"revision 10", slot(10), true},  {"revision 11", slot(11), false},
                          {"bad checksum", badSum, false},  {"L = 6141", tooLong, false}};
    for (const Case &c : cases) {
        // All three slots get the same plan. The file must be written before the ZD5T_HW below is
        // built on the folder.
        writeCache({c.s, c.s, c.s});
        ZD5T_HW hw(nullptr, 0, folder());
        CalibrationRecord rec;
        EXPECT_EQ(hw.ReadCalibrationRecord(0, &rec, 1), c.accepted) << c.what;
        // Rejected slots give the defaults.
        EXPECT_DOUBLE_EQ(v(rec.entries[0].gain), c.accepted ? 0.05 : double(0.0445f)) << c.what;
        // The defaults carry revision 2 themselves, so for the bad checksum and the long slot only
        // the gain check above tells a refusal from a good read.
        EXPECT_EQ(v(rec.revision), c.accepted ? c.s["revision"].toInt() : 2) << c.what;
        EXPECT_EQ(v(rec.drift1[7]), 1.0) << c.what;
    }
    // A folder that does not exist makes the read return false.
    ZD5T_HW hw(nullptr, 0, dir.filePath("absent/"));
    CalibrationRecord rec;
    EXPECT_FALSE(hw.ReadCalibrationRecord(0, &rec, 0));
}

TEST_F(Slots, StoredCacheFileReadsInPython)
{
    ZD5T_HW hw(nullptr, 0, folder());
    // Stores the object's own record into slot 1 with revision 7. The file still gets its full
    // size of 3 * 6144 = 18432 bytes, and the Python side sees slot 0 as empty.
    ASSERT_TRUE(hw.StoreCalibrationRecord(0, nullptr, 1, 7));
    const auto run = jxtest::RunPythonScript(kScript, {"read", folder() + "CabFile.bin"});
    ASSERT_TRUE(run.ok()) << run;
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "18432");
    EXPECT_EQ(lines[1], "0");   // slot 0 untouched
    const QList<QByteArray> f = lines[2].split(' ');
    ASSERT_GE(f.size(), 8);
    EXPECT_LE(f[0].toInt(), 6140);
    EXPECT_EQ(f[1], "11828");
    // The title contains spaces, so splitting the line spreads it over fields 2 to 4. The revision
    // and the checksum verdict follow as fields 5 and 6.
    EXPECT_EQ(f[2] + " " + f[3] + " " + f[4], "ZD5T H/W Calibration");
    EXPECT_EQ(f[5], "7");
    EXPECT_EQ(f[6], "ok");
    // And back through our reader.
    CalibrationRecord rec;
    EXPECT_TRUE(hw.ReadCalibrationRecord(0, &rec, 1));
    EXPECT_EQ(v(rec.revision), 7);
}

// The stored length depends on the record's content: the default record fits its slot, while one
// filled with noise does not and must be refused.
TEST_F(Slots, ARecordThatDoesNotFitItsSlotIsNotStored)
{
    ZD5T_HW hw(nullptr, 0, folder());
    CalibrationRecord &r = hw.calibration(0);
    auto *bytes = reinterpret_cast<uint8_t *>(r.entries);
    uint32_t x = 12345;
    for (size_t i = 0; i < sizeof r.entries; ++i) {
        // Unsigned arithmetic wraps, so the fixed seed gives the same noise on every run. The top
        // byte is taken because the low bits of such a generator repeat quickly.
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<uint8_t>(x >> 24);
    }
    EXPECT_FALSE(hw.StoreCalibrationRecord(0, nullptr, 0, 2));
    // A refused store must not leave a file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(folder() + "CabFile.bin"));
    EXPECT_FALSE(hw.StoreCalibrationRecord(5, nullptr, 0, 2));
}

TEST(CalibrationTables, DerivedBucketsFineGainWordsAndRatios)
{
    ZD5T_HW hw(nullptr, 0, QString());
    CalibrationRecord r;
    hw.DefaultCalibrationRecord(r, true);
    hw.DeriveCalibrationTables(r);
    for (int b = 0; b < 32; ++b) {   // nothing measured: no correction and no drift
        EXPECT_EQ(v(r.word1[b]), 0u);
        EXPECT_EQ(v(r.word4[b]), 0u);
        EXPECT_EQ(v(r.drift1[b]), 1.0);
        EXPECT_EQ(v(r.drift2[b][1]), 1.0);
        EXPECT_EQ(v(r.drift4[b][3]), 1.0);
    }
    // Bucket 10 alone: every bucket takes its values.
    for (int i = 0; i < 8; ++i)
        r.gain1[10][i] = static_cast<int16_t>(i % 2 ? -20000 : -10000);
    // The words and drift factors are derived data, so they must be computed again after each
    // change to a gain table.
    hw.DeriveCalibrationTables(r);
    const uint64_t w10 = v(r.word1[10]);
    EXPECT_NE(w10, 0u);
    for (int b = 0; b < 32; ++b)
        EXPECT_EQ(v(r.word1[b]), w10) << b;
    // Buckets 10 and 14: 12 is as far from both and takes 10's; 13 takes 14's.
    for (int i = 0; i < 8; ++i)
        r.gain1[14][i] = -15000;
    // Bucket 14's eight values are equal and need no correction, so its word is 0. Bucket 10's is
    // not, which shows whose values a neighbour took: 12 is two away from both, 13 is one away
    // from 14, and 20 is nearest to 14.
    hw.DeriveCalibrationTables(r);
    EXPECT_EQ(v(r.word1[12]), w10);
    EXPECT_EQ(v(r.word1[13]), 0u);
    EXPECT_EQ(v(r.word1[20]), 0u);
    // Reference bucket 0 (2 degrees) has 10's values: bucket 14's level 150 against 150.
    EXPECT_DOUBLE_EQ(v(r.drift1[13]), 1.0);
}

TEST(CalibrationTables, FineGainCodesAndTheirPlaces)
{
    ZD5T_HW hw(nullptr, 0, QString());
    // A code counts steps of 1/8192 and is limited to 63 either way. A negative step n is coded as
    // 127 - n, so -5 gives 122 and -64 is first limited to -63 and gives 64.
    const std::pair<double, int> codes[] = {{1.0 + 64 / 8192.0, 63}, {1.0 - 64 / 8192.0, 64}, {1.0, 0},
                                            {1.0 + 5 / 8192.0, 5},   {1.0 - 5 / 8192.0, 122}, {1.0 + 63 / 8192.0, 63}};
    for (const auto &c : codes)
        EXPECT_EQ(hw.FineGainCode(c.first), c.second) << c.first;
    // One-channel words: the byte that carries sub-converter k.
    const int place[8] = {0, 5, 1, 4, 7, 2, 6, 3};
    for (int k = 0; k < 8; ++k) {
        int16_t table[32][8] = {};
        for (int i = 0; i < 8; ++i)
            table[3][i] = static_cast<int16_t>(i == k ? -29963 : -30000);
        std::vector<double> levels;
        // The expected codes follow from a reference midway between the lowest and highest value,
        // -29981.5. 29981.5 / 29963 is about 1 + 5.06/8192, code 5, and 29981.5 / 30000 is about 1
        // - 5.05/8192, code 122. The mean of all eight would give about 8.9 and 1.3 steps instead.
        const uint64_t w = hw.PackFineGainWord(table, 1, 3, levels);
        ASSERT_EQ(levels.size(), 1u);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ((w >> (8 * place[i])) & 0xFF, i == k ? 5u : 122u) << "sub-converter " << i << " of " << k;
    }
    int16_t table[32][8] = {};
    std::vector<double> levels;
    // Row 32 is one past the last bucket, 31, and must yield an empty word.
    EXPECT_EQ(hw.PackFineGainWord(table, 4, 32, levels), 0u);
}

TEST(CalibrationTables, LookupBucketsModesAndCompensation)
{
    // The four points fit buckets two degrees wide that start at 14: 17.9 gives 3.9 / 2, so bucket
    // 1, and 76 gives 62 / 2 = 31. Temperatures outside are held at the first or last bucket.
    EXPECT_EQ(ZD5T_HW::TemperatureBucket(13.5), 0);
    EXPECT_EQ(ZD5T_HW::TemperatureBucket(76), 31);
    EXPECT_EQ(ZD5T_HW::TemperatureBucket(200), 31);
    EXPECT_EQ(ZD5T_HW::TemperatureBucket(17.9), 1);
    ZD5T_HW hw(nullptr, 0, QString());
    RegisterImage img;
    ZD5T_HW::SetDefaultRegisterImage(img);   // all four on, 1 V/div (row 3)
    CalibrationRecord &r = hw.calibration(0);
    // Every bucket gets the same factor, so the expected gain does not depend on which bucket a
    // temperature selects.
    for (int b = 0; b < 32; ++b)
        r.drift4[b][2] = 2.0;
    struct Case
    {
        double T;
        double gain;
    };
    const double g = double(0.0415f) / 2.0;
    // The row's gain is divided by the drift factor. At 30 degrees it is also multiplied by 19 *
    // 0.001 + 1 = 1.019, while at -5, 0 and 100 that second factor is left out.
    const Case cases[] = {{100.0, g}, {0.0, g}, {-5.0, g}, {30.0, g * ((49 - 30) * 0.001 + 1)}};
    for (const Case &c : cases) {
        hw.setBoardTemperature(c.T);
        double gain, step, residual, spare;
        int32_t centre;
        ASSERT_TRUE(hw.LookupChannelCalibration(2, img, gain, centre, step, residual, spare));
        EXPECT_DOUBLE_EQ(gain, c.gain) << c.T;
        EXPECT_EQ(centre, 8192);
        EXPECT_DOUBLE_EQ(step, 2.5);
    }
    // Two channels: block 1 and the channel's group; a front end with no row: no calibration.
    img.setBits(reg::Control, 28, 4, 0x5);
    hw.setBoardTemperature(100);
    // Each block holds 4 channels of 12 rows, so block 1 starts at 48, and channel 2 in row 3 is
    // entry 48 + 24 + 3 = 75.
    r.entries[48 + 2 * 12 + 3].gain = 0.07;
    double gain, step, residual, spare;
    int32_t centre;
    ASSERT_TRUE(hw.LookupChannelCalibration(2, img, gain, centre, step, residual, spare));
    // The gain comes back undivided, because the factor 2.0 was put only into the four-channel
    // table.
    EXPECT_DOUBLE_EQ(gain, 0.07);
    img.setFrontEnd(1, 0x000F);
    EXPECT_FALSE(hw.LookupChannelCalibration(1, img, gain, centre, step, residual, spare));
    EXPECT_FALSE(hw.LookupChannelCalibration(4, img, gain, centre, step, residual, spare));
}

namespace {
// Plugs in a simulated scope whose EEPROM slots come from a file and brings up a ZD5T_HW on it.
// The slots must be written before hw is built, since its constructor loads the records.
struct CalRig
{
    explicit CalRig(const QString &cacheFile, const QString &folder)
    {
        sim::SimScope::Options o = ScopeBench::scope(502, "ZS-CAL");
        o.controller.storeMode = 1;
        scope = bench.plug(o);
        QFile f(cacheFile);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray all = f.readAll();
            for (int k = 0; k < 3; ++k)
                scope->writeStore(sim::SimScope::kCalibrationSlots[k],
                                  std::vector<uint8_t>(all.begin() + 6144 * k, all.begin() + 6144 * (k + 1)));
        }
        usb.reset(new scopehw::cUSB3(9, JX_BUILD_DIR "/lib"));
        usb->GetDeviceCount();
        usb->OpenDevice(0);
        hw.reset(new ZD5T_HW(usb.get(), 0, folder));
    }
    // Members are destroyed in reverse order, so hw goes before the usb object it points to, and
    // both go before the bench.
    ScopeBench bench;
    std::shared_ptr<sim::SimScope> scope;
    std::unique_ptr<scopehw::cUSB3> usb;
    std::unique_ptr<ZD5T_HW> hw;
};
} // namespace

TEST_F(Slots, BringUpReplacesAnOlderCacheRecordWithTheInstruments)
{
    // The instrument's slots (revision 5, gain 0.06) go into its EEPROM; then an older cache.
    const QString eeprom = writeCache({slot(5, 0.06), slot(5, 0.06), slot(5, 0.06)}, "-eeprom");
    // Revisions are compared slot by slot: the cache's 3, 6, 3 against the instrument's 5 means
    // that slots 0 and 2 are replaced and slot 1 stays.
    writeCache({slot(3, 0.04), slot(6, 0.045), slot(3, 0.04)}, "ZS-CAL");
    CalRig rig(eeprom, folder());
    EXPECT_EQ(v(rig.hw->calibration(0).entries[0].gain), 0.06);
    EXPECT_EQ(v(rig.hw->calibration(1).entries[0].gain), 0.045);   // revision 6 is current
    EXPECT_EQ(v(rig.hw->calibration(2).entries[0].gain), 0.06);
    EXPECT_EQ(rig.hw->calibrationState(), 0);
    const auto run = jxtest::RunPythonScript(kScript, {"read", folder() + "CabFileZS-CAL.bin"});
    ASSERT_TRUE(run.ok()) << run;
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].endsWith(" 5 ok 0.06")) << lines[1].constData();
    EXPECT_TRUE(lines[2].endsWith(" 6 ok 0.045")) << lines[2].constData();
    EXPECT_TRUE(lines[3].endsWith(" 5 ok 0.06")) << lines[3].constData();
}

TEST_F(Slots, BringUpFlagsAGainOfZeroOrOutOfRange)
{
    QJsonObject zero = slot(5, 0.06);
    // Entry 95 is row 11 of channel 3 in block 1, far from the first entries, so a check of those
    // alone would miss it.
    zero["bad_gain_at"] = 48 + 3 * 12 + 11;
    const std::pair<QJsonObject, int64_t> cases[] = {{slot(5, 0.06), 0}, {zero, 4135}, {slot(5, 11.0), 4135}, {slot(5, -10.0), 0}};
    for (const auto &c : cases) {
        // The previous case left a cache file for this serial. Without it, each case starts from
        // the instrument's slots alone.
        QFile::remove(folder() + "CabFileZS-CAL.bin");
        const QString eeprom = writeCache({c.first, slot(5, 0.06), slot(5, 0.06)}, "-eeprom");
        CalRig rig(eeprom, folder());
        EXPECT_EQ(rig.hw->calibrationState(), c.second);
    }
}

TEST(CalibrationCache, AFullDiskKeepsTheOldFileWhole)
{
    jxtest::FullDiskOptions options;
    // No space is left for new data, so the second store can't write its file.
    options.room = 0;
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options,
        [](const std::string &folder) {
            ZD5T_HW hw(nullptr, 0, QString::fromStdString(folder + "/"));
            hw.StoreCalibrationRecord(0, nullptr, 0, 3);
        },
        [](const std::string &folder) -> std::string {
            ZD5T_HW hw(nullptr, 0, QString::fromStdString(folder + "/"));
            // An empty string is the expected outcome: the store has to report the failure as well
            // as leave the old file intact.
            return hw.StoreCalibrationRecord(0, nullptr, 1, 4) ? "reported success" : "";
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
    EXPECT_EQ(run.after, run.before);
    ASSERT_EQ(run.after.count("CabFile.bin"), 1u);
    EXPECT_EQ(run.after.at("CabFile.bin").size(), 18432u);
}

TEST_F(Slots, ReloadingTheFactoryRecordsRewritesTheCacheWithTheirOwnRevisions)
{
    const QString eeprom = writeCache({slot(4, 0.061), slot(7, 0.062), slot(9, 0.063)}, "-eeprom");
    CalRig rig(eeprom, folder());
    // Bring-up has already written this file. Removing it proves that the file read below comes
    // from the reload.
    ASSERT_TRUE(QFile::remove(folder() + "CabFileZS-CAL.bin"));
    // Spoils the record in memory, so that the reload has something to undo.
    rig.hw->calibration(1).entries[0].gain = 0.5;
    EXPECT_TRUE(rig.hw->SetParam(0x62170004, nullptr));
    EXPECT_EQ(v(rig.hw->calibration(1).entries[0].gain), 0.062);
    const auto run = jxtest::RunPythonScript(kScript, {"read", folder() + "CabFileZS-CAL.bin"});
    ASSERT_TRUE(run.ok()) << run;
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].endsWith(" 4 ok 0.061")) << lines[1].constData();
    EXPECT_TRUE(lines[2].endsWith(" 7 ok 0.062")) << lines[2].constData();
    EXPECT_TRUE(lines[3].endsWith(" 9 ok 0.063")) << lines[3].constData();
}
