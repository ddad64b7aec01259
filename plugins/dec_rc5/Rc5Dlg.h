#pragma once
// The settings dialog of the RC-5 decoder, over the host's _PLUGINCFG: the channel, the extended
// and no-idle options, the decoding method with its picture, six label colours and the range.

#include "plugins/framework/dialog/IrSettingsDialog.h"

class QCheckBox;

class CJxPhilipRC5Dlg : public IrSettingsDialog
{
    Q_OBJECT
public:
    explicit CJxPhilipRC5Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QCheckBox *ExtendedMode() const { return m_extended; }
    QCheckBox *NoIdle() const { return m_noIdle; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();

    QCheckBox *m_extended;
    QCheckBox *m_noIdle;
};
