/*
 * Builds the widget tree of the import wizard in code: a stacked widget with three pages, each
 * filled through nested layouts. setupUi creates and names the widgets, has retranslateUi write
 * their texts, selects the page shown first and finally connects the dialog's slots by object
 * name. The object names therefore matter as much as the member pointers: a slot finds its widget
 * only through the name. The widgets belong to their Qt parents, and the members are plain
 * pointers into that tree, usable once setupUi has run and until the dialog is destroyed.
 */
#include "apps/mixscope/files/import/wizard/JxImportWizardForm.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Creates one widget under parent, which then owns it. With a null parent the widget has no owner
// until it is added to a container, as happens with the three pages. W needs a constructor that
// takes just the parent.
template <typename W>
W *make(QWidget *parent, const char *name)
{
    W *w = new W(parent);
    // connectSlotsByName matches this text, so "bnNext" is what ties the Next button to
    // on_bnNext_clicked. A misspelt name still compiles, but the button then does nothing.
    w->setObjectName(QString::fromLatin1(name));
    // A family set on the widget itself wins over the one inherited from its parent, so a later
    // change of the dialog's font family does not reach these widgets.
    w->setFont(QFont(QStringLiteral("Arial")));
    return w;
}

// Creates a named layout. Given a widget, it becomes that widget's top layout and is owned by it;
// a widget can have just one. Without a widget it has no owner until addLayout hands it to an
// outer layout, so each such layout must be added somewhere.
template <typename L>
L *layout(const char *name, QWidget *on = nullptr)
{
    L *l = on ? new L(on) : new L();
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Takes up the spare width of a row, so what is added after it is pushed to the right edge. The 40
// by 20 is only the preferred size. The layout that receives the item owns it.
QSpacerItem *hSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Takes up the spare height of a column, so the widgets added before it stay together at the top
// instead of spreading out.
QSpacerItem *vSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

} // namespace

