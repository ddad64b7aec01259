#pragma once
// "Voltage Range Settings": two markers dragged along a vertical voltage scale choose the window
// in which one supply rail's voltage must stay during a capture. Voltages are whole numbers of
// 10 mV (250 is 2.50 V). The caller fills a VoltChkRange, runs the dialog and, after OK, reads
// the two marker values back, the lower one first. The volt text and the encoder of the window
// into the firmware block serve the rail settings page and its block builder as well.

#include <QDialog>
#include <QPixmap>
#include <QRect>

#include <cstdint>

class QLineEdit;
class QPushButton;
class QWidget;

struct VoltChkRange
{
    int32_t first;   // first marker
    int32_t second;  // second marker
    int32_t extra1;  // kept, not shown
    int32_t extra2;
    int32_t minimum; // scale
    int32_t maximum;
    int32_t rail;    // 0 for the first rail
};
static_assert(sizeof(VoltChkRange) == 28, "seven 32-bit values");

class cVoltChk : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kNoMarker = 2;

    cVoltChk(VoltChkRange *range, QWidget *parent = nullptr);
    ~cVoltChk() override;

    static QString FormatVolts(int v);
    // The window as the instrument compares it: a 12-bit reading of a 4.00 V full scale, left-
    // aligned in 16 bits. Disabled: low 0, high 0xFFFF, extra untouched. Returns true.
    static bool EncodeFwWindow(uint16_t *highOut, uint16_t *lowOut, uint16_t *extraOut, uint16_t high,
                               uint16_t low, bool enabled);

    int First() const { return m_iValue[0]; }
    int Second() const { return m_iValue[1]; }
    int Extra1() const { return m_iExtra[0]; }
    int Extra2() const { return m_iExtra[1]; }
    int Dragged() const { return m_iDrag; }
    QRect GrabRect(int marker) const { return m_grab[marker & 1]; }
    QWidget *DrawArea() const { return m_pDraw; }
    // Height of a value and value of a height, in dialog coordinates.
    int YOf(int v) const;
    int ValueOf(int y) const;
    // The voltage ticks the scale shows (0.5 V apart).
    QList<int> TickValues() const;

public slots:
    void on_bnDefault_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked() { reject(); }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void BuildForm();
    void PlaceGrabRects();
    void UpdateRangeText();
    QRect DrawRect() const;

    int m_iValue[2];
    int m_iExtra[2];
    int m_iMin;
    int m_iMax;
    int m_iRail;
    int m_iRange;
    QRect m_grab[2];
    int m_iDrag = kNoMarker;
    QPixmap m_pic[2];

    QWidget *m_pDraw = nullptr;
    QLineEdit *m_pShowRange = nullptr;
    QPushButton *m_pDefault = nullptr;
    QPushButton *m_pOK = nullptr;
    QPushButton *m_pCancel = nullptr;
};
