/*
 * Shows a list's position and total and turns user input into signals. The panel passes in the
 * total, the current number and the button states. m_iTotal is the upper limit against which typed
 * numbers are checked. An accepted number leaves through sigTextEdited; when the panel then
 * reports the same number back through SetCurrent, the field is left alone, so typing is not
 * disturbed. The constructor starts from an empty list, with the buttons and number fields
 * disabled until the panel says otherwise.
 */
#include "apps/mixscope/protocol/lists/cRecordListToolbar.h"
#include "common/pictures/Pictures.h"

#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include "ui_cRecordListToolbar.h"

#include <QEvent>
#include <QIntValidator>

cRecordListToolbar::cRecordListToolbar(QWidget *parent)
    : QWidget(parent), ui(new Ui::cRecordListToolbar), m_metrics(QFont(QStringLiteral("Arial"), 9))
{
    InitPictures();
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->m_btnTop, &QToolButton::clicked, this, &cRecordListToolbar::onClickTop);
    connect(ui->m_btnBottom, &QToolButton::clicked, this, &cRecordListToolbar::onClickBottom);
    connect(ui->m_btnPrevious, &QToolButton::clicked, this, &cRecordListToolbar::onClickPrevious);
    connect(ui->m_btnNext, &QToolButton::clicked, this, &cRecordListToolbar::onClickNext);
    // textEdited fires for the user's edits and not for setText, so SetCurrent cannot trigger
    // onTextEdited.
    connect(ui->m_currRec, &QLineEdit::textEdited, this, &cRecordListToolbar::onTextEdited);
    // Without limits the validator admits any int; onTextEdited does the range check, because the
    // total changes. The field owns the validator.
    ui->m_currRec->setValidator(new QIntValidator(ui->m_currRec));
    SetTotal(0);
    SetButtonsEnabled(false);
    SetToolTips();
    ui->m_currRec->clear();
    FitNumberWidth(QString());
}

cRecordListToolbar::~cRecordListToolbar() { delete ui; }

QString cRecordListToolbar::TitleIconPath(int kind)
{
    return jx::pa::TableText(jx::pa::RecordListToolIcons, kind);
}

// Kept apart from the constructor so that changeEvent can translate the tips again.
void cRecordListToolbar::SetToolTips()
{
    ui->m_btnTop->setToolTip(tr("Go to Top"));
    ui->m_btnPrevious->setToolTip(tr("Go to Previous"));
    ui->m_currRec->setToolTip(tr("Current Packet"));
    ui->m_btnNext->setToolTip(tr("Go to Next"));
    ui->m_btnBottom->setToolTip(tr("Go to Bottom"));
    ui->m_btnAddBMK->setToolTip(tr("Add Bookmark"));
    ui->m_btnDelBMK->setToolTip(tr("Delete Bookmark"));
    ui->m_btnAddAllBMK->setToolTip(tr("Bookmark All"));
    ui->m_btnDelAllBMK->setToolTip(tr("Delete All Bookmark"));
    ui->m_btnSaveRptList->setToolTip(tr("Save to text"));
}

void cRecordListToolbar::ShowTotal()
{
    const QString text = QStringLiteral("/ %1").arg(m_iTotal);
    ui->m_totalRec->setText(text);
    // The label's own hint also counts the last glyph's overhang, which the advance leaves out.
    ui->m_totalRec->setMinimumWidth(0);
    // The last setFixedWidth set both limits, so they are lifted before the new text is measured.
    ui->m_totalRec->setMaximumWidth(QWIDGETSIZE_MAX);
    ui->m_totalRec->setFixedWidth(qMax(m_metrics.horizontalAdvance(text), ui->m_totalRec->sizeHint().width()));
}

void cRecordListToolbar::SetTotal(int n)
{
    m_iTotal = n;
    ShowTotal();
    ui->m_currRec->setEnabled(n > 0);
    ui->m_totalRec->setEnabled(n > 0);
}

void cRecordListToolbar::SetCurrent(int n)
{
    // A negative number means no current entry; the field keeps what it shows.
    if (n < 0)
        return;
    bool ok = false;
    const int shown = ui->m_currRec->text().toInt(&ok, 10);
    // The comparison is by value, so a typed "007" stays when n is 7.
    if (ok && shown == n)
        return; // the user's text and cursor stay
    const QString text = QString::number(n);
    ui->m_currRec->setText(text);
    FitNumberWidth(text);
}

