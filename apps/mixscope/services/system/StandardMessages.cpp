#include "apps/mixscope/services/system/StandardMessages.h"

#include "core/seams/ModalDialogs.h"
#include "core/seams/UserWarnings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QPushButton>

int ExecMessageBox(QMessageBox &box)
{
    struct ButtonText
    {
        QMessageBox::StandardButton button;
        const char *text;
    };
    static const ButtonText texts[] = {
        {QMessageBox::Cancel, QT_TRANSLATE_NOOP("StandardMessages", "Cancel")},
        {QMessageBox::No, QT_TRANSLATE_NOOP("StandardMessages", "No")},
        {QMessageBox::Yes, QT_TRANSLATE_NOOP("StandardMessages", "Yes")},
        {QMessageBox::Save, QT_TRANSLATE_NOOP("StandardMessages", "Save")},
        {QMessageBox::Discard, QT_TRANSLATE_NOOP("StandardMessages", "Discard")},
        {QMessageBox::SaveAll, QT_TRANSLATE_NOOP("StandardMessages", "Save All")},
        {QMessageBox::NoToAll, QT_TRANSLATE_NOOP("StandardMessages", "No to All")},
    };
    for (const ButtonText &t : texts) {
        if (QAbstractButton *button = box.button(t.button))
            button->setText(QCoreApplication::translate("StandardMessages", t.text));
    }
    box.setFont(QFont(QStringLiteral("Arial"), 10));
    return modalDialogs().execMessageBox(box);
}

QMessageBox::StandardButton AskSaveRecordChanges()
{
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("Protocol Analyzer"));
    box.setIcon(QMessageBox::Warning);
    box.setText(QCoreApplication::translate("StandardMessages",
                                            "The record has been modified.\n\nDo you want to save your changes?"));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    return QMessageBox::StandardButton(ExecMessageBox(box));
}

bool ConfirmOverwrite(const QString &path, QWidget *parent)
{
    if (!QFileInfo::exists(path))
        return true;
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QCoreApplication::translate("StandardMessages", "File Exists"));
    box.setText(path + QLatin1Char(' ')
                + QCoreApplication::translate("StandardMessages", "already exists, do you wish to overwrite?"));
    const QFont buttonFont(QStringLiteral("Arial"), 9);
    QPushButton *yes = box.addButton(QCoreApplication::translate("StandardMessages", "Yes"), QMessageBox::YesRole);
    yes->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
    yes->setFont(buttonFont);
    QPushButton *cancel = box.addButton(QCoreApplication::translate("StandardMessages", "Cancel"), QMessageBox::NoRole);
    cancel->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
    cancel->setFont(buttonFont);
    box.setEscapeButton(cancel);
    modalDialogs().execMessageBox(box);
    // Closing the box counts as Cancel.
    return box.clickedButton() == yes;
}

QString FileSaveErrorText(int code)
{
    switch (code) {
    case 0:
        return QCoreApplication::translate("StandardMessages", "No error");
    case 1:
        return QCoreApplication::translate("StandardMessages", "File open error");
    case 2:
        return QCoreApplication::translate("StandardMessages", "Data is empty");
    case 3:
        return QCoreApplication::translate("StandardMessages", "Data model is empty");
    default:
        return QCoreApplication::translate("StandardMessages", "Unknown error");
    }
}

void InstallWarningBoxes()
{
    SetUserWarningPresenter([](const QString &title, const QString &text) {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
        modalDialogs().execMessageBox(box);
    });
}
