#pragma once
// The seven-segment dialog's picture of a digit: the segments A-G and the point drawn as a lit
// "8." with each segment lettered, so that the channel rows can be matched to a display's pins.

#include <QWidget>

class SegmentPicture : public QWidget
{
    Q_OBJECT
public:
    explicit SegmentPicture(QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(kWidth, kHeight); }

    static constexpr int kWidth = 138, kHeight = 158;

protected:
    void paintEvent(QPaintEvent *event) override;
};
