/*
 * Compares the live widget tree of a FormTestHost with the rows of the form tables and with
 * literal values written into the tests. The fixture holds the host as a member, so gtest builds a
 * new one for each FormTree test, and a click, a resize or an added tab in one test does not reach
 * the next. Widgets are reached by object name or through host.ui, and table layouts by name
 * through layoutNamed. placeOf turns an item's index into the four place numbers that a table row
 * stores, so one comparison serves grids and boxes alike. The tests that measure geometry show the
 * host first and let pending events run before they read sizes.
 */
#include "apps/scopeapp/shell/form/tests/FormTestHost.h"
#include "apps/scopeapp/shell/form/tests/FormTreeTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace formtable;

namespace {

// Every layout of the window, nested ones included.
void collectLayouts(QLayout *layout, std::vector<QLayout *> &out)
{
    // A widget without a layout returns null from layout(), so allLayouts can pass every result in
    // unchecked.
    if (!layout)
        return;
    out.push_back(layout);
    // Only an item that is itself a layout answers layout() with non-null; widgets and spacers are
    // passed over. The layout of a child widget is not entered here, since allLayouts reaches it
    // through that widget, so no layout is listed twice.
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *inner = layout->itemAt(i)->layout())
            collectLayouts(inner, out);
}

std::vector<QLayout *> allLayouts(QWidget *window)
{
    std::vector<QLayout *> out; // the window's own layout is Qt's main-window layout, not the form's
    // findChildren searches all depths but leaves out the window itself, which is what keeps the
    // main-window layout off the list. Layouts inside Qt's own composite widgets, such as the one
    // in a QStackedWidget, are picked up too.
    for (QWidget *w : window->findChildren<QWidget *>())
        collectLayouts(w->layout(), out);
    return out;
}

// Returns the first layout with the name, or null. Null is not only an error: the layout test
// reads it as a sign that a row's owner is a widget, so a layout must not share its name with a
// widget that owns a layout.
QLayout *layoutNamed(QWidget *window, const char *name)
{
    for (QLayout *l : allLayouts(window))
        if (l->objectName() == QLatin1String(name))
            return l;
    return nullptr;
}

// Place of item index i of a layout, in the table's terms.
std::array<int, 4> placeOf(QLayout *layout, int index)
{
    // A grid item gives row, column, row span and column span. Any other layout gives its running
    // index and a column of -1, so the third item of a box is {2, -1, 1, 1}. Spacers and nested
    // layouts take up indexes as well.
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int r, c, rs, cs;
        // The four numbers are filled in only for an index that exists. Callers either check
        // indexOf for -1 first or loop below count().
        grid->getItemPosition(index, &r, &c, &rs, &cs);
        return {r, c, rs, cs};
    }
    return {index, -1, 1, 1};
}

// A fresh widget of the class, for the defaults the tables leave.
std::unique_ptr<QWidget> freshOf(const QString &cls)
{
    // The map holds factories and not widgets, so each call makes a new object that the caller
    // owns. A class used in the widget table needs an entry here.
    static const std::map<QString, std::function<QWidget *()>> make = {
        {"QWidget", [] { return new QWidget; }},
        {"QLabel", [] { return new QLabel; }},
        {"QPushButton", [] { return new QPushButton; }},
        {"QToolButton", [] { return new QToolButton; }},
        {"QFrame", [] { return new QFrame; }},
        {"QTabWidget", [] { return new QTabWidget; }},
        {"QSplitter", [] { return new QSplitter; }},
        {"QStackedWidget", [] { return new QStackedWidget; }},
        {"QGroupBox", [] { return new QGroupBox; }},
        {"QSpinBox", [] { return new QSpinBox; }},
        {"QCheckBox", [] { return new QCheckBox; }},
        {"QComboBox", [] { return new QComboBox; }},
    };
    auto it = make.find(cls);
    // An unknown class gives null, which the widget test reports through its ASSERT_NE before it
    // reads any default.
    return std::unique_ptr<QWidget>(it == make.end() ? nullptr : it->second());
}

