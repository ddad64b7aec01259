// The self-calibration procedures on a simulated scope with hidden front-end errors, on virtual
// time: the full calibration read back by an independent Python reader, the failure codes the
// simulator's faults give, the stop byte, and the procedures' edge cases.
#include "libs/scopehw/core/ZD5T_HW.h"
#include "libs/scopehw/core/cUSB3.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "sim/scpi/SimScpiGenerator.h"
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
using scopehw::ZD5T_HW;
using sim::SimScope;
namespace reg = scopehw::reg;

namespace {

constexpr double kStartDegrees = 30.0;

SimScope::Options::FrontEndErrors hiddenErrors()
{
    SimScope::Options::FrontEndErrors e;
    e.enabled = true;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 12; ++r) {
            e.centre[c][r] = 0x8000 + 100 + 37 * c - 23 * r;
            const double nominal = r < 3 ? 25.0 : r < 6 ? 2.5 : 0.25;
            e.step[c][r] = nominal * (1 + 0.02 * c - 0.01 * (r % 3));
            e.gain[c][r] = 1 + 0.01 * c - 0.005 * (r % 4);
        }
    for (int m = 0; m < 3; ++m)
        for (int k = 0; k < 8; ++k)
            e.subConverter[m][k] = (k - 3.5) * 0.6 + ((k * 5 + m) % 3) * 0.4;
    e.gainDrift = 0.002;
    e.heatPerBlock = 0.0004;
    return e;
}

QJsonObject hiddenJson(const SimScope::Options::FrontEndErrors &e)
{
    QJsonArray centre, step, gain, sub;
    for (int c = 0; c < 4; ++c) {
        QJsonArray a, b, g;
        for (int r = 0; r < 12; ++r) {
            a.append(e.centre[c][r]);
            b.append(e.step[c][r]);
            g.append(e.gain[c][r]);
        }
        centre.append(a);
        step.append(b);
        gain.append(g);
    }
    for (int m = 0; m < 3; ++m) {
        QJsonArray s;
        for (int k = 0; k < 8; ++k)
            s.append(e.subConverter[m][k]);
        sub.append(s);
    }
    return QJsonObject{{"centre", centre}, {"step", step},           {"gain", gain},
                       {"sub", sub},       {"drift", e.gainDrift}, {"start", kStartDegrees}};
}

// What the source callback saw; the callback is a plain function, so the rig it drives is global.
struct SourceLog
{
    std::vector<double> levels;       // command 6 values on output 0
    int offs = 0;                     // command 7 to output 0
    std::vector<double> temperatures; // progress reports
    bool levelsAfterReport = false;
};
SimScope *gScope = nullptr;
SourceLog gLog;
// Faults the callback switches on: data reads stop when a level of this size or more is set
// (NaN: never), or when the outputs go off.
double gTripVolts = NAN;
bool gTripOnOff = false;

void source(int target, int command, int, int, double value)
{
    if (target == 2) {
        gLog.temperatures.push_back(value);
        return;
    }
    gScope->driveSource(target, command, value);
    if (target != 0)
        return;
    if (command == 6)
        gLog.levels.push_back(value);
    else if (command == 7)
        ++gLog.offs;
    if ((command == 6 && std::fabs(value) >= gTripVolts) || (command == 7 && gTripOnOff))
        gScope->setDataReadsAnswer(false);
}

