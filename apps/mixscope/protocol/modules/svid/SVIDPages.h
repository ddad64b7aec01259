#pragma once
// The module's settings page and filter widget, as the row's page slots make them.

class PAProtocolSession;
class cCommonFilterDlg;
class cCommonSetDlg;

cCommonSetDlg *SVIDCreateSettingWidget(PAProtocolSession *session);
// SVID has one record table: the table argument is not used.
cCommonFilterDlg *SVIDCreateFilterWidget(PAProtocolSession *session, int table);
