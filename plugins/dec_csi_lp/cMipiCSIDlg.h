#pragma once
// The settings dialog of the CSI low-power decoder: the shared D-PHY dialog without the DCS
// choice, which a camera link has no use for.

#include "plugins/framework/dphy/DphyLpDialog.h"

class cMipiCSIDlg : public DphyLpDialog
{
    Q_OBJECT
public:
    explicit cMipiCSIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);
};
