#pragma once
// The module's settings page and filter widget, as the row's page slots make them.

class PAProtocolSession;
class cCommonFilterDlg;
class cCommonSetDlg;

cCommonSetDlg *DUZ3CreateSettingWidget(PAProtocolSession *session);
// DUZ3 has one table: the table argument is not used.
cCommonFilterDlg *DUZ3CreateFilterWidget(PAProtocolSession *session, int table);
