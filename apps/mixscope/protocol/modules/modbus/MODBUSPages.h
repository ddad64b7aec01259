#pragma once
// The module's settings page and filter widget, as the row's page slots make them.

class PAProtocolSession;
class cCommonFilterDlg;
class cCommonSetDlg;

cCommonSetDlg *MODBUSCreateSettingWidget(PAProtocolSession *session);
// Modbus has one table: the table argument is not used.
cCommonFilterDlg *MODBUSCreateFilterWidget(PAProtocolSession *session, int table);
