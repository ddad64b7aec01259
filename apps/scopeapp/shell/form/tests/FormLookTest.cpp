/*
 * Checks the form's look twice over: as style sheet text and as drawn pixels. The first test cuts
 * the host's sheet into rules and compares them with kSheet. The dialog tests then grab buttons
 * and spin boxes and read colours that come from those same rules, and the last test draws the
 * whole window. Before pixels are read, the window is shown and pending events are run, so that
 * layout and style have settled.
 */
#include "apps/scopeapp/shell/form/tests/FormTestHost.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One expected rule: its selector list as a single string, then its declarations without
// semicolons. Write both with single spaces, as the parsed text is compared after its whitespace
// is collapsed.
struct Rule {
    const char *selectors;
    std::vector<const char *> declarations;
};

const char *const kGradient201 = "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(201, 201, 201), stop:1 white)";
const char *const kGradient228 = "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(228, 228, 228), stop:1 white)";
const char *const kSelection[] = {"selection-color: black", "selection-background-color: rgb(180, 180, 180)"};

// The window's sheet, rule by rule in its order.
const std::vector<Rule> kSheet = {
    {"QDialog, QMainWindow, QTabWidget, QTabBar, QToolBar, QMenuBar, QTreeWidget, QSplitter, QScrollArea, QScrollArea *",
     {"background-color: rgb(217, 217, 217)"}},
    {"QTreeView, QListView, QTableView, QLineEdit, QTextBrowser, QPlainTextEdit, QDoubleSpinBox, QMenu",
     {kSelection[0], kSelection[1], kGradient201, "min-width: 14px", "min-height: 14px", "border: 1px solid gray",
      "padding: 2px", "border-radius: 3px"}},
    {"QComboBox",
     {kSelection[0], kSelection[1], kGradient228, "min-width: 14px", "min-height: 17px", "border: 1px solid gray",
      "padding: 2px", "border-radius: 3px"}},
    {"QPushButton, QToolButton",
     {kSelection[0], kSelection[1], "background-color: rgb(229, 229, 229)", "padding: 2px", "border-radius: 3px"}},
    {"QPushButton:hover, QToolButton:hover", {"background-color: rgb(193, 193, 193)"}},
    {"QPushButton:pressed, QToolButton:pressed, QPushButton:on, QToolButton:on", {"background-color: rgb(151, 151, 151)"}},
    {"QRadioButton::indicator",
     {kGradient228, "width: 7px", "height: 7px", "border: 1px solid gray", "padding: 1px", "border-radius: 5px"}},
    {"QRadioButton::indicator:checked",
     {"background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(228, 228, 228), stop:1 black)", "width: 7px",
      "height: 7px", "border: 1px solid gray", "padding: 1px", "border-radius: 5px"}},
    {"QListView::item:hover, QTreeView::item:hover, QRadioButton:hover, QCheckBox:hover, QMenu::item:selected, "
     "QHeaderView, QScrollBar, QProgressBar",
     {"background-color: rgb(191, 191, 191)"}},
    {"QToolTip", {"background-color: rgb(233, 233, 233)", "padding: 1px"}},
    {"QSplitter::handle:horizontal",
     {"background-color: rgb(165, 165, 165)", "border: 1px solid #909090", "width: 2px", "height: 2px", "border-radius: 1px"}},
    {"QSplitter::handle:vertical",
     {"background-color: rgb(165, 165, 165)", "border: 1px solid #909090", "width: 2px", "height: 2px", "border-radius: 1px"}},
    {"QProgressBar:horizontal",
     {"border: 1px solid gray", "border-radius: 3px",
      "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 white, stop:1 rgb(228, 228, 228))", "padding: 0px",
      "text-align: center"}},
    {"QProgressBar:vertical",
     {"border: 1px solid gray", "border-radius: 3px",
      "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 white, stop:1 rgb(228, 228, 228))", "padding: 0px",
      "text-align: center"}},
    {"QProgressBar::chunk:horizontal", {"background-color: rgb(180, 180, 180)", "width: 1px"}},
    {"QProgressBar::chunk:vertical", {"background-color: rgb(180, 180, 180)", "height: 1px"}},
    {"QProgressBar:disabled", {"color: white"}},
    {"QTreeView",
     {"alternate-background-color: rgb(228, 228, 228)", "paint-alternating-row-colors-for-empty-area: true",
      "show-decoration-selected: 0"}},
    {"QSlider::groove:horizontal",
     {"border: 1px solid #999999", "height: 8px",
      "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 rgb(228, 228, 228))", "margin: 2px 0"}},
    {"QSlider::handle:horizontal",
     {"background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(180, 180, 180), stop:1 rgb(228, 228, 228))",
      "border: 1px solid #5c5c5c", "width: 20px", "margin: -2px 0", "border-radius: 3px"}},
    {"QMessageBox", {"messagebox-text-interaction-flags: 1"}},
};

