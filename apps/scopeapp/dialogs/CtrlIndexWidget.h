#pragma once
// The edit and delete buttons in the last column of a table row of the additional channels dialog.

#include <QWidget>

class QToolButton;

class CtrlIndexWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CtrlIndexWidget(QWidget *parent = nullptr);

    QToolButton *bnEdit = nullptr;
    QToolButton *bnDel = nullptr;

signals:
    void sig_EditBtnClicked();
    void sig_DelBtnClicked();
};
