#pragma once
// The settings dialog of the SPI decoder over the host's _PLUGINCFG: the common settings and one
// panel per mode. It reads a converted copy of the block.

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QStackedWidget;
class QTimer;
class CColorPicker;
class CSpiVFunction;
class SpiPanelBase;

class cJxDlgSPI : public PluginSettingsDialog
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
    CColorPicker *Picker(int which) const { return m_colours->Picker(which); }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }
    QGroupBox *Frame() const { return m_frame; }
    SpiPanelBase *Panel(int mode) const { return m_panels[mode]; }
    bool MessageBlinkOn() const { return m_blink; }

public slots:
    void OnDefault() override;
    void OnModeChange();
    void OnExternalClock();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void OnInitDialog();
    void slideIn(QWidget *panel);
    int modeIndex() const;

    _PLUGINCFG m_view;        // the block as read, converted when of the older layout
    bool m_wasCurrent = true;
    int32_t m_externalChannel = -1;
    QString m_modeTexts[4];
    QComboBox *m_mode, *m_bitOrder, *m_dataValid, *m_columns;
    QCheckBox *m_external, *m_showIdle, *m_reduce;
    QSpinBox *m_clockSpin, *m_wordSize;
    QLabel *m_clockLabel, *m_clockTitle, *m_message, *m_wordSizeLabel;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    QGroupBox *m_frame;
    QStackedWidget *m_stack;
    SpiPanelBase *m_panels[4];
    CSpiVFunction *m_functions[4];
    QTimer *m_blinkTimer;
    QTimer *m_slideTimer;
    bool m_blink = false;
};
