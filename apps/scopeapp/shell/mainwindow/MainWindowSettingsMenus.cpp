// The ribbon's small operations: the button menus made once at start-up, the help and language
// menus, the user fonts, the trigger page fitting, and the remote-control monitor's settings in
// the user environment file.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/dialogs/FontSettingDlg.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/files/SettingsFiles.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/remote/JxVISAMonitorDlg.h"
#include "core/seams/Desktop.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QWidgetAction>


namespace {

// The button's own menu, connected once to `slot` (none for a null slot).
template <typename Button> QMenu *OwnMenu(Button *button)
{
    if (!button)
        return nullptr;
    // A menu already there is used again, so repeated calls return the same one. The button is
    // made its parent because setMenu does not take ownership.
    if (!button->menu()) {
        auto *menu = new QMenu(button);
        button->setMenu(menu);
    }
    return button->menu();
}

// Each call adds a connection, even when the menu already exists. It must therefore run once per
// button, or one choice would reach the slot twice.
template <typename Button, typename Slot> void MenuTo(Button *button, MainWindow *window, Slot slot)
{
    if (QMenu *menu = OwnMenu(button))
        QObject::connect(menu, &QMenu::triggered, window, slot);
}

// The settings keys of the twelve online documents: document 1-4 by language set.
QString DocumentKey(const QString &language, int document)
{
    // The comparison ignores case, and any language other than the two Chinese ones falls back to
    // EN. Language zh_TW with document 2 gives DSO_HELP_DOC_TW_2.
    const QString set = language.compare(QLatin1String("zh_tw"), Qt::CaseInsensitive) == 0   ? QStringLiteral("TW")
                        : language.compare(QLatin1String("zh_cn"), Qt::CaseInsensitive) == 0 ? QStringLiteral("CN")
                                                                                              : QStringLiteral("EN");
    return QStringLiteral("DSO_HELP_DOC_%1_%2").arg(set).arg(document);
}

} // namespace

void MainWindow::SetupButtonMenus()
{
    MenuTo(ui->bnLang, this, &MainWindow::on_bnLangMenuTriggered);
    if (QMenu *lang = ui->bnLang->menu()) {
        // Emptied first, so that filling the menu again does not double its entries.
        lang->clear();
        // This order must match the code table in on_bnLangMenuTriggered, which finds the language
        // by the entry's position and not by its data.
        for (const char *code : {"en", "zh_TW", "zh_CN"}) {
            auto *action = new QWidgetAction(lang);
            auto *picture = new QLabel(lang);
            picture->setPixmap(QPixmap(QStringLiteral(":/Pic/res/%1.png").arg(QLatin1String(code))).scaled(85, 22));
            picture->setFixedSize(85, 22);
            // The action takes ownership of the label here.
            action->setDefaultWidget(picture);
            action->setData(QString::fromLatin1(code));
            lang->addAction(action);
        }
    }
    MenuTo(ui->bnHelp, this, &MainWindow::on_FileInformationMenuTriggered);
    MenuTo(ui->bnInterpolation, this, &MainWindow::on_DisplayIntpMenuTriggered);
    MenuTo(ui->bnDrawType, this, &MainWindow::on_DisplayDrawTypeMenuTriggered);
    MenuTo(ui->bnPersistence, this, &MainWindow::on_DisplayPersistMenuTriggered);
    MenuTo(ui->bnZoomView, this, &MainWindow::on_DisplaypZoomViewMenuTriggered);
    MenuTo(ui->bnCursorGrpIdx, this, &MainWindow::on_CursorIdxMenuTriggered);
    MenuTo(ui->bnCursor, this, &MainWindow::on_CursorMenuTriggered);
    MenuTo(ui->bnHCursorInfo, this, &MainWindow::on_HCsrInfoMenuTriggered);
    MenuTo(ui->bnVCursorInfo, this, &MainWindow::on_VCsrInfoMenuTriggered);
    MenuTo(ui->bnCursorTrack, this, &MainWindow::on_CsrTrackMenuTriggered);
    MenuTo(ui->bnCursorTargetCh, this, &MainWindow::on_CsrTargetMenuTriggered);
    MenuTo(ui->bnADCBit, this, &MainWindow::on_ADCBitMenuTriggered);      // filled by the acquisition panel
    MenuTo(ui->bnAcquireMode, this, &MainWindow::on_AcquireMenuTriggered); // likewise
    MenuTo(ui->bnCalibration, this, &MainWindow::on_CabMenuTriggered);
    // The demo signals are edited inside their submenus: the menu itself reaches no slot.
    if (QMenu *demo = OwnMenu(ui->bnDemoSignals))
        demo->setFocusPolicy(Qt::NoFocus);
    MenuTo(ui->bnSampleRate, this, &MainWindow::on_SampleRateMenuTriggered);
    MenuTo(ui->bnTimeDiv, this, &MainWindow::on_TimeDivMenuTriggered);
    // MenuTo has already made this menu, so OwnMenu only returns it for its style.
    if (QMenu *timeDiv = OwnMenu(ui->bnTimeDiv))
        timeDiv->setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));
    MenuTo(ui->bnTimeOfs, this, &MainWindow::on_TimeOfsMenuTriggered);
    MenuTo(ui->bnRecordLength, this, &MainWindow::on_RecLenMenuTriggered);
}

