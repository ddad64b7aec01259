/*
 * Edits the auto-save settings: when to save, where, and which file kinds. The constructor builds
 * the form and fills it from a copy of the record, and apply() checks the folder, writes the form
 * back into that copy and stores it. The options of each file kind follow a path of their own:
 * editRow opens them in a second dialog and stores them as soon as that one is accepted, so
 * cancelling this dialog later does not undo them. The row lists for types, boxes, buttons and
 * settings are parallel and share one index.
 */
#include "apps/scopeapp/files/jobs/AutoSaveSettingDlg.h"

#include "apps/scopeapp/files/jobs/SaveAsSettingDlg.h"
#include "common/pictures/Pictures.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/SystemConfig.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// Works on copies of the settings and the roll state, so the caller's record is untouched.
// buildForm must run first, since everything after it fills the widgets it creates.
AutoSaveSettingDlg::AutoSaveSettingDlg(const AUTOSAVE_SETTING &setting, WfmSubWnd *window, int rollMode,
                                       QWidget *parent)
    : QDialog(parent), stSetting(setting), pWindow(window), iRollMode(rollMode)
{
    InitPictures();
    buildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    spTimeIntv->setRange(0.1, 100000);

    // Without a stored folder the document folder is offered; it is not stored until apply() runs.
    const QString folder = stSetting.saveDir();
    edDir->setText(folder.isEmpty() ? resolveDocumentFolder() : folder);
    if (stSetting.iSaveMode == 1)
        raSaveByTime->setChecked(true);
    else
        raSaveOnTrig->setChecked(true);
    // The spin box limits what it is given, so a stored interval of 0 shows as 0.1 s.
    spTimeIntv->setValue(double(stSetting.ui64Interval) / double(autosave::kPicoPerSecond));
    ckExcludeTimeout->setChecked(stSetting.fExcludeTimeout != 0);
    // setChecked does not emit clicked, so ticking the stored rows opens no options dialog.
    for (int k = 0; k < lstChecks.size(); ++k)
        lstChecks[k]->setChecked(stSetting.selectsRow(k));
    // The clicked handlers did not run while the form was filled, so the enabled states must be
    // set explicitly.
    updateEnabled();
    if (iRollMode) {
        lbWarning->setText(tr("Auto Save feature is not supported in Roll mode") + QStringLiteral("!"));
        lbWarning->show();
    } else {
        lbWarning->hide();
    }
}

