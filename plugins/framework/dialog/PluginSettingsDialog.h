#pragma once
// The base of every decoder plug-in's settings dialog, over the host's _PLUGINCFG: the dialog
// font, the button row ("Default", OK, Cancel) with the etched rule above it, and the rule that
// the block is written only on OK. OK leaves 1 in the block's result word, Cancel and closing 2.
//
// A plug-in's dialog builds its own group boxes, ends its layout with AddButtonRow, reads the
// block in its constructor, and implements OnDefault and StoreSettings.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/dialog/DialogLanguage.h"

#include <QDialog>

#include <utility>
#include <vector>

class QBoxLayout;
class QPushButton;

class PluginSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // The dialog font is the resource font of the plug-in dialogs (family, points).
    explicit PluginSettingsDialog(_PLUGINCFG *cfg, QWidget *parent = nullptr, const char *fontFamily = "Tahoma",
                                  int pointSize = 8);

    QPushButton *DefaultButton() const { return m_default; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    // The dialog refused its block (LeaveResultWordOnClose) and is not to be shown.
    bool Refused() const { return m_leaveResultWord; }

    void setVisible(bool visible) override;

public slots:
    // Puts the plug-in's defaults into the controls (not into the block).
    virtual void OnDefault() = 0;
    void accept() override; // OnOK
    void reject() override; // OnCancel and closing

protected:
    // Writes the controls into the block. False keeps the dialog open and the block as it was
    // (the plug-in has told the user why).
    virtual bool StoreSettings(_PLUGINCFG *cfg) = 0;

    // Appends the button row to the dialog's layout, with the given texts (the dialog's own
    // translations) and room above for the rule.
    void AddButtonRow(QBoxLayout *layout, const QString &defaults, const QString &ok, const QString &cancel);
    // A block the dialog refused to read: closing leaves its result word alone.
    void LeaveResultWordOnClose() { m_leaveResultWord = true; }
    // Group titles that get an etched line beside them (GroupDecorations.h).
    void SetGroupTitles(std::vector<const QWidget *> titles) { m_groupTitles = std::move(titles); }
    // The dialog's own Chinese texts (DialogLanguage.h), put in when the dialog is first shown,
    // after its constructor has filled every control and before its size is taken from them.
    void SetDialogTexts(DialogTexts texts) { m_texts = texts; }

    _PLUGINCFG *Cfg() const { return m_cfg; }
    void paintEvent(QPaintEvent *event) override;

private:
    _PLUGINCFG *m_cfg;
    QPushButton *m_default = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_leaveResultWord = false;
    std::vector<const QWidget *> m_groupTitles;
    DialogTexts m_texts;
    bool m_languageApplied = false;
};
