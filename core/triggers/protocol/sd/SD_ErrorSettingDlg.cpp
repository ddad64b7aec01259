/*
 * Shows the SD trigger's CRC and time-out checks and copies them to and from an SD_ClauseStruct.
 * The constructor builds the widgets, fills the lists, loads the clause and connects the slots
 * last, so loading does not trigger them. From then on edits stay in the widgets until OK writes
 * them all back. The four time-out choices share one numbering, which indexes the parallel arrays
 * of radio buttons and groups, and the slots keep one choice active at a time.
 */
#include "core/triggers/protocol/sd/SD_ErrorSettingDlg.h"

#include "core/triggers/protocol/sd/SD_ClauseStruct.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The values index the radios, groups and flags arrays in the methods below, so a change of order
// here must be made in each of those arrays too.
enum SdErrChoice : int
{
    kSdData2Data = 0,
    kSdCmdBusy = 1,
    kSdData2Crcs = 2,
    kSdCrcs2Data = 3,
};

// The list index equals the command number, because the constructor adds Cmd 0 to Cmd 63 in order.
// A number outside that range shows Cmd 0.
void SdShowCommand(QComboBox *box, int command)
{
    box->setCurrentIndex(command >= 0 && command < 64 ? command : 0);
}

} // namespace

// The clause is used but not deleted here, and it may be null: the form then opens with empty
// time-out fields and OK stores nothing. The order of steps matters, since the lists must have
// their entries before LoadSettings can select any.
SD_ErrorSettingDlg::SD_ErrorSettingDlg(SD_ClauseStruct *clause, QWidget *parent)
    : QDialog(parent)
    , m_clause(clause)
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The item data runs from 1 to 4, but loading and OK both use the index, 0 for ns to 3 for s,
    // which is how the clause numbers its time-out units.
    for (QComboBox *box : {cbDataTimeoutTimeUnit, cbCBusyTimeoutTimeUnit, cbCRCStatusTimeoutTimeUnit,
                           cbBusyTimeoutTimeUnit}) {
        const char *const units[4] = {"ns", "us", "ms", "s"};
        for (int u = 0; u < 4; ++u)
            box->addItem(QLatin1String(units[u]), u + 1);
    }
    for (int i = 0; i < 4; ++i)
        for (QComboBox *box : {cbRdCmd[i], cbWrCmd[i], cbBusyTimeoutSel[i]})
            for (int n = 0; n < 64; ++n)
                box->addItem(QStringLiteral("Cmd %1").arg(n), n);
    // One radio button has to be checked from the start, or switching the time-outs on would find
    // no choice to enable.
    rbchkData2Data->setChecked(true);
    for (QGroupBox *g : {gbTrigDataTimeout, gbTrigCRCStatusTimeout, gbTrigBusyTimeout, gbTrigCBusyTimeout})
        g->setEnabled(false);
    // This must come before LoadSettings so that the form shows the defaults it writes.
    if (m_clause && !m_clause->fErrChkStored)
        InitClauseDefaults();
    LoadSettings();
    // Both boxes are hidden but still loaded and read on OK, so a flag set in the clause is not
    // lost just because the user cannot see it.
    ckByPassCmd13->hide();
    ckAuxCRC->hide();
    // Slots are matched by name, on_ plus object name plus signal, so the object names set in
    // BuildForm must agree with the slot names. A renamed widget would lose its slot without a
    // compile error.
    QMetaObject::connectSlotsByName(this);
}

