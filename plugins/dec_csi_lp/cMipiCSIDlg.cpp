/*
 * Hands the shared D-PHY dialog its CSI title, with the DCS choice switched off.
 */
#include "plugins/dec_csi_lp/cMipiCSIDlg.h"

cMipiCSIDlg::cMipiCSIDlg(_PLUGINCFG *cfg, QWidget *parent) : DphyLpDialog(cfg, tr("MIPI CSI Settings"), false, parent)
{
}
