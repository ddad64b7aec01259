// The ribbon's small windows part of the main window: the Options and Font Settings dialogs, the
// voltmeter and the Help menu's about box and online documents. The main window's slots of the
// same names hand their work here.
#pragma once

#include "apps/scopeapp/shell/session/ScopeSession.h"

#include <QPointer>
#include <QString>

#include <functional>

class DvmDlg;
class EnvSettingDlg;
class FontSettingDlg;
class JxAbout;
class QAction;

class RibbonWindows
{
public:
    // What the part asks of the window: the accepted Options and Font Settings dialogs reach the
    // window's slots; the language whose set of documents the Help menu opens.
    struct WindowHooks
    {
        std::function<void(EnvSettingDlg *)> attachOptions;
        std::function<void(FontSettingDlg *)> attachFontSettings;
        std::function<QString()> language;
    };

    RibbonWindows(ScopeSession &session, WindowHooks hooks);
    ~RibbonWindows();

    void on_bnEnvSetting_clicked();
    void on_bnFontSetting_clicked();
    void on_btnDVM_clicked();
    // The Help menu: the about box (entry 0) or online document 1-4.
    void on_FileInformationMenuTriggered(QAction *action);
    // The Help menu's entries; a document without an address kept in the settings is disabled.
    void buildHelpMenu();
    // Opens online document 1-4 of the help menu in the current language's set.
    void openHelpDocument(int document);

private:
    // The about box's paragraphs: one per open instrument.
    QString instrumentText();

    ScopeSession &m_session;
    WindowHooks m_hooks;
    // Modeless, at most one of each (they delete themselves when closed).
    QPointer<EnvSettingDlg> envSettingDlg;
    QPointer<FontSettingDlg> fontSettingDlg;
    QPointer<JxAbout> aboutDlg;
    QPointer<DvmDlg> dvmDlg;
};
