#pragma once
// The settings dialog of the Mini/Micro LED decoder, over the host's _PLUGINCFG: the three
// inputs, the driver family and chip, the sampling options, the skip after commands, the delay,
// the label colours and the decoded stretch.

#include "plugins/framework/dialog/FieldBinder.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class MiniLEDDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit MiniLEDDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QComboBox *Channel(int input) const { return m_channels[input]; }
    ColourPickerGrid *Colours() const { return m_colours; } // CMD, Data line 1, Data line 2
    QComboBox *Family() const { return m_family; }
    QComboBox *Chip() const { return m_chip; }
    QComboBox *Mode() const { return m_mode; }
    QComboBox *WordSize() const { return m_wordSize; }
    QComboBox *BitOrder() const { return m_bitOrder; }
    QComboBox *Gclk() const { return m_gclk; }
    QCheckBox *Ddr() const { return m_ddr; }
    QComboBox *DataEdge() const { return m_edge; }
    QCheckBox *Skip() const { return m_skip; }
    QComboBox *SkipCount() const { return m_skipCount; }
    QLineEdit *Delay() const { return m_delay; }
    QPushButton *Unit() const { return m_unit; }
    QComboBox *LedArray() const { return m_ledArray; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void fillChips(int family);
    void applyFamily();

    QComboBox *m_channels[3];
    ColourPickerGrid *m_colours;
    QComboBox *m_family, *m_chip, *m_mode, *m_wordSize, *m_bitOrder, *m_gclk, *m_edge, *m_skipCount, *m_ledArray;
    QCheckBox *m_ddr, *m_skip;
    QLineEdit *m_delay;
    QPushButton *m_unit;
    uint32_t m_unitIndex = 0;
    DecodeRangeBox *m_range;
    FieldBinder m_fields;
};
