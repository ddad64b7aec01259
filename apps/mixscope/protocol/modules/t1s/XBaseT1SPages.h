#pragma once
// The module's settings page and filter widget, as the row's page slots make them.

class PAProtocolSession;
class cCommonFilterDlg;
class cCommonSetDlg;

cCommonSetDlg *XBaseT1SCreateSettingWidget(PAProtocolSession *session);
// XBaseT1S has one table: the table argument is not used.
cCommonFilterDlg *XBaseT1SCreateFilterWidget(PAProtocolSession *session, int table);
