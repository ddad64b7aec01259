#pragma once
// The module's settings page and filter widget, as the row's page slots make them.

class PAProtocolSession;
class cCommonFilterDlg;
class cCommonSetDlg;

cCommonSetDlg *RFFECreateSettingWidget(PAProtocolSession *session);
// RFFE has one table: the table argument is not used.
cCommonFilterDlg *RFFECreateFilterWidget(PAProtocolSession *session, int table);
