#pragma once
// The settings dialog of the Microwire decoder, over the host's _PLUGINCFG. It writes the block
// only on OK; Cancel and closing leave 2 in the result word.

#include "common/plugin/PluginContract.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class CColorPicker;

class CMicrowireDlg : public QDialog
{
    Q_OBJECT
public:
    // Pickers in the order of the colour word.
    enum Picker { kEwen, kWrite, kRead, kEwds, kErase, kEraseAll, kWriteAll, kPickerCount };
    enum Channel { kCs, kClk, kDi, kDo, kChannelCount };

    explicit CMicrowireDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QSpinBox *ChannelSpin(int which) const { return m_spins[which]; }
    QLabel *ChannelLabel(int which) const { return m_labels[which]; }
    CColorPicker *Colour(int which) const { return m_pickers[which]; }
    QComboBox *Parts() const { return m_parts; }
    QComboBox *Layout() const { return m_layout; }
    QComboBox *From() const { return m_from; }
    QComboBox *To() const { return m_to; }
    QRadioButton *CsHigh() const { return m_csHigh; }
    QRadioButton *CsLow() const { return m_csLow; }
    QRadioButton *DiRising() const { return m_diRising; }
    QRadioButton *DiFalling() const { return m_diFalling; }
    QRadioButton *DoRising() const { return m_doRising; }
    QRadioButton *DoFalling() const { return m_doFalling; }
    QPushButton *DefaultButton() const { return m_default; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

public slots:
    void OnDefault();
    void accept() override; // OnOK
    void reject() override; // OnCancel and closing

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void OnInitDialog();
    void updateLabels();
    void selectPart(uint32_t number);

    _PLUGINCFG *m_cfg;
    QSpinBox *m_spins[kChannelCount];
    QLabel *m_labels[kChannelCount];
    CColorPicker *m_pickers[kPickerCount];
    QComboBox *m_parts, *m_layout, *m_from, *m_to;
    QRadioButton *m_csHigh, *m_csLow, *m_diRising, *m_diFalling, *m_doRising, *m_doFalling;
    QPushButton *m_default, *m_ok, *m_cancel;
};