// A tab page's owner is its tab widget, not the tab widget's inner stack.
QWidget *ownerOf(QWidget *w)
{
    // The parent is used without a null check, so callers must know that the widget has one; the
    // widget test asserts this just before the call.
    QWidget *parent = w->parentWidget();
    if (parent->objectName() == QLatin1String("qt_tabwidget_stackedwidget"))
        return parent->parentWidget();
    return parent;
}

// Asks for the first size the icon lists, so that the picture comes back at a size it was stored
// in. value(0) gives an invalid size instead of failing when the icon lists none.
QImage imageOf(const QIcon &icon) { return icon.pixmap(icon.availableSizes().value(0)).toImage(); }

class FormTree : public ::testing::Test
{
protected:
    FormTestHost host;
};

TEST_F(FormTree, EveryWidgetHasTheClassParentPlaceSizesPoliciesFontFocusAndIconOfTheTable)
{
    host.show();
    for (const WidgetRow &row : kWidgets) {
        SCOPED_TRACE(row.name);
        auto *w = host.findChild<QWidget *>(QLatin1String(row.name));
        // An ASSERT leaves the whole test, not just this row, so the rows after a missing widget
        // are not checked. The EXPECT lines report and go on, and SCOPED_TRACE adds the row's name
        // to either kind of failure.
        ASSERT_NE(w, nullptr);
        // The class name must match exactly; a subclass with its own meta-object would fail here.
        EXPECT_STREQ(w->metaObject()->className(), row.cls);
        ASSERT_NE(w->parentWidget(), nullptr);
        EXPECT_EQ(ownerOf(w)->objectName(), QLatin1String(row.parent));

        // A row without a layout name skips the place check, and its four place numbers are then
        // not read.
        if (row.layout) {
            QLayout *layout = layoutNamed(&host, row.layout);
            ASSERT_NE(layout, nullptr);
            // indexOf looks only at the layout's direct items, so a widget that sits in a nested
            // layout gives -1 and fails.
            const int index = layout->indexOf(w);
            ASSERT_GE(index, 0);
            // The parentheses around the array are needed: braces do not shield commas from the
            // preprocessor, which would split the macro's arguments.
            EXPECT_EQ(placeOf(layout, index), (std::array<int, 4>{row.a, row.b, row.rowSpan, row.colSpan}));
        }

        EXPECT_EQ(w->minimumSize(), QSize(row.minW, row.minH));
        EXPECT_EQ(w->maximumSize(), QSize(row.maxW, row.maxH));
        auto fresh = freshOf(QLatin1String(row.cls));
        ASSERT_NE(fresh, nullptr);
        if (auto *splitter = qobject_cast<QSplitter *>(w)) // a splitter's policies follow its orientation
            static_cast<QSplitter *>(fresh.get())->setOrientation(splitter->orientation());
        // A row holds either the policy as a number or a marker that makes the fresh widget's
        // policy the expected one. That is why the splitter's orientation had to be copied to the
        // fresh widget first.
        EXPECT_EQ(int(w->sizePolicy().horizontalPolicy()),
                  row.hPolicy == D ? int(fresh->sizePolicy().horizontalPolicy()) : row.hPolicy);
        EXPECT_EQ(int(w->sizePolicy().verticalPolicy()),
                  row.vPolicy == D ? int(fresh->sizePolicy().verticalPolicy()) : row.vPolicy);
        EXPECT_EQ(w->sizePolicy().horizontalStretch(), 0);
        EXPECT_EQ(w->sizePolicy().verticalStretch(), 0);
        // Rows tell only two cases apart: no focus, or whatever a fresh widget of the class has.
        EXPECT_EQ(w->focusPolicy(), row.focus == NoFocus ? Qt::NoFocus : fresh->focusPolicy());

        // The attribute tells a font set on the widget itself from one passed down by its parent,
        // even where both look the same.
        EXPECT_EQ(w->testAttribute(Qt::WA_SetFont), row.font != Inherit);
        // Arial10 expects 10 points and ArialDefault the application's point size, both in Arial.
        // Every other kind except Inherit expects 12 points, not bold, and italic only for Italic;
        // of these, Standard and Italic are also checked for the Arial family below.
        if (row.font == Arial10 || row.font == ArialDefault) {
            EXPECT_EQ(w->font().family(), QStringLiteral("Arial"));
            EXPECT_EQ(w->font().pointSize(), row.font == Arial10 ? 10 : QApplication::font().pointSize());
        } else if (row.font != Inherit) {
            EXPECT_EQ(w->font().pointSize(), 12);
            EXPECT_EQ(w->font().italic(), row.font == Italic);
            EXPECT_FALSE(w->font().bold());
        }
        if (row.font == Standard || row.font == Italic) {
            EXPECT_EQ(w->font().family(), QStringLiteral("Arial"));
        }

        // Stays null for a widget that is neither button nor label and for one without a picture,
        // which is what a row without an icon expects.
        QImage shown;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (!b->icon().isNull())
                shown = imageOf(b->icon());
            // An iconW of 0 means the class default. It is read as a property because freshOf
            // returns a plain QWidget, which has no iconSize(). The class is known to be in the
            // map, as the assertion on fresh has passed.
            EXPECT_EQ(b->iconSize(), row.iconW ? QSize(row.iconW, row.iconH) : freshOf(row.cls)->property("iconSize").toSize());
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            shown = l->pixmap(Qt::ReturnByValue).toImage();
        }
        if (row.icon) {
            const QImage expected(QString::fromLatin1(row.icon));
            // Without this check a wrong resource path would go unnoticed on a widget without a
            // picture, because two null images compare equal.
            ASSERT_FALSE(expected.isNull()) << "the picture is in the resources";
            // Compared premultiplied: an icon keeps its pixmap premultiplied, which rounds the
            // colour of a half-transparent edge pixel on the way back.
            EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        } else {
            EXPECT_TRUE(shown.isNull());
        }
        // A stacked widget hides the pages that are not current, and a tab widget keeps its pages
        // in such a stack, so pages are exempt. isHidden() reads the widget's own state, so
        // widgets deeper inside a hidden page are still checked.
        if (!qobject_cast<QStackedWidget *>(w->parentWidget())) {
            EXPECT_FALSE(w->isHidden()) << "nothing is hidden by the form itself";
        }
    }
}