// Creates the widgets and their object names but leaves the combo boxes empty for the constructor
// to fill. Qt's parent and child tree owns everything made here, so the member pointers need no
// delete.
void SD_ErrorSettingDlg::BuildForm()
{
    setObjectName(QStringLiteral("SD_ErrorSettingDlg"));
    setWindowTitle(tr("SD Error Trigger Settings"));
    resize(736, 484);
    const QFont arial(QStringLiteral("Arial"));
    auto *top = new QVBoxLayout(this);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    top->addWidget(tabWidget);

    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tab"));
    tab->setFont(arial);
    auto *crc = new QVBoxLayout(tab);
    ckByPassCmd13 = new QCheckBox(tr("Accept CMD13 as a valid command while waiting for DATA starting"), tab);
    ckByPassCmd13->setObjectName(QStringLiteral("ckByPassCmd13"));
    ckAuxCRC = new QCheckBox(tr("Disable CRC check when AUX is low"), tab);
    ckAuxCRC->setObjectName(QStringLiteral("ckAuxCRC"));
    ckCRC7_Err = new QCheckBox(tr("Trigger on CMD (CRC7) error"), tab);
    ckCRC7_Err->setObjectName(QStringLiteral("ckCRC7_Err"));
    gbCRC16_Err = new QGroupBox(tr("Trigger on DATA (CRC16) error"), tab);
    gbCRC16_Err->setObjectName(QStringLiteral("gbCRC16_Err"));
    // The group's own check box is the CRC16 switch. While it is off, Qt disables the command
    // lists inside, though OK still stores their values.
    gbCRC16_Err->setCheckable(true);
    gbCRC16_Err->setChecked(false);
    gbCRC16_Err->setMinimumHeight(150);
    auto *lists = new QHBoxLayout(gbCRC16_Err);
    // The boxes are handed back through the array. Object names count from 1, so cbRdCmd[0] is
    // called cbRdCmd1.
    auto commandGroup = [&](const QString &title, const char *name, QComboBox **boxes, const char *boxName) {
        auto *g = new QGroupBox(title, gbCRC16_Err);
        g->setObjectName(QLatin1String(name));
        auto *row = new QHBoxLayout(g);
        for (int i = 0; i < 4; ++i) {
            boxes[i] = new QComboBox(g);
            boxes[i]->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(boxName)).arg(i + 1));
            row->addWidget(boxes[i]);
        }
        lists->addWidget(g);
    };
    commandGroup(tr("Read CMD list for CRC check"), "gbRdCmd", cbRdCmd, "cbRdCmd");
    commandGroup(tr("Write CMD list for CRC check"), "gbWrCmd", cbWrCmd, "cbWrCmd");
    // The casts give the list one common element type; without them the mixed pointer types would
    // not compile.
    for (QWidget *w : {static_cast<QWidget *>(ckByPassCmd13), static_cast<QWidget *>(ckAuxCRC),
                       static_cast<QWidget *>(ckCRC7_Err), static_cast<QWidget *>(gbCRC16_Err)})
        crc->addWidget(w);
    crc->addStretch(1);
    tabWidget->addTab(tab, tr("CRC Error Trigger"));

    auto *tab_2 = new QWidget;
    tab_2->setObjectName(QStringLiteral("tab_2"));
    auto *timeoutTop = new QVBoxLayout(tab_2);
    gbEnableTimeout = new QGroupBox(tr("Enable Timeout Trigger"), tab_2);
    gbEnableTimeout->setObjectName(QStringLiteral("gbEnableTimeout"));
    gbEnableTimeout->setCheckable(true);
    gbEnableTimeout->setChecked(false);
    timeoutTop->addWidget(gbEnableTimeout);
    auto *outer = new QVBoxLayout(gbEnableTimeout);
    auto *scroll = new QScrollArea(gbEnableTimeout);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    scroll->setWidget(inner);
    // Builds one time-out choice: a radio button, and below it a group with a picture, a limit and
    // a unit. The pointers are taken by reference so that each call sets the dialog's own members.
    auto choice = [&](QRadioButton *&radio, const QString &text, const char *radioName, QGroupBox *&group,
                      const char *groupName, const char *picture, const QString &limit, QLineEdit *&edit,
                      const char *editName, QComboBox *&unit, const char *unitName) {
        radio = new QRadioButton(text, inner);
        radio->setObjectName(QLatin1String(radioName));
        // The four choices are kept exclusive by their slots.
        radio->setAutoExclusive(false);
        column->addWidget(radio);
        group = new QGroupBox(inner);
        group->setObjectName(QLatin1String(groupName));
        auto *g = new QVBoxLayout(group);
        auto *image = new QLabel(group);
        image->setPixmap(QPixmap(QLatin1String(picture)));
        image->setMaximumSize(800, 100);
        g->addWidget(image);
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(tr("Trigger when"), group));
        auto *limitLabel = new QLabel(limit, group);
        // The red applies only while the label is enabled, so the limit text of the active choice
        // stands out from the other three.
        limitLabel->setStyleSheet(QStringLiteral("QLabel:enabled { color: rgb(255, 0, 0); }"));
        row->addWidget(limitLabel);
        edit = new QLineEdit(group);
        edit->setObjectName(QLatin1String(editName));
        row->addWidget(edit);
        unit = new QComboBox(group);
        unit->setObjectName(QLatin1String(unitName));
        row->addWidget(unit);
        row->addStretch(1);
        g->addLayout(row);
        column->addWidget(group);
        auto *line = new QFrame(inner);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        column->addWidget(line);
    };
    choice(rbchkData2Data, tr("Trigger on Data timeout after CMD/DATA"), "rbchkData2Data", gbTrigDataTimeout,
           "gbTrigDataTimeout", ":/image/res/SD_Data_Timeout.png", tr("wait Data time >"), edDataTimeoutTime,
           "edDataTimeoutTime", cbDataTimeoutTimeUnit, "cbDataTimeoutTimeUnit");
    choice(rbChkCmdBusy, tr("Trigger on Busy timeout After CMD"), "rbChkCmdBusy", gbTrigCBusyTimeout,
           "gbTrigCBusyTimeout", ":/image/res/SD_CBusy_Timeout.png", tr("Busy time >"), edCBusyTimeoutTime,
           "edCBusyTimeoutTime", cbCBusyTimeoutTimeUnit, "cbCBusyTimeoutTimeUnit");
    choice(rbchkData2Crcs, tr("Trigger on Data IDLE timeout before CRC status"), "rbchkData2Crcs",
           gbTrigCRCStatusTimeout, "gbTrigCRCStatusTimeout", ":/image/res/CRC_Idle.png",
           tr("wait CRC Status time >"), edCRCStatusTimeoutTime, "edCRCStatusTimeoutTime",
           cbCRCStatusTimeoutTimeUnit, "cbCRCStatusTimeoutTimeUnit");
    choice(rbchkCrcs2Data, tr("Trigger on Busy timeout after CRC Status"), "rbchkCrcs2Data", gbTrigBusyTimeout,
           "gbTrigBusyTimeout", ":/image/res/SD_Busy_Timeout.png", tr("Busy time >"), edBusyTimeoutTime,
           "edBusyTimeoutTime", cbBusyTimeoutTimeUnit, "cbBusyTimeoutTimeUnit");
    // This group lies outside the four choices because one arming list serves them all; Choose
    // switches its boxes off for the busy time-out after a command.
    auto *groupBox_6 =
        new QGroupBox(tr("The trigger function will be turned on only after receiving the following command"), inner);
    groupBox_6->setObjectName(QStringLiteral("groupBox_6"));
    auto *arming = new QHBoxLayout(groupBox_6);
    for (int i = 0; i < 4; ++i) {
        cbBusyTimeoutSel[i] = new QComboBox(groupBox_6);
        cbBusyTimeoutSel[i]->setObjectName(QStringLiteral("cbBusyTimeoutSel%1").arg(i + 1));
        arming->addWidget(cbBusyTimeoutSel[i]);
    }
    column->addWidget(groupBox_6);
    tabWidget->addTab(tab_2, tr("Timeout Trigger"));

    auto *buttons = new QHBoxLayout;
    auto button = [&](const QString &text, const char *name, const char *icon) {
        auto *b = new QPushButton(QIcon(QLatin1String(icon)), text, this);
        b->setObjectName(QLatin1String(name));
        b->setFont(arial);
        // Without this, pressing Enter in a limit field could trigger one of the buttons and close
        // the dialog.
        b->setAutoDefault(false);
        return b;
    };
    bnDefault = button(tr("Default"), "bnDefault", ":/icon/res/WZK_BTN_DEFAULT.png");
    bnOK = button(tr("OK"), "bnOK", ":/icon/res/WZK_BTN_OK.png");
    bnCancel = button(tr("Cancel"), "bnCancel", ":/icon/res/WZK_BTN_CANCEL.png");
    buttons->addWidget(bnDefault);
    buttons->addStretch(1);
    buttons->addWidget(bnOK);
    buttons->addWidget(bnCancel);
    top->addLayout(buttons);
}

