#include "apps/mixscope/services/system/StandardMessages.h"

#include "core/seams/UserWarnings.h"
#include "core/settings/SystemConfig.h"
#include "testing/ScriptedModalDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Looks at the live box (its buttons' icons and fonts), then answers as told.
class InspectingDialogs final : public ModalDialogs
{
public:
    explicit InspectingDialogs(std::function<int(QMessageBox &)> look) : m_look(std::move(look))
    {
        setModalDialogs(this);
    }
    ~InspectingDialogs() override { setModalDialogs(nullptr); }
    int execMessageBox(QMessageBox &box) override { ++calls; return m_look(box); }
    int calls = 0;

private:
    std::function<int(QMessageBox &)> m_look;
};

QString existingFile(QTemporaryDir &dir)
{
    const QString file = dir.path() + "/capture.MSW";
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    return file;
}

class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return QByteArray(context) == "StandardMessages" ? "T:" + QString::fromLatin1(source) : QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

TEST(StandardMessages, ExecMessageBoxNamesTheButtonsAndSetsTheFont)
{
    ScriptedModalDialogs dialogs;
    dialogs.answerNext(QMessageBox::SaveAll);
    QMessageBox box(QMessageBox::Question, "t", "q",
                    QMessageBox::Cancel | QMessageBox::No | QMessageBox::Yes | QMessageBox::Save |
                        QMessageBox::Discard | QMessageBox::SaveAll | QMessageBox::NoToAll);
    EXPECT_EQ(ExecMessageBox(box), int(QMessageBox::SaveAll));
    EXPECT_EQ(box.button(QMessageBox::SaveAll)->text(), "Save All");
    EXPECT_EQ(box.button(QMessageBox::NoToAll)->text(), "No to All");
    EXPECT_EQ(box.button(QMessageBox::Discard)->text(), "Discard");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].font.family(), "Arial");
    EXPECT_EQ(dialogs.shown()[0].font.pointSize(), 10);
}

TEST(StandardMessages, ButtonTextsAreTranslated)
{
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    ScriptedModalDialogs dialogs;
    QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::Cancel);
    ExecMessageBox(box);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "T:Yes");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "T:Cancel");
}

TEST(StandardMessages, AskSaveRecordChanges)
{
    ScriptedModalDialogs dialogs;
    dialogs.answerNext(QMessageBox::Discard);
    EXPECT_EQ(AskSaveRecordChanges(), QMessageBox::Discard);
    dialogs.answerNext(QMessageBox::Save);
    EXPECT_EQ(AskSaveRecordChanges(), QMessageBox::Save);
    ASSERT_EQ(dialogs.shown().size(), 2);
    const ShownMessageBox &box = dialogs.shown()[0];
    EXPECT_EQ(box.title, "Protocol Analyzer");
    EXPECT_EQ(box.text, "The record has been modified.\n\nDo you want to save your changes?");
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.standardButtons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    EXPECT_EQ(box.defaultButton, QMessageBox::Save);
    EXPECT_FALSE(box.hadParent);
    EXPECT_EQ(box.font.family(), "Arial");
}

TEST(StandardMessages, ConfirmOverwriteAsksOnlyForAnExistingFile)
{
    ScriptedModalDialogs dialogs;
    QTemporaryDir dir;
    EXPECT_TRUE(ConfirmOverwrite(dir.path() + "/new.MSW", nullptr));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    const QString file = existingFile(dir);
    QWidget parent;
    dialogs.clickNext("Yes");
    EXPECT_TRUE(ConfirmOverwrite(file, &parent));
    dialogs.clickNext("Cancel");
    EXPECT_FALSE(ConfirmOverwrite(file, &parent));
    EXPECT_FALSE(ConfirmOverwrite(file, &parent)) << "closing the box counts as Cancel";
    ASSERT_EQ(dialogs.shown().size(), 3);
    const ShownMessageBox &box = dialogs.shown()[0];
    EXPECT_EQ(box.title, "File Exists");
    EXPECT_EQ(box.text, file + " already exists, do you wish to overwrite?");
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_TRUE(box.hadParent);
    EXPECT_EQ(box.buttonTexts.size(), 2);
    EXPECT_TRUE(box.buttonTexts.contains("Yes"));
    EXPECT_TRUE(box.buttonTexts.contains("Cancel"));
}

TEST(StandardMessages, ConfirmOverwriteButtonsCarryRolesAndFont)
{
    QTemporaryDir dir;
    const QString file = existingFile(dir);
    InspectingDialogs inspector([](QMessageBox &box) {
        const QList<QAbstractButton *> buttons = box.buttons();
        EXPECT_EQ(buttons.size(), 2);
        for (QAbstractButton *b : buttons) {
            EXPECT_EQ(b->font().family(), "Arial");
            EXPECT_EQ(b->font().pointSize(), 9);
            const QMessageBox::ButtonRole role = box.buttonRole(b);
            if (b->text() == "Yes")
                EXPECT_EQ(role, QMessageBox::YesRole);
            else
                EXPECT_EQ(role, QMessageBox::NoRole);
        }
        for (QAbstractButton *b : buttons) {
            if (b->text() == "Yes")
                b->click();
        }
        return 0;
    });
    EXPECT_TRUE(ConfirmOverwrite(file, nullptr));
    EXPECT_EQ(inspector.calls, 1);
}

TEST(StandardMessages, FileSaveErrorTexts)
{
    EXPECT_EQ(FileSaveErrorText(0), "No error");
    EXPECT_EQ(FileSaveErrorText(1), "File open error");
    EXPECT_EQ(FileSaveErrorText(2), "Data is empty");
    EXPECT_EQ(FileSaveErrorText(3), "Data model is empty");
    EXPECT_EQ(FileSaveErrorText(4), "Unknown error");
    EXPECT_EQ(FileSaveErrorText(-1), "Unknown error");
}

TEST(StandardMessages, InstalledWarningBoxesShowTheServicesWarnings)
{
    ScriptedModalDialogs dialogs;
    InstallWarningBoxes();
    QTemporaryDir dir;
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // No "EnvConfig.kzr" in the current folder, and a last-resort document folder that cannot
    // be made: the system configuration warns through the seam.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString unreachable = dir.path() + "/file/Mirel_DocumentFolder";
    EXPECT_EQ(systemconfig_detail::resolveDocumentFolderWith({}, unreachable), QString());
    QDir::setCurrent(previous);
    SetUserWarningPresenter(nullptr);

    ASSERT_EQ(dialogs.shown().size(), 1);
    const ShownMessageBox &box = dialogs.shown()[0];
    EXPECT_EQ(box.title, "Directory not found");
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.standardButtons, QMessageBox::Ok);
    EXPECT_FALSE(box.hadParent);
}
