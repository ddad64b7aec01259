#pragma once
// The module's settings page and filter widget, as the row's page slots make them.

class PAProtocolSession;
class cCommonFilterDlg;
class cCommonSetDlg;

cCommonSetDlg *SPMICreateSettingWidget(PAProtocolSession *session);
// SPMI has one filter for both record tables: the table argument is not used.
cCommonFilterDlg *SPMICreateFilterWidget(PAProtocolSession *session, int table);