// Meant to run once for a dialog that has no layout yet: a second run would build a second set of
// widgets, and Qt would refuse to install another layout on the dialog.
void Ui_JxImportWizardDlg::setupUi(QDialog *dialog)
{
    // A name the caller has already given the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("JxImportWizardDlg"));
    dialog->resize(1157, 518);
    dialog->setFont(QFont(QStringLiteral("Arial")));
    // Only this outermost layout is kept in a member. The inner ones are locals, reachable later
    // only through their widgets, their parent layouts or their object names.
    verticalLayout = layout<QVBoxLayout>("verticalLayout", dialog);
    verticalLayout->setContentsMargins(5, 5, 5, 5);
    stPageWidget = make<QStackedWidget>(dialog, "stPageWidget");

    // Page 0.
    page = make<QWidget>(nullptr, "page");
    // The page has no parent yet; the stack adopts it once it is filled. Its widgets are made with
    // the page as parent from the start, so the nested layouts only arrange them and never decide
    // who owns them.
    auto *verticalLayout_4 = layout<QVBoxLayout>("verticalLayout_4", page);
    verticalLayout_4->setContentsMargins(5, 5, 5, 5);
    label_2 = make<QLabel>(page, "label_2");
    verticalLayout_4->addWidget(label_2);
    auto *verticalLayout_2 = layout<QVBoxLayout>("verticalLayout_2");
    // The left margin of 40 indents the format list below its heading; the file name block further
    // down uses the same indent.
    verticalLayout_2->setContentsMargins(40, 0, 0, 0);
    label = make<QLabel>(page, "label");
    verticalLayout_2->addWidget(label);
    ltFileFormat = make<QListWidget>(page, "ltFileFormat");
    // Expanding in height lets the list take the spare room of the page while the file name row
    // keeps its natural height.
    ltFileFormat->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout_2->addWidget(ltFileFormat);
    verticalLayout_4->addLayout(verticalLayout_2);
    label_3 = make<QLabel>(page, "label_3");
    verticalLayout_4->addWidget(label_3);
    auto *verticalLayout_3 = layout<QVBoxLayout>("verticalLayout_3");
    verticalLayout_3->setContentsMargins(40, 0, 0, 0);
    label_4 = make<QLabel>(page, "label_4");
    verticalLayout_3->addWidget(label_4);
    cbFileName = make<QComboBox>(page, "cbFileName");
    // Editable, so a path can be typed or pasted as well as picked from the list. The current text
    // need not be one of the list entries.
    cbFileName->setEditable(true);
    verticalLayout_3->addWidget(cbFileName);
    auto *horizontalLayout_2 = layout<QHBoxLayout>("horizontalLayout_2");
    horizontalLayout_2->addItem(hSpacer());
    bnBrowse = make<QToolButton>(page, "bnBrowse");
    // The button gets no text in retranslateUi, so the icon is all it shows. A path absent from
    // the compiled resources gives an empty icon without any error.
    bnBrowse->setIcon(QIcon(QStringLiteral(":/icon/res/FileBrowse32.png")));
    horizontalLayout_2->addWidget(bnBrowse);
    verticalLayout_3->addLayout(horizontalLayout_2);
    verticalLayout_4->addLayout(verticalLayout_3);
    auto *horizontalLayout = layout<QHBoxLayout>("horizontalLayout");
    horizontalLayout->addItem(hSpacer());
    bnNext = make<QPushButton>(page, "bnNext");
    horizontalLayout->addWidget(bnNext);
    bnCancel = make<QPushButton>(page, "bnCancel");
    horizontalLayout->addWidget(bnCancel);
    verticalLayout_4->addLayout(horizontalLayout);
    // The stack takes ownership and numbers pages in the order they are added: page is 0, page_2
    // is 1 and page_3 is 2. Code that switches pages by index depends on this order, so a new page
    // belongs at the end unless those indices are changed too.
    stPageWidget->addWidget(page);

    // Page 1.
    page_2 = make<QWidget>(nullptr, "page_2");
    // Two columns: on the left the channel table with its buttons above the settings, on the right
    // the file preview above the button row.
    auto *horizontalLayout_16 = layout<QHBoxLayout>("horizontalLayout_16", page_2);
    horizontalLayout_16->setContentsMargins(5, 5, 5, 5);
    auto *verticalLayout_12 = layout<QVBoxLayout>("verticalLayout_12");
    auto *horizontalLayout_4 = layout<QHBoxLayout>("horizontalLayout_4");
    auto *verticalLayout_6 = layout<QVBoxLayout>("verticalLayout_6");
    label_5 = make<QLabel>(page_2, "label_5");
    verticalLayout_6->addWidget(label_5);
    tbDsoImportView = make<QTableView>(page_2, "tbDsoImportView");
    tbDsoImportView->verticalHeader()->setVisible(false);
    verticalLayout_6->addWidget(tbDsoImportView);
    horizontalLayout_4->addLayout(verticalLayout_6);
    auto *verticalLayout_5 = layout<QVBoxLayout>("verticalLayout_5");
    // No text is set for this label here. Even empty it takes up a line, so the first button
    // starts about level with the table beside it and not with the table's heading.
    label_13 = make<QLabel>(page_2, "label_13");
    verticalLayout_5->addWidget(label_13);
    bnAddDSO = make<QPushButton>(page_2, "bnAddDSO");
    verticalLayout_5->addWidget(bnAddDSO);
    bnDelDSO = make<QPushButton>(page_2, "bnDelDSO");
    verticalLayout_5->addWidget(bnDelDSO);
    bnChangeDSO = make<QPushButton>(page_2, "bnChangeDSO");
    verticalLayout_5->addWidget(bnChangeDSO);
    verticalLayout_5->addItem(vSpacer());
    horizontalLayout_4->addLayout(verticalLayout_5);
    verticalLayout_12->addLayout(horizontalLayout_4);

    // One container around the settings groups, so that a single call to enable, disable or hide
    // it reaches all the fields inside.
    wdDsoImportSetting = make<QWidget>(page_2, "wdDsoImportSetting");
    auto *horizontalLayout_15 = layout<QHBoxLayout>("horizontalLayout_15", wdDsoImportSetting);
    gbDataProcess = make<QGroupBox>(wdDsoImportSetting, "gbDataProcess");
    auto *horizontalLayout_10 = layout<QHBoxLayout>("horizontalLayout_10", gbDataProcess);
    // Radio buttons exclude each other among those with the same parent widget, whatever layout
    // they sit in. All five separator choices must therefore have gbSeparator as parent, including
    // raOtherSep, which sits in a nested row.
    gbSeparator = make<QGroupBox>(gbDataProcess, "gbSeparator");
    auto *verticalLayout_7 = layout<QVBoxLayout>("verticalLayout_7", gbSeparator);
    raComma = make<QRadioButton>(gbSeparator, "raComma");
    raSpace = make<QRadioButton>(gbSeparator, "raSpace");
    raTab = make<QRadioButton>(gbSeparator, "raTab");
    raSemi = make<QRadioButton>(gbSeparator, "raSemi");
    for (QWidget *w : {static_cast<QWidget *>(raComma), static_cast<QWidget *>(raSpace), static_cast<QWidget *>(raTab),
                       static_cast<QWidget *>(raSemi)})
        verticalLayout_7->addWidget(w);
    auto *horizontalLayout_5 = layout<QHBoxLayout>("horizontalLayout_5");
    // No gap, so that the edit field reads as part of the "Other" choice.
    horizontalLayout_5->setSpacing(0);
    raOtherSep = make<QRadioButton>(gbSeparator, "raOtherSep");
    horizontalLayout_5->addWidget(raOtherSep);
    edOtherSep = make<QLineEdit>(gbSeparator, "edOtherSep");
    // The limit is in pixels, not characters: the field can be left empty or hold more than one
    // character.
    edOtherSep->setMaximumWidth(50);
    horizontalLayout_5->addWidget(edOtherSep);
    verticalLayout_7->addLayout(horizontalLayout_5);
    horizontalLayout_10->addWidget(gbSeparator);

    auto *verticalLayout_8 = layout<QVBoxLayout>("verticalLayout_8");
    auto *horizontalLayout_6 = layout<QHBoxLayout>("horizontalLayout_6");
    label_6 = make<QLabel>(gbDataProcess, "label_6");
    horizontalLayout_6->addWidget(label_6);
    cbVoltUnit = make<QComboBox>(gbDataProcess, "cbVoltUnit");
    horizontalLayout_6->addWidget(cbVoltUnit);
    verticalLayout_8->addLayout(horizontalLayout_6);
    // A separate parent for the three input choices. It makes them an exclusive group of their own
    // and lets them be shown or hidden together; the zero margins keep them in line with the rows
    // above and below.
    wdInputSel = make<QWidget>(gbDataProcess, "wdInputSel");
    auto *verticalLayout_14 = layout<QVBoxLayout>("verticalLayout_14", wdInputSel);
    verticalLayout_14->setContentsMargins(0, 0, 0, 0);
    auto *horizontalLayout_7 = layout<QHBoxLayout>("horizontalLayout_7");
    raSingleEnd = make<QRadioButton>(wdInputSel, "raSingleEnd");
    horizontalLayout_7->addWidget(raSingleEnd);
    lbThreshold = make<QLabel>(wdInputSel, "lbThreshold");
    lbThreshold->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout_7->addWidget(lbThreshold);
    cbThreshold = make<QComboBox>(wdInputSel, "cbThreshold");
    cbThreshold->setEditable(true);
    // Qt holds the list at ten entries, so appending to a full list adds nothing. Typed text can
    // still be used without being in the list.
    cbThreshold->setMaxCount(10);
    cbThreshold->setMaximumWidth(100);
    horizontalLayout_7->addWidget(cbThreshold);
    verticalLayout_14->addLayout(horizontalLayout_7);
    raDiff_A = make<QRadioButton>(wdInputSel, "raDiff_A");
    verticalLayout_14->addWidget(raDiff_A);
    raDiff_B = make<QRadioButton>(wdInputSel, "raDiff_B");
    verticalLayout_14->addWidget(raDiff_B);
    verticalLayout_8->addWidget(wdInputSel);
    // The two labels and the field form one sentence, "Data start from row [ ] to file end.", so
    // their order in the row matters.
    auto *horizontalLayout_8 = layout<QHBoxLayout>("horizontalLayout_8");
    label_7 = make<QLabel>(gbDataProcess, "label_7");
    // A plain line edit without a validator: whoever reads it has to deal with empty or
    // non-numeric text. The matching field on page 2 is a spin box, which always yields a number.
    edRow = make<QLineEdit>(gbDataProcess, "edRow");
    edRow->setMaximumWidth(100);
    label_8 = make<QLabel>(gbDataProcess, "label_8");
    horizontalLayout_8->addWidget(label_7);
    horizontalLayout_8->addWidget(edRow);
    horizontalLayout_8->addWidget(label_8);
    verticalLayout_8->addLayout(horizontalLayout_8);
    auto *horizontalLayout_9 = layout<QHBoxLayout>("horizontalLayout_9");
    label_9 = make<QLabel>(gbDataProcess, "label_9");
    edCol = make<QLineEdit>(gbDataProcess, "edCol");
    edCol->setMaximumWidth(100);
    horizontalLayout_9->addWidget(label_9);
    horizontalLayout_9->addWidget(edCol);
    verticalLayout_8->addLayout(horizontalLayout_9);
    horizontalLayout_10->addLayout(verticalLayout_8);
    horizontalLayout_15->addWidget(gbDataProcess);

    auto *verticalLayout_11 = layout<QVBoxLayout>("verticalLayout_11");
    // The group box is the parent of both raSRRefer and raSRManual, so choosing one clears the
    // other.
    gbSampleItv = make<QGroupBox>(wdDsoImportSetting, "gbSampleItv");
    auto *verticalLayout_9 = layout<QVBoxLayout>("verticalLayout_9", gbSampleItv);
    auto *horizontalLayout_11 = layout<QHBoxLayout>("horizontalLayout_11");
    horizontalLayout_11->setSpacing(3);
    // No tab order is set explicitly, so the Tab key follows the order in which widgets are
    // created. Keep the creation order in step with the order on screen.
    raSRRefer = make<QRadioButton>(gbSampleItv, "raSRRefer");
    edSR_Row = make<QLineEdit>(gbSampleItv, "edSR_Row");
    edSR_Row->setMaximumWidth(50);
    label_10 = make<QLabel>(gbSampleItv, "label_10");
    edSR_Col = make<QLineEdit>(gbSampleItv, "edSR_Col");
    edSR_Col->setMaximumWidth(50);
    // The loop needs a list with a single element type, and these are radio button, line edit and
    // label, hence the casts to QWidget. The list order is the order from left to right: "Row",
    // field, ", Column", field.
    for (QWidget *w : {static_cast<QWidget *>(raSRRefer), static_cast<QWidget *>(edSR_Row),
                       static_cast<QWidget *>(label_10), static_cast<QWidget *>(edSR_Col)})
        horizontalLayout_11->addWidget(w);
    verticalLayout_9->addLayout(horizontalLayout_11);
    auto *horizontalLayout_12 = layout<QHBoxLayout>("horizontalLayout_12");
    raSRManual = make<QRadioButton>(gbSampleItv, "raSRManual");
    edSampleRate = make<QLineEdit>(gbSampleItv, "edSampleRate");
    edSampleRate->setMaximumWidth(75);
    // The button shows the rate unit as its caption, and a click goes to on_bnSR_Unit_clicked. The
    // number beside it means nothing without that caption: 2 next to "GHz" is 2e9.
    bnSR_Unit = make<QPushButton>(gbSampleItv, "bnSR_Unit");
    bnSR_Unit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout_12->addWidget(raSRManual);
    horizontalLayout_12->addWidget(edSampleRate);
    horizontalLayout_12->addWidget(bnSR_Unit);
    verticalLayout_9->addLayout(horizontalLayout_12);
    verticalLayout_11->addWidget(gbSampleItv);
    // A second group box, so the trigger choice is independent of the sampling rate choice. With a
    // common parent the four radio buttons would allow only one selection between them.
    gbTrigPos = make<QGroupBox>(wdDsoImportSetting, "gbTrigPos");
    auto *verticalLayout_10 = layout<QVBoxLayout>("verticalLayout_10", gbTrigPos);
    auto *horizontalLayout_13 = layout<QHBoxLayout>("horizontalLayout_13");
    horizontalLayout_13->setSpacing(3);
    raTrigRefer = make<QRadioButton>(gbTrigPos, "raTrigRefer");
    edTR_Row = make<QLineEdit>(gbTrigPos, "edTR_Row");
    edTR_Row->setMaximumWidth(50);
    label_11 = make<QLabel>(gbTrigPos, "label_11");
    edTR_Col = make<QLineEdit>(gbTrigPos, "edTR_Col");
    edTR_Col->setMaximumWidth(50);
    for (QWidget *w : {static_cast<QWidget *>(raTrigRefer), static_cast<QWidget *>(edTR_Row),
                       static_cast<QWidget *>(label_11), static_cast<QWidget *>(edTR_Col)})
        horizontalLayout_13->addWidget(w);
    verticalLayout_10->addLayout(horizontalLayout_13);
    auto *horizontalLayout_14 = layout<QHBoxLayout>("horizontalLayout_14");
    raTrigManual = make<QRadioButton>(gbTrigPos, "raTrigManual");
    edTrigPos = make<QLineEdit>(gbTrigPos, "edTrigPos");
    horizontalLayout_14->addWidget(raTrigManual);
    horizontalLayout_14->addWidget(edTrigPos);
    verticalLayout_10->addLayout(horizontalLayout_14);
    verticalLayout_11->addWidget(gbTrigPos);
    horizontalLayout_15->addLayout(verticalLayout_11);
    verticalLayout_12->addWidget(wdDsoImportSetting);
    horizontalLayout_16->addLayout(verticalLayout_12);

    auto *verticalLayout_13 = layout<QVBoxLayout>("verticalLayout_13");
    label_12 = make<QLabel>(page_2, "label_12");
    verticalLayout_13->addWidget(label_12);
    tbPreview = make<QTableView>(page_2, "tbPreview");
    // The preview takes the spare height of the right column, which keeps the buttons at the
    // bottom.
    tbPreview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    tbPreview->verticalHeader()->setVisible(false);
    verticalLayout_13->addWidget(tbPreview);
    bnApply = make<QPushButton>(page_2, "bnApply");
    verticalLayout_13->addWidget(bnApply);
    auto *horizontalLayout_3 = layout<QHBoxLayout>("horizontalLayout_3");
    horizontalLayout_3->setSpacing(5);
    horizontalLayout_3->addItem(hSpacer());
    // Object names must be unique across all pages, because each button has its own slot. The
    // suffix does not tell the page: page 1 has bnPrevious, bnOK and bnCancel_2, while page 2 has
    // bnPrevious_2, bnOK_2 and bnCancel_3.
    bnPrevious = make<QPushButton>(page_2, "bnPrevious");
    bnOK = make<QPushButton>(page_2, "bnOK");
    bnCancel_2 = make<QPushButton>(page_2, "bnCancel_2");
    horizontalLayout_3->addWidget(bnPrevious);
    horizontalLayout_3->addWidget(bnOK);
    horizontalLayout_3->addWidget(bnCancel_2);
    verticalLayout_13->addLayout(horizontalLayout_3);
    horizontalLayout_16->addLayout(verticalLayout_13);
    stPageWidget->addWidget(page_2);

    // Page 2.
    page_3 = make<QWidget>(nullptr, "page_3");
    // This page mirrors the separator and rate groups of page 1 with its own widgets, so nothing
    // entered on one page shows up on the other by itself.
    auto *verticalLayout_19 = layout<QVBoxLayout>("verticalLayout_19", page_3);
    auto *horizontalLayout_22 = layout<QHBoxLayout>("horizontalLayout_22");
    auto *verticalLayout_17 = layout<QVBoxLayout>("verticalLayout_17");
    gbSeparator_2 = make<QGroupBox>(page_3, "gbSeparator_2");
    auto *verticalLayout_15 = layout<QVBoxLayout>("verticalLayout_15", gbSeparator_2);
    raComma_2 = make<QRadioButton>(gbSeparator_2, "raComma_2");
    raSpace_2 = make<QRadioButton>(gbSeparator_2, "raSpace_2");
    raTab_2 = make<QRadioButton>(gbSeparator_2, "raTab_2");
    raSemi_2 = make<QRadioButton>(gbSeparator_2, "raSemi_2");
    // All four are of one type, so no cast is needed here. The fixed height keeps the choices
    // close together when the page grows.
    for (QRadioButton *r : {raComma_2, raSpace_2, raTab_2, raSemi_2}) {
        r->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        verticalLayout_15->addWidget(r);
    }
    auto *horizontalLayout_17 = layout<QHBoxLayout>("horizontalLayout_17");
    horizontalLayout_17->setSpacing(0);
    raOtherSep_2 = make<QRadioButton>(gbSeparator_2, "raOtherSep_2");
    raOtherSep_2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    edOtherSep_2 = make<QLineEdit>(gbSeparator_2, "edOtherSep_2");
    edOtherSep_2->setMaximumWidth(50);
    horizontalLayout_17->addWidget(raOtherSep_2);
    horizontalLayout_17->addWidget(edOtherSep_2);
    verticalLayout_15->addLayout(horizontalLayout_17);
    verticalLayout_17->addWidget(gbSeparator_2);
    gbSampleItv_2 = make<QGroupBox>(page_3, "gbSampleItv_2");
    auto *verticalLayout_16 = layout<QVBoxLayout>("verticalLayout_16", gbSampleItv_2);
    auto *horizontalLayout_18 = layout<QHBoxLayout>("horizontalLayout_18");
    horizontalLayout_18->setSpacing(3);
    raSRRefer_2 = make<QRadioButton>(gbSampleItv_2, "raSRRefer_2");
    spRefColumn = make<QSpinBox>(gbSampleItv_2, "spRefColumn");
    // Columns count from 1 here. Qt forces other values into the range, so 0 becomes 1 and 120
    // becomes 99. The dialog's laRefColumn starts at -1, which this box cannot show; that state
    // has to be expressed by the radio buttons.
    spRefColumn->setRange(1, 99);
    horizontalLayout_18->addWidget(raSRRefer_2);
    horizontalLayout_18->addWidget(spRefColumn);
    verticalLayout_16->addLayout(horizontalLayout_18);
    auto *horizontalLayout_19 = layout<QHBoxLayout>("horizontalLayout_19");
    raSRManual_2 = make<QRadioButton>(gbSampleItv_2, "raSRManual_2");
    edSampleRate_2 = make<QLineEdit>(gbSampleItv_2, "edSampleRate_2");
    edSampleRate_2->setMaximumWidth(75);
    bnSR_Unit_2 = make<QPushButton>(gbSampleItv_2, "bnSR_Unit_2");
    bnSR_Unit_2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout_19->addWidget(raSRManual_2);
    horizontalLayout_19->addWidget(edSampleRate_2);
    horizontalLayout_19->addWidget(bnSR_Unit_2);
    verticalLayout_16->addLayout(horizontalLayout_19);
    verticalLayout_17->addWidget(gbSampleItv_2);
    auto *horizontalLayout_20 = layout<QHBoxLayout>("horizontalLayout_20");
    label_16 = make<QLabel>(page_3, "label_16");
    spStartRow = make<QSpinBox>(page_3, "spStartRow");
    // Rows also count from 1, whereas the dialog's laStartRow starts at 0. A zero-based index has
    // to be shifted by one on its way in and out: index 4 is shown as 5.
    spStartRow->setRange(1, 99);
    label_17 = make<QLabel>(page_3, "label_17");
    horizontalLayout_20->addWidget(label_16);
    horizontalLayout_20->addWidget(spStartRow);
    horizontalLayout_20->addWidget(label_17);
    verticalLayout_17->addLayout(horizontalLayout_20);
    verticalLayout_17->addItem(vSpacer());
    horizontalLayout_22->addLayout(verticalLayout_17);
    auto *verticalLayout_18 = layout<QVBoxLayout>("verticalLayout_18");
    label_14 = make<QLabel>(page_3, "label_14");
    tbPreview_2 = make<QTableView>(page_3, "tbPreview_2");
    // Unlike the two tables of page 1, this one keeps its vertical header.
    tbPreview_2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout_18->addWidget(label_14);
    verticalLayout_18->addWidget(tbPreview_2);
    // With stretch 1 against 0 for the settings column, the preview receives the extra width when
    // the dialog is enlarged.
    horizontalLayout_22->addLayout(verticalLayout_18, 1);
    verticalLayout_19->addLayout(horizontalLayout_22);
    auto *horizontalLayout_21 = layout<QHBoxLayout>("horizontalLayout_21");
    horizontalLayout_21->setSpacing(5);
    horizontalLayout_21->addItem(hSpacer());
    bnPrevious_2 = make<QPushButton>(page_3, "bnPrevious_2");
    bnOK_2 = make<QPushButton>(page_3, "bnOK_2");
    bnCancel_3 = make<QPushButton>(page_3, "bnCancel_3");
    horizontalLayout_21->addWidget(bnPrevious_2);
    horizontalLayout_21->addWidget(bnOK_2);
    horizontalLayout_21->addWidget(bnCancel_3);
    verticalLayout_19->addLayout(horizontalLayout_21);
    stPageWidget->addWidget(page_3);

    verticalLayout->addWidget(stPageWidget);
    // Has to come after the last page is built, because it writes through the pointers of widgets
    // on all three pages.
    retranslateUi(dialog);
    // The stack went to index 0 when its first page was added, so this is a real change of page.
    // Done before the connections below, it does not call on_stPageWidget_currentChanged; the
    // dialog has to prepare the first page it shows itself.
    stPageWidget->setCurrentIndex(1);
    // Connects each dialog slot named on_<object>_<signal> to the child of that name, so it must
    // follow the creation of the widgets; children added later are not covered. Slots whose names
    // contain no widget name, such as on_ItemTextChanged or onDSOSelectionChanged, need an
    // explicit connect. Connecting such a pair by hand as well as here would run the slot twice
    // per signal.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets texts only, so it can be run again after a language change. It also puts both unit buttons
// back to "GHz", so a caller that reruns it must restore the caption of the unit in use.
void Ui_JxImportWizardDlg::retranslateUi(QDialog *dialog)
{
    // The English text is the lookup key, and it is shown as it stands when no translation is
    // found. QT_TRANSLATE_NOOP returns its literal unchanged and only marks it for the extraction
    // tool, which cannot see through the lambda's variable. Both contexts must stay
    // "JxImportWizardDlg", or the lookup misses the extracted entries. Rewording a text drops its
    // existing translation.
    auto translated = [](const char *text) { return QCoreApplication::translate("JxImportWizardDlg", text); };
    dialog->setWindowTitle(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Import Setting Dialog")));
    label_2->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "File Format")));
    label->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Select a file format")));
    label_3->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Select File")));
    label_4->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Enter a file name or browse")));
    bnNext->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Next")));
    bnCancel->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Cancel")));
    label_5->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Channel List")));
    bnAddDSO->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Add New Data")));
    bnDelDSO->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Delete")));
    bnChangeDSO->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Change Source")));
    gbDataProcess->setTitle(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Data Process Settings")));
    gbSeparator->setTitle(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Separate by")));
    raComma->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Comma")));
    raSpace->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Space")));
    raTab->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Tab")));
    raSemi->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Semicolon")));
    raOtherSep->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Other: ")));
    label_6->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Voltage Unit:")));
    raSingleEnd->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Single End:")));
    lbThreshold->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Threshold")));
    raDiff_A->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Differential: Data+")));
    raDiff_B->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Differential: Data-")));
    label_7->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Data start from row")));
    label_8->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "to file end.")));
    label_9->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Get data from column")));
    gbSampleItv->setTitle(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Sampling Interval Settings")));
    raSRRefer->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Refering: Row")));
    label_10->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", ", Column")));
    raSRManual->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Sampling Rate = ")));
    // Starting caption only; it has to agree with the unit index the dialog starts with,
    // dsoRateUnit = 0.
    bnSR_Unit->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "GHz")));
    gbTrigPos->setTitle(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Trigger Position Settings")));
    raTrigRefer->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Refering: Row")));
    label_11->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", ", Column")));
    raTrigManual->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Trigger Position =")));
    label_12->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "File Preview")));
    bnApply->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Apply current settings to all channels")));
    bnPrevious->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Previous")));
    // The caption differs from the object name bnOK. The slot follows the name, so the wording can
    // change without touching any connection.
    bnOK->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Process")));
    bnCancel_2->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Cancel")));
    // Texts that also occur on page 1 share one translation, since context and source text are the
    // same. A different translation for this page would need a different source text or a
    // disambiguation string.
    gbSeparator_2->setTitle(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Separate by")));
    raComma_2->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Comma")));
    raSpace_2->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Space")));
    raTab_2->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Tab")));
    raSemi_2->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Semicolon")));
    raOtherSep_2->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Other: ")));
    gbSampleItv_2->setTitle(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Sampling Interval Settings")));
    raSRRefer_2->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Refering: Column")));
    raSRManual_2->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Sampling Rate = ")));
    // The dialog's laSampleRate starts at 1e9, which reads as 1 with this caption.
    bnSR_Unit_2->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "GHz")));
    label_16->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Data start from row")));
    label_17->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "to file end.")));
    label_14->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "File Preview")));
    bnPrevious_2->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Previous")));
    bnOK_2->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Process")));
    bnCancel_3->setText(translated(QT_TRANSLATE_NOOP("JxImportWizardDlg", "Cancel")));
}
