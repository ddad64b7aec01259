/*
 * Turns eight fixed data bits into line levels for a chosen code and draws them as a waveform.
 * SetCode stores the code and asks for a repaint; paintEvent then calls HalfCells for the levels
 * and ThreeLevel for how to map them to heights. HalfCells keeps no state between calls, so the
 * picture depends on the code number alone.
 */
#include "plugins/framework/dialog/LineCodePicture.h"

#include <QPainter>

#include <iterator>

namespace {

// The data bits drawn; the zeros in a row let the substituting codes show a substitution.
constexpr int kBits[] = {1, 0, 1, 1, 0, 0, 0, 0};
constexpr int kBitCount = int(std::size(kBits));
// Eight cells of 29 pixels from 9 end at 241, inside the fixed width of 250. A change here has to
// be checked against setFixedSize and sizeHint.
constexpr int kLeft = 9, kCell = 29, kTop = 6, kBottom = 40, kTextY = 58;

} // namespace

LineCodePicture::LineCodePicture(QWidget *parent) : QWidget(parent)
{
    setFixedSize(250, 64);
}

void LineCodePicture::SetCode(int code)
{
    if (code == m_code)
        return;
    m_code = code;
    update();
}

// Two entries are pushed per bit, 16 in all, also for an unknown code.
std::vector<int> LineCodePicture::HalfCells(int code)
{
    std::vector<int> h;
    // The line starts low. previous = 1 keeps a leading 0 from counting as the second of two
    // zeros, and pulse = 2 makes the first mark positive.
    int level = 0, previous = 1, pulse = 2, zeros = 0, cycle = 0;
    static const int kCycle[4] = {0, 1, 0, 2};
    for (int i = 0; i < kBitCount; ++i) {
        const int d = kBits[i];
        switch (code) {
        case kNrziOne:
        case kNrziZero:
            // The line flips on a 1 for kNrziOne and on a 0 for kNrziZero. For kNrziOne the bits
            // give 1 1 0 1 1 1 1 1.
            if (d == (code == kNrziOne ? 1 : 0))
                level ^= 1;
            h.push_back(level);
            h.push_back(level);
            break;
        case kManchesterThomas: h.push_back(d); h.push_back(1 - d); break;
        case kManchesterIeee: h.push_back(1 - d); h.push_back(d); break;
        case kDifferentialManchester:
            // A 0 adds a flip at the start of the cell; the flip in the middle comes for both bit
            // values. The first bits 1 0 1 give 01 01 10.
            if (d == 0)
                level ^= 1;
            h.push_back(level);
            level ^= 1;
            h.push_back(level);
            break;
        case kAmi:
        case kAmiB8zs:
        case kAmiHdb3:
        case kPseudoternary: {
            // Pseudoternary sends its pulses for zeros, the AMI codes for ones.
            const bool mark = code == kPseudoternary ? d == 0 : d == 1;
            int v = 0;
            if (mark) {
                // Successive marks alternate in polarity.
                pulse = pulse == 1 ? 2 : 1;
                v = pulse;
                zeros = 0;
            } else if (code == kAmiHdb3 && ++zeros == 4) {
                // Here the marks run 1, 2, 1, so the last of the four closing zeros is drawn as 1,
                // the same as the pulse before it.
                v = pulse; // a violation: the polarity of the last pulse
                zeros = 0;
            } else if (code == kAmiB8zs && ++zeros == 8) {
                // 000VB0VB over the eight zeros
                const int b = pulse, o = pulse == 1 ? 2 : 1;
                const int pattern[8] = {0, 0, 0, b, o, 0, o, b};
                for (int k = 0; k < 7; ++k)
                    h[h.size() - 14 + size_t(2 * k)] = h[h.size() - 13 + size_t(2 * k)] = pattern[k];
                v = pattern[7];
                zeros = 0;
            }
            h.push_back(v);
            h.push_back(v);
            break;
        }
        case kMlt3:
            // A 1 steps through 0, 1, 0, 2 and a 0 holds the level: the bits give 1 1 0 2 2 2 2 2.
            if (d)
                cycle = (cycle + 1) & 3;
            h.push_back(kCycle[cycle]);
            h.push_back(kCycle[cycle]);
            break;
        case kCmi:
            // Ones fill the whole cell and alternate; a 0 is low then high and leaves level alone,
            // so the alternation carries on across zeros.
            if (d) {
                level ^= 1;
                h.push_back(level);
                h.push_back(level);
            } else {
                h.push_back(0);
                h.push_back(1);
            }
            break;
        case kBiphaseMark:
            // The flip at the cell start separates the bits; a second one in the middle marks a 1.
            level ^= 1;
            h.push_back(level);
            if (d)
                level ^= 1;
            h.push_back(level);
            break;
        case kMiller:
            // Flips fall between two zeros and in the middle of a 1. The bits give 01 11 10 01 11
            // 00 11 00.
            if (d == 0 && previous == 0)
                level ^= 1;
            h.push_back(level);
            if (d)
                level ^= 1;
            h.push_back(level);
            break;
        case kModifiedMiller:
            // A pause (low) for a quarter cell: in the second half of a 1, at the start of a 0
            // that follows a 0; drawn as a low half cell.
            h.push_back(d == 0 && previous == 0 ? 0 : 1);
            h.push_back(d ? 0 : 1);
            break;
        default: h.push_back(0); h.push_back(0); break;
        }
        previous = d;
    }
    return h;
}

void LineCodePicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(200, 200, 200));
    // One line more than there are cells, to close the last one.
    for (int i = 0; i <= kBitCount; ++i)
        p.drawLine(kLeft + i * kCell, kTop - 2, kLeft + i * kCell, kBottom + 2);
    p.setPen(Qt::black);
    for (int i = 0; i < kBitCount; ++i)
        p.drawText(QRect(kLeft + i * kCell, kBottom + 4, kCell, kTextY - kBottom), Qt::AlignCenter,
                   QString::number(kBits[i]));
    const bool three = ThreeLevel(m_code);
    // Three levels map 1, 0 and 2 to y 6, 23 and 40; two levels use only 6 and 40.
    auto yOf = [three](int level) {
        if (three)
            return level == 1 ? kTop : level == 2 ? kBottom : (kTop + kBottom) / 2;
        return level ? kTop : kBottom;
    };
    const std::vector<int> cells = HalfCells(m_code);
    p.setPen(QPen(QColor(0, 0, 160), 2));
    // Starting at the first level avoids a vertical edge at the left end.
    int y = yOf(cells.empty() ? 0 : cells[0]);
    for (size_t k = 0; k < cells.size(); ++k) {
        // Multiplying before halving keeps cell borders on the grid although 29 is odd: k = 1
        // gives 23, k = 2 gives 38, the second grid line.
        const int x0 = kLeft + int(k) * kCell / 2, x1 = kLeft + int(k + 1) * kCell / 2;
        const int to = yOf(cells[k]);
        if (to != y)
            p.drawLine(x0, y, x0, to);
        y = to;
        p.drawLine(x0, y, x1, y);
    }
}
