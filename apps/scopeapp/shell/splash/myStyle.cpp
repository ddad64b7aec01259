/*
 * Answers a single hint of the base style, the combo-box pop-up one, with 0 and passes the others
 * on to QProxyStyle.
 */
#include "apps/scopeapp/shell/splash/myStyle.h"

static_assert(QStyle::SH_ComboBox_Popup == 25, "the combo-box pop-up hint");

myStyle::myStyle(const QString &baseStyle) : QProxyStyle(baseStyle) {}

int myStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                       QStyleHintReturn *returnData) const
{
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
