#pragma once
// The module's settings page and filter widget, as the row's page slots make them.

class PAProtocolSession;
class cCommonFilterDlg;
class cCommonSetDlg;

cCommonSetDlg *MIICreateSettingWidget(PAProtocolSession *session);
cCommonFilterDlg *MIICreateFilterWidget(PAProtocolSession *session, int table);