TEST_F(FormTree, EveryLayoutHasTheSpacingMarginsAndPlaceOfTheTable)
{
    for (const LayoutRow &row : kLayouts) {
        SCOPED_TRACE(row.name);
        QLayout *layout = layoutNamed(&host, row.name);
        ASSERT_NE(layout, nullptr);
        EXPECT_STREQ(layout->metaObject()->className(), row.cls);
        EXPECT_EQ(layout->spacing(), row.spacing);

        // The owner in a row names either a layout or a widget. If no layout has that name, the
        // row describes a widget's own layout, and the checks turn to the parent widget; otherwise
        // the layout must be a direct item of the holder at the given place.
        QLayout *holder = layoutNamed(&host, row.owner);
        bool topLevel = holder == nullptr;
        if (topLevel) {
            ASSERT_NE(layout->parentWidget(), nullptr);
            EXPECT_EQ(layout->parentWidget()->objectName(), QLatin1String(row.owner));
            EXPECT_EQ(layout->parentWidget()->layout(), layout);
        } else {
            const int index = holder->indexOf(layout);
            ASSERT_GE(index, 0);
            EXPECT_EQ(placeOf(holder, index), (std::array<int, 4>{row.a, row.b, row.rowSpan, row.colSpan}));
        }
        // -1 leaves the side to the style on a widget's own layout, and to nothing in a nested one.
        QStyle *style = host.style();
        // A margin of 0 counts as given and is expected as it stands; only a negative value falls
        // through to the style or to 0. So 0 on a widget's own layout means no margin, while -1
        // there means the style's pixel metric.
        const auto side = [&](int given, QStyle::PixelMetric pm) {
            return given >= 0 ? given : topLevel ? style->pixelMetric(pm, nullptr, layout->parentWidget()) : 0;
        };
        const QMargins m = layout->contentsMargins();
        EXPECT_EQ(m.left(), side(row.left, QStyle::PM_LayoutLeftMargin));
        EXPECT_EQ(m.top(), side(row.top, QStyle::PM_LayoutTopMargin));
        EXPECT_EQ(m.right(), side(row.right, QStyle::PM_LayoutRightMargin));
        EXPECT_EQ(m.bottom(), side(row.bottom, QStyle::PM_LayoutBottomMargin));
    }
    // The rows above only prove that the listed items are present. The count, which includes
    // widgets, spacers and nested layouts, also catches an item that no row mentions.
    for (const LayoutCount &count : kLayoutCounts) {
        SCOPED_TRACE(count.layout);
        QLayout *layout = layoutNamed(&host, count.layout);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->count(), count.items);
    }
}