struct Rig
{
    explicit Rig(const SimScope::Options::FrontEndErrors &errors = hiddenErrors(), int eepromRevision = 0)
    {
        SimScope::Options o = ScopeBench::scope(502, "ZS-CAL");
        o.controller.storeMode = 1;
        o.boardTemperature16 = uint32_t(kStartDegrees * 16);
        o.errors = errors;
        scope = bench.plug(o);
        if (eepromRevision) {
            // The instrument's slots, written by the independent slot writer.
            const QString plan = dir.filePath("plan.json"), image = dir.filePath("eeprom.bin");
            QFile f(plan);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            const QJsonObject slot{{"revision", eepromRevision}, {"gain", 0.05}};
            f.write(QJsonDocument(QJsonArray{slot, slot, slot}).toJson());
            f.close();
            const auto run = jxtest::RunPythonScript("libs/scopehw/tests/cal_slots.py", {"write", image, plan});
            EXPECT_TRUE(run.ok()) << run;
            QFile in(image);
            EXPECT_TRUE(in.open(QIODevice::ReadOnly));
            const QByteArray all = in.readAll();
            for (int k = 0; k < 3; ++k)
                scope->writeStore(SimScope::kCalibrationSlots[k],
                                  std::vector<uint8_t>(all.begin() + 6144 * k, all.begin() + 6144 * (k + 1)));
        }
        usb.reset(new scopehw::cUSB3(9, JX_BUILD_DIR "/lib"));
        usb->GetDeviceCount();
        usb->OpenDevice(0);
        hw.reset(new ZD5T_HW(usb.get(), 0, folder()));
        // The simulated front end's steady inputs repeat every 4,096 samples, so captures of
        // one such period measure what the instrument's 64,000 do, at a sixteenth of the cost
        // under the sanitizers. JX_FULL_CALIBRATION=1 calibrates at the full depth.
        if (!qEnvironmentVariableIsSet("JX_FULL_CALIBRATION"))
            hw->setCalibrationDepth(4096);
        gScope = scope.get();
        gLog = SourceLog();
        gTripVolts = NAN;
        gTripOnOff = false;
    }
    ~Rig() { gScope = nullptr; }
    QString folder() const { return dir.path() + "/"; }
    QString cacheFile() const { return folder() + "CabFileZS-CAL.bin"; }
    QByteArray cache() const
    {
        QFile f(cacheFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    ScopeBench bench;
    std::shared_ptr<SimScope> scope;
    std::unique_ptr<scopehw::cUSB3> usb;
    std::unique_ptr<ZD5T_HW> hw;
};

// A clock that sets a stop byte once `after` virtual milliseconds have been slept.
class StoppingClock : public jxusb::ManualClock
{
public:
    StoppingClock(uint8_t *stop, uint64_t after) : stop_(stop), after_(after) {}
    void sleepMs(uint32_t ms) override
    {
        ManualClock::sleepMs(ms);
        if (sleptMs() >= after_)
            __atomic_store_n(stop_, uint8_t(1), __ATOMIC_RELAXED);
    }

private:
    uint8_t *stop_;
    uint64_t after_;
};

} // namespace

TEST(SelfCalibration, TheTrimmedMeanDropsTheSmallestAndTheLargest)
{
    EXPECT_DOUBLE_EQ(ZD5T_HW::TrimmedMean({10, 11, 12, 100}), 11.5);
    EXPECT_DOUBLE_EQ(ZD5T_HW::TrimmedMean({100, 12, 10, 11}), 11.5);
    EXPECT_TRUE(std::isnan(ZD5T_HW::TrimmedMean({1, 2})));
}

TEST(SelfCalibration, AFullCalibrationMeasuresTheHiddenErrors)
{
    // The instrument's records are at revision 10, the last that loads: the new ones stay at 10.
    Rig r(hiddenErrors(), 10);
    sim::SimScpiGenerator generator;
    r.hw->setGeneratorResource(QString::fromStdString(generator.resource()));
    const int result = r.hw->RunHardwareCalibration(source);
    ASSERT_EQ(result, 0);
    // With a source of the host's the generator is never opened.
    EXPECT_EQ(generator.connections(), 0);
    // The callback set the DC levels and turned the outputs off; before each heating capture it
    // had a temperature report, the last below 49 degrees.
    EXPECT_NE(std::find(gLog.levels.begin(), gLog.levels.end(), 2.5), gLog.levels.end());
    EXPECT_NE(std::find(gLog.levels.begin(), gLog.levels.end(), -1.5), gLog.levels.end());
    EXPECT_NE(std::find(gLog.levels.begin(), gLog.levels.end(), 0.0), gLog.levels.end());
    EXPECT_GE(gLog.offs, 1);
    ASSERT_FALSE(gLog.temperatures.empty());
    EXPECT_LT(gLog.temperatures.back(), 49.0);
    EXPECT_GE(r.scope->boardTemperature(), 49.0);
    for (size_t i = 1; i < gLog.temperatures.size(); ++i)
        ASSERT_GE(gLog.temperatures[i], gLog.temperatures[i - 1]);

    const QString hidden = r.dir.filePath("hidden.json");
    QFile f(hidden);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(hiddenJson(hiddenErrors())).toJson());
    f.close();
    const auto run = jxtest::RunPythonScript("libs/scopehw/tests/calib_check.py", {r.cacheFile(), hidden});
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
    EXPECT_NE(run.out.indexOf("revisions [10, 10, 10]"), -1) << run.out.toStdString();
}

