#pragma once
// A menu separator with a title: the title in demi-bold, then a line across the rest of the
// menu's width. The trigger and quick-set menus head their groups with it.

#include <QString>
#include <QWidgetAction>

class MySeparateAction : public QWidgetAction
{
    Q_OBJECT
public:
    MySeparateAction(const QString &title, QWidget *parent);

    QString Title() const { return m_strTitle; }

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    QString m_strTitle;
};
