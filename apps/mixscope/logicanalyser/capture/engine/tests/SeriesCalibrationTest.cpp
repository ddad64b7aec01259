// Series calibration records: images zlib-compressed by Python's zlib, read from each
// instrument's EEPROM through the run time's entry point, inflated by the controller; the
// conversion values of each channel equal what Python derives from the same record.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

class SeriesCalibration : public StandInCapture<::testing::Test>
{
};

// One channel's settings, given both to the Python script and to the controller so that the two
// results can be compared.
struct Channel
{
    // Numbered across the instruments: 2 is on the first one, 5 on the second.
    int ch;
    int64_t microvoltsPerDiv;
    double probe;
    double offsetDiv;
    int32_t probeType;
};

} // namespace

TEST_F(SeriesCalibration, InflatedRecordsGiveTheChannelValuesPythonDerives)
{
    // The step follows the volts per division divided by the probe factor, on a 1-2-5 ladder down
    // from 10 V at step 0: 500,000 uV is step 4, 100,000 is 6, 20,000 is 8. 333,333 falls between
    // 200,000 and 500,000 and so matches none.
    const Channel channels[] = {{0, 1000000, 10.0, 0.5, 0},   // 100,000 uV: step 6
                                {1, 500000, 1.0, -1.25, 1},   // step 4
                                {2, 1000000, 3.0, 0.0, 0},    // 333,333 uV: no step
                                {5, 20000, 1.0, 2.0, 0x101},  // instrument 1, step 8
                                {7, 10000000, 1.0, 0.0, 0}};  // step 0
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList args = {dir.filePath("image"), "2", "35.0"};
    // Seventeen significant digits bring a double back unchanged, so Python computes from the same
    // values as the controller.
    for (const Channel &c : channels)
        args << QString("%1:%2:%3:%4:%5").arg(c.ch).arg(c.microvoltsPerDiv).arg(c.probe, 0, 'g', 17).arg(c.offsetDiv, 0, 'g', 17).arg(c.probeType);
    const jxtest::PythonRun py =
        jxtest::RunPythonScript("apps/mixscope/logicanalyser/capture/engine/tests/series_cal_image.py", args);
    ASSERT_TRUE(py.ok()) << py;
    for (int d = 0; d < 2; ++d) {
        QFile f(dir.filePath(QString("image%1.bin").arg(d)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray image = f.readAll();
        // Keyed by the slot, the call's first argument: image0 answers for slot 1 and image1 for
        // slot 2, the slots listed in vm below.
        standIn.setBytes("laReadEEPZD5TCabInfo", d + 1, image.constData(), int32_t(image.size()));
    }

    window.model = 500;
    ZUV_LaCapture capture(&window);
    int vm[2] = {1, 2};
    // Only the first entry of vm is in use here, so just slot 1 is read.
    capture.setVMIndex(vm, 1);
    EXPECT_EQ(standIn.callsOf("laReadEEPZD5TCabInfo"), (std::vector<std::string>{"laReadEEPZD5TCabInfo(1,p,11832)"}));
    capture.setVMIndex(vm, 2); // the longer list: the added instrument is read, the first is not again
    EXPECT_EQ(standIn.callsOf("laReadEEPZD5TCabInfo"),
              (std::vector<std::string>{"laReadEEPZD5TCabInfo(1,p,11832)", "laReadEEPZD5TCabInfo(2,p,11832)"}));
    // Index 1 is the instrument added by the second call; its record must have been inflated to
    // full size.
    ASSERT_EQ(capture.SeriesCalRecord(1).size(), size_t(ZUV_LaCapture::kSeriesCalRecordSize));

    LP4W_DSO_CH_CFG &cfg = capture.SeriesChannelConfig();
    for (const Channel &c : channels) {
        cfg.i64VoltDiv[c.ch] = c.microvoltsPerDiv;
        cfg.dbProbeFactor[c.ch] = c.probe;
        cfg.dbOffsetDiv[c.ch] = c.offsetDiv;
        cfg.iProbeType[c.ch] = c.probeType;
    }
    const QList<QByteArray> lines = py.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), int(std::size(channels))) << py.out.constData();
    for (const QByteArray &line : lines) {
        const QList<QByteArray> v = line.split(' ');
        ASSERT_EQ(v.size(), 6) << line.constData();
        const ZUV_LaCapture::SeriesCal cal = capture.SeriesChannelCal(v[0].toInt());
        // The doubles are compared exactly, with no tolerance, so the controller's arithmetic must
        // round as Python's does; a reordered formula can fail here in the last bit.
        EXPECT_EQ(cal.gain, std::strtod(v[1].constData(), nullptr)) << line.constData();
        EXPECT_EQ(cal.zero, std::strtod(v[2].constData(), nullptr)) << line.constData();
        EXPECT_EQ(cal.offset, std::strtod(v[3].constData(), nullptr)) << line.constData();
        EXPECT_EQ(cal.probe, std::strtod(v[4].constData(), nullptr)) << line.constData();
        EXPECT_EQ(cal.flags, v[5].toInt()) << line.constData();
    }
}
