#pragma once
// The DUZ3 settings dialog over the host's _PLUGINCFG: the channels of SVC, SVD and SVT, the
// display line, the register-model revision, CRC and target-count options, the clock-cycle check
// (its own dialog), twelve record colours, the decode range and the per-VR scale table, edited in
// place in its list and saved to the scale file on OK. Nothing reaches the block before OK, the
// clock-cycle choices included; an OK that cannot save the scale file writes nothing.

#include "plugins/dec_duz3/Duz3Settings.h"

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTableWidget;

// The clock-cycle check choices the dialog keeps until its OK.
struct Duz3ClockChoices {
    bool ackWait = false, tlmWait = false, svcInit = false;
    int timeout = 0;        // 0 400 ns, 1 500 ns, 2 600 ns
    bool accepted = false;  // the clock-cycle dialog was closed with OK
};

// The DefaultSettings body: the decoder words, colours, flags 0x2438, "Revision 2", target count
// 1 (not in force), settings version 2; the scale file and SvcTimeout are not touched.
void ApplyDefaultSettings(_PLUGINCFG *cfg);

class cJxDUZ3Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxDUZ3Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    const Duz3Settings &GetSettings() const { return m_settings; }
    Duz3ClockChoices &ClockChoices() { return m_clock; }

    QSpinBox *ChannelSpin(int i) const { return m_spins[i]; }
    QLabel *ChannelLabel(int i) const { return m_labels[i]; }
    QRadioButton *ShowSvd() const { return m_svd; }
    QRadioButton *ShowSvt() const { return m_svt; }
    QComboBox *Revision() const { return m_revision; }
    QCheckBox *AutoDetectCrc() const { return m_autoCrc; }
    QCheckBox *EnableCrc() const { return m_crc; }
    QCheckBox *TargetAmount() const { return m_target; }
    QSpinBox *TargetSpin() const { return m_targetSpin; }
    QLabel *TargetLabel() const { return m_targetLabel; }
    QPushButton *CheckClkCycles() const { return m_checkClk; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }
    QTableWidget *Table() const { return m_table; }
    QListWidget *Picker(int column) const;
    QLineEdit *Editor(int column) const;
    // The column kind of the layout shown: 0 "Revision 1" (labels), 1 "Revision 2" (texts).
    int ColumnKind() const;

    void BuildTableColumns(int revision);
    void ShowScaleTable(const VrScaleTable &table);
    void ReadScaleTableFromList(VrScaleTable *table) const;
    // Kind 0 VR type, 1 output current, 2 input current, 3 input voltage, 4 power: the code of the
    // row whose label (Revision 1) or text (Revision 2) is `text`; -1 when none.
    int CodeOfText(int kind, const QString &text) const;

public slots:
    void OnDefault() override;
    void reject() override;
    void OnTableClick(int row, int column);
    void OnRevisionChange(int index);

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openPicker(QListWidget *picker, int row, int column, const VrScaleNameTable &names, int limit, bool texts);
    void picked(QListWidget *picker);
    void commitEditor(QLineEdit *editor);
    void closeEditors();
    int columnLeft(int column) const;
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    void onCheckClkCycles();

    Duz3Settings m_settings;
    Duz3ClockChoices m_clock;
    QSpinBox *m_spins[3];
    QLabel *m_labels[3];
    QRadioButton *m_svd, *m_svt;
    QComboBox *m_revision;
    QCheckBox *m_autoCrc, *m_crc, *m_target;
    QSpinBox *m_targetSpin;
    QLabel *m_targetLabel;
    QPushButton *m_checkClk;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    QTableWidget *m_table;
    QListWidget *m_typePicker, *m_ioutPicker, *m_iinPicker, *m_vinPicker, *m_pwrPicker;
    QLineEdit *m_ioutEdit, *m_iinEdit, *m_vinMinEdit, *m_vinMaxEdit, *m_pwrEdit;
    int m_typePick[6] = {0, 0, 0, 0, 0, 0};
    int m_editRow = 0;
};

// The clock-cycle check dialog: which clock-cycle counts the decoder checks and the interface
// disable timeout. Its OK hands the choices to the parent dialog, which writes them on its own OK.
class cChkClkCyclesDlg : public QDialog
{
    Q_OBJECT
public:
    cChkClkCyclesDlg(Duz3ClockChoices *choices, QWidget *parent = nullptr);

    QCheckBox *AckWait() const { return m_ack; }
    QCheckBox *TlmWait() const { return m_tlm; }
    QCheckBox *SvcInit() const { return m_init; }
    class QSlider *Timeout() const { return m_slider; }
    QLabel *AckText() const { return m_ackText; }
    QLabel *TlmText() const { return m_tlmText; }
    QLabel *InitText() const { return m_initText; }

public slots:
    void accept() override;

private:
    void onSvcInit();

    Duz3ClockChoices *m_choices;
    QCheckBox *m_ack, *m_tlm, *m_init;
    class QSlider *m_slider;
    QLabel *m_ackText, *m_tlmText, *m_initText;
    QLabel *m_unitLabels[4];
};
