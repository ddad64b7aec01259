#pragma once
// The module's two pages, made over its parameter set and filter; null while the module is
// built without them.

class cCommonFilterDlg;
class cCommonSetDlg;
class cI3CFilter;
class cI3CParam;

cCommonSetDlg *I3CMakeSettingPage(cI3CParam *param);
cCommonFilterDlg *I3CMakeFilterPage(cI3CFilter *filter);