void cRecordListToolbar::SetTitleIcon(int kind)
{
    const QString path = TitleIconPath(kind);
    if (!path.isEmpty())
        ui->m_Title->setPixmap(QPixmap(path));
}

// The number fields are not included; SetTotal switches those.
void cRecordListToolbar::SetButtonsEnabled(bool b)
{
    for (QToolButton *button : {ui->m_btnTop, ui->m_btnPrevious, ui->m_btnNext, ui->m_btnBottom,
                                ui->m_btnAddBMK, ui->m_btnDelBMK, ui->m_btnAddAllBMK,
                                ui->m_btnDelAllBMK, ui->m_btnSaveRptList})
        button->setEnabled(b);
}

void cRecordListToolbar::EnableTop(bool b) { ui->m_btnTop->setEnabled(b); }
void cRecordListToolbar::EnablePrevious(bool b) { ui->m_btnPrevious->setEnabled(b); }
void cRecordListToolbar::EnableNext(bool b) { ui->m_btnNext->setEnabled(b); }
void cRecordListToolbar::EnableBottom(bool b) { ui->m_btnBottom->setEnabled(b); }
void cRecordListToolbar::EnableAddBookmark(bool b) { ui->m_btnAddBMK->setEnabled(b); }
void cRecordListToolbar::EnableDelBookmark(bool b) { ui->m_btnDelBMK->setEnabled(b); }
void cRecordListToolbar::EnableAddAllBookmarks(bool b) { ui->m_btnAddAllBMK->setEnabled(b); }
void cRecordListToolbar::EnableDelAllBookmarks(bool b) { ui->m_btnDelAllBMK->setEnabled(b); }
void cRecordListToolbar::EnableSave(bool b) { ui->m_btnSaveRptList->setEnabled(b); }
void cRecordListToolbar::HideAddBookmark() { ui->m_btnAddBMK->hide(); }
void cRecordListToolbar::HideAddAllBookmarks() { ui->m_btnAddAllBMK->hide(); }

void cRecordListToolbar::FitNumberWidth(const QString &txt)
{
    // "42" is measured as "9999" and "1234" as "12349", so there is room for the next digit.
    QString sample = txt.length() < 3 ? QStringLiteral("999") : txt;
    sample += QLatin1Char('9');
    ui->m_currRec->setFixedWidth(m_metrics.horizontalAdvance(sample));
}

// Plain relays: the toolbar does not know the current row, so the receiver decides where to move.
void cRecordListToolbar::onClickTop() { emit sigClickTop(); }
void cRecordListToolbar::onClickBottom() { emit sigClickBottom(); }
void cRecordListToolbar::onClickPrevious() { emit sigClickPrevious(); }
void cRecordListToolbar::onClickNext() { emit sigClickNext(); }

void cRecordListToolbar::onTextEdited(const QString &txt)
{
    FitNumberWidth(txt);
    bool ok = false;
    const int n = txt.toInt(&ok, 10);
    // Entries count from 1. With a total of 5, "5" is sent on, while "0", "6", an empty field and
    // a number too large for int get the red border and send nothing.
    if (!txt.isEmpty() && ok && n > 0 && n <= m_iTotal) {
        ui->m_currRec->setStyleSheet(QString());
        emit sigTextEdited(txt);
    } else {
        ui->m_currRec->setStyleSheet(QStringLiteral("border: 1px solid red"));
    }
}

// setupUi connects these five slots by name, as on_<object>_<signal>; renaming a button in the
// form without its slot breaks the link at run time, not at compile time.
void cRecordListToolbar::on_m_btnDelBMK_clicked() { emit sigClickDelBMK(); }
void cRecordListToolbar::on_m_btnAddBMK_clicked() { emit sigClickAddBMK(); }
void cRecordListToolbar::on_m_btnDelAllBMK_clicked() { emit sigClickDelAllBMK(); }
void cRecordListToolbar::on_m_btnAddAllBMK_clicked() { emit sigClickAddAllBMK(); }
void cRecordListToolbar::on_m_btnSaveRptList_clicked() { emit sigClickSaveRptList(); }

void cRecordListToolbar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi puts the form's own texts back, so the tips and the total must be set
        // after it.
        ui->retranslateUi(this);
        SetToolTips();
        ShowTotal();
    }
    QWidget::changeEvent(event);
}