void MainWindow::buildMenus()
{
    // Made once and kept, so a later call does not replace a menu that others may point to.
    if (!trigTypeMenu)
        trigTypeMenu = new QMenu(this);
    SetupButtonMenus();
}

// Fills the menu anew, so the texts follow the current translation. The slot is connected in
// SetupButtonMenus and stays connected, because only the entries are replaced, not the menu.
void MainWindow::buildCalibrationMenu()
{
    QMenu *menu = OwnMenu(ui->bnCalibration);
    menu->clear();
    // The data number identifies the entry, not its place: the second entry carries 3 and the
    // third carries 2. Entries can be moved as long as each keeps its number.
    menu->addAction(tr("Signal path compensation (SPC)"))->setData(1);
    menu->addAction(tr("ADC Fine Gain compensation"))->setData(3);
    menu->addAction(tr("Restore to factory settings"))->setData(2);
}

void MainWindow::buildHelpMenu()
{
    QMenu *menu = OwnMenu(ui->bnHelp);
    menu->clear();
    // The data is what on_FileInformationMenuTriggered goes by: 0 opens the about window, 1 to 4
    // open a document.
    menu->addAction(tr("About"))->setData(0);
    menu->addSeparator();
    // The order is fixed by the settings keys: name 2 here belongs to the key that ends in _2.
    const char *names[] = {"DSO User Manual", "Decode / Trigger Manual", "Electrical Validation Manual",
                           "Power on Timing Sequence Manual"};
    for (int d = 1; d <= 4; ++d) {
        QAction *a = menu->addAction(tr(names[d - 1]));
        a->setData(d);
        // A document without an address kept in the settings cannot be opened.
        QString address;
        // The key depends on the language, so the enabled state holds for the language at the time
        // of building; after a change of language the menu has to be built again.
        LoadEnvSetting(DocumentKey(language, d), address, QString());
        a->setEnabled(!address.isEmpty());
    }
}

void MainWindow::openHelpDocument(int document)
{
    // The address is read again at the click rather than kept from the building of the menu, so a
    // changed setting counts at once. An empty address opens nothing.
    QString address;
    LoadEnvSetting(DocumentKey(language, document), address, QString());
    if (!address.isEmpty())
        desktop().openUrl(QUrl(address));
}