namespace {
// Transitions of the simulator's offset DACs to all four at 0x8000: each search starts there.
int searchStarts(const SimScope &scope)
{
    int starts = 0;
    bool at = false;
    for (const auto &w : scope.registerWrites()) {
        if (w.first != 0 || w.words.size() < 16)
            continue;
        const bool now = w.words[14] == 0x80008000u && w.words[15] == 0x80008000u;
        starts += now && !at;
        at = now;
    }
    return starts;
}

void loadEightBit(ZD5T_HW &hw)
{
    const int32_t eight = 8;
    hw.SetParam(1005, &eight);
    hw.LoadFpgaImage(0, false, 0, false, false);
}
} // namespace

TEST(SelfCalibration, TheOffsetSearchRepeatsAtMostThreeTimesWhenTheCentreLiesFarOff)
{
    struct Case
    {
        int away;     // hidden centre codes off 0x8000
        int searches; // per channel, rate row and volt/div row
    };
    for (const Case c : {Case{100, 1}, Case{2000, 3}}) {
        SimScope::Options::FrontEndErrors e = hiddenErrors();
        for (auto &ch : e.centre)
            for (int32_t &v : ch)
                v = 0x8000 + c.away;
        Rig r(e);
        loadEightBit(*r.hw);
        const int before = searchStarts(*r.scope);
        // The wide search (the signal path's) reaches a far centre; the narrow one (256 + 128 +
        // ... codes) never leaves the accepted 512 and searches once.
        ASSERT_TRUE(r.hw->SearchOffsetDac(source, -1, nullptr));
        EXPECT_EQ(searchStarts(*r.scope) - before, 12 * 3 * 4 * c.searches) << c.away;
        EXPECT_NEAR(scopehw::EntryOf(r.hw->calibration(0), 0, 1, 3).dacCentre, 0x8000 + c.away, 8);
        const int narrow = searchStarts(*r.scope);
        ASSERT_TRUE(r.hw->SearchOffsetDac(source, 0, nullptr));
        EXPECT_EQ(searchStarts(*r.scope) - narrow, 12 * 3 * 4) << c.away;
        const int32_t centre = scopehw::EntryOf(r.hw->calibration(0), 0, 1, 3).dacCentre;
        if (c.away > 504)
            EXPECT_EQ(centre, 0x8000 + 504);
        else
            EXPECT_NEAR(centre, 0x8000 + c.away, 4);
    }
}

TEST(SelfCalibration, TheGainStepShiftsFourDivisionsEachWay)
{
    Rig r;
    loadEightBit(*r.hw);
    CalibrationRecord &rec = r.hw->calibration(0);
    // A record as the search and step found it: centre and -25 mV per code at 10 V/div.
    for (int b = 0; b < 3; ++b)
        for (int ch = 0; ch < 4; ++ch)
            for (int row = 0; row < 12; ++row) {
                scopehw::CalibrationEntry &x = rec.entries[b * 48 + ch * 12 + row];
                x.dacCentre = hiddenErrors().centre[ch][row];
                x.dacStep = -hiddenErrors().step[ch][row];
            }
    rec.entries[0 * 48 + 2 * 12 + 0].dacStep = -25.0;
    const size_t first = r.scope->registerWrites().size();
    ASSERT_TRUE(r.hw->CalibrateGain(source));
    // Channel 2 at 10 V/div: 40,000 mV over 25 mV per code = 1600 codes either side.
    const int centre = hiddenErrors().centre[2][0];
    bool up = false, down = false;
    const auto writes = r.scope->registerWrites();
    for (size_t i = first; i < writes.size(); ++i) {
        const auto &w = writes[i].words;
        if (writes[i].first != 0 || w.size() < 16 || ((w[2] >> 16) & 0xC00Fu) != 0x8000u)
            continue;
        const int code = int(w[15] & 0xFFFFu);
        up |= code == centre - 1600;
        down |= code == centre + 1600;
    }
    EXPECT_TRUE(up);
    EXPECT_TRUE(down);
    EXPECT_TRUE(std::isfinite(scopehw::EntryOf(rec, 0, 2, 0).gain));
}