// Needs a clause that is not null; the constructor checks that. Unlike the Default button, it
// gives the read and write lists different commands. It leaves fErrChkStored at 0, so a dialog
// that is cancelled and opened again starts from these defaults once more.
void SD_ErrorSettingDlg::InitClauseDefaults()
{
    SD_ClauseStruct &c = *m_clause;
    c.fAuxCRCOff = c.fTrigCRC16Err = c.fTrigCRC7Err = c.fByPassCmd13 = 0;
    c.fChkData2Data = c.fChkData2Crcs = c.fChkCrcs2Data = c.fChkCmdBusy = 0;
    const int arming[4] = {17, 18, 24, 25}, write[4] = {24, 25, 47, 54}, read[4] = {17, 18, 46, 53};
    for (int i = 0; i < 4; ++i) {
        c.iBusyTimeoutSel[i] = arming[i];
        c.iWrCmd[i] = write[i];
        c.iRdCmd[i] = read[i];
    }
    c.dDataTimeout = c.dCRCStatusTimeout = c.dBusyTimeout = c.dCBusyTimeout = 5.0;
    c.iDataTimeoutUnit = c.iCRCStatusTimeoutUnit = c.iBusyTimeoutUnit = c.iCBusyTimeoutUnit = 2;
}

// Copies the clause into the widgets. With no clause the widgets stay as the constructor left
// them.
void SD_ErrorSettingDlg::LoadSettings()
{
    if (!m_clause)
        return;
    SD_ClauseStruct &c = *m_clause;
    // Loading can change the clause: with AUX unused the option has no meaning, so its flag is
    // cleared there too, not just in the form.
    ckAuxCRC->setEnabled(c.fUsedAUX != 0);
    if (!ckAuxCRC->isEnabled())
        c.fAuxCRCOff = 0;
    ckAuxCRC->setChecked(c.fAuxCRCOff);
    ckCRC7_Err->setChecked(c.fTrigCRC7Err);
    gbCRC16_Err->setChecked(c.fTrigCRC16Err);
    const bool flags[4] = {c.fChkData2Data != 0, c.fChkCmdBusy != 0, c.fChkData2Crcs != 0, c.fChkCrcs2Data != 0};
    QRadioButton *radios[4] = {rbchkData2Data, rbChkCmdBusy, rbchkData2Crcs, rbchkCrcs2Data};
    bool any = false;
    for (int i = 0; i < 4; ++i)
        any = any || flags[i];
    // With no check on, the constructor's preselected data time-out stays chosen and the time-out
    // box stays off.
    if (any)
        for (int i = 0; i < 4; ++i)
            radios[i]->setChecked(flags[i]);
    if (any) {
        // The slot is called directly because it is not yet connected while the constructor runs.
        // The blocker keeps it from running twice if the form is loaded after connecting.
        const QSignalBlocker block(gbEnableTimeout);
        gbEnableTimeout->setChecked(true);
        on_gbEnableTimeout_toggled(true);
    }
    ckByPassCmd13->setChecked(c.fByPassCmd13);
    for (int i = 0; i < 4; ++i) {
        SdShowCommand(cbBusyTimeoutSel[i], c.iBusyTimeoutSel[i]);
        SdShowCommand(cbWrCmd[i], c.iWrCmd[i]);
        SdShowCommand(cbRdCmd[i], c.iRdCmd[i]);
    }
    // Six significant digits are shown, so 5.0 appears as 5, while 1234567 appears as 1.23457e+06
    // and OK would store 1234570.
    const auto number = [](double v) { return QString::number(v, 'g', 6); };
    edDataTimeoutTime->setText(number(c.dDataTimeout));
    edCBusyTimeoutTime->setText(number(c.dCBusyTimeout));
    edCRCStatusTimeoutTime->setText(number(c.dCRCStatusTimeout));
    edBusyTimeoutTime->setText(number(c.dBusyTimeout));
    // A unit outside 0 to 3 is shown as ms, index 2.
    const auto unit = [](QComboBox *box, int u) { box->setCurrentIndex(u >= 0 && u < 4 ? u : 2); };
    unit(cbDataTimeoutTimeUnit, c.iDataTimeoutUnit);
    unit(cbCBusyTimeoutTimeUnit, c.iCBusyTimeoutUnit);
    unit(cbCRCStatusTimeoutTimeUnit, c.iCRCStatusTimeoutUnit);
    unit(cbBusyTimeoutTimeUnit, c.iBusyTimeoutUnit);
}

