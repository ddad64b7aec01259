#pragma once
// The settings dialog of the DSI low-power decoder: the shared D-PHY dialog with the DCS choice.

#include "plugins/framework/dphy/DphyLpDialog.h"

class cMipiDSIDlg : public DphyLpDialog
{
    Q_OBJECT
public:
    explicit cMipiDSIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);
};