// Turns each run of whitespace into one space and trims the ends, so a sheet broken over lines
// matches the one-line strings in kSheet. It adds no missing space: "color:white" would still
// differ from "color: white".
QString simplified(const QString &s) { return s.simplified(); }

// Order matters because Qt lets the later of two equally specific rules win. The pressed and on
// rule follows the hover rule, so a checked button under the pointer gets 151 and not 193.
TEST(FormLook, TheWindowCarriesTheSheetsRulesVerbatimAndInOrder)
{
    FormTestHost host;
    // Relies on braces not being nested. Whitespace after the last closing brace forms a block of
    // its own, which the trim check in the loop drops.
    const QStringList blocks = host.styleSheet().split(QLatin1Char('}'), Qt::SkipEmptyParts);
    QStringList rest;
    std::vector<std::pair<QString, QStringList>> rules;
    for (const QString &block : blocks) {
        if (block.trimmed().isEmpty())
            continue;
        const int open = block.indexOf(QLatin1Char('{'));
        // indexOf gives -1 when the brace is missing and 0 when no selector stands before it; both
        // are turned down here.
        ASSERT_GT(open, 0) << block.toStdString();
        QStringList declarations;
        for (const QString &d : block.mid(open + 1).split(QLatin1Char(';')))
            if (!d.trimmed().isEmpty())
                declarations << simplified(d);
        rules.emplace_back(simplified(block.left(open)), declarations);
    }
    // Fatal on purpose: the loop below indexes rules by kSheet's size and would read past the end
    // if fewer were parsed.
    ASSERT_EQ(rules.size(), kSheet.size());
    for (size_t i = 0; i < kSheet.size(); ++i) {
        SCOPED_TRACE(kSheet[i].selectors);
        EXPECT_EQ(rules[i].first, QString::fromLatin1(kSheet[i].selectors));
        QStringList expected;
        for (const char *d : kSheet[i].declarations)
            expected << QString::fromLatin1(d);
        EXPECT_EQ(rules[i].second, expected);
    }
    // The comparison above ignored whitespace; this one is exact, down to line breaks.
    EXPECT_EQ(host.styleSheet(), Ui_MainWindow::windowStyleSheet());
}

// Reads one pixel of the rendered widget, 4 in from the left at half height: past the 3px rounded
// corners and, on a wide enough button, left of the centred label. Coordinates are image pixels,
// equal to widget pixels at a device pixel ratio of 1.
QRgb middleLeft(QWidget *w)
{
    const QImage image = w->grab().toImage();
    return image.pixel(4, image.height() / 2);
}

