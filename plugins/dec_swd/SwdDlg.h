#pragma once
// The settings dialog of the SWD decoder, over the host's _PLUGINCFG: the two channels and the
// glitch filter, the SELECT start values, the bit order, the DP bit-field option, the AP page
// (CSWDAPSetting) and the register filter page (CSWDFilter) on tabs, ten label colours and the
// decode range.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;

// The AP kind and what the decoder assumes of a MEM-AP at the capture's start.
class CSWDAPSetting : public QWidget
{
    Q_OBJECT
public:
    explicit CSWDAPSetting(QWidget *parent = nullptr);

    int Kind() const;
    void SetKind(int kind);
    QRadioButton *KindButton(int kind) const { return m_kind[kind]; }
    QCheckBox *ShowFields() const { return m_showFields; }
    QCheckBox *Endian() const { return m_endian; }
    QComboBox *EndianList() const { return m_endianList; }
    QComboBox *AutoIncrement() const { return m_autoInc; }
    QComboBox *AccessSize() const { return m_size; }
    void ApplyRules();
    void OnDefault() { SetKind(2); }

private:
    QRadioButton *m_kind[3];
    QCheckBox *m_showFields;
    QCheckBox *m_endian;
    QComboBox *m_endianList;
    QLabel *m_autoIncLabel;
    QComboBox *m_autoInc;
    QLabel *m_sizeLabel;
    QComboBox *m_size;
};

// Which registers' transactions get a report line: a check list built for an AP kind.
class CSWDFilter : public QWidget
{
    Q_OBJECT
public:
    explicit CSWDFilter(QWidget *parent = nullptr);

    QTreeWidget *List() const { return m_list; }
    // The stored word: the kind its bits were built for (bits 0-1) and the item bits from bit 2.
    void Load(uint32_t filter);
    // Shown for the AP kind chosen now: rebuilt, every item checked when the kind changed.
    void Show(int kind);
    // Hidden: the checks go back into the stored bits.
    void Hide();
    // The filter word of the list; false (word untouched) when the list is empty.
    bool ReadWord(uint32_t *filter) const;
    void OnDefault();

private:
    void build(int kind);

    QTreeWidget *m_list;
    int m_builtKind = 2;
    int m_storedKind = 2;
    uint32_t m_storedBits = 0;
};

class cJxDlgSWD : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxDlgSWD(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *GlitchFilter() const { return m_glitch; }
    QCheckBox *StartKnown() const { return m_startKnown; }
    QSpinBox *Bank() const { return m_bank; }
    QSpinBox *CtrlSel() const { return m_ctrlSel; }
    QLabel *BankText() const { return m_bankText; }
    QLabel *CtrlSelText() const { return m_ctrlSelText; }
    QRadioButton *MsbFirst() const { return m_msb; }
    QCheckBox *ShowDpFields() const { return m_showDp; }
    QTabWidget *Tabs() const { return m_tabs; }
    CSWDAPSetting *ApPage() const { return m_ap; }
    CSWDFilter *FilterPage() const { return m_filter; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void refreshTexts();
    void applyRules();
    void onTab(int index);

    ChannelRows *m_channels;
    QCheckBox *m_glitch;
    QCheckBox *m_startKnown;
    QLabel *m_bankText;
    QSpinBox *m_bank;
    QLabel *m_ctrlSelText;
    QSpinBox *m_ctrlSel;
    QRadioButton *m_lsb;
    QRadioButton *m_msb;
    QCheckBox *m_showDp;
    QTabWidget *m_tabs;
    CSWDAPSetting *m_ap;
    CSWDFilter *m_filter;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    uint32_t m_filterWord = 0;
    int m_kindAtFilter = 2; // the AP kind when the filter page was last shown (or at opening)
    int m_tab = 0;
};
