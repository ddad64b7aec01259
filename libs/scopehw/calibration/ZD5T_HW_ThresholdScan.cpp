// ZD5T_HW: the logic probe's threshold scan. For every threshold code it counts, per logic
// channel, the transitions in one capture and writes a line to a text file, so that the levels
// where each input starts toggling can be read off.
#include "libs/scopehw/core/ZD5T_HW.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace scopehw {

QString ZD5T_HW::thresholdScanPath() const
{
    return workFolder_ + QStringLiteral("Temp/ZD5T_La_Thres.txt");
}

int ZD5T_HW::ScanLogicThresholds()
{
    if (!usb_)
        return 0;
    PrepareCalibrationAcquisition();
    const int64_t rate = 1000000;
    SetParam(1000, &rate);
    live_.setBits(reg::Control, 11, 2, 0);
    live_.setBit(reg::Control, 13, true);
    constexpr uint32_t kBuffer = 1 << 20;
    std::vector<uint8_t> buffer(kBuffer);
    QDir().mkpath(workFolder_ + QStringLiteral("Temp"));
    // An unwritable file: the scan still runs, without output.
    QFile out(thresholdScanPath());
    const bool writing = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (writing)
        out.write("Thres Code, Transitions\r\n");
    for (int code = 0; code <= 65528; code += 8) {
        live_.setU16(reg::Threshold0, uint16_t(code));
        live_.setU16(reg::Threshold1, uint16_t(code));
        uint32_t bytes = kBuffer;
        for (int i = 0; i < 10; ++i) {
            bytes = kBuffer;
            CaptureFrame(buffer.data(), bytes, true);
        }
        int counts[16] = {};
        auto word = [&buffer](size_t index) {
            uint32_t w;
            std::memcpy(&w, buffer.data() + index * 4, 4);
            return w;
        };
        uint32_t previous = word(1);
        for (size_t index = 1; index * 4 < 65520 && (index + 1) * 4 <= bytes; index += 2) {
            const uint32_t w = word(index);
            for (int k = 0; k < 16; ++k)
                counts[k] += ((w ^ previous) >> k) & 1u;
            previous = w;
        }
        if (writing) {
            QByteArray line = QByteArray::number(code) + ',';
            for (int k = 0; k < 16; ++k)
                line += QByteArray::number(counts[k]) + ',';
            out.write(line + "\r\n");
        }
    }
    out.close();
    return 0;
}

} // namespace scopehw