// A dialog of the window: the sheet reaches it through its parent.
class FormLookDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog = new QDialog(&host);
        auto *row = new QHBoxLayout(dialog);
        plain = new QPushButton(QStringLiteral("Plain"), dialog);
        hovered = new QPushButton(QStringLiteral("Hover"), dialog);
        checked = new QPushButton(QStringLiteral("On"), dialog);
        // Must come before setChecked, which does nothing on a button that is not checkable.
        checked->setCheckable(true);
        checked->setChecked(true);
        spin = new QSpinBox(dialog);
        doubleSpin = new QDoubleSpinBox(dialog);
        for (QWidget *w : {static_cast<QWidget *>(plain), static_cast<QWidget *>(hovered),
                           static_cast<QWidget *>(checked), static_cast<QWidget *>(spin),
                           static_cast<QWidget *>(doubleSpin)})
            row->addWidget(w);
        dialog->resize(500, 60);
        dialog->show();
        QApplication::processEvents();
    }

    FormTestHost host;
    QDialog *dialog = nullptr;
    QPushButton *plain = nullptr;
    QPushButton *hovered = nullptr;
    QPushButton *checked = nullptr;
    QSpinBox *spin = nullptr;
    QDoubleSpinBox *doubleSpin = nullptr;
};

TEST_F(FormLookDialog, ButtonsAreLightGreyDarkerHoveredAndDarkestChecked)
{
    EXPECT_EQ(QColor(middleLeft(plain)), QColor(229, 229, 229));
    QTest::mouseMove(hovered);
    QApplication::processEvents();
    // Stops the test when the platform did not deliver the mouse move, since the hover colour
    // below would then be wrong for another reason.
    ASSERT_TRUE(hovered->underMouse());
    EXPECT_EQ(QColor(middleLeft(hovered)), QColor(193, 193, 193));
    EXPECT_EQ(QColor(middleLeft(checked)), QColor(151, 151, 151));
    dialog->grab().save(QDir::temp().filePath(QStringLiteral("scopeapp_form_dialog.png")));
}

// The sheet names QDoubleSpinBox but not QSpinBox. A type selector also matches subclasses, yet
// neither class derives from the other, so the rule reaches just the one it names.
TEST_F(FormLookDialog, SpinBoxesKeepThePlatformLookAndDoubleSpinBoxesGetTheGradientFrame)
{
    const QImage d = doubleSpin->grab().toImage();
    EXPECT_EQ(QColor(d.pixel(0, d.height() / 2)), QColor(128, 128, 128)) << "the one-pixel grey border";
    // The gradient runs from grey (201) at the top left to white at the bottom right.
    const QColor nearStart(d.pixel(2, 2));
    // Two pixels in, the gradient has already moved a little toward white. The full run is 255 -
    // 201 = 54 levels, so a tolerance of 6 allows about a ninth of it.
    EXPECT_NEAR(nearStart.red(), 201, 6);
    EXPECT_EQ(nearStart.red(), nearStart.blue());

    const QImage s = spin->grab().toImage();
    EXPECT_NE(QColor(s.pixel(0, s.height() / 2)), QColor(128, 128, 128));
    EXPECT_NE(QColor(s.pixel(2, 2)), nearStart);
}

TEST(FormLook, TheBareFormAt1252x800)
{
    FormTestHost host;
    host.show();
    QApplication::processEvents();
    const QImage image = host.grab().toImage();
    EXPECT_EQ(image.size(), QSize(1252, 800));
    // The grey strip above the waveform area.
    const QPoint strip = host.ui.widget->mapTo(&host, QPoint(5, 0));
    // The point lies 5 pixels in on the first row of ui.widget, mapped to window coordinates. The
    // sheet gives QMainWindow 217, so 215 shows that the strip has a colour of its own.
    EXPECT_EQ(QColor(image.pixel(strip)), QColor(215, 215, 215));
    image.save(QDir::temp().filePath(QStringLiteral("scopeapp_form_1252x800.png")));

    // The other faces, for a person to look at.
    host.ui.wdCtrlPanel->setCurrentIndex(1);
    host.ui.tabWidget->setCurrentIndex(0);
    host.grab().save(QDir::temp().filePath(QStringLiteral("scopeapp_form_ev_file.png")));
    host.ui.tabWidget->setCurrentIndex(1);
    host.ui.wdCtrlPanel->setCurrentIndex(0);
    host.ui.swTrigger->setCurrentIndex(3);
    host.ui.stackedWidget->setCurrentIndex(2);
    host.grab().save(QDir::temp().filePath(QStringLiteral("scopeapp_form_display_pattern.png")));
}

} // namespace
