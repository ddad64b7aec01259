#pragma once
// The strip above every side record list: the list's title icon, navigation, the editable
// entry number beside the total, the bookmark buttons and Save. It holds no list data: it turns
// clicks into signals, checks the typed number, and shows what its panel gives it.

#include <QFontMetrics>
#include <QWidget>

namespace Ui {
class cRecordListToolbar;
}

class cRecordListToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit cRecordListToolbar(QWidget *parent = nullptr);
    ~cRecordListToolbar() override;

    int Total() const { return m_iTotal; }
    void SetTotal(int n);
    void SetCurrent(int n);
    void SetTitleIcon(int kind);
    void SetButtonsEnabled(bool b);

    void EnableTop(bool b);
    void EnablePrevious(bool b);
    void EnableNext(bool b);
    void EnableBottom(bool b);
    void EnableAddBookmark(bool b);
    void EnableDelBookmark(bool b);
    void EnableAddAllBookmarks(bool b);
    void EnableDelAllBookmarks(bool b);
    void EnableSave(bool b);
    void HideAddBookmark();
    void HideAddAllBookmarks();

    // The title icon of each panel kind (0 search, 1 trigger, 2 statistics, 3 bookmarks).
    static QString TitleIconPath(int kind);

signals:
    void sigClickTop();
    void sigClickBottom();
    void sigClickPrevious();
    void sigClickNext();
    void sigTextEdited(const QString &txt);
    void sigClickAddBMK();
    void sigClickDelBMK();
    void sigClickAddAllBMK();
    void sigClickDelAllBMK();
    void sigClickSaveRptList();

public slots:
    void onClickTop();
    void onClickBottom();
    void onClickPrevious();
    void onClickNext();
    void onTextEdited(const QString &txt);

private slots:
    void on_m_btnDelBMK_clicked();
    void on_m_btnAddBMK_clicked();
    void on_m_btnDelAllBMK_clicked();
    void on_m_btnAddAllBMK_clicked();
    void on_m_btnSaveRptList_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void SetToolTips();
    void ShowTotal();
    // The field is one digit wider than its text and never narrower than four digits.
    void FitNumberWidth(const QString &txt);

    Ui::cRecordListToolbar *ui;
    QFontMetrics m_metrics;
    int m_iTotal = 0;
};
