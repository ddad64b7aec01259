#pragma once
// The settings dialog of the I2C conversion-table decoder: the SCL and SDA channels, the list of
// conversion-table files ("JxI2C_CvtTab.txt" in the data folder) with the table in use, the label
// colours and the decoded range.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class CColorPicker;

class I2C_CvtTabDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit I2C_CvtTabDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // The colour pickers in the order of word 1's nibbles from bit 28 down.
    enum Picker { kAddress, kDataWrite, kDataRead, kStart, kRestart, kStop, kAck, kNack, kPickerCount };

    // Control access for tests.
    QSpinBox *ClkSpin() const { return m_channels->Spin(0); }
    QSpinBox *DataSpin() const { return m_channels->Spin(1); }
    QCheckBox *ImportBox() const { return m_import; }
    QListWidget *Tables() const { return m_tables; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *DelButton() const { return m_del; }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }
    CColorPicker *Picker(int which) const { return m_colours->Picker(which); }

public slots:
    void OnDefault() override;
    void OnImport();
    void OnAdd();
    void OnDel();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();
    void readList();
    void checkTable();
    void message(const QString &text);
    // The data folder the host sent; empty (and the user told) when there is none.
    QString dataFolder(bool tell);

    ChannelRows *m_channels;
    QCheckBox *m_import;
    QListWidget *m_tables;
    QPushButton *m_add, *m_del;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