void AutoSaveSettingDlg::buildForm()
{
    setObjectName(QStringLiteral("AutoSaveSettingDlg"));
    setWindowTitle(tr("Auto Save Settings"));
    resize(580, 376);
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/Save_speed.png")));
    auto *top = new QVBoxLayout(this);
    frAutoSave = new QFrame(this);
    frAutoSave->setObjectName(QStringLiteral("frAutoSave"));
    frAutoSave->setFont(QFont(QStringLiteral("Arial")));
    auto *fl = new QVBoxLayout(frAutoSave);
    raSaveOnTrig = new QRadioButton(tr("On Every Trigger"), frAutoSave);
    raSaveOnTrig->setObjectName(QStringLiteral("raSaveOnTrig"));
    raSaveOnTrig->setChecked(true);
    raSaveByTime = new QRadioButton(tr("By Time Interval"), frAutoSave);
    raSaveByTime->setObjectName(QStringLiteral("raSaveByTime"));
    fl->addWidget(raSaveOnTrig);
    fl->addWidget(raSaveByTime);
    wdTimeIntvSetting = new QWidget(frAutoSave);
    wdTimeIntvSetting->setObjectName(QStringLiteral("wdTimeIntvSetting"));
    auto *il = new QHBoxLayout(wdTimeIntvSetting);
    il->setContentsMargins(40, 0, 0, 0);
    auto *l1 = new QLabel(tr("Interval:"), wdTimeIntvSetting);
    l1->setObjectName(QStringLiteral("label"));
    spTimeIntv = new QDoubleSpinBox(wdTimeIntvSetting);
    spTimeIntv->setObjectName(QStringLiteral("spTimeIntv"));
    spTimeIntv->setDecimals(1);
    spTimeIntv->setRange(0.1, 100000);
    spTimeIntv->setSuffix(QStringLiteral(" s"));
    spTimeIntv->setPrefix(QString());
    spTimeIntv->setValue(1);
    auto *l2 = new QLabel(tr("(Range: 0.1 s to 100000 s)"), wdTimeIntvSetting);
    l2->setObjectName(QStringLiteral("label_2"));
    il->addWidget(l1);
    il->addWidget(spTimeIntv);
    il->addWidget(l2);
    il->addStretch();
    fl->addWidget(wdTimeIntvSetting);
    ckExcludeTimeout = new QCheckBox(tr("Excluding Timeout (Auto) Waveform"), frAutoSave);
    ckExcludeTimeout->setObjectName(QStringLiteral("ckExcludeTimeout"));
    fl->addWidget(ckExcludeTimeout);
    auto *l3 = new QLabel(tr("Save Directory"), frAutoSave);
    l3->setObjectName(QStringLiteral("label_3"));
    fl->addWidget(l3);
    auto *dirRow = new QHBoxLayout;
    dirRow->setContentsMargins(40, 0, 0, 0);
    edDir = new QLineEdit(frAutoSave);
    edDir->setObjectName(QStringLiteral("edDir"));
    bnBrowse = new QToolButton(frAutoSave);
    bnBrowse->setObjectName(QStringLiteral("bnBrowse"));
    bnBrowse->setIcon(QIcon(QStringLiteral(":/Pic/res/FileBrowse32.png")));
    dirRow->addWidget(edDir, 1);
    dirRow->addWidget(bnBrowse);
    fl->addLayout(dirRow);
    auto *group = new QGroupBox(tr("Save Format"), frAutoSave);
    group->setObjectName(QStringLiteral("groupBox_2"));
    auto *grid = new QGridLayout(group);
    grid->setObjectName(QStringLiteral("glFileSel"));
    const QFont rowFont(QStringLiteral("Arial"), 9);
    // Appends to all four lists in the same pass, which keeps row k, its box, its button and its
    // settings at the same index.
    for (int k = 0; k < autosave::kRows; ++k) {
        auto *box = new QCheckBox(autosave::rowLabel(k), group);
        auto *button = new QToolButton(group);
        button->setIcon(QIcon(QStringLiteral(":/Pic/res/WZK_BN_ADV.png")));
        box->setFont(rowFont);
        button->setFont(rowFont);
        grid->addWidget(box, k, 0);
        grid->addWidget(button, k, 1);
        // Connected to clicked rather than toggled, so only the user's own action opens the
        // options; the handler can untick the box without calling itself again.
        connect(box, &QCheckBox::clicked, this, &AutoSaveSettingDlg::onSettingChkClicked);
        connect(button, &QToolButton::clicked, this, &AutoSaveSettingDlg::onSettingBtnClicked);
        lstTypes.append(k);
        lstChecks.append(box);
        lstButtons.append(button);
        SAVEAS_SETTING row = loadAutoSaveType(k);
        // The stored path is dropped because editRow puts in the folder shown in the form each
        // time.
        row.strFilePath.clear();
        lstTypeSettings.append(row);
    }
    fl->addWidget(group);
    fl->addStretch();
    top->addWidget(frAutoSave, 1);

    auto *buttons = new QHBoxLayout;
    auto push = [&](const char *name, const QString &text, const char *icon) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(80);
        b->setIcon(QIcon(QLatin1String(icon)));
        // Push buttons in a dialog are auto-default otherwise, and Enter in the folder field could
        // then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    // The doubled ampersand shows as a single one; one alone would mark a shortcut key.
    bnOK = push("bnOK", tr("Apply && Start Auto Save"), ":/Pic/res/BtnOK.png");
    lbWarning = new QLabel(this);
    lbWarning->setObjectName(QStringLiteral("lbWarning"));
    QPalette palette = lbWarning->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(255, 0, 0));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(255, 0, 0));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    lbWarning->setPalette(palette);
    bnApply = push("bnApply", tr("Apply"), ":/Pic/res/BtnOK.png");
    bnCancel = push("bnCancel", tr("Cancel"), ":/Pic/res/BtnCancel.png");
    buttons->addWidget(bnOK);
    buttons->addWidget(lbWarning);
    buttons->addStretch();
    buttons->addWidget(bnApply);
    buttons->addWidget(bnCancel);
    top->addLayout(buttons);

    connect(bnOK, &QPushButton::clicked, this, &AutoSaveSettingDlg::on_bnOK_clicked);
    connect(bnApply, &QPushButton::clicked, this, &AutoSaveSettingDlg::on_bnApply_clicked);
    connect(bnCancel, &QPushButton::clicked, this, &AutoSaveSettingDlg::on_bnCancel_clicked);
    connect(bnBrowse, &QToolButton::clicked, this, &AutoSaveSettingDlg::on_bnBrowse_clicked);
    connect(raSaveByTime, &QRadioButton::clicked, this, &AutoSaveSettingDlg::on_raSaveByTime_clicked);
    connect(raSaveOnTrig, &QRadioButton::clicked, this, &AutoSaveSettingDlg::on_raSaveOnTrig_clicked);
}

// Derives every enabled state from the current ticks and the roll mode, so it can be called after
// any change. In roll mode the settings frame and the start button are off, while Apply stays
// usable.
void AutoSaveSettingDlg::updateEnabled()
{
    frAutoSave->setEnabled(!iRollMode);
    bnOK->setEnabled(!iRollMode);
    wdTimeIntvSetting->setEnabled(raSaveByTime->isChecked() && !iRollMode);
    // A row's options button is usable only while its box is ticked.
    for (int k = 0; k < lstChecks.size(); ++k)
        lstButtons[k]->setEnabled(lstChecks[k]->isChecked());
}

