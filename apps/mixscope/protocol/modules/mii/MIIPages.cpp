#include "apps/mixscope/protocol/modules/mii/MIIPages.h"
cCommonSetDlg *MIICreateSettingWidget(PAProtocolSession *) { return nullptr; }
cCommonFilterDlg *MIICreateFilterWidget(PAProtocolSession *, int) { return nullptr; }