void SD_ErrorSettingDlg::Choose(int choice)
{
    QRadioButton *radios[4] = {rbchkData2Data, rbChkCmdBusy, rbchkData2Crcs, rbchkCrcs2Data};
    QGroupBox *groups[4] = {gbTrigDataTimeout, gbTrigCBusyTimeout, gbTrigCRCStatusTimeout, gbTrigBusyTimeout};
    for (int i = 0; i < 4; ++i) {
        // The radio buttons are not auto-exclusive, so a click on the checked one unchecks it;
        // setting it again here keeps exactly one choice on. setChecked does not emit clicked, so
        // the slots are not entered again.
        radios[i]->setChecked(i == choice);
        groups[i]->setEnabled(i == choice);
    }
    // The arming commands are greyed out for the busy time-out after a command, yet OK stores them
    // for every choice.
    for (QComboBox *box : cbBusyTimeoutSel)
        box->setEnabled(choice != kSdCmdBusy);
}

void SD_ErrorSettingDlg::on_rbchkData2Data_clicked()
{
    Choose(kSdData2Data);
}

void SD_ErrorSettingDlg::on_rbchkData2Crcs_clicked()
{
    Choose(kSdData2Crcs);
}

void SD_ErrorSettingDlg::on_rbchkCrcs2Data_clicked()
{
    Choose(kSdCrcs2Data);
}

