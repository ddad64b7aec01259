#pragma once
// The editor of one SVI2 packet condition. Its SVD part compares the domain selectors, PSI0_L,
// PSI1_L, TFN, the load-line slope and offset trims (each a list whose first entry is don't
// care) and the VID code under one of four comparisons, the SVD bits comparison negatable. Its
// SVT part compares the telemetry mode bits SVT1/SVT0 (negatable) and two 9-bit telemetry values
// under a comparison each; the mode bits decide whether the values read as voltages or as a
// voltage and a current. The AUX part is built but stays hidden. Created hidden and without a
// parent by its condition, which owns it.

#include <QWidget>

class SVI2_TrigObj;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;

class SVI2_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    // Comparison codes of the VID and the telemetry values.
    enum Compare : int
    {
        kEqual = 0,
        kNotEqual = 1,
        kGreater = 2,
        kLessOrEqual = 3,
    };

    explicit SVI2_TrigObjWidget(SVI2_TrigObj *owner, QWidget *parent = nullptr);

    void SaveToObject();
    void LoadFromObject();
    // Every list don't care, every comparison equal and not negated.
    void ClearFields();
    // The SVT part follows the object's SVT line flag (dropped to don't care when it is off).
    void ApplySvtEnable();
    void ApplyAuxEnable();
    // type 1: the negation icon of code on bnNotSVD (index 0) or bnNotSVT (1); type 2: the
    // comparison icon on bnOperSVID (2), bnOperVDD (3) or bnOperVDDNB (4).
    void ShowCompareIcon(int type, int code, int index);

    bool SvdNegated() const { return m_fSvdNegated; }
    bool SvtNegated() const { return m_fSvtNegated; }
    int SvidCode() const { return m_iSvidCode; }
    int VddCode() const { return m_iVddCode; }
    int VddnbCode() const { return m_iVddnbCode; }
    // The resource path of the icon a button shows.
    static QString CompareIconPath(int code);

    QGroupBox *gbSVDPacket = nullptr;
    QToolButton *bnNotSVD = nullptr;
    QComboBox *cbVDD = nullptr;
    QComboBox *cbVDDNB = nullptr;
    QComboBox *cbPSI0_L = nullptr;
    QComboBox *cbPSI1_L = nullptr;
    QComboBox *cbTFN = nullptr;
    QComboBox *cbLoadLineSlopeTrim = nullptr;
    QComboBox *cbOffsetTrim = nullptr;
    QToolButton *bnOperSVID = nullptr;
    QComboBox *cbSVID = nullptr;
    QGroupBox *gbSVTPacket = nullptr;
    QToolButton *bnNotSVT = nullptr;
    QComboBox *cbSVT1 = nullptr;
    QComboBox *cbSVT0 = nullptr;
    QToolButton *bnOperVDD = nullptr;
    QLabel *lbVDDVolt = nullptr;
    QComboBox *cbVDDVolt = nullptr;
    QToolButton *bnOperVDDNB = nullptr;
    QLabel *lbVDDNBVolt = nullptr;
    QComboBox *cbVDDNBVolt = nullptr;
    QGroupBox *gbAUX = nullptr;
    QComboBox *cbAUX = nullptr;

public slots:
    void on_bnNotSVD_clicked();
    void on_bnNotSVT_clicked();
    void on_bnOperSVID_clicked();
    void on_bnOperVDD_clicked();
    void on_bnOperVDDNB_clicked();
    void on_cbSVT1_currentIndexChanged(int index);
    void on_cbSVT0_currentIndexChanged(int index);
    void RefreshVDDVolt();
    void RefreshVDDNBVolt();
    void RefreshVDDNBCurrent();

private:
    void BuildForm();
    void FillLists();
    void ApplyTelemetryMode();
    void ResetSvtPart();

    SVI2_TrigObj *m_pOwner;
    bool m_fSvdNegated = false;
    bool m_fSvtNegated = false;
    int m_iSvidCode = 0;
    int m_iVddCode = 0;
    int m_iVddnbCode = 0;
};
