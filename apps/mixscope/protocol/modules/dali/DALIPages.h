#pragma once
// The module's settings page and filter widget, as the row's page slots make them.

class PAProtocolSession;
class cCommonFilterDlg;
class cCommonSetDlg;

cCommonSetDlg *DALICreateSettingWidget(PAProtocolSession *session);
// DALI has one record table: the port argument is not used.
cCommonFilterDlg *DALICreateFilterWidget(PAProtocolSession *session, int port);
