// The standard one-button box, as the modal seam receives it.
#include "apps/scopeapp/shell/ScopeMessageBox.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

namespace {

// Looks at the box it is handed (and saves a picture of it when asked to).
class LookingDialogs final : public ModalDialogs
{
public:
    // Installs itself as the modal seam for as long as it lives; the destructor clears the pointer
    // so that no later box reaches a destroyed object.
    LookingDialogs() { setModalDialogs(this); }
    ~LookingDialogs() override { setModalDialogs(nullptr); }
    // Copies out what the test compares, since the test looks only after ShowMessageBox has
    // returned. Giving 0 without running the box keeps the test from waiting for a click.
    int execMessageBox(QMessageBox &box) override
    {
        box.show();
        // Lets the box be laid out and painted before the picture is taken.
        QApplication::processEvents();
        const QString png = qEnvironmentVariable("JX_GRAB_DIR");
        if (!png.isEmpty())
            box.grab().save(png + "/scope-message-box.png");
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        // Texts add up over successive boxes, while width and role keep the last button's values;
        // with a single button these are that button's.
        for (QAbstractButton *b : box.buttons()) {
            buttons << b->text();
            minimumWidth = b->minimumWidth();
            role = box.buttonRole(b);
        }
        family = box.font().family();
        points = box.font().pointSize();
        return 0;
    }
    QString title, text, family;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    int minimumWidth = 0, points = 0;
    QMessageBox::ButtonRole role = QMessageBox::InvalidRole;
};

TEST(ScopeMessageBox, OneOkButtonAndAPaddedText)
{
    LookingDialogs dialogs;
    dso::ShowMessageBox("Config File Read Failed!", "Assigned directory not reachable!!", QMessageBox::Warning,
                        nullptr);
    EXPECT_EQ(dialogs.title, "Config File Read Failed!");
    // The message has 34 characters, so 16 spaces are added to reach 50.
    EXPECT_EQ(dialogs.text.size(), 50);
    EXPECT_TRUE(dialogs.text.startsWith("Assigned directory not reachable!! "));
    EXPECT_EQ(dialogs.icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs.buttons, QStringList{"OK"});
    EXPECT_EQ(dialogs.role, QMessageBox::AcceptRole);
    EXPECT_EQ(dialogs.minimumWidth, 80);
    EXPECT_EQ(dialogs.family, "Arial");
    EXPECT_EQ(dialogs.points, 10);
    // a longer text is not cut
    dialogs.buttons.clear();
    // 70 characters exceed the padded width of 50 and must come back unchanged.
    const QString longer(70, 'x');
    dso::ShowMessageBox("t", longer, QMessageBox::Information, nullptr);
    EXPECT_EQ(dialogs.text, longer);
}

} // namespace