TEST_F(FormTree, CaptionColumnsStretchBothItems)
{
    for (const char *name : {"verticalLayout_16", "verticalLayout_13", "verticalLayout_17", "verticalLayout_15",
                             "verticalLayout_9", "verticalLayout_14", "verticalLayout_10", "horizontalLayout_24",
                             "horizontalLayout_25"}) {
        SCOPED_TRACE(name);
        // The cast accepts vertical and horizontal boxes alike and passes null through, so the
        // assertion below covers both a missing name and a layout of another kind.
        auto *box = qobject_cast<QBoxLayout *>(layoutNamed(&host, name));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->stretch(0), 1);
        EXPECT_EQ(box->stretch(1), 1);
    }
}

TEST_F(FormTree, OnlyTheTwoColumnGridsStretchTheirColumns)
{
    // The counterpart to the even layouts: with both factors at 0, neither item is favoured by a
    // stretch and the items' own size hints and policies decide.
    auto *natural = qobject_cast<QBoxLayout *>(layoutNamed(&host, "horizontalLayout_26"));
    ASSERT_NE(natural, nullptr);
    EXPECT_EQ(natural->stretch(0), 0);
    EXPECT_EQ(natural->stretch(1), 0);
    for (const char *name : kEvenColumnGrids) {
        SCOPED_TRACE(name);
        auto *grid = qobject_cast<QGridLayout *>(layoutNamed(&host, name));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->columnStretch(0), 1);
        EXPECT_EQ(grid->columnStretch(1), 1);
    }
    EXPECT_EQ(host.ui.gridLayout_12->columnStretch(0), 0);
    EXPECT_EQ(host.ui.gridLayout_12->columnStretch(1), 0);
}