// Opens the options of one row and returns true only if they were accepted. A row outside the
// list, such as the -1 of a failed lookup, is refused.
bool AutoSaveSettingDlg::editRow(int row)
{
    if (row < 0 || row >= lstTypeSettings.size())
        return false;
    // A copy is edited, so a cancelled dialog leaves the row's settings as they were. The bitmap
    // row also keeps any type from FILE_BMP to FILE_JPG, since the picture formats share that row;
    // other rows need their exact type.
    SAVEAS_SETTING setting = lstTypeSettings[row];
    const int type = lstTypes[row];
    // A block stored for another type (or never stored) starts over as this row's type.
    if (setting.iFileType != type && !(type == FILE_BMP && setting.iFileType >= FILE_BMP && setting.iFileType <= FILE_JPG)) {
        setting = SAVEAS_SETTING();
        setting.iFileType = type;
    }
    // The options dialog starts from the folder now in the field, even if it has not been applied
    // yet.
    setting.strFilePath = edDir->text();
    SaveAsSettingDlg options(pWindow, this);
    options.setSaveAsSetting(setting, true);
    if (modalDialogs().execDialog(options) != QDialog::Accepted)
        return false;
    lstTypeSettings[row] = options.saveAsSetting();
    // Stored under the row's type, not the chosen file type, so a picture row saved as JPG is
    // found again when the form is built.
    storeAutoSaveType(type, lstTypeSettings[row]);
    return true;
}

void AutoSaveSettingDlg::onSettingChkClicked()
{
    const int row = lstChecks.indexOf(qobject_cast<QCheckBox *>(sender()));
    // The box has already changed when clicked arrives. Ticking it asks for the options and takes
    // the tick back if they are cancelled; unticking asks nothing.
    if (row >= 0 && lstChecks[row]->isChecked() && !editRow(row))
        lstChecks[row]->setChecked(false);
    updateEnabled();
}

void AutoSaveSettingDlg::onSettingBtnClicked()
{
    // The result is not needed: the box is already ticked, and cancelling leaves both the tick and
    // the old options.
    editRow(lstButtons.indexOf(qobject_cast<QToolButton *>(sender())));
    updateEnabled();
}

// Both buttons store the same form; they differ only in the start flag. RunAutoSavePass returns at
// once when it is 0, so Apply keeps the settings with auto-save off.
void AutoSaveSettingDlg::on_bnOK_clicked() { apply(1); }
void AutoSaveSettingDlg::on_bnApply_clicked() { apply(0); }
void AutoSaveSettingDlg::on_bnCancel_clicked() { reject(); }
void AutoSaveSettingDlg::on_raSaveByTime_clicked() { updateEnabled(); }
void AutoSaveSettingDlg::on_raSaveOnTrig_clicked() { updateEnabled(); }

void AutoSaveSettingDlg::on_bnBrowse_clicked()
{
    const QString folder = modalDialogs().existingDirectory(this, tr("Select Auto Save Directory"), edDir->text(),
                                                            QFileDialog::ShowDirsOnly);
    // An empty result means the choice was cancelled, and the folder in the field stays.
    if (!folder.isEmpty())
        edDir->setText(folder);
}

void AutoSaveSettingDlg::warn(const QString &text)
{
    lbWarning->setText(text + QStringLiteral("!"));
    lbWarning->show();
}

// Every check comes before the first change to stSetting. A failed one shows its warning and
// leaves the dialog open with the record unchanged.
void AutoSaveSettingDlg::apply(uint16_t start)
{
    const QString folder = edDir->text();
    if (folder.isEmpty()) {
        warn(tr("Save directory can't be empty"));
        return;
    }
    // The record holds 259 bytes of the folder and its ending zero.
    if (folder.toUtf8().size() > autosave::kMaxSaveDirBytes) {
        warn(tr("Save directory is too long"));
        return;
    }
    // Creates missing parent folders too and succeeds for a folder that already exists. A folder
    // made here remains even if auto-save is not started.
    if (!QDir().mkpath(folder)) {
        warn(tr("Save directory is inaccessible"));
        return;
    }
    // Removes a warning left by an earlier attempt.
    lbWarning->hide();
    stSetting.setSaveDir(folder);
    stSetting.fStart = start;
    stSetting.iSaveMode = raSaveByTime->isChecked() ? 1 : 0;
    // Converts seconds to the stored unit. The upper limit of 100000 s is 1e17 picoseconds, which
    // fits in 64 bits.
    stSetting.ui64Interval = uint64_t(spTimeIntv->value() * double(autosave::kPicoPerSecond));
    stSetting.fExcludeTimeout = ckExcludeTimeout->isChecked() ? 1 : 0;
    // The mask is cleared first because the loop only adds ticked rows; otherwise a row unticked
    // in the form would stay selected.
    std::fill(std::begin(stSetting.ucTypeMask), std::end(stSetting.ucTypeMask), uint8_t(0));
    for (int k = 0; k < lstChecks.size(); ++k)
        if (lstChecks[k]->isChecked())
            stSetting.selectRow(k);
    storeAutoSaveSetting(stSetting);
    accept();
}
