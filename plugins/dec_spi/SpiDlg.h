#pragma once
// The settings dialog of the SPI decoder over the host's _PLUGINCFG: the common settings and one
// panel per mode. It reads a converted copy of the block and writes the block only on OK;
// Cancel and closing leave 2 in the result word.

#include "common/plugin/PluginContract.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTimer;
class CColorPicker;
class CSpiVFunction;
class SpiPanelBase;

class cJxDlgSPI : public QDialog
{
    Q_OBJECT
public:
    explicit cJxDlgSPI(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // The defaults DefaultSettings writes (the dialog's and the panels' defaults, stored).
    static void WriteDefaults(_PLUGINCFG *cfg);

    // Control access for tests.
    QComboBox *Mode() const { return m_mode; }
    QCheckBox *ExternalClock() const { return m_external; }
    QSpinBox *ClockSpin() const { return m_clockSpin; }
    QLabel *ClockLabel() const { return m_clockLabel; }
    QLabel *Message() const { return m_message; }
    QComboBox *BitOrder() const { return m_bitOrder; }
    QSpinBox *WordSize() const { return m_wordSize; }
    QLabel *WordSizeLabel() const { return m_wordSizeLabel; }
    QComboBox *DataValid() const { return m_dataValid; }
    QCheckBox *ShowIdle() const { return m_showIdle; }
    QCheckBox *Reduce() const { return m_reduce; }
    QComboBox *Columns() const { return m_columns; }
    CColorPicker *Picker(int which) const { return m_pickers[which]; }
    QComboBox *From() const { return m_from; }
    QComboBox *To() const { return m_to; }
    QGroupBox *Frame() const { return m_frame; }
    SpiPanelBase *Panel(int mode) const { return m_panels[mode]; }
    QPushButton *DefaultButton() const { return m_default; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    bool MessageBlinkOn() const { return m_blink; }

public slots:
    void OnDefault();
    void OnModeChange();
    void OnExternalClock();
    void accept() override; // OnOK
    void reject() override; // OnCancel and closing

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void OnInitDialog();
    void slideIn(QWidget *panel);
    int modeIndex() const;

    _PLUGINCFG *m_cfg;
    _PLUGINCFG m_view;        // the block as read, converted when of the older layout
    bool m_wasCurrent = true;
    int32_t m_externalChannel = -1;
    QString m_modeTexts[4];
    QComboBox *m_mode, *m_bitOrder, *m_dataValid, *m_columns, *m_from, *m_to;
    QCheckBox *m_external, *m_showIdle, *m_reduce;
    QSpinBox *m_clockSpin, *m_wordSize;
    QLabel *m_clockLabel, *m_clockTitle, *m_message, *m_wordSizeLabel;
    CColorPicker *m_pickers[2];
    QGroupBox *m_frame;
    QStackedWidget *m_stack;
    SpiPanelBase *m_panels[4];
    CSpiVFunction *m_functions[4];
    QPushButton *m_default, *m_ok, *m_cancel;
    QTimer *m_blinkTimer;
    QTimer *m_slideTimer;
    bool m_blink = false;
};