void MainWindow::on_bnLangMenuTriggered(QAction *action)
{
    // The position is looked up in the menu that sent the signal. Called directly, without a
    // sender, the slot finds no menu, gets -1 and changes nothing.
    auto *menu = qobject_cast<QMenu *>(sender());
    const int at = menu ? menu->actions().indexOf(action) : -1;
    // Same order as the entries made in SetupButtonMenus; a new language needs a place in both
    // lists and a higher upper bound below.
    static const char *codes[] = {"en", "zh_TW", "zh_CN"};
    if (at < 0 || at > 2)
        return;
    setLanguage(QString::fromLatin1(codes[at]));
}

void MainWindow::on_FontSettingAccepted()
{
    // The fonts are set before the layout, because the active window has to be laid out with the
    // new sizes.
    applyUserFont();
    if (WfmSubWnd *sub = activeSubWindow())
        sub->relayout();
}

// The environment values the window draws with (grid, labels, time stamps) may have changed.
void MainWindow::on_EnvSettingAccepted()
{
    if (WfmSubWnd *sub = activeSubWindow())
        sub->relayout();
    setFlags(kRedraw, 0);
}

// Spreads the user's fonts over the window: font 1, with a smaller and an italic variant, goes to
// the controls, and font 2 goes to the waveform windows.
void MainWindow::applyUserFont()
{
    const QFont font = UserFont(1);
    QFont smaller = font;
    // A 10 point font becomes 9. One point stays as it is, since a point size must be above zero,
    // and so does a font sized in pixels, whose point size reads -1.
    if (smaller.pointSize() > 1)
        smaller.setPointSize(smaller.pointSize() - 1);
    QFont italic = font;
    italic.setItalic(true);
    for (QWidget *w : {static_cast<QWidget *>(ui->tabWidget), static_cast<QWidget *>(ui->tbWaveWnd),
                       static_cast<QWidget *>(ui->wdCtrlPanel)})
        if (w)
            w->setFont(font);
    for (QToolButton *b : channelButtons())
        b->setFont(font);
    ui->lbHorzInfo->setFont(smaller);
    for (QWidget *w : {static_cast<QWidget *>(ui->bnDefault), static_cast<QWidget *>(ui->bnAutoset),
                       static_cast<QWidget *>(ui->bnForceTrig), static_cast<QWidget *>(ui->bnSingle),
                       static_cast<QWidget *>(ui->bnClear), static_cast<QWidget *>(ui->bnRunStop)})
        w->setFont(italic);
    // Measured only now, because the minimum height follows from the fonts set above; taken
    // earlier, it would fit the old font.
    ui->tabWidget->setFixedHeight(ui->tabWidget->minimumSizeHint().height());
    FitTriggerPanel();
    // All the waveform windows get the font, not just the active one, so switching tabs shows no
    // old font.
    for (WfmSubWnd *sub : waveWindows)
        sub->setScreenFont(UserFont(2));
    update();
}

// ---- Remote-control monitor.

void MainWindow::on_btnVISAMonitor_clicked()
{
    NoteOperation("on_btnVISAMonitor_clicked", 0, 0);
    // There is one monitor at a time; a further click brings it to the front and does not load the
    // settings again.
    if (visaMonitorDlg) {
        visaMonitorDlg->raise();
        visaMonitorDlg->activateWindow();
        return;
    }
    auto *monitor = new JxVISAMonitorDlg(this);
    visaMonitorDlg = monitor;
    // The starting value matters: LoadRemoteMonitorConfig leaves the host type untouched when the
    // stored name is not one it knows, and the dialog then gets 0.
    int host = 0;
    QString address;
    ushort port = 0;
    LoadRemoteMonitorConfig(host, address, port);
    monitor->setConfig(uint(host), address, port);
    const QStringList templates = LoadRemoteCommandTemplates();
    if (!templates.isEmpty())
        monitor->appendCommands(templates);
    connect(monitor, &JxVISAMonitorDlg::saveCommand, this, &MainWindow::on_VISAMonitorSaveCommand);
    connect(monitor, &JxVISAMonitorDlg::saveConfig, this, &MainWindow::on_VISAMonitorSaveConfigSlot);
    monitor->show();
}

