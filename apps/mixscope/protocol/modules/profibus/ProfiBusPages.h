#pragma once
// The module's settings page and filter widget, as the row's page slots make them.

class PAProtocolSession;
class cCommonFilterDlg;
class cCommonSetDlg;

cCommonSetDlg *ProfiBusCreateSettingWidget(PAProtocolSession *session);
// PROFIBUS has one table: the table argument is not used.
cCommonFilterDlg *ProfiBusCreateFilterWidget(PAProtocolSession *session, int table);