void SD_ErrorSettingDlg::on_rbChkCmdBusy_clicked()
{
    Choose(kSdCmdBusy);
}

// Switching off disables all four groups but keeps the radio buttons as they are, so switching on
// again returns to the same choice.
void SD_ErrorSettingDlg::on_gbEnableTimeout_toggled(bool on)
{
    QGroupBox *groups[4] = {gbTrigDataTimeout, gbTrigCBusyTimeout, gbTrigCRCStatusTimeout, gbTrigBusyTimeout};
    if (!on) {
        for (QGroupBox *g : groups)
            g->setEnabled(false);
        return;
    }
    // Tested in the order data, CRC status, busy after CRC status, busy after a command.
    const int order[4] = {kSdData2Data, kSdData2Crcs, kSdCrcs2Data, kSdCmdBusy};
    QRadioButton *radios[4] = {rbchkData2Data, rbChkCmdBusy, rbchkData2Crcs, rbchkCrcs2Data};
    // The first checked button wins. If a loaded clause has both the CRC status and the command
    // busy check on, only the CRC status group is enabled.
    for (int choice : order)
        if (radios[choice]->isChecked()) {
            for (int i = 0; i < 4; ++i)
                groups[i]->setEnabled(i == choice);
            return;
        }
}

// Resets the widgets only; the clause keeps its values until OK, and Cancel still drops the reset.
void SD_ErrorSettingDlg::on_bnDefault_clicked()
{
    ckAuxCRC->setChecked(false);
    ckCRC7_Err->setChecked(false);
    ckByPassCmd13->setChecked(false);
    gbCRC16_Err->setChecked(false);
    const int commands[4] = {17, 18, 24, 25};
    for (int i = 0; i < 4; ++i)
        for (QComboBox *box : {cbBusyTimeoutSel[i], cbWrCmd[i], cbRdCmd[i]})
            SdShowCommand(box, commands[i]);
    for (QLineEdit *e : {edDataTimeoutTime, edCBusyTimeoutTime, edCRCStatusTimeoutTime, edBusyTimeoutTime})
        e->setText(QStringLiteral("5"));
    for (QComboBox *u : {cbDataTimeoutTimeUnit, cbCBusyTimeoutTimeUnit, cbCRCStatusTimeoutTimeUnit,
                         cbBusyTimeoutTimeUnit})
        u->setCurrentIndex(2);
    // Each button is cleared by hand, since checking one does not uncheck the others when
    // auto-exclusion is off.
    rbchkData2Crcs->setChecked(false);
    rbchkCrcs2Data->setChecked(false);
    rbChkCmdBusy->setChecked(false);
    rbchkData2Data->setChecked(true);
    // Done explicitly because the toggled signal comes only on a change: if the time-out box is
    // already off, the last line calls no slot.
    for (QGroupBox *g : {gbTrigDataTimeout, gbTrigCRCStatusTimeout, gbTrigBusyTimeout, gbTrigCBusyTimeout})
        g->setEnabled(false);
    gbEnableTimeout->setChecked(false);
}

