#pragma once
// The module's settings page and filter widget, as the row's page slots make them.

class PAProtocolSession;
class cCommonFilterDlg;
class cCommonSetDlg;

cCommonSetDlg *BissCCreateSettingWidget(PAProtocolSession *session);
// BiSS-C has one record table: the port argument is not used.
cCommonFilterDlg *BissCCreateFilterWidget(PAProtocolSession *session, int port);
