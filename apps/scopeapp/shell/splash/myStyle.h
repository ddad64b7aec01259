#pragma once
// The program's style: Fusion, except that combo boxes open their list as a plain drop-down
// under the box rather than as a pop-up menu over it.

#include <QProxyStyle>

class myStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit myStyle(const QString &baseStyle = QStringLiteral("Fusion"));

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
