#include "apps/mixscope/protocol/modules/i3c/I3CPageDoors.h"

cCommonSetDlg *I3CMakeSettingPage(cI3CParam *) { return nullptr; }
cCommonFilterDlg *I3CMakeFilterPage(cI3CFilter *) { return nullptr; }
