#pragma once
// The picture of an infrared decoder's encoding method in its settings dialog: a few Manchester
// cells as the demodulated line shows them, or the same cells as carrier bursts on the raw line.
// Drawn in code (the plug-ins carry no pictures), 160 by 80 pixels.

#include <QWidget>

class EncodingPicture : public QWidget
{
    Q_OBJECT
public:
    explicit EncodingPicture(QWidget *parent = nullptr);

    // The carrier picture, or the Manchester one.
    void SetCarrier(bool carrier);
    bool Carrier() const { return m_carrier; }
    QSize sizeHint() const override { return QSize(160, 80); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_carrier = false;
};
