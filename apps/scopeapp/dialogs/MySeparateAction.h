#pragma once

// A menu entry that is a caption: a semi-bold text and a line to the menu's right edge, to
// group long menus.

#include <QString>
#include <QWidgetAction>

class MySeparateAction : public QWidgetAction
{
    Q_OBJECT
public:
    MySeparateAction(const QString &text, QObject *parent = nullptr);

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    QString m_text;
};
