#pragma once
// The example picture of a line code in the line decoding and line encoding dialogs: eight data
// bits on a grid, their values written under the cells and the line as the chosen code sends
// them (two or three levels). Drawn in code, 250 by 64 pixels.

#include <QWidget>

#include <vector>

class LineCodePicture : public QWidget
{
    Q_OBJECT
public:
    // The codes in the encoder's numbering.
    enum Code {
        kNrziOne, kNrziZero, kManchesterThomas, kManchesterIeee, kDifferentialManchester, kAmi, kAmiB8zs,
        kAmiHdb3, kPseudoternary, kMlt3, kCmi, kBiphaseMark, kMiller, kModifiedMiller, kCodeCount
    };

    explicit LineCodePicture(QWidget *parent = nullptr);

    void SetCode(int code);
    int Code() const { return m_code; }
    QSize sizeHint() const override { return QSize(250, 64); }

    // The line drawn for a code: a level per half bit cell (0 low, 1 high; three-level codes
    // 0 zero, 1 positive, 2 negative). Public for the tests.
    static std::vector<int> HalfCells(int code);
    static bool ThreeLevel(int code) { return code >= kAmi && code <= kMlt3; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_code = 0;
};