TEST(SelfCalibration, SimulatorFaultsGiveTheFailingStepsCode)
{
    struct Case
    {
        const char *what;
        double tripVolts;    // data reads stop at a source level this large
        bool tripOnOff;      // ... or when the outputs go off
        bool marker;         // the reference frames carry their marker
        bool deadChannel;    // channel 1 reads the mid code whatever its input
        int code;
    };
    const Case cases[] = {{"reads stop at 0 V", 0.0, false, true, false, 1},
                          {"reads stop at the DAC-step levels", 2.0, false, true, false, 2},
                          {"a dead channel", NAN, false, true, true, 3},
                          {"no reference marker", NAN, false, false, false, 5},
                          {"reads stop with the outputs off", NAN, true, true, false, 6}};
    for (const Case &c : cases) {
        SimScope::Options::FrontEndErrors e = hiddenErrors();
        e.referenceMarker = c.marker;
        if (c.deadChannel)
            for (double &g : e.gain[1])
                g = 0;
        Rig r(e);
        const QByteArray cacheBefore = r.cache();
        const double gainBefore = scopehw::EntryOf(r.hw->calibration(0), 0, 1, 3).gain;
        gTripVolts = c.tripVolts;
        gTripOnOff = c.tripOnOff;
        EXPECT_EQ(r.hw->RunHardwareCalibration(source), c.code) << c.what;
        // A failed calibration keeps the records it started from, in memory and in the file.
        // Read out of the packed record before comparing: the comparison takes its operands by
        // reference, and the field is not aligned.
        const double gainAfter = scopehw::EntryOf(r.hw->calibration(0), 0, 1, 3).gain;
        EXPECT_EQ(gainAfter, gainBefore) << c.what;
        EXPECT_EQ(r.cache(), cacheBefore) << c.what;
    }
    // Without a binding the offset search fails at once.
    ZD5T_HW none(nullptr, 0, QString());
    EXPECT_EQ(none.RunHardwareCalibration(source), 1);
}

TEST(SelfCalibration, TheSignalPathPassAtSixteenBitsStoresTheFourteenBitRecord)
{
    Rig r;
    const int32_t sixteen = 16;
    r.hw->SetParam(1005, &sixteen);
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(r.hw->StoreCalibrationRecord(0, nullptr, k, 2));
    const QByteArray before = r.cache();
    uint8_t stop = 0;
    ASSERT_TRUE(r.hw->SetParam(0x62170003, &stop));
    const QByteArray after = r.cache();
    ASSERT_EQ(after.size(), 3 * 6144);
    EXPECT_EQ(after.left(2 * 6144), before.left(2 * 6144));
    EXPECT_NE(after.mid(2 * 6144), before.mid(2 * 6144));
    // The wide search found the 14-bit centres.
    for (int ch = 0; ch < 4; ++ch)
        EXPECT_NEAR(scopehw::EntryOf(r.hw->calibration(2), 2, ch, 5).dacCentre, hiddenErrors().centre[ch][5], 8);
}

TEST(SelfCalibration, AStopDuringTheSearchFailsAndLeavesTheCacheFileAsItWas)
{
    Rig r;
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(r.hw->StoreCalibrationRecord(0, nullptr, k, 2));
    const QByteArray before = r.cache();
    const CalibrationRecord recordBefore = r.hw->calibration(0);
    uint8_t stop = 0;
    StoppingClock clock(&stop, 3000);
    jxusb::setUsbClock(&clock);
    EXPECT_FALSE(r.hw->SetParam(0x62170003, &stop));
    jxusb::setUsbClock(&r.bench.clock);
    EXPECT_EQ(stop, 1);
    EXPECT_EQ(r.cache(), before);
    EXPECT_EQ(std::memcmp(&r.hw->calibration(0), &recordBefore, sizeof recordBefore), 0);
    // A stop byte already set: nothing is searched.
    const size_t writes = r.scope->registerWrites().size();
    EXPECT_FALSE(r.hw->RunSignalPathCompensation(&stop));
    EXPECT_LT(r.scope->registerWrites().size() - writes, 10u);
}

TEST(SelfCalibration, TheFineGainCompensationSkipsAnUnchangedBucket)
{
    Rig r;
    auto referenceSeen = [&r](size_t from) {
        const auto w = r.scope->registerWrites();
        for (size_t i = from; i < w.size(); ++i)
            if (w[i].first == 0 && !w[i].words.empty() && (w[i].words[0] >> 5) & 1u)
                return true;
        return false;
    };
    // Record 0 was measured at the board's present 30 degrees: nothing to measure.
    r.hw->calibration(0).fineGainTemp = int32_t(kStartDegrees * 16);
    size_t from = r.scope->registerWrites().size();
    uint8_t stop = 0;
    EXPECT_TRUE(r.hw->SetParam(0x62170005, &stop));
    EXPECT_FALSE(referenceSeen(from));
    // At 20 degrees it was another bucket: the reference is measured and stored.
    r.hw->calibration(0).fineGainTemp = 20 * 16;
    from = r.scope->registerWrites().size();
    EXPECT_TRUE(r.hw->SetParam(0x62170005, &stop));
    EXPECT_TRUE(referenceSeen(from));
    EXPECT_EQ(r.cache().size(), 3 * 6144);
}
