#pragma once
// The "Channel" box of the protocol settings pages: which analyser channel carries each signal
// of the protocol (up to 16 rows), or the protocol's own connector; optionally a bit-rate entry,
// and the live measured rate of the selected signal from the program's one data-rate detector.

#include <QWidget>

class cDetectDataRate;
class cThresWidget;
class JxSpinBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QGraphicsScene;
class QGraphicsView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class cChannelWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 16;

    explicit cChannelWidget(QWidget *parent = nullptr);
    ~cChannelWidget() override;

    void Init(int channelCount, int rowCount, int picture, cThresWidget *thres, bool extendedPort, bool compact);
    void SetChannelLabel(int row, const QString &text);
    void SetTitle(const QString &text);
    void SetDetectButton(const QString &text, bool keepThreshold);
    void SetLAPort(bool extended);
    bool IsExtendedPort() const;
    // Rows outside 0-15 are ignored (a read gives 0).
    int GetRowChannel(int row) const;
    void SetRowChannel(int row, int channel);
    void SetRowEnabled(int row, bool enabled);
    void SetRowChecked(int row, bool checked);
    void SetOptionalRows(int n);
    bool OptionalRowsChecked() const;
    void EnableBitRate(const QString &name, bool useEdit, int mode);
    void SetBitRateText(const QString &text);
    void SetBitRate(int bitsPerSecond);
    int GetBitRate() const;
    void RestartDetect();
    void StartDataRateDetect(int channel);
    static void StopDataRateDetect();
    // The program's detector, or null.
    static cDetectDataRate *Detector();

    // Channels per sample the detector decodes with (32 unless a page captures fewer).
    int DetectChannelCount = 32;

    // The rate line for a measured rate r (edges per second).
    static QString RateText(int r, bool bitRateRow, int mode);
    // The restart waiting to fire, or null.
    QTimer *PendingRestart() const { return m_pTimer; }

signals:
    void sig_LAPortSelect();
    void sig_ExtPortSelect();
    void sig_ResetDetect();
    void sig_ChUpdate();

public slots:
    void UpdateUI();
    void onTimeOut();
    void On_UpdateWaveformUI();
    void on_m_LA_Port_Btn_clicked();
    void on_m_ExtnedPort_Btn_clicked();
    void on_m_GetBitrateBtn_clicked();
    void on_ThresChange();
    void on_SpinValueChanged(int value);
    void on_CheckStateChanged(bool checked);

protected:
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
    void DrawPicture(int picture);
    int DetectChannel() const;
    static QPoint MarkerPosition(int channel);

    QGroupBox *Channel_Box;
    QGraphicsView *m_ConnectorObj;
    QRadioButton *m_ExtnedPort_Btn;
    QRadioButton *m_LA_Port_Btn;
    QGraphicsView *m_DetectDataRateWft;
    QLabel *m_DataRateName;
    QLineEdit *m_DataRateEdit;
    QLabel *m_DataRateNameUnit;
    QFrame *line;
    QLabel *m_ChName;
    QLabel *m_Freq;
    QPushButton *m_GetBitrateBtn;
    QComboBox *m_DataRateCombo;
    QLabel *m_Version;

    QGraphicsScene *m_pScene = nullptr;
    int m_iPictureChannels = 0;
    cThresWidget *m_pThres = nullptr;
    QTimer *m_pTimer = nullptr;
    int m_iMode = 0;
    bool m_fKeepThreshold = false;
    int m_iRowCount = 0;
    int m_iPicture = 0;
    QCheckBox *m_pCheck[kRows] = {};
    QLabel *m_pLabel[kRows] = {};
    JxSpinBox *m_pSpin[kRows] = {};
    bool m_fCompact = false;
    int m_iOptionalRows = 0;
};