// Turns the stored entries into the dialog's values, each with its own default when it is missing.
// The type numbers, 4 for TCP and 8 for gRPC, must match those in on_VISAMonitorSaveConfig. The
// result is true even when nothing was stored.
bool MainWindow::LoadRemoteMonitorConfig(int &hostType, QString &address, ushort &port)
{
    QString host;
    if (!LoadUserEnv(QStringLiteral("DSO_JXVISA_HOST"), host, QString()))
        hostType = 4;
    else if (host == QLatin1String("TCP"))
        hostType = 4;
    else if (host == QLatin1String("gRPC"))
        hostType = 8;
    if (!LoadUserEnv(QStringLiteral("DSO_JXVISA_IP"), address, QString()))
        address = QStringLiteral("0.0.0.0");
    int value = 0;
    if (!LoadUserEnvInt(QStringLiteral("DSO_JXVISA_PORT"), value, 0))
        value = 5025;
    // Keeps the low 16 bits, so a stored value too large for a port wraps round and is not
    // limited: 70000 becomes 4464.
    port = ushort(value & 0xFFFF);
    return true;
}

// Reads the stored count and then the items numbered from 1. Without a count the list is empty.
QStringList MainWindow::LoadRemoteCommandTemplates()
{
    QStringList out;
    int count = 0;
    if (!LoadUserEnvInt(QStringLiteral("DSO_JXVISA_CMD_COUNT"), count, 0))
        return out;
    for (int n = 1; n <= count; ++n) {
        QString text;
        // The first missing item ends the list, and those before it are kept: with a count of 3
        // and no item 2, only item 1 comes back.
        if (!LoadUserEnv(QStringLiteral("%1#%2").arg(QStringLiteral("DSO_JXVISA_CMD_ITEM")).arg(n), text, QString()))
            break;
        out << text;
    }
    return out;
}

// Writes the count first and then the items under the keys LoadRemoteCommandTemplates reads. When
// the list shrinks from 5 to 3, items 4 and 5 stay in the file, but the reader stops at the count.
void MainWindow::on_VISAMonitorSaveCommand(QStringList strCommands)
{
    if (!SaveUserEnvInt(QStringLiteral("DSO_JXVISA_CMD_COUNT"), strCommands.size()))
        return;
    // List index 0 is stored as item #1, and the first failed write ends the saving.
    for (int i = 0; i < strCommands.size(); ++i)
        if (!SaveUserEnv(QStringLiteral("%1#%2").arg(QStringLiteral("DSO_JXVISA_CMD_ITEM")).arg(i + 1), strCommands.at(i)))
            return;
}

// Takes the dialog's signal with its own argument types and passes it on as plain integers.
void MainWindow::on_VISAMonitorSaveConfigSlot(uint uiHostType, QString strIP, ushort uiPort)
{
    on_VISAMonitorSaveConfig(int(uiHostType), strIP, int(uiPort));
}

void MainWindow::on_VISAMonitorSaveConfig(int hostKind, const QString &address, int port)
{
    NoteOperation("on_VISAMonitorSaveConfig", hostKind, port);
    const QString type = hostKind == 4 ? QStringLiteral("TCP") : hostKind == 8 ? QStringLiteral("gRPC") : QString();
    // An unknown host kind writes nothing at all, so the stored type, address and port stay
    // together as they were.
    if (type.isEmpty())
        return;
    // The entries are written in turn, and a failed write leaves the later ones at their old
    // values.
    if (!SaveUserEnv(QStringLiteral("DSO_JXVISA_HOST"), type))
        return;
    if (!SaveUserEnv(QStringLiteral("DSO_JXVISA_IP"), address))
        return;
    SaveUserEnvInt(QStringLiteral("DSO_JXVISA_PORT"), port & 0xFFFF);
}
