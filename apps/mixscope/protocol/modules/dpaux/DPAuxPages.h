#pragma once
// The module's settings page and filter widget, as the row's page slots make them.

class PAProtocolSession;
class cCommonFilterDlg;
class cCommonSetDlg;

cCommonSetDlg *DPAuxCreateSettingWidget(PAProtocolSession *session);
// One filter for the one record table: the table argument is not used.
cCommonFilterDlg *DPAuxCreateFilterWidget(PAProtocolSession *session, int table);
