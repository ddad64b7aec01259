#pragma once
// The option pop-up of the search bar: text or value comparison with its details, and the
// multi-column compare with its logic and separator. Every change reaches the bar at once.

#include "apps/mixscope/logicanalyser/SearchPopup.h"

class AdvSearchWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

class SearchOptionWidget : public SearchPopup
{
    Q_OBJECT

public:
    SearchOptionWidget(int op, int flags, int separator, AdvSearchWidget *bar);

public slots:
    void on_raTextComp_clicked();
    void on_raValueComp_clicked();
    void on_ckRegExp_clicked();
    void on_ckCaseSense_clicked();
    void on_cbTextComp_currentIndexChanged(int index);
    void on_cbValueComp_currentIndexChanged(int index);
    void on_cbSep_currentIndexChanged(int index);
    void on_ckMultiCol_clicked();
    void on_cbColLogic_currentIndexChanged(int index);

private:
    void EnableControls();
    void Apply();
    void Changed();

    AdvSearchWidget *m_pBar;
    bool m_fMultiColumn = true;
    bool m_fUpdating = true;

    QRadioButton *raTextComp;
    QComboBox *cbTextComp;
    QCheckBox *ckRegExp;
    QCheckBox *ckCaseSense;
    QRadioButton *raValueComp;
    QComboBox *cbValueComp;
    QCheckBox *ckMultiCol;
    QLabel *lbColLogic;
    QComboBox *cbColLogic;
    QLabel *lbSep;
    QComboBox *cbSep;
};
