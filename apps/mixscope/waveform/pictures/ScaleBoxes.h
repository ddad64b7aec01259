#pragma once
// The dark boxes under the report pictures that say what a picture shows: per label its name,
// the time per division of the picture's window and, for an analog label, its volts per
// division and offset. Boxes are 152 x 62 and stand side by side.

#include <QImage>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace jx::waveform {

constexpr int kScaleBoxWidth = 152;
constexpr int kScaleBoxHeight = 62;

// "1.000ns/div" for a span of 8000 ps: the time per division of span / 8.
QString ScaleTimeText(uint64_t span);
// "500mV/div", "2.000V/div" for microvolts per division.
QString ScaleVoltDivText(double microvolts);
// "250mV", "1.500V" for an offset in microvolts.
QString ScaleOffsetText(double microvolts);

// n analog boxes (n = names.size(); the arrays hold one value per name); omitTime moves the
// voltage lines up to lines 2 and 3. No names give a 0 x 62 image.
QImage AnalogScaleBoxes(uint64_t span, const std::vector<double> &voltDiv, const std::vector<double> &offsets,
                         const QStringList &names, bool omitTime);
// n time boxes: name and time per division (the name only with omitTime).
QImage TimeScaleBoxes(uint64_t span, const QStringList &names, bool omitTime);

} // namespace jx::waveform
