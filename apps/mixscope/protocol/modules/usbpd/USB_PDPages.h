#pragma once
// The module's settings page and filter widget, made for the protocol window.

class PAProtocolSession;
class cCommonSetDlg;
class cCommonFilterDlg;

cCommonSetDlg *USB_PDCreateSettingWidget(PAProtocolSession *session);
cCommonFilterDlg *USB_PDCreateFilterWidget(PAProtocolSession *session, int table);
