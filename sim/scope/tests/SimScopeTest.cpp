// The simulated oscilloscope's configuration engine: it takes the stream only in the form the
// instruments read (reversed pairs, a marker after every 255th word on USB 3 or 127th on USB 2,
// 0x01 fill to 1024 bytes) and reports done; anything else stays unconfigured.
#include "sim/scope/SimScope.h"

#include "common/controller/StreamedImage.h"
#include "platform/usb/SimRegistry.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Loaded
{
    bool done;
    std::vector<uint8_t> image;
};

Loaded load(jxusb::Speed speed, std::vector<uint8_t> stream)
{
    sim::SimScope::Options o;
    o.controller.speed = speed;
    sim::SimScope scope(o);
    uint8_t reply[16] = {};
    scope.controlIn(0xB6, 0, 1, reply, 16);
    scope.bulkOut(stream.data(), stream.size(), 1000);
    scope.controlIn(0xBB, 0, 1, reply, 16);
    return {reply[0] != 0, scope.configuredImage()};
}

TEST(SimScope, TakesOnlyWellFormedConfigurationStreams)
{
    std::vector<uint8_t> image(2 * 600);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 37 + 3);
    for (bool high : {false, true}) {
        SCOPED_TRACE(high ? "USB 2" : "USB 3");
        const jxusb::Speed speed = high ? jxusb::Speed::High : jxusb::Speed::Super;
        const auto good = jxctl::convertStreamed(image.data(), image.size(), high, 0x01, false);
        const Loaded ok = load(speed, good);
        EXPECT_TRUE(ok.done);
        EXPECT_EQ(ok.image, image);

        struct Case
        {
            const char *name;
            std::vector<uint8_t> stream;
        };
        std::vector<uint8_t> zeroFill = jxctl::convertStreamed(image.data(), image.size(), high, 0x00, false);
        std::vector<uint8_t> noMarker = good;
        const size_t m = jxctl::markerInterval(high);
        noMarker[4 * m + 2] &= 0xFE;   // the first marker loses bit 16
        std::vector<uint8_t> otherLink = jxctl::convertStreamed(image.data(), image.size(), !high, 0x01, false);
        std::vector<uint8_t> shortened(good.begin(), good.end() - 4);
        const Case bad[] = {{"zero fill", zeroFill}, {"marker missing", noMarker},
                            {"markers of the other link", otherLink}, {"not a multiple of 1024", shortened}};
        for (const Case &c : bad)
            EXPECT_FALSE(load(speed, c.stream).done) << c.name;
    }
}

// The factory calibration record a simulated scope carries in its EEPROM, read back by the
// independent slot reader: three accepted records whose gains cancel each channel's gain error
// (10 divisions over the record's codes, over the error); without it the slots stay unwritten.
TEST(SimScope, TheFactoryCalibrationSlotsDescribeTheHiddenCalibration)
{
    for (const bool factory : {true, false}) {
        SCOPED_TRACE(factory ? "factory record" : "none");
        sim::SimScope::Options o;
        o.factoryCalibration = factory;
        o.calibration[0].gain = 1.25;
        sim::SimScope scope(o);
        QByteArray stored;
        for (uint32_t at : sim::SimScope::kCalibrationSlots) {
            const std::vector<uint8_t> bytes = scope.store(at, 6144);
            stored.append(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
        }
        if (!factory) {
            EXPECT_EQ(stored.count(char(0xFF)), stored.size());
            continue;
        }
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("slots.bin")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stored);
        file.close();
        const jxtest::PythonRun run =
            jxtest::RunPythonScript(QStringLiteral("libs/scopehw/tests/cal_slots.py"), {"read", file.fileName()});
        ASSERT_TRUE(run.ok()) << run;
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        ASSERT_EQ(lines.size(), 4) << run.out.toStdString();
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const QList<QByteArray> f = lines[k + 1].split(' ');
            ASSERT_EQ(f.size(), 8) << lines[k + 1].toStdString();   // the text holds two blanks
            EXPECT_EQ(f[1], "11828");
            EXPECT_EQ(f[2] + ' ' + f[3] + ' ' + f[4], "ZD5T H/W Calibration");
            EXPECT_EQ(f[5], "5");
            EXPECT_EQ(f[6], "ok");
            const double codes = k == 0 ? 256.0 : 65536.0;
            EXPECT_NEAR(f[7].toDouble(), 10.0 / codes / 1.25, 1e-15);
        }
    }
}

} // namespace
