// The ribbon's small windows: the Options and Font Settings dialogs, the voltmeter and the about
// box (with one paragraph per open instrument), each modeless and at most one of each; a second
// request brings the open one to the front.

#include "apps/scopeapp/shell/ribbon/RibbonWindows.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/dialogs/DvmDlg.h"
#include "apps/scopeapp/dialogs/EnvSettingDlg.h"
#include "apps/scopeapp/dialogs/FontSettingDlg.h"
#include "apps/scopeapp/dialogs/JxAbout.h"
#include "apps/scopeapp/files/SettingsFiles.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/session/PanelMenus.h"
#include "core/seams/Desktop.h"
#include "libs/scopehw/core/DevInfo.h"
#include "libs/scopehw/scopehw.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

namespace {

// The settings keys of the twelve online documents: document 1-4 by language set.
QString DocumentKey(const QString &language, int document)
{
    // Case is ignored, and any language but the two Chinese ones uses the EN set: zh_CN with
    // document 2 gives DSO_HELP_DOC_CN_2.
    const QString set = language.compare(QLatin1String("zh_tw"), Qt::CaseInsensitive) == 0   ? QStringLiteral("TW")
                        : language.compare(QLatin1String("zh_cn"), Qt::CaseInsensitive) == 0 ? QStringLiteral("CN")
                                                                                              : QStringLiteral("EN");
    return QStringLiteral("DSO_HELP_DOC_%1_%2").arg(set).arg(document);
}

} // namespace

// The hooks supply what this class leaves to its owner: attaching the Options and Font Settings
// dialogs, and the current language.
RibbonWindows::RibbonWindows(ScopeSession &session, WindowHooks hooks) : m_session(session), m_hooks(std::move(hooks)) {}

RibbonWindows::~RibbonWindows() = default;

void RibbonWindows::on_bnEnvSetting_clicked()
{
    m_session.noteOperation("on_bnEnvSetting_clicked", 0, 0);
    // A second request brings the open dialog to the front.
    if (envSettingDlg) {
        envSettingDlg->raise();
        envSettingDlg->activateWindow();
        return;
    }
    envSettingDlg = new EnvSettingDlg(m_session.window());
    // Attached before show, so the dialog is hooked up by the time the user can act in it.
    m_hooks.attachOptions(envSettingDlg);
    envSettingDlg->show();
}
void RibbonWindows::on_bnFontSetting_clicked()
{
    m_session.noteOperation("on_bnFontSetting_clicked", 0, 0);
    if (fontSettingDlg) {
        fontSettingDlg->raise();
        fontSettingDlg->activateWindow();
        return;
    }
    fontSettingDlg = new FontSettingDlg(m_session.window());
    m_hooks.attachFontSettings(fontSettingDlg);
    fontSettingDlg->show();
}
void RibbonWindows::on_btnDVM_clicked()
{
    m_session.noteOperation("on_btnDVM_clicked", 0, 0);
    if (dvmDlg) {
        dvmDlg->raise();
        dvmDlg->activateWindow();
        return;
    }
    // The voltmeter gets the session's hardware as it is at this moment; raising an open one does
    // not pass it again.
    dvmDlg = new DvmDlg(m_session.hardware(), m_session.window());
    dvmDlg->show();
}

// Builds the about box's text, one paragraph per device with CRLF line ends. Without hardware the
// text is empty, and the box still opens.
QString RibbonWindows::instrumentText()
{
    QString text;
    if (!m_session.hardware())
        return text;
    ScopeHwPort hw(m_session.hardware());
    const int count = hw.GetDeviceCount();
    for (int i = 0; i < count; ++i) {
        // The dashes go between paragraphs: two devices give one dashed line, a single device
        // none.
        if (i > 0)
            text += QStringLiteral("--------\r\n");
        _DEV_INFO info;
        // A failed query drops the name line or the pod line, but the clock line is written for
        // every device.
        if (hw.GetDeviceData(i, DsoHwQuery::kDeviceInfo, &info))
            text += info.name + QStringLiteral("(") + ScopeHwPort::GetModelName(info.productId) + QStringLiteral(")\r\n");
        QString pod;
        if (hw.GetDeviceData(i, DsoHwQuery::kProbeName, &pod) && !pod.isEmpty())
            text += QCoreApplication::translate("MainWindow", "Pod") + QStringLiteral(": ") + pod + QStringLiteral("\r\n");
        // Starts at 0 so that a query that leaves it untouched reads as No.
        int64_t extClock = 0;
        hw.GetDeviceParam(i, DsoHwQuery::kExternalClock, &extClock);
        text += QCoreApplication::translate("MainWindow", "Ext Clock") + QStringLiteral(" = ") + (extClock != 0 ? QCoreApplication::translate("MainWindow", "Yes") : QCoreApplication::translate("MainWindow", "No")) + QStringLiteral("\r\n");
    }
    return text;
}

void RibbonWindows::on_FileInformationMenuTriggered(QAction *action)
{
    // The action's data picks the target: 0 is the about box, 1 to 4 a document. A null action
    // becomes -1, which is noted and then ignored. An action without data also converts to 0, so a
    // new menu entry needs a number of its own.
    const int entry = action ? action->data().toInt() : -1;
    m_session.noteOperation("on_FileInformationMenuTriggered", entry, 0);
    if (entry >= 1 && entry <= 4) {
        openHelpDocument(entry);
        return;
    }
    if (entry != 0)
        return;
    if (aboutDlg) {
        aboutDlg->raise();
        aboutDlg->activateWindow();
        return;
    }
    // The instrument text is gathered when the box is created; raising an open box does not gather
    // it again.
    aboutDlg = new JxAbout(instrumentText(), m_session.window());
    aboutDlg->show();
}

void RibbonWindows::buildHelpMenu()
{
    QMenu *menu = panelmenus::OwnMenu(m_session.form()->bnHelp);
    // Clearing first lets the menu be rebuilt without doubling its entries.
    menu->clear();
    menu->addAction(QCoreApplication::translate("MainWindow", "About"))->setData(0);
    menu->addSeparator();
    // The order fixes the document numbers: names[0] is document 1, and that number becomes both
    // the action's data and the end of the settings key.
    const char *names[] = {"DSO User Manual", "Decode / Trigger Manual", "Electrical Validation Manual",
                           "Power on Timing Sequence Manual"};
    for (int d = 1; d <= 4; ++d) {
        QAction *a = menu->addAction(QCoreApplication::translate("MainWindow", names[d - 1]));
        a->setData(d);
        // A document without an address kept in the settings cannot be opened.
        QString address;
        // The enabled state reflects the language and address at build time, so a change of either
        // needs another call of buildHelpMenu.
        LoadEnvSetting(DocumentKey(m_hooks.language(), d), address, QString());
        a->setEnabled(!address.isEmpty());
    }
}

void RibbonWindows::openHelpDocument(int document)
{
    QString address;
    // Looked up again at the click, so the address follows the current language even if the menu
    // was built earlier. An empty address opens nothing.
    LoadEnvSetting(DocumentKey(m_hooks.language(), document), address, QString());
    if (!address.isEmpty())
        desktop().openUrl(QUrl(address));
}