TEST_F(FormTree, ControlPanelDetails)
{
    EXPECT_EQ(host.ui.gbHorizontal->frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(host.ui.gbHorizontal->frameShadow(), QFrame::Plain);
    EXPECT_EQ(host.ui.gbHorizontal->lineWidth(), 1);
    EXPECT_EQ(host.ui.gbHorizontal->midLineWidth(), 0);
    EXPECT_FALSE(host.ui.gbTrigger->isFlat());
    // Style sheets are compared as raw text, so a changed space or line break fails even where the
    // look would be the same.
    EXPECT_EQ(host.ui.bnAutoset->styleSheet(), QStringLiteral("margin: 0px;\nborder: 1px solid red;"));
    EXPECT_EQ(host.ui.bnDefault->styleSheet(), QStringLiteral("margin: 0px;\nborder: 1px solid gray;"));
    for (QWidget *w : {static_cast<QWidget *>(host.ui.bnRunStop), static_cast<QWidget *>(host.ui.bnSingle),
                       static_cast<QWidget *>(host.ui.bnClear), static_cast<QWidget *>(host.ui.bnForceTrig)})
        EXPECT_EQ(w->styleSheet(), QStringLiteral("margin: 0px;")) << w->objectName().toStdString();
    // A palette stores a colour for each pair of group and role, so a right Active colour says
    // nothing about the Inactive or Disabled one.
    const QPalette p = host.ui.lbHorzInfo->palette();
    EXPECT_EQ(p.color(QPalette::Active, QPalette::WindowText), QColor(0x5C, 0x5C, 0x5C));
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Text), QColor(0x5C, 0x5C, 0x5C));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::WindowText), QColor(0x78, 0x78, 0x78));
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
        EXPECT_EQ(p.color(QPalette::Disabled, role), QColor(0xD9, 0xD9, 0xD9));
    // The flags are compared as a whole, so an extra or missing one fails. AlignTrailing is
    // another name for the AlignRight bit, as AlignLeading is for AlignLeft, so naming both adds
    // nothing to the value.
    EXPECT_EQ(host.ui.lbHorzInfo->alignment(), Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    EXPECT_EQ(host.ui.spStdTrigScanLine->buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_EQ(host.ui.spStdTrigScanLine->alignment(), Qt::AlignCenter);
    EXPECT_EQ(host.ui.bnPtcTrigSrcDsThresA->inputMethodHints(), Qt::ImhNone);
    EXPECT_EQ(host.ui.bnTrigSetDlg->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(host.ui.label_25->alignment(), Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
}

TEST_F(FormTree, ChannelButtonsAreExclusiveAndStayDownWhenClickedAgain)
{
    host.ui.bnCh3->click();
    EXPECT_TRUE(host.ui.bnCh3->isChecked());
    host.ui.bnCh16->click();
    EXPECT_TRUE(host.ui.bnCh16->isChecked());
    EXPECT_FALSE(host.ui.bnCh3->isChecked());
    // A lone checkable button would pop up on a second click. In an exclusive set the checked
    // button stays down, so one channel remains chosen.
    host.ui.bnCh16->click();
    EXPECT_TRUE(host.ui.bnCh16->isChecked());
}

TEST_F(FormTree, ValidationPageDetails)
{
    EXPECT_TRUE(host.ui.bnStopEV->isCheckable());
    EXPECT_FALSE(host.ui.bnFreeRunEV->isCheckable());
    EXPECT_FALSE(host.ui.btnEVMarkList->isCheckable());
    const QIcon stop = host.ui.bnStopEV->icon();
    // Qt derives a greyed picture for the disabled mode unless the icon brings its own, so equal
    // images show that the same picture serves both modes.
    EXPECT_EQ(stop.pixmap(QSize(48, 48), QIcon::Disabled).toImage(), stop.pixmap(QSize(48, 48), QIcon::Normal).toImage())
        << "the stop picture does not grey out";
    EXPECT_FALSE(host.ui.btnSaveHtml_Detail->isEnabled());
    EXPECT_EQ(host.ui.btnSaveHtml_Detail->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(host.ui.btnSaveHtml->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(host.ui.btnEV_2->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(host.ui.spEVAcqStop->minimum(), 1);
    EXPECT_EQ(host.ui.spEVAcqStop->maximum(), 10000000);
    EXPECT_EQ(host.ui.spEVAcqStop->value(), 1000);
    EXPECT_EQ(host.ui.spEVFailStopCount->minimum(), 0);
    EXPECT_EQ(host.ui.spEVFailStopCount->maximum(), 10000000);
    EXPECT_EQ(host.ui.spColor_G->maximum(), 255);
    EXPECT_EQ(host.ui.spEVBrowse->buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_EQ(host.ui.lbFreeRunEV->styleSheet(), QStringLiteral("border: 2px solid #0050A0;"));
    EXPECT_EQ(host.ui.lbRunStopEV->styleSheet(), QStringLiteral("border: 2px solid #6AA733;"));
    EXPECT_EQ(host.ui.bnSingleEV->styleSheet(), QStringLiteral("margin: 0px;"));
    // Factors of 3 and 2 share the width in that ratio as far as minimum sizes allow: 500 pixels
    // would split into about 300 and 200.
    EXPECT_EQ(host.ui.gridLayout_3->columnStretch(0), 3);
    EXPECT_EQ(host.ui.gridLayout_3->columnStretch(1), 2);
    EXPECT_EQ(host.ui.gridLayout_3->rowStretch(0), 1);
    EXPECT_EQ(host.ui.gridLayout_3->rowStretch(1), 1);
    EXPECT_EQ(host.ui.lbEVInfo->alignment(), Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    EXPECT_FALSE(host.ui.wdSidePanelEV->isVisible());
    // Searches the group box at all depths, so a tool button added later with a tool tip fails
    // here without being listed.
    for (QToolButton *b : host.ui.groupBox_2->findChildren<QToolButton *>())
        EXPECT_TRUE(b->toolTip().isEmpty()) << b->objectName().toStdString();
}

TEST_F(FormTree, SpacersSitWhereTheTableSays)
{
    for (const SpacerRow &row : kSpacers) {
        SCOPED_TRACE(row.layout);
        QLayout *layout = layoutNamed(&host, row.layout);
        ASSERT_NE(layout, nullptr);
        QSpacerItem *spacer = nullptr;
        // A spacer item is no QObject and has no object name, so it can only be found by its
        // place. The spans must be 1 by 1, and in a box the row's second number has to be -1 to
        // match. An item there that is not a spacer leaves the pointer null, and the assertion
        // below fails.
        for (int i = 0; i < layout->count() && !spacer; ++i)
            if (placeOf(layout, i) == (std::array<int, 4>{row.a, row.b, 1, 1}))
                spacer = layout->itemAt(i)->spacerItem();
        ASSERT_NE(spacer, nullptr);
        EXPECT_EQ(spacer->sizeHint(), QSize(row.w, row.h));
        // One flag gives both policies: a horizontal spacer expands in width and keeps Minimum in
        // height, and a vertical one the other way round.
        EXPECT_EQ(spacer->sizePolicy().horizontalPolicy(), row.horizontal ? QSizePolicy::Expanding : QSizePolicy::Minimum);
        EXPECT_EQ(spacer->sizePolicy().verticalPolicy(), row.horizontal ? QSizePolicy::Minimum : QSizePolicy::Expanding);
    }
}

TEST_F(FormTree, PagesAndPanesComeInTheirOrder)
{
    // The count is asserted first because widget(i) returns null past the last page, and the loop
    // dereferences it.
    ASSERT_EQ(host.ui.tabWidget->count(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(host.ui.tabWidget->widget(i)->objectName(), QLatin1String(kToolTabs[i])) << i;
    EXPECT_EQ(host.ui.tabWidget->tabShape(), QTabWidget::Rounded);
    EXPECT_EQ(host.ui.tabWidget->currentIndex(), 4);

    // Lists the page names by index, so a single comparison with the table covers names, number
    // and order.
    const auto pagesOf = [](QStackedWidget *stack) {
        QStringList names;
        for (int i = 0; i < stack->count(); ++i)
            names << stack->widget(i)->objectName();
        return names;
    };
    // Taken by reference so that a plain array keeps its length; passed by value it would decay to
    // a pointer, and the range loop would not compile.
    const auto listOf = [](auto &names) {
        QStringList out;
        for (const char *n : names)
            out << QString::fromLatin1(n);
        return out;
    };
    EXPECT_EQ(pagesOf(host.ui.swTrigger), listOf(kTriggerPages));
    EXPECT_EQ(host.ui.swTrigger->currentIndex(), 1);
    EXPECT_EQ(pagesOf(host.ui.stackedWidget), listOf(kPatternPages));
    EXPECT_EQ(host.ui.stackedWidget->currentIndex(), 5);

    ASSERT_EQ(host.ui.wdCtrlPanel->count(), 2);
    EXPECT_EQ(host.ui.wdCtrlPanel->widget(0), host.ui.wdSidePanelStd);
    EXPECT_EQ(host.ui.wdCtrlPanel->widget(1), host.ui.wdSidePanelEV);
    EXPECT_EQ(host.ui.wdCtrlPanel->currentIndex(), 0);

    const auto panes = [](QSplitter *s) {
        QStringList names;
        for (int i = 0; i < s->count(); ++i)
            names << s->widget(i)->objectName();
        return names;
    };
    // A splitter's index order is its order on screen: left to right for the horizontal one, top
    // to bottom for the vertical one.
    EXPECT_EQ(panes(host.ui.splitterHorz), (QStringList{"verticalLayoutWidget", "wdCtrlPanel"}));
    EXPECT_EQ(panes(host.ui.splitterVert), (QStringList{"tabWidget", "layoutWidget"}));
    EXPECT_EQ(host.ui.splitterHorz->orientation(), Qt::Horizontal);
    EXPECT_EQ(host.ui.splitterVert->orientation(), Qt::Vertical);
    EXPECT_EQ(host.ui.splitterHorz->handleWidth(), 1);
    EXPECT_EQ(host.ui.splitterVert->handleWidth(), 1);
    EXPECT_EQ(host.centralWidget(), host.ui.centralWidget);
}

TEST_F(FormTree, TheWindowIsSetUpWithItsNameSizeTitleAndIcon)
{
    EXPECT_EQ(host.objectName(), QStringLiteral("MainWindow"));
    EXPECT_EQ(host.size(), QSize(1252, 800));
    EXPECT_EQ(host.minimumSize(), QSize(0, 0));
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Mirel DSO"));
    // Compared premultiplied, as the icon keeps its pixmap (a straight form would differ in the
    // colour of fully transparent pixels).
    EXPECT_EQ(imageOf(host.windowIcon()).convertToFormat(QImage::Format_ARGB32_Premultiplied),
              QImage(":/Pic/res/NR7Z_APP.png").convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// Uses plain TEST because the name has to go into the host's constructor, which the fixture calls
// without one. Together with the "MainWindow" check above, it pins that the form's name is used
// only where none was set before.
TEST(FormWindowName, ANameSetBeforeTheFormIsKept)
{
    FormTestHost host(QStringLiteral("ScopeMain"));
    EXPECT_EQ(host.objectName(), QStringLiteral("ScopeMain"));
}

TEST_F(FormTree, WaveWindowTabsSitBelowAndShowFromTwoPagesOn)
{
    QTabWidget *tabs = host.ui.tbWaveWnd;
    EXPECT_EQ(tabs->tabPosition(), QTabWidget::South);
    EXPECT_EQ(tabs->sizeIncrement(), QSize(1, 1));
    EXPECT_EQ(tabs->count(), 0);
    // isVisible() is false for everything in a window that is not shown, so without this call the
    // checks for a hidden tab bar would prove nothing and the check with two pages would fail.
    host.show();
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    // addTab makes the tab widget the page's parent, so the page is deleted with the host.
    tabs->addTab(new QWidget, QStringLiteral("one"));
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    tabs->addTab(new QWidget, QStringLiteral("two"));
    EXPECT_TRUE(tabs->tabBar()->isVisible());
    EXPECT_GT(tabs->tabBar()->geometry().top(), tabs->currentWidget()->geometry().top()) << "tabs below the pages";
    // The rule has to hold on the way down as well: with one page left the bar goes away again.
    tabs->removeTab(1);
    EXPECT_FALSE(tabs->tabBar()->isVisible());
}

TEST_F(FormTree, TheGreyStripIsOnePixelHighAndTheWaveAreaAtLeast400AtEverySize)
{
    host.show();
    // The last size asks for less than the 400 by 400 wave area, so there the minimum sizes must
    // win over the request. The large one checks that the extra room does not go to the tool strip
    // or the side panel.
    for (const QSize size : {QSize(1252, 800), QSize(800, 600), QSize(1920, 1080), QSize(100, 100)}) {
        SCOPED_TRACE(size.width());
        host.resize(size);
        // Runs the pending resize and layout events, then activates the outer layout before the
        // inner one, so that the sizes read below are settled and not left over from the previous
        // turn.
        QApplication::processEvents();
        host.layout()->activate();
        host.ui.verticalLayout_5->activate();
        EXPECT_EQ(host.ui.widget->height(), 1);
        EXPECT_GE(host.ui.tbWaveWnd->width(), 400);
        EXPECT_GE(host.ui.tbWaveWnd->height(), 400);
        EXPECT_LE(host.ui.tabWidget->height(), 200);
        EXPECT_EQ(host.ui.wdCtrlPanel->width(), 320);
    }
}

TEST_F(FormTree, TheToolStripStaysAtMost200HighWhateverTheSplitter)
{
    host.show();
    // The first number belongs to tabWidget, the upper pane. It asks for 600 against 100, far
    // beyond the limit, so the check holds only if the strip's maximum height overrides the
    // splitter.
    host.ui.splitterVert->setSizes({600, 100});
    QApplication::processEvents();
    EXPECT_LE(host.ui.tabWidget->height(), 200);
}

} // namespace
