#pragma once
// The tab control of the condition editors. Presses on its free area are taken here, so that
// they neither reach the dialog nor close pop-ups.

#include <QTabWidget>

class cJxTabCtrl : public QTabWidget
{
    Q_OBJECT

public:
    explicit cJxTabCtrl(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
