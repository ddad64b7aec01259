#pragma once
// The settings dialog of the DMX512 decoder, over the host's _PLUGINCFG: the data channel, the
// baud rate or its measurement, and the decoded stretch.

#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class DMX512Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit DMX512Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QComboBox *Channel() const { return m_channel; }
    QCheckBox *AutoDetect() const { return m_auto; }
    QLineEdit *BaudRate() const { return m_baud; }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();

    QComboBox *m_channel;
    QCheckBox *m_auto;
    QLineEdit *m_baud;
    DecodeRangeBox *m_range;
    QLabel *m_titles[2];
};
