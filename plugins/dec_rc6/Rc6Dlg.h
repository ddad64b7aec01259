#pragma once
// The settings dialog of the RC-6 decoder, over the host's _PLUGINCFG: the channel, the field
// width, the no-idle option, the decoding method with its picture, six label colours and the
// range.

#include "plugins/framework/dialog/IrSettingsDialog.h"

class QCheckBox;
class QComboBox;

class RC6Dlg : public IrSettingsDialog
{
    Q_OBJECT
public:
    explicit RC6Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QComboBox *Width() const { return m_width; }
    QCheckBox *NoIdle() const { return m_noIdle; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();

    QComboBox *m_width;
    QCheckBox *m_noIdle;
};