// The one place where edits reach the clause. With a null clause the dialog just closes as
// accepted.
void SD_ErrorSettingDlg::on_bnOK_clicked()
{
    if (m_clause) {
        SD_ClauseStruct &c = *m_clause;
        c.fAuxCRCOff = ckAuxCRC->isChecked();
        c.fTrigCRC16Err = gbCRC16_Err->isChecked();
        c.fTrigCRC7Err = ckCRC7_Err->isChecked();
        c.fByPassCmd13 = ckByPassCmd13->isChecked();
        // The time-out box gates all four flags, so a radio button left checked under a
        // switched-off box stores no check.
        const bool e = gbEnableTimeout->isChecked();
        c.fChkData2Data = e && rbchkData2Data->isChecked();
        c.fChkData2Crcs = e && rbchkData2Crcs->isChecked();
        c.fChkCrcs2Data = e && rbchkCrcs2Data->isChecked();
        c.fChkCmdBusy = e && rbChkCmdBusy->isChecked();
        for (int i = 0; i < 4; ++i) {
            c.iBusyTimeoutSel[i] = cbBusyTimeoutSel[i]->currentData().toInt();
            c.iWrCmd[i] = cbWrCmd[i]->currentData().toInt();
            c.iRdCmd[i] = cbRdCmd[i]->currentData().toInt();
        }
        // Text that is not a number, an empty field included, is stored as 0.
        c.dDataTimeout = edDataTimeoutTime->text().toDouble();
        c.dCRCStatusTimeout = edCRCStatusTimeoutTime->text().toDouble();
        c.dBusyTimeout = edBusyTimeoutTime->text().toDouble();
        c.dCBusyTimeout = edCBusyTimeoutTime->text().toDouble();
        c.iDataTimeoutUnit = cbDataTimeoutTimeUnit->currentIndex();
        c.iCRCStatusTimeoutUnit = cbCRCStatusTimeoutTimeUnit->currentIndex();
        c.iBusyTimeoutUnit = cbBusyTimeoutTimeUnit->currentIndex();
        c.iCBusyTimeoutUnit = cbCBusyTimeoutTimeUnit->currentIndex();
        // Marks the settings as confirmed: the next opening skips the first-open defaults, and the
        // clause's encode passes the mark on to the record.
        c.fErrChkStored = 1;
    }
    accept();
}

// Edits in the widgets are dropped, but what the constructor wrote to the clause, the defaults or
// a cleared AUX flag, is not undone.
void SD_ErrorSettingDlg::on_bnCancel_clicked()
{
    reject();
}
