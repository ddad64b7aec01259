#pragma once
// The import wizard's form, built in code the way a generated form is: every widget a member
// named as the form names it, setupUi building widgets and layouts, retranslateUi the texts.

#include <QtCore/QCoreApplication>

class QComboBox;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;
class QWidget;

class Ui_JxImportWizardDlg
{
public:
    QVBoxLayout *verticalLayout;
    QStackedWidget *stPageWidget;

    // Page 0: format and file.
    QWidget *page;
    QLabel *label_2, *label, *label_3, *label_4;
    QListWidget *ltFileFormat;
    QComboBox *cbFileName;
    QToolButton *bnBrowse;
    QPushButton *bnNext, *bnCancel;

    // Page 1: analog channels.
    QWidget *page_2;
    QLabel *label_5, *label_13, *label_6, *lbThreshold, *label_7, *label_8, *label_9, *label_10, *label_11, *label_12;
    QTableView *tbDsoImportView, *tbPreview;
    QPushButton *bnAddDSO, *bnDelDSO, *bnChangeDSO, *bnSR_Unit, *bnApply, *bnPrevious, *bnOK, *bnCancel_2;
    QWidget *wdDsoImportSetting, *wdInputSel;
    QGroupBox *gbDataProcess, *gbSeparator, *gbSampleItv, *gbTrigPos;
    QRadioButton *raComma, *raSpace, *raTab, *raSemi, *raOtherSep, *raSingleEnd, *raDiff_A, *raDiff_B;
    QRadioButton *raSRRefer, *raSRManual, *raTrigRefer, *raTrigManual;
    QLineEdit *edOtherSep, *edRow, *edCol, *edSR_Row, *edSR_Col, *edSampleRate, *edTR_Row, *edTR_Col, *edTrigPos;
    QComboBox *cbVoltUnit, *cbThreshold;

    // Page 2: LA text file.
    QWidget *page_3;
    QGroupBox *gbSeparator_2, *gbSampleItv_2;
    QRadioButton *raComma_2, *raSpace_2, *raTab_2, *raSemi_2, *raOtherSep_2, *raSRRefer_2, *raSRManual_2;
    QLineEdit *edOtherSep_2, *edSampleRate_2;
    QSpinBox *spRefColumn, *spStartRow;
    QPushButton *bnSR_Unit_2, *bnPrevious_2, *bnOK_2, *bnCancel_3;
    QLabel *label_16, *label_17, *label_14;
    QTableView *tbPreview_2;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

namespace Ui {
class JxImportWizardDlg : public Ui_JxImportWizardDlg
{
};
} // namespace Ui
