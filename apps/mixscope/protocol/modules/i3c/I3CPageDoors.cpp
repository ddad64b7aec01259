/*
 * Creates both pages without a parent, so the caller has to take ownership; a null argument gives
 * a null page.
 */
#include "apps/mixscope/protocol/modules/i3c/I3CPageDoors.h"

#include "apps/mixscope/protocol/modules/i3c/I3CFilterWidget.h"
#include "apps/mixscope/protocol/modules/i3c/I3CSetDlg.h"

cCommonSetDlg *I3CMakeSettingPage(cI3CParam *param) { return param ? new I3CSetDlg(param) : nullptr; }
cCommonFilterDlg *I3CMakeFilterPage(cI3CFilter *filter) { return filter ? new I3CFilterWidget(filter) : nullptr; }
