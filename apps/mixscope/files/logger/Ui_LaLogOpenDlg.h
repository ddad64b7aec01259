/*
 * Lays out a column of file information, output folder, table of parts and two bottom rows, one
 * for choosing parts and one for a running conversion. Each bottom row is a widget of its own, so
 * that the dialog can swap them by showing one and hiding the other; setupUi itself hides neither.
 * setupUi has to run before any member pointer is used. It ends with retranslateUi, which fills in
 * the texts and can be called again, but also resets the value labels.
 */
#pragma once
// The form of the logger-file open dialog, in the manner of a designer form.

#include <QCheckBox>
#include <QComboBox>
#include "apps/mixscope/files/logger/LoggerForms.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

class Ui_LaLogOpenDlg
{
    // The form's texts are the dialog's: lupdate files them under its name too.
    Q_DECLARE_TR_FUNCTIONS(LaLogOpenDlg)

public:
    QVBoxLayout *verticalLayout;
    QGroupBox *groupBox;
    QGridLayout *gridLayout;
    QLabel *lbFileName;
    QGridLayout *gridLayout_2;
    // Listed in row order, not number order: label_4 names the end time and label_3 the record
    // size.
    QLabel *label_2, *label_4, *label_3;
    QLabel *lbStartTime, *lbEndTime, *lbRecSize;
    QGroupBox *gbOutputDir;
    QHBoxLayout *horizontalLayout_3;
    QComboBox *cbOutputDir;
    QToolButton *bnBrowse;
    QLabel *label_6;
    // One row per part. By the header texts the columns are 0 select, 1 load file, 2 start time, 3
    // end time and 4 file name; code that reads the table uses these numbers.
    QTableWidget *tbCvtSel;
    QWidget *wdCtrlWidget;
    QHBoxLayout *horizontalLayout;
    QPushButton *bnSelAll, *bnDeSelAll, *bnCvt, *bnCancel;
    QWidget *wdProcWidget;
    QHBoxLayout *horizontalLayout_2;
    QProgressBar *pbProgress;
    QPushButton *bnStop;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("LaLogOpenDlg"));
        dialog->resize(733, 700);
        // The minimum height equals the starting height of 700, so the user can shrink only the
        // width, from 733 to 700.
        dialog->setMinimumSize(700, 700);
        // Starts from the dialog's own font and changes the family alone, which keeps its size.
        // Child widgets inherit the result.
        QFont font = dialog->font();
        font.setFamily(QStringLiteral("Arial"));
        dialog->setFont(font);
        dialog->setWindowIcon(QIcon(QStringLiteral(":/icon/res/PCHDD.png")));
        verticalLayout = new QVBoxLayout(dialog);

        groupBox = new QGroupBox(dialog);
        groupBox->setObjectName(QStringLiteral("groupBox"));
        gridLayout = new QGridLayout(groupBox);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        lbFileName = named<QLabel>(groupBox, "lbFileName");
        gridLayout->addWidget(lbFileName, 0, 0);
        gridLayout_2 = new QGridLayout;
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        // Indents the three rows by 20 pixels under the file name; -1 leaves the other margins at
        // the layout's default.
        gridLayout_2->setContentsMargins(20, -1, -1, -1);
        label_2 = named<QLabel>(groupBox, "label_2");
        label_4 = named<QLabel>(groupBox, "label_4");
        label_3 = named<QLabel>(groupBox, "label_3");
        lbStartTime = named<QLabel>(groupBox, "lbStartTime");
        lbEndTime = named<QLabel>(groupBox, "lbEndTime");
        lbRecSize = named<QLabel>(groupBox, "lbRecSize");
        // The two arrays are read in parallel, so their order decides which value stands beside
        // which name: row 1 pairs label_4 with lbEndTime.
        QLabel *names[] = {label_2, label_4, label_3};
        QLabel *values[] = {lbStartTime, lbEndTime, lbRecSize};
        for (int row = 0; row < 3; ++row) {
            gridLayout_2->addWidget(names[row], row, 0);
            // Column 1 is a fixed gap of 20 pixels, while the expanding spacer in column 3 takes
            // the spare width and keeps the values close to their names.
            gridLayout_2->addItem(new QSpacerItem(20, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), row, 1);
            gridLayout_2->addWidget(values[row], row, 2);
            gridLayout_2->addItem(new QSpacerItem(40, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), row, 3);
        }
        gridLayout->addLayout(gridLayout_2, 1, 0);
        verticalLayout->addWidget(groupBox);

        gbOutputDir = new QGroupBox(dialog);
        gbOutputDir->setObjectName(QStringLiteral("gbOutputDir"));
        horizontalLayout_3 = new QHBoxLayout(gbOutputDir);
        horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
        horizontalLayout_3->setSpacing(5);
        horizontalLayout_3->setContentsMargins(40, 5, 5, 5);
        cbOutputDir = named<QComboBox>(gbOutputDir, "cbOutputDir");
        // The folder can be typed as well as picked, so the text may be empty or name a folder
        // that does not exist.
        cbOutputDir->setEditable(true);
        cbOutputDir->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        bnBrowse = named<QToolButton>(gbOutputDir, "bnBrowse");
        bnBrowse->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_Open.png")));
        horizontalLayout_3->addWidget(cbOutputDir);
        horizontalLayout_3->addWidget(bnBrowse);
        verticalLayout->addWidget(gbOutputDir);

        label_6 = named<QLabel>(dialog, "label_6");
        verticalLayout->addWidget(label_6);
        tbCvtSel = named<QTableWidget>(dialog, "tbCvtSel");
        // Needed before retranslateUi, because setHorizontalHeaderLabels labels existing columns
        // and adds none.
        tbCvtSel->setColumnCount(5);
        // Draws the arrow in the header only; it does not turn on sorting by the table.
        tbCvtSel->horizontalHeader()->setSortIndicatorShown(true);
        // The last rule gives the box its size, border and background in every state. The two
        // rules with a state add an image on top, so an unchecked box shows the plain gradient.
        tbCvtSel->setStyleSheet(QStringLiteral(
            "QTableView::indicator:checked { image: url(:/image/res/checkbox_checked.png); }\n"
            "QTableView::indicator:indeterminate { image: url(:/image/res/checkbox_tristate.png); }\n"
            "QTableView::indicator { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
            "stop:0 rgb(200, 229, 255), stop:1 white); width: 14px; height: 14px; border: 1px solid grey; }"));
        verticalLayout->addWidget(tbCvtSel);

        wdCtrlWidget = named<QWidget>(dialog, "wdCtrlWidget");
        horizontalLayout = new QHBoxLayout(wdCtrlWidget);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        // The two selection buttons pass a null icon and show text alone.
        bnSelAll = button(wdCtrlWidget, "bnSelAll", nullptr);
        bnDeSelAll = button(wdCtrlWidget, "bnDeSelAll", nullptr);
        bnCvt = button(wdCtrlWidget, "bnCvt", ":/icon/res/WZK_Open.png");
        bnCancel = button(wdCtrlWidget, "bnCancel", ":/icon/res/WZK_BTN_CANCEL.png");
        horizontalLayout->addWidget(bnSelAll);
        horizontalLayout->addWidget(bnDeSelAll);
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        horizontalLayout->addWidget(bnCvt);
        horizontalLayout->addWidget(bnCancel);
        verticalLayout->addWidget(wdCtrlWidget);

        wdProcWidget = named<QWidget>(dialog, "wdProcWidget");
        horizontalLayout_2 = new QHBoxLayout(wdProcWidget);
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
        pbProgress = named<QProgressBar>(wdProcWidget, "pbProgress");
        // One unit is a hundredth of a per cent, so 1500 stands for 15.00%. The plain %p in the
        // format below shows whole per cents.
        pbProgress->setMaximum(10000);
        pbProgress->setValue(0);
        pbProgress->setFormat(QStringLiteral("%p%"));
        bnStop = button(wdProcWidget, "bnStop", ":/icon/res/WZK_Stop.png");
        horizontalLayout_2->addWidget(pbProgress);
        horizontalLayout_2->addWidget(bnStop);
        verticalLayout->addWidget(wdProcWidget);

        retranslateUi(dialog);
        // Matches slots to widgets by object name, so it comes last, when the whole tree exists
        // under its names.
        QMetaObject::connectSlotsByName(dialog);
    }

    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(tr("Load LA Logger file (*.log)"));
        groupBox->setTitle(tr("Logger file information"));
        lbFileName->setText(tr("File name"));
        label_2->setText(tr("Start time"));
        label_4->setText(tr("End time"));
        label_3->setText(tr("Record Size"));
        // Placeholders, which stay visible when no log could be loaded. The real values have to be
        // set after this call, and set again if it is repeated.
        for (QLabel *l : {lbStartTime, lbEndTime, lbRecSize})
            l->setText(tr("TextLabel"));
        gbOutputDir->setTitle(tr("Output Directory"));
        label_6->setText(tr("Select conversion range from Logger file (*.log)"));
        // The order of the labels is the order of the column numbers, so moving one here without
        // the code that fills the rows would mislabel the data.
        tbCvtSel->setHorizontalHeaderLabels(
            {tr("Select"), tr("Load File"), tr("Start Time"), tr("End Time"), tr("File Name")});
        bnSelAll->setText(tr("Select All"));
        bnDeSelAll->setText(tr("Deselect All"));
        bnCancel->setText(tr("Cancel"));
        bnStop->setText(tr("Stop"));
    }

private:
    template <typename W>
    static W *named(QWidget *parent, const char *name)
    {
        return NamedFormWidget<W>(parent, name);
    }
    // Gives the form's push buttons a common minimum width, so short texts still make buttons of
    // even size. icon is a resource path, or null for no icon; parent is the row widget, so the
    // button is shown and hidden with its row.
    static QPushButton *button(QWidget *parent, const char *name, const char *icon)
    {
        auto *b = named<QPushButton>(parent, name);
        b->setMinimumWidth(80);
        if (icon)
            b->setIcon(QIcon(QLatin1String(icon)));
        return b;
    }
};
