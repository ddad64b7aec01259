/*
 * Formats scales as short texts and paints them into a strip of boxes, one per name. Both box
 * functions start from a blank strip, build a list of lines for each name and hand it to
 * DrawBoxLines, where a text's place in the list decides its height in the box. All boxes of a
 * strip show the same time per division, since they share one span.
 */
#include "apps/mixscope/waveform/pictures/ScaleBoxes.h"

#include <QImage>
#include <QPainter>

namespace jx::waveform {

namespace {

QString Fixed(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

// Draws the lines of one box i: texts[0] into line 1, texts[1] into line 2 and so on.
void DrawBoxLines(QPainter &p, int i, const QStringList &texts)
{
    // Box 1 starts at x 153. Four lines of 15 pixels from y 1 end within the 62-pixel height.
    const int x0 = 1 + kScaleBoxWidth * i;
    for (int line = 0; line < texts.size(); ++line)
        p.drawText(QRect(x0, 1 + 15 * line, 150, 15), Qt::AlignLeft | Qt::AlignVCenter, texts[line]);
}

// The box lines are 15 pixels high and 150 wide: an 8-point face fits them.
QFont BoxFont()
{
    return QFont(QStringLiteral("Arial"), 8);
}

QImage BlankBoxes(int n)
{
    QImage image(kScaleBoxWidth * n, kScaleBoxHeight, QImage::Format_RGB32);
    image.fill(QColor(79, 79, 79));
    return image;
}

// Indents the captions of every box but the first by four spaces; names are not indented.
QString Caption(int i, const char *text)
{
    return (i == 0 ? QString() : QStringLiteral("    ")) + QLatin1String(text);
}

} // namespace

QString ScaleTimeText(uint64_t span)
{
    // Whole-number division drops the remainder: a span of 10,000,000 ps gives 1,250,000 and
    // "1.250us/div", and a span below 8 gives "0ps/div".
    const uint64_t t = span / 8;
    const double d = double(t);
    if (d / 1e12 >= 1)
        return Fixed(d / 1e12, 3) + QStringLiteral("s/div");
    if (d / 1e9 >= 1)
        return Fixed(d / 1e9, 3) + QStringLiteral("ms/div");
    if (d / 1e6 >= 1)
        return Fixed(d / 1e6, 3) + QStringLiteral("us/div");
    if (d / 1e3 >= 1)
        return Fixed(d / 1e3, 3) + QStringLiteral("ns/div");
    return QString::number(t) + QStringLiteral("ps/div");
}

QString ScaleVoltDivText(double v)
{
    return v / 1e6 >= 1 ? Fixed(v / 1e6, 3) + QStringLiteral("V/div") : Fixed(v / 1e3, 0) + QStringLiteral("mV/div");
}

QString ScaleOffsetText(double o)
{
    // The test is signed, so a negative offset stays in millivolts: -1,500,000 gives "-1500mV".
    return o / 1e6 >= 1 ? Fixed(o / 1e6, 3) + QStringLiteral("V") : Fixed(o / 1e3, 0) + QStringLiteral("mV");
}

QImage AnalogScaleBoxes(uint64_t span, const std::vector<double> &voltDiv, const std::vector<double> &offsets,
                         const QStringList &names, bool omitTime)
{
    QImage image = BlankBoxes(int(names.size()));
    // Without names the image has no width, and a painter cannot draw on it.
    if (!names.isEmpty()) {
        QPainter p(&image);
        p.setPen(QColor(255, 255, 255));
        p.setFont(BoxFont());
        for (int i = 0; i < names.size(); ++i) {
            // An array shorter than the names reads as 0 here, which prints "0mV/div".
            const double v = size_t(i) < voltDiv.size() ? voltDiv[size_t(i)] : 0;
            const double o = size_t(i) < offsets.size() ? offsets[size_t(i)] : 0;
            QStringList lines{names[i]};
            if (!omitTime)
                lines << Caption(i, "Time Div: ") + ScaleTimeText(span);
            lines << Caption(i, "Voltage Div: ") + ScaleVoltDivText(v) << Caption(i, "Voltage Offset: ") + ScaleOffsetText(o);
            DrawBoxLines(p, i, lines);
        }
    }
    return image;
}

QImage TimeScaleBoxes(uint64_t span, const QStringList &names, bool omitTime)
{
    QImage image = BlankBoxes(int(names.size()));
    if (!names.isEmpty()) {
        QPainter p(&image);
        p.setPen(QColor(255, 255, 255));
        p.setFont(BoxFont());
        for (int i = 0; i < names.size(); ++i) {
            // The time box keeps line 2 empty: its time stands in line 3.
            QStringList lines{names[i]};
            if (!omitTime)
                lines << QString() << Caption(i, "Time Div: ") + ScaleTimeText(span);
            DrawBoxLines(p, i, lines);
        }
    }
    return image;
}

} // namespace jx::waveform
