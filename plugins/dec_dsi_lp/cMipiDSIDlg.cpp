/*
 * Opens the shared D-PHY dialog under the DSI title.
 */
#include "plugins/dec_dsi_lp/cMipiDSIDlg.h"

cMipiDSIDlg::cMipiDSIDlg(_PLUGINCFG *cfg, QWidget *parent) : DphyLpDialog(cfg, tr("MIPI DSI Settings"), true, parent)
{
}
