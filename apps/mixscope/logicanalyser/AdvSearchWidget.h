#pragma once
// The search bar above a report table: the column choice, the operator's label, one or two text
// fields, the option mark, Up, Down and the hit index; while a search runs a progress bar with
// a cancel button instead. It edits the handler's options record in place.

#include "apps/mixscope/logicanalyser/SearchOption.h"

#include <QWidget>

class QAbstractItemModel;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QToolButton;

class AdvSearchWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSingleTextChars = 63;
    static constexpr int kBoundChars = 31;

    AdvSearchWidget(SEARCH_OPTION *options, QWidget *parent = nullptr);

    // The handler's calls.
    void SetSearchModel(QAbstractItemModel *model);
    void SetBusy();
    void SetProgress(const QString &text, int percent);
    void SetSearchResult(bool found);
    void SetHitIndex(int index, int count);
    void FocusSearchInput();
    void Retranslate();

    // The pop-ups' calls.
    void ApplySearchOption(int op, int flags, int separator);
    void SetColumnMask(uint64_t mask);

    // Copies the shown text fields into the options; false when there is nothing to search for.
    bool StoreInput();
    void UpdateInputRow();

    bool IsBusy() const { return m_fBusy; }
    SEARCH_OPTION *Options() const { return m_pOptions; }

signals:
    void sig_UpdateSearchOption();
    void sig_ForceStopSearch();
    void sig_StartSearch(bool fUpward);
    void sig_JpToSearch(int iIndex);

public slots:
    void on_bnSearchSetting_clicked();
    void on_bnSearchUp_clicked();
    void on_bnSearchDown_clicked();
    void on_cbSearchCol_activated(int index);
    void on_bnCancel_clicked();
    void on_edText1_textChanged(const QString &text);
    void on_edText2_textChanged(const QString &text);
    void on_spSearchIndex_valueChanged(int value);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FillColumns();
    QStringList ColumnNames() const;
    void UpdateOptionMark();

    SEARCH_OPTION *m_pOptions;
    QAbstractItemModel *m_pModel = nullptr;
    bool m_fUpdating = false;
    bool m_fBusy = false;

    QToolButton *bnSearchSetting;
    QWidget *wdProgress;
    QProgressBar *pbProgress;
    QToolButton *bnCancel;
    QWidget *wdInput;
    QComboBox *cbSearchCol;
    QLabel *lbTextLead;
    QLineEdit *edText1;
    QLabel *lbTextMid;
    QLineEdit *edText2;
    QLabel *lbTextOption;
    QToolButton *bnSearchUp;
    QToolButton *bnSearchDown;
    QSpinBox *spSearchIndex;
};
