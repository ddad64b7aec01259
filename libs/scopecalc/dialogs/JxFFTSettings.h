// The FFT channel dialog: source, window, vertical unit with a scale and a reference level kept
// per unit, frequency range, name, on/off and peak annotation of the first FFT entry. Values are
// typed as texts with a unit and checked while typed; tool buttons and the wheel step them. Like
// the math dialog it has no accept step: every change is handed over at once.
#pragma once

#include "common/scope/AnalysisSettings.h"
#include "common/scope/CtrlPanelParam.h"

#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

class JxFFTSettings : public QDialog
{
    Q_OBJECT
public:
    JxFFTSettings(QFont font, CtrlPanelParam *param, void (*apply)(const _FFT_SETTINGS &), void (*changed)(),
                  QWidget *parent = nullptr);
    ~JxFFTSettings() override;

    _FFT_SETTINGS GetSettings() const { return m_settings; }
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The text readers and writers (values in hertz, or in the stored unit of the vertical unit
    // selected in the scale-unit list).
    bool ParseFreqText(const QString &text, int64_t *hz, int *unit) const;
    bool ParseVertText(const QString &text, bool minusAllowed, int64_t *value, int *unit) const;
    bool FormatVertText(int64_t value, QString *text) const;
    bool FormatVertLoadText(int64_t value, QString *text) const;
    static bool FormatFreqText(int64_t hz, QString *text);
    static bool FormatFreqLoadText(int64_t hz, QString *text);

private slots:
    void on_btnClose_clicked();
    void on_ckOnOff_clicked(bool checked);
    void on_cbFFTIndex_currentIndexChanged(int index);
    void on_cbSource_1_currentIndexChanged(int index);
    void on_cbWindow_currentIndexChanged(int index);
    void on_gbPeak_clicked();
    void on_spPeak_valueChanged(int value);
    void on_cbPeakUnit_currentIndexChanged(int index);
    void on_edDisplayName_textChanged(const QString &text);
    void on_cbScaleUnit_currentIndexChanged(int index);
    void on_bnScaleUp_clicked();
    void on_bnScaleDown_clicked();
    void on_btnRefLevel_L_clicked();
    void on_btnRefLevel_R_clicked();
    void on_btnRefLevel_Zero_clicked();
    void on_btnStart_L_clicked();
    void on_btnStart_R_clicked();
    void on_btnEnd_L_clicked();
    void on_btnEnd_R_clicked();
    void on_edStart_textEdited(const QString &text);
    void on_edEnd_textEdited(const QString &text);
    void on_edRefLevel_textEdited(const QString &text);
    void on_edScale_textEdited(const QString &text);

private:
    void SetupForm();
    void ConnectSlots();
    void InitControls(CtrlPanelParam *param);
    void LoadItem(int index);
    void LoadItemValues(int index);
    void ApplyItem();
    void ApplyFont();
    void UpdatePeakUnitItems(int unit);
    QStringList UnitTexts(int unit) const;
    const CtrlPanelSubItem *Current() const;
    void StepScale(bool up);
    void StepRefLevel(bool up);
    void StepStart(bool doubled);
    void StepEnd(bool doubled);
    void SetChecked(QLineEdit *box, bool valid);
    bool StartValid(const QString &text) const;
    bool EndValid(const QString &text) const;
    bool VertValid(const QString &text) const;

    _FFT_SETTINGS m_settings;
    CtrlPanelParam m_param;
    void (*m_apply)(const _FFT_SETTINGS &);
    void (*m_changed)();
    QFont m_font;
    int m_current = 0;
    bool m_initialised = false;
    bool m_loading = false;

    QComboBox *cbFFTIndex = nullptr;
    QCheckBox *ckOnOff = nullptr;
    QLabel *lbDisplayName = nullptr;
    QLineEdit *edDisplayName = nullptr;
    QGroupBox *gbSettings = nullptr;
    QGroupBox *gbSource_1 = nullptr;
    QComboBox *cbSource_1 = nullptr;
    QGroupBox *gbWindow = nullptr;
    QComboBox *cbWindow = nullptr;
    QGroupBox *gbPeak = nullptr;
    QLabel *label = nullptr;
    QSpinBox *spPeak = nullptr;
    QLabel *label_7 = nullptr;
    QComboBox *cbPeakUnit = nullptr;
    QGroupBox *gbVertical = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *edScale = nullptr;
    QToolButton *bnScaleUp = nullptr;
    QToolButton *bnScaleDown = nullptr;
    QLabel *label_6 = nullptr;
    QLineEdit *edRefLevel = nullptr;
    QToolButton *btnRefLevel_L = nullptr;
    QToolButton *btnRefLevel_Zero = nullptr;
    QToolButton *btnRefLevel_R = nullptr;
    QLabel *label_3 = nullptr;
    QComboBox *cbScaleUnit = nullptr;
    QGroupBox *gbHorizontal = nullptr;
    QLabel *label_4 = nullptr;
    QLineEdit *edStart = nullptr;
    QToolButton *btnStart_L = nullptr;
    QToolButton *btnStart_R = nullptr;
    QLabel *lbCenter = nullptr;
    QLineEdit *edCenterFreq = nullptr;
    QToolButton *btnCenter_L = nullptr;
    QToolButton *btnCenter_R = nullptr;
    QLabel *label_5 = nullptr;
    QLineEdit *edEnd = nullptr;
    QToolButton *btnEnd_L = nullptr;
    QToolButton *btnEnd_R = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnClose = nullptr;
};
