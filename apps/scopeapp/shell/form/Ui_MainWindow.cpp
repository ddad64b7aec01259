/*
 * Builds the widget tree of an oscilloscope main window in plain code and fills it with text.
 * setupUi is the entry: it registers the resources, creates the nested splitters, then the tool
 * tabs, the waveform area and the stacked control panel, sets the texts and picks the start pages.
 * The setup methods hand widgets and layouts to each other through members, so a parent must be
 * created before the method that fills it, and the order of addTab and addWidget calls gives the
 * page numbers used at the end. On a language change, retranslateUi renews texts and
 * reloadLanguagePictures renews pictures.
 */
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "common/pictures/Pictures.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

// The style sheet sits in this static library; the pictures are the suite's one picture resource.
static void initFormResources()
{
    // Q_INIT_RESOURCE declares an external function that must belong to the global namespace, so
    // this helper has to stay outside the unnamed namespace below. The explicit call is needed
    // because a linker may drop a static library's resource object when nothing refers to it, and
    // the style sheet path would then fail to open.
    Q_INIT_RESOURCE(FormResources);
    // Both registrations must come before the first use of a ":/" path. A path that is not
    // registered yet gives an empty picture without any error, so a wrong order would show up as
    // blank buttons.
    InitPictures();
}

namespace {

// Equal to Qt's own default maximum widget size, 2^24 - 1. Passing it for one direction of
// setMaximumSize leaves that direction free while the other is limited, as in QSize(150,
// kUnlimited).
constexpr int kUnlimited = 16777215;

// Sets family and size and nothing else. Attributes that a QFont leaves unset, such as weight or
// italic, are taken from the parent widget's font once the font is applied, so these helpers
// differ in what they let through as well as in what they set.
QFont standardFont()
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(12);
    return font;
}

// Weight and slant are set explicitly here, so a bold parent font does not reach the widget.
QFont italicFont()
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(12);
    font.setBold(false);
    font.setItalic(true);
    // 50 is QFont::Normal on the 0 to 99 weight scale, so it agrees with setBold(false) above; a
    // different number here would win, because it is set last.
    font.setWeight(50);
    return font;
}

// Looks like standardFont under a normal parent, but fixes the weight: a bold font on the parent
// would change a standardFont label and leave a headerFont one alone.
QFont headerFont()
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(12);
    font.setBold(false);
    font.setWeight(50);
    return font;
}

// No point size is set, so the size follows the parent widget or the application font.
QFont arialFont()
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    return font;
}

// The reverse of arialFont: the size is fixed at 12 points and the family is inherited.
QFont plainFont()
{
    QFont font;
    font.setPointSize(12);
    return font;
}

// Registers the file for the Normal state with Off only. For other states Qt falls back to this
// picture, and the style derives the greyed look of a disabled button from it; a widget that needs
// another look when disabled has to add its own picture, as setupEVPage does for the stop button.
QIcon formIcon(const char *resource)
{
    QIcon icon;
    // The empty QSize means that the picture's own size counts; the size drawn is set by
    // setIconSize on the button.
    icon.addFile(QString::fromLatin1(resource), QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

// A picture with a word drawn in it exists in each interface language under its one name: the
// widget keeps the name, so that a language change can load it again in the new language.
const char kLanguagePicture[] = "jxLanguagePicture";

// Stores the path as a dynamic property and loads nothing, so the caller still has to set the
// first picture itself. Both must be given the same path, or the first reload would swap in a
// different picture.
void markLanguagePicture(QWidget *w, const char *resource)
{
    w->setProperty(kLanguagePicture, QString::fromLatin1(resource));
}

// Returns a policy and leaves the widget unchanged; the caller has to pass the result to
// setSizePolicy. Both stretch factors are 0, so the shares of a row or column come from the
// stretch given to the layout.
QSizePolicy policy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, QWidget *w)
{
    QSizePolicy p(horizontal, vertical);
    p.setHorizontalStretch(0);
    p.setVerticalStretch(0);
    // A fresh QSizePolicy has this flag off, so it is carried over from the widget; otherwise
    // replacing the policy would lose the height-for-width behaviour of a widget that uses it.
    p.setHeightForWidth(w->sizePolicy().hasHeightForWidth());
    return p;
}

// Takes up the spare width of a row, which pushes what comes before it to the left and what comes
// after it to the right. The layout that receives the item through addItem owns and deletes it.
QSpacerItem *horizontalSpacer(int w = 40, int h = 20)
{
    return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The counterpart for columns: at least 20 wide, 40 high by preference, and growing in height.
// Several of them in one column share the spare height.
QSpacerItem *verticalSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

// A tool button with the standard font, text under its icon and, when given, a 32 x 32 icon.
QToolButton *toolButton(QWidget *parent, const char *name, const char *icon, bool noFocus)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(standardFont());
    // With noFocus false the button keeps the focus policy that QToolButton starts with, so it can
    // still be reached with the Tab key.
    if (noFocus)
        b->setFocusPolicy(Qt::NoFocus);
    // A null path skips both calls: the button has no picture and keeps the style's icon size. A
    // caller that wants the usual 32 x 32 room without a picture must set the size itself, as the
    // cursor tab does.
    if (icon) {
        b->setIcon(formIcon(icon));
        b->setIconSize(QSize(32, 32));
    }
    // Callers can override this afterwards; the reference button on the display tab switches to
    // icon only.
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}

// The tool pages' large button: at least 64 x 80.
QToolButton *largeButton(QWidget *parent, const char *name, const char *icon, bool noFocus = true)
{
    auto *b = toolButton(parent, name, icon, noFocus);
    b->setMinimumSize(QSize(64, 80));
    return b;
}

// Sets no size limits, so pages that need a narrower or wider caption add them after the call.
QLabel *centredLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(standardFont());
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Display-page caption and menu button: Preferred/Preferred, 80 to 150 pixels wide.
QLabel *valueCaption(QWidget *parent, const char *name)
{
    auto *l = centredLabel(parent, name);
    // The policy must be applied after the label exists, because policy() reads the label's
    // current height-for-width flag.
    l->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, l));
    l->setMinimumSize(QSize(80, 0));
    l->setMaximumSize(QSize(150, kUnlimited));
    return l;
}

// The base of the value buttons on the tabs and the side panel. Setters called after it replace
// its choices, so a page can start here and change just the font or the focus policy.
QPushButton *pushButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    // A QPushButton starts with a fixed height. Preferred in both directions lets it fill its grid
    // cell instead, so buttons and labels in one row get the same height.
    b->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, b));
    b->setFont(standardFont());
    // Clicking the button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Has the same 80 to 150 pixel width range as valueCaption, so a caption and the button below it
// keep to the same limits.
QPushButton *valueButton(QWidget *parent, const char *name)
{
    auto *b = pushButton(parent, name);
    b->setMinimumSize(QSize(80, 0));
    b->setMaximumSize(QSize(150, kUnlimited));
    return b;
}

// A caption above its value button, both stretch 1.
QVBoxLayout *captionColumn(const char *name, QWidget *caption, QWidget *button)
{
    // Created without a parent: ownership passes when the caller hands the layout to addLayout.
    // The two widgets already belong to the page, and the layout just positions them.
    auto *v = new QVBoxLayout();
    v->setSpacing(5);
    v->setObjectName(QString::fromLatin1(name));
    v->addWidget(caption, 1);
    v->addWidget(button, 1);
    return v;
}

// The page has no parent yet, so the addTab call at the end of each tab method is what gives it an
// owner. Widgets made before that call can still use the page as their parent.
QWidget *page(const char *name)
{
    auto *w = new QWidget();
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Layout must be constructible from a QWidget pointer, which also installs it on the page; it is
// used with QHBoxLayout and QGridLayout. The margins come in Qt's order: left, top, right, bottom.
template <class Layout>
Layout *pageLayout(QWidget *page, const char *name, int spacing, int l, int t, int r, int b)
{
    auto *layout = new Layout(page);
    layout->setSpacing(spacing);
    // A margin of -1 is passed on as it is and makes Qt use the style's default margin for that
    // side. The cursor tab, for example, gives 6, -1, 6, -1: fixed at the sides, left to the style
    // above and below.
    layout->setContentsMargins(l, t, r, b);
    layout->setObjectName(QString::fromLatin1(name));
    return layout;
}

// Takes the font as an argument because labels on the side panel use several of the fonts above.
// The text is left empty for the retranslate methods.
QLabel *makeLabel(QWidget *parent, const char *name, const QFont &font)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    return l;
}

// A value button with the spin picture that marks a wheel-adjustable value.
QPushButton *spinValueButton(QWidget *parent, const char *name)
{
    auto *b = pushButton(parent, name);
    // The picture is the only difference from pushButton; how the wheel changes the value is not
    // decided here.
    b->setIcon(formIcon(":/Pic/res/BtnSpinIcon.png"));
    b->setIconSize(QSize(18, 15));
    return b;
}

// Preferred/Preferred from 0 x 0 to unlimited with no size increment: the trigger rows' "full" widgets.
void makeFull(QWidget *w)
{
    w->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, w));
    // The minimum and maximum are overwritten, so a page that wants its own limit must set it
    // after this call.
    w->setMinimumSize(QSize(0, 0));
    w->setMaximumSize(QSize(kUnlimited, kUnlimited));
    w->setSizeIncrement(QSize(0, 0));
}

// Like pageLayout, but with all four margins at 0: these pages sit inside a group box that already
// has margins, and a second set would indent them.
QGridLayout *stackPage(QWidget *page, const char *layoutName, int spacing)
{
    auto *grid = new QGridLayout(page);
    grid->setSpacing(spacing);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setObjectName(QString::fromLatin1(layoutName));
    return grid;
}

} // namespace

// Reads the sheet from the resource on each call and keeps no copy.
QString Ui_MainWindow::windowStyleSheet()
{
    // Repeated here although setupUi does it too, so that the sheet can also be read before a form
    // has been built.
    initFormResources();
    QFile file(QStringLiteral(":/Form/MainWindow.qss"));
    // If the sheet cannot be opened the result is an empty string, which setStyleSheet takes as no
    // sheet at all: the window then appears in the plain platform style and no error is reported.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Renews the pictures that contain a word. It depends on markLanguagePicture having been called
// during setup, and the resources for the new language must be in place before it runs, because
// the stored path stays the same.
void Ui_MainWindow::reloadLanguagePictures(QWidget *window)
{
    // Searches the whole tree below the window, not just direct children, so widgets on hidden
    // tabs and stack pages are renewed as well. The window itself is not part of the result.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Reading a dynamic property that was not set gives an invalid QVariant, which turns into
        // an empty string; that is how unmarked widgets are passed over.
        const QString resource = w->property(kLanguagePicture).toString();
        if (resource.isEmpty())
            continue;
        // From the file each time: a cached picture of the same name would be the old language's.
        const QPixmap picture = QPixmap::fromImage(QImage(resource));
        // A label gets a pixmap and a button an icon. The EVFreeRun picture, for example, is
        // marked on both lbFreeRunEV and bnFreeRunEV, and each branch serves one of them. A marked
        // widget of any other type is left alone, and a picture that cannot be read clears the
        // widget.
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setPixmap(picture);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setIcon(QIcon(picture));
    }
}

// Call it once on a window before using any member: it creates new widgets each time and
// overwrites the pointers. The order of the steps below follows the parent relations, so a step
// can be moved only if the members it reads already exist.
void Ui_MainWindow::setupUi(QMainWindow *MainWindow)
{
    initFormResources();
    // A name given by the caller is kept.
    if (MainWindow->objectName().isEmpty())
        MainWindow->setObjectName(QStringLiteral("MainWindow"));
    MainWindow->resize(1252, 800);
    // A minimum of 0 x 0 leaves the lower limit to the contents, mainly the 400 x 400 waveform
    // tabs and the side panel of 320 x 500.
    MainWindow->setMinimumSize(QSize(0, 0));
    MainWindow->setWindowTitle(QStringLiteral("Mirel DSO"));
    MainWindow->setWindowIcon(formIcon(":/Pic/res/NR7Z_APP.png"));
    // Set on the window before its children exist, so widgets created below it pick up the sheet
    // as they are built.
    MainWindow->setStyleSheet(windowStyleSheet());

    // Must come first: it creates splitterVert, the parent of both the tool tabs and the waveform
    // area, and splitterHorz, the parent of the control panel.
    setupFrameTop(MainWindow);

    tabWidget = new QTabWidget(splitterVert);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setSizePolicy(policy(QSizePolicy::Fixed, QSizePolicy::Fixed, tabWidget));
    // With the next line this keeps the tool tabs between 100 and 200 pixels high, so moving the
    // splitter gives the remaining height to the waveforms.
    tabWidget->setMinimumSize(QSize(0, 100));
    tabWidget->setMaximumSize(QSize(kUnlimited, 200));
    tabWidget->setFont(standardFont());
    tabWidget->setFocusPolicy(Qt::NoFocus);
    tabWidget->setTabShape(QTabWidget::Rounded);
    // The call order of these eight methods is the tab order, from 0 for the file tab to 7 for the
    // demo tab. Inserting or moving one shifts the numbers after it and with them the start tab
    // chosen below.
    setupFileTab();
    setupDisplayTab();
    setupMeasTab();
    setupEVTab();
    setupCursorTab();
    setupAcquireTab();
    setupUtilityTab();
    setupDemoTab();
    // A splitter orders its panes by insertion, and adding a widget it already holds moves that
    // widget to the end. Adding the tabs here and the waveform area next puts the tabs on top.
    splitterVert->addWidget(tabWidget);

    setupWaveArea();
    splitterVert->addWidget(layoutWidget);
    verticalLayout_6->addWidget(splitterVert);
    splitterHorz->addWidget(verticalLayoutWidget);

    setupControlPanel();

    // setupControlPanel built this page but left it out of the stack. Adding it here makes it page
    // 1, behind the standard side panel at page 0.
    wdCtrlPanel->addWidget(wdSidePanelEV);
    splitterHorz->addWidget(wdCtrlPanel);
    verticalLayout_7->addWidget(splitterHorz);
    // From here on the whole tree belongs to the main window.
    MainWindow->setCentralWidget(centralWidget);

    // Has to wait until each setup method has run, because it dereferences the widgets of all tabs
    // and panels.
    retranslateUi(MainWindow);

    // Counted from 0 in the order of the setup calls: file, display, measurement, EV, cursor.
    // Index 4 is therefore the cursor tab.
    tabWidget->setCurrentIndex(4);
    // Page 0 is the standard side panel; page 1 is the EV panel added above.
    wdCtrlPanel->setCurrentIndex(0);
    // The trigger stack holds the threshold page at 0, the standard trigger page at 1, the LA page
    // at 2 and the pattern page at 3, so the standard trigger fields are shown at the start.
    swTrigger->setCurrentIndex(1);
    // Index 5 is page6, the sub-page without any widgets, so no time limits are shown under the
    // pattern fields at the start.
    stackedWidget->setCurrentIndex(5);

    // Connects slots named on_<object name>_<signal> to the widgets found below the window. This
    // makes the object names part of the interface: renaming one breaks its connection without a
    // compile error. Running last means that text and index changes made during setup do not reach
    // those slots.
    QMetaObject::connectSlotsByName(MainWindow);
}

// Creates the empty frame: the central widget, a left and right splitter inside it, and a top and
// bottom splitter in the left pane. The inner parts are put into their layouts later by setupUi,
// after they have been filled.
void Ui_MainWindow::setupFrameTop(QMainWindow *MainWindow)
{
    centralWidget = new QWidget(MainWindow);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    verticalLayout_7 = new QVBoxLayout(centralWidget);
    verticalLayout_7->setSpacing(6);
    verticalLayout_7->setContentsMargins(11, 11, 11, 11);
    verticalLayout_7->setObjectName(QStringLiteral("verticalLayout_7"));

    splitterHorz = new QSplitter(centralWidget);
    splitterHorz->setObjectName(QStringLiteral("splitterHorz"));
    splitterHorz->setFont(standardFont());
    splitterHorz->setOrientation(Qt::Horizontal);
    splitterHorz->setHandleWidth(1);

    // The left pane. A splitter holds widgets, not layouts, so the column verticalLayout_6 needs
    // this plain widget to carry it.
    verticalLayoutWidget = new QWidget(splitterHorz);
    verticalLayoutWidget->setObjectName(QStringLiteral("verticalLayoutWidget"));
    verticalLayoutWidget->setFont(standardFont());
    verticalLayout_6 = new QVBoxLayout(verticalLayoutWidget);
    verticalLayout_6->setSpacing(6);
    // The 1 pixel on the right is the gap between the left pane and the splitter handle.
    verticalLayout_6->setContentsMargins(0, 0, 1, 0);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));

    splitterVert = new QSplitter(verticalLayoutWidget);
    splitterVert->setObjectName(QStringLiteral("splitterVert"));
    splitterVert->setFont(standardFont());
    splitterVert->setOrientation(Qt::Vertical);
    splitterVert->setHandleWidth(1);
}

// Fills the lower pane of the left side: a thin grey line on top, then the waveform tabs directly
// under it, as the column has neither spacing nor margins.
void Ui_MainWindow::setupWaveArea()
{
    layoutWidget = new QWidget(splitterVert);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setFont(standardFont());
    verticalLayout_5 = new QVBoxLayout(layoutWidget);
    verticalLayout_5->setSpacing(0);
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));

    widget = new QWidget(layoutWidget);
    widget->setObjectName(QStringLiteral("widget"));
    // Minimum and maximum height are both 1, which makes this widget a one pixel separator line.
    // The explicit minimum matters: the layout installed below has 11 pixel margins, and without
    // it they would count towards the height.
    widget->setMinimumSize(QSize(20, 1));
    widget->setMaximumSize(QSize(kUnlimited, 1));
    widget->setFont(standardFont());
    widget->setStyleSheet(QStringLiteral("background-color: rgb(215, 215, 215);"));
    verticalLayout_8 = new QVBoxLayout(widget);
    verticalLayout_8->setSpacing(6);
    verticalLayout_8->setContentsMargins(11, 11, 11, 11);
    verticalLayout_8->setObjectName(QStringLiteral("verticalLayout_8"));
    horizontalSpacer_strip = horizontalSpacer();
    verticalLayout_8->addItem(horizontalSpacer_strip);
    verticalLayout_5->addWidget(widget);

    tbWaveWnd = new QTabWidget(layoutWidget);
    tbWaveWnd->setObjectName(QStringLiteral("tbWaveWnd"));
    // The largest minimum on the left side; it keeps the waveform area usable when the window or
    // the splitter is moved.
    tbWaveWnd->setMinimumSize(QSize(400, 400));
    tbWaveWnd->setSizeIncrement(QSize(1, 1));
    // The font applies to the tab titles and is inherited by pages that do not set one of their
    // own.
    tbWaveWnd->setFont(italicFont());
    // Puts the tab bar under the waveforms.
    tbWaveWnd->setTabPosition(QTabWidget::South);
    // A single waveform window needs no tab to choose it.
    tbWaveWnd->setTabBarAutoHide(true);
    verticalLayout_5->addWidget(tbWaveWnd);
}

// Fills a single row from left to right, so the order of the add calls is the order on screen:
// file buttons, a stretch, then update, language, help and settings at the right edge.
void Ui_MainWindow::setupFileTab()
{
    tabFile = page("tabFile");
    horizontalLayout_6 = pageLayout<QHBoxLayout>(tabFile, "horizontalLayout_6", 6, 6, 9, 6, 9);

    bnOpenFile = toolButton(tabFile, "bnOpenFile", ":/Pic/res/WZK_Open.png", true);
    horizontalLayout_6->addWidget(bnOpenFile);
    bnSaveAs = toolButton(tabFile, "bnSaveAs", ":/Pic/res/WZK_Saveas.png", true);
    horizontalLayout_6->addWidget(bnSaveAs);
    bnAutoSave = toolButton(tabFile, "bnAutoSave", ":/Pic/res/Save_speed.png", true);
    horizontalLayout_6->addWidget(bnAutoSave);
    // What is added after this spacer moves to the right end of the tab.
    horizontalSpacer_file = horizontalSpacer();
    horizontalLayout_6->addItem(horizontalSpacer_file);

    // The null icon makes this a button with text alone; the width is capped because its text is
    // set later and differs by language.
    bnOnlineUpdate = toolButton(tabFile, "bnOnlineUpdate", nullptr, true);
    bnOnlineUpdate->setMaximumSize(QSize(120, kUnlimited));
    horizontalLayout_6->addWidget(bnOnlineUpdate);

    horizontalLayout_14 = new QHBoxLayout();
    horizontalLayout_14->setSpacing(0);
    horizontalLayout_14->setObjectName(QStringLiteral("horizontalLayout_14"));
    // The layout will be nested in another one, where Qt treats a margin of -1 as 0, so this row
    // adds no space around the label and the button.
    horizontalLayout_14->setContentsMargins(0, -1, -1, -1);
    lbLang = new QLabel(tabFile);
    lbLang->setObjectName(QStringLiteral("lbLang"));
    lbLang->setPixmap(QPixmap(QStringLiteral(":/Pic/res/WZK_LANG.png")));
    // Same path as the pixmap set above. The picture contains a word, so it has to be reloaded
    // together with the texts when the language changes.
    markLanguagePicture(lbLang, ":/Pic/res/WZK_LANG.png");
    horizontalLayout_14->addWidget(lbLang);
    bnLang = new QPushButton(tabFile);
    bnLang->setObjectName(QStringLiteral("bnLang"));
    bnLang->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Fixed, bnLang));
    bnLang->setMaximumSize(QSize(150, kUnlimited));
    bnLang->setFont(standardFont());
    bnLang->setFocusPolicy(Qt::NoFocus);
    bnLang->setIconSize(QSize(83, 20));
    horizontalLayout_14->addWidget(bnLang);
    horizontalLayout_6->addLayout(horizontalLayout_14);

    bnHelp = toolButton(tabFile, "bnHelp", ":/Pic/res/Information.png", true);
    bnHelp->setMinimumSize(QSize(64, 0));
    // A press opens the button's menu at once instead of triggering the button itself.
    bnHelp->setPopupMode(QToolButton::InstantPopup);
    horizontalLayout_6->addWidget(bnHelp);
    bnEnvSetting = toolButton(tabFile, "bnEnvSetting", ":/Pic/res/EnvSetting.png", true);
    bnEnvSetting->setMinimumSize(QSize(64, 0));
    horizontalLayout_6->addWidget(bnEnvSetting);
    bnFontSetting = toolButton(tabFile, "bnFontSetting", ":/Pic/res/FontSetting.png", true);
    bnFontSetting->setMinimumSize(QSize(64, 0));
    horizontalLayout_6->addWidget(bnFontSetting);

    // The title is empty on purpose of order, not meaning: retranslateToolTabs sets it by looking
    // up the page with indexOf.
    tabWidget->addTab(tabFile, QString());
}

// Puts its groups into row 0 of a grid, so the column number and not the order of the calls
// decides the place: draw type in 1, interpolation in 2, persistence in 3, zoom in 4, the stretch
// in 8 and the reference frame in 10. Columns without a widget take no width.
void Ui_MainWindow::setupDisplayTab()
{
    tabDisplay = page("tabDisplay");
    gridLayout_6 = pageLayout<QGridLayout>(tabDisplay, "gridLayout_6", 6, 6, 9, 6, 9);

    horizontalSpacer_display = horizontalSpacer();
    // Column 8 lies between the zoom group and the reference frame, so the frame goes to the right
    // edge.
    gridLayout_6->addItem(horizontalSpacer_display, 0, 8, 1, 1);

    lbDrawType = valueCaption(tabDisplay, "lbDrawType");
    bnDrawType = valueButton(tabDisplay, "bnDrawType");
    verticalLayout_16 = captionColumn("verticalLayout_16", lbDrawType, bnDrawType);
    gridLayout_6->addLayout(verticalLayout_16, 0, 1, 1, 1);

    label_46 = valueCaption(tabDisplay, "label_46");
    bnInterpolation = valueButton(tabDisplay, "bnInterpolation");
    verticalLayout_13 = captionColumn("verticalLayout_13", label_46, bnInterpolation);
    gridLayout_6->addLayout(verticalLayout_13, 0, 2, 1, 1);

    // Persistence needs a grid of its own because two buttons share one caption, while
    // captionColumn handles a single button.
    gridLayout_25 = new QGridLayout();
    gridLayout_25->setSpacing(6);
    gridLayout_25->setObjectName(QStringLiteral("gridLayout_25"));
    gridLayout_25->setContentsMargins(0, 0, -1, 0);
    lbPersist = centredLabel(tabDisplay, "lbPersist");
    lbPersist->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, lbPersist));
    lbPersist->setMinimumSize(QSize(80, 0));
    lbPersist->setPixmap(QPixmap(QStringLiteral(":/Pic/res/Persistence.png")));
    // Spans both columns, so the picture is centred above the two buttons in the row below.
    gridLayout_25->addWidget(lbPersist, 0, 0, 1, 2);
    bnPersistence = pushButton(tabDisplay, "bnPersistence");
    bnPersistence->setMinimumSize(QSize(80, 0));
    gridLayout_25->addWidget(bnPersistence, 1, 0, 1, 1);
    bnPersistenceClear = pushButton(tabDisplay, "bnPersistenceClear");
    // Capped at 50 pixels, so the spare width of the group goes to the persistence value beside
    // it.
    bnPersistenceClear->setMaximumSize(QSize(50, kUnlimited));
    bnPersistenceClear->setIcon(formIcon(":/Pic/res/WZK_Refresh.png"));
    gridLayout_25->addWidget(bnPersistenceClear, 1, 1, 1, 1);
    gridLayout_6->addLayout(gridLayout_25, 0, 3, 1, 1);

    // A frame around a caption and a row of buttons, stacked with equal stretch, so each takes
    // half of the height inside the border.
    gbReference = new QFrame(tabDisplay);
    gbReference->setObjectName(QStringLiteral("gbReference"));
    gbReference->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Expanding, gbReference));
    gbReference->setFrameShape(QFrame::Panel);
    verticalLayout_15 = new QVBoxLayout(gbReference);
    verticalLayout_15->setSpacing(7);
    verticalLayout_15->setContentsMargins(1, 1, 1, 1);
    verticalLayout_15->setObjectName(QStringLiteral("verticalLayout_15"));
    lbRef = new QLabel(gbReference);
    lbRef->setObjectName(QStringLiteral("lbRef"));
    lbRef->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Expanding, lbRef));
    lbRef->setMinimumSize(QSize(80, 0));
    lbRef->setFont(standardFont());
    lbRef->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    verticalLayout_15->addWidget(lbRef, 1);
    // A separate widget carries the row, which gives the row a size policy and a minimum width of
    // its own.
    horizontalWidget = new QWidget(gbReference);
    horizontalWidget->setObjectName(QStringLiteral("horizontalWidget"));
    horizontalWidget->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Expanding, horizontalWidget));
    horizontalWidget->setMinimumSize(QSize(50, 0));
    hlRefLayout = new QHBoxLayout(horizontalWidget);
    hlRefLayout->setSpacing(6);
    hlRefLayout->setContentsMargins(0, 0, 0, 0);
    hlRefLayout->setObjectName(QStringLiteral("hlRefLayout"));
    bnOpenREF = toolButton(horizontalWidget, "bnOpenREF", ":/Pic/res/Open_Ref_2.png", true);
    bnOpenREF->setMaximumSize(QSize(120, kUnlimited));
    // Replaces the text-under-icon style set by toolButton. The text given in retranslateToolTabs
    // is then not drawn, and the tool tip tells the user what the button does.
    bnOpenREF->setToolButtonStyle(Qt::ToolButtonIconOnly);
    hlRefLayout->addWidget(bnOpenREF);
    verticalLayout_15->addWidget(horizontalWidget, 1);
    gridLayout_6->addWidget(gbReference, 0, 10, 1, 1);

    // Created last but placed in column 4, left of the stretch and the reference frame.
    label_48 = valueCaption(tabDisplay, "label_48");
    bnZoomView = valueButton(tabDisplay, "bnZoomView");
    verticalLayout_17 = captionColumn("verticalLayout_17", label_48, bnZoomView);
    gridLayout_6->addLayout(verticalLayout_17, 0, 4, 1, 1);

    tabWidget->addTab(tabDisplay, QString());
}

// Again the column decides the place, not the call order. From left to right the row reads
// measurement, DVM, math, FFT and decode, then the stretch and the timing sequence button.
void Ui_MainWindow::setupMeasTab()
{
    tabMeas = page("tabMeas");
    gridLayout_7 = pageLayout<QGridLayout>(tabMeas, "gridLayout_7", 6, 6, 9, 6, 9);
    // Named btnMath; the side panel has a separate button called bnMath. The same pairing exists
    // for FFT and decode, so check the prefix before connecting or changing one of them.
    btnMath = largeButton(tabMeas, "btnMath", ":/Pic/res/Math.png");
    gridLayout_7->addWidget(btnMath, 0, 3, 1, 1);
    btnDecode = largeButton(tabMeas, "btnDecode", ":/Pic/res/Decode.png");
    gridLayout_7->addWidget(btnDecode, 0, 5, 1, 1);
    btnFFT = largeButton(tabMeas, "btnFFT", ":/Pic/res/FFT.png");
    gridLayout_7->addWidget(btnFFT, 0, 4, 1, 1);
    btnDVM = largeButton(tabMeas, "btnDVM", ":/Pic/res/DVMIcon.png");
    gridLayout_7->addWidget(btnDVM, 0, 1, 1, 1);
    btnMeasurement = largeButton(tabMeas, "btnMeasurement", ":/Pic/res/Measurement.png");
    gridLayout_7->addWidget(btnMeasurement, 0, 0, 1, 1);
    bnTimingSeq = largeButton(tabMeas, "bnTimingSeq", ":/Measure/res/Timing_chk.png");
    // Column 7 is behind the stretch in column 6, which sets this button apart at the right edge.
    gridLayout_7->addWidget(bnTimingSeq, 0, 7, 1, 1);
    horizontalSpacer_meas = horizontalSpacer();
    gridLayout_7->addItem(horizontalSpacer_meas, 0, 6, 1, 1);
    tabWidget->addTab(tabMeas, QString());
}

// A simple row filled from left to right; the spacer at the end keeps the buttons at the left.
void Ui_MainWindow::setupEVTab()
{
    tabEV = page("tabEV");
    horizontalLayout_11 = pageLayout<QHBoxLayout>(tabEV, "horizontalLayout_11", 6, 11, 11, 11, 11);
    // Passes false for noFocus, so this button, unlike its two neighbours, can take the keyboard
    // focus.
    btnEV = largeButton(tabEV, "btnEV", ":/Pic/res/EV.png", false);
    horizontalLayout_11->addWidget(btnEV);
    bnOpenMEVFile = largeButton(tabEV, "bnOpenMEVFile", ":/Pic/res/WZK_Open.png");
    horizontalLayout_11->addWidget(bnOpenMEVFile);
    btnReplayEVCaptureLog = largeButton(tabEV, "btnReplayEVCaptureLog", ":/Pic/res/WZK_Open.png");
    horizontalLayout_11->addWidget(btnReplayEVCaptureLog);
    horizontalSpacer_ev = horizontalSpacer();
    horizontalLayout_11->addItem(horizontalSpacer_ev);
    tabWidget->addTab(tabEV, QString());
}

// Six captions in row 0 stand above six menu buttons in row 1, paired by column: 0 cursor group, 1
// type, 2 horizontal information, 3 vertical information, 4 tracking and 5 target channel. A new
// pair needs the same column in both rows.
void Ui_MainWindow::setupCursorTab()
{
    tabCursor = page("tabCursor");
    gridLayout_8 = pageLayout<QGridLayout>(tabCursor, "gridLayout_8", 6, 6, -1, 6, -1);
    gridLayout_20 = new QGridLayout();
    gridLayout_20->setSpacing(7);
    gridLayout_20->setObjectName(QStringLiteral("gridLayout_20"));
    gridLayout_20->setContentsMargins(-1, -1, 0, -1);

    // A cursor menu button: no icon, but the icon room of the other tool buttons.
    const auto menuButton = [this](const char *name) {
        // Uses tabCursor as the parent, so the page must exist before the first call.
        QToolButton *b = toolButton(tabCursor, name, nullptr, true);
        // Replaces the tool button's fixed size with one that can grow, so the buttons fill the
        // width of their caption's column.
        b->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, b));
        b->setIconSize(QSize(32, 32));
        // These buttons show the current choice as their text and open the list on a press.
        b->setPopupMode(QToolButton::InstantPopup);
        return b;
    };

    lbCursorTrack = centredLabel(tabCursor, "lbCursorTrack");
    gridLayout_20->addWidget(lbCursorTrack, 0, 4, 1, 1);
    bnCursorTrack = menuButton("bnCursorTrack");
    gridLayout_20->addWidget(bnCursorTrack, 1, 4, 1, 1);
    bnCursor = menuButton("bnCursor");
    gridLayout_20->addWidget(bnCursor, 1, 1, 1, 1);
    bnHCursorInfo = menuButton("bnHCursorInfo");
    gridLayout_20->addWidget(bnHCursorInfo, 1, 2, 1, 1);
    label_16 = centredLabel(tabCursor, "label_16");
    gridLayout_20->addWidget(label_16, 0, 1, 1, 1);
    label_19 = centredLabel(tabCursor, "label_19");
    gridLayout_20->addWidget(label_19, 0, 2, 1, 1);
    bnVCursorInfo = menuButton("bnVCursorInfo");
    gridLayout_20->addWidget(bnVCursorInfo, 1, 3, 1, 1);
    label_20 = centredLabel(tabCursor, "label_20");
    gridLayout_20->addWidget(label_20, 0, 3, 1, 1);
    bnCursorGrpIdx = menuButton("bnCursorGrpIdx");
    gridLayout_20->addWidget(bnCursorGrpIdx, 1, 0, 1, 1);
    lbCursorGrpIdx = centredLabel(tabCursor, "lbCursorGrpIdx");
    gridLayout_20->addWidget(lbCursorGrpIdx, 0, 0, 1, 1);
    lbCursorTargetCh = centredLabel(tabCursor, "lbCursorTargetCh");
    gridLayout_20->addWidget(lbCursorTargetCh, 0, 5, 1, 1);
    bnCursorTargetCh = menuButton("bnCursorTargetCh");
    gridLayout_20->addWidget(bnCursorTargetCh, 1, 5, 1, 1);

    // The pairs sit in an inner grid, so their columns are sized among themselves; the outer grid
    // just puts the stretch of column 3 to their right.
    gridLayout_8->addLayout(gridLayout_20, 0, 1, 1, 1);
    horizontalSpacer_cursor = horizontalSpacer();
    gridLayout_8->addItem(horizontalSpacer_cursor, 0, 3, 1, 1);
    tabWidget->addTab(tabCursor, QString());
}

// Three caption and button columns in grid columns 0 to 2, a lone label in 4 and the stretch in 5.
void Ui_MainWindow::setupAcquireTab()
{
    tabAcquire = page("tabAcquire");
    gridLayout_9 = pageLayout<QGridLayout>(tabAcquire, "gridLayout_9", 6, 6, 9, 6, 9);

    // Built without a font, so it takes the one of the page, unlike the captions made by
    // centredLabel.
    lbClockSource = new QLabel(tabAcquire);
    lbClockSource->setObjectName(QStringLiteral("lbClockSource"));
    gridLayout_9->addWidget(lbClockSource, 0, 4, 1, 1);
    horizontalSpacer_acquire = horizontalSpacer(20, 20);
    gridLayout_9->addItem(horizontalSpacer_acquire, 0, 5, 1, 1);

    lbAcquireMode = centredLabel(tabAcquire, "lbAcquireMode");
    lbAcquireMode->setMinimumSize(QSize(100, 0));
    bnAcquireMode = pushButton(tabAcquire, "bnAcquireMode");
    bnAcquireMode->setMinimumSize(QSize(100, 0));
    verticalLayout_9 = captionColumn("verticalLayout_9", lbAcquireMode, bnAcquireMode);
    // captionColumn sets no margins; 0 on the left is explicit, and the -1 values count as 0 once
    // the column is nested in the grid.
    verticalLayout_9->setContentsMargins(0, -1, -1, -1);
    gridLayout_9->addLayout(verticalLayout_9, 0, 0, 1, 1);

    label_47 = centredLabel(tabAcquire, "label_47");
    // valueCaption is not used here because the upper width limit is 100 pixels instead of 150;
    // the button below gets the same limits so that both stay aligned.
    label_47->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, label_47));
    label_47->setMinimumSize(QSize(80, 0));
    label_47->setMaximumSize(QSize(100, kUnlimited));
    bnADCBit = pushButton(tabAcquire, "bnADCBit");
    bnADCBit->setMinimumSize(QSize(80, 0));
    bnADCBit->setMaximumSize(QSize(100, kUnlimited));
    verticalLayout_14 = captionColumn("verticalLayout_14", label_47, bnADCBit);
    gridLayout_9->addLayout(verticalLayout_14, 0, 1, 1, 1);

    lbRoll = new QLabel(tabAcquire);
    lbRoll->setObjectName(QStringLiteral("lbRoll"));
    lbRoll->setAlignment(Qt::AlignCenter);
    bnRollMode = pushButton(tabAcquire, "bnRollMode");
    bnRollMode->setMinimumSize(QSize(80, 0));
    verticalLayout_10 = captionColumn("verticalLayout_10", lbRoll, bnRollMode);
    verticalLayout_10->setContentsMargins(0, -1, -1, -1);
    gridLayout_9->addLayout(verticalLayout_10, 0, 2, 1, 1);

    tabWidget->addTab(tabAcquire, QString());
}

// The columns from left to right are calibration 0, manager 3, self test 4, logger 5, trigger
// launcher 6, pass/fail 7 and the stretch 8; the call order is unrelated to this.
void Ui_MainWindow::setupUtilityTab()
{
    tabUtility = page("tabUtility");
    gridLayout_10 = pageLayout<QGridLayout>(tabUtility, "gridLayout_10", 6, 6, -1, 6, -1);

    horizontalSpacer_utility = horizontalSpacer();
    gridLayout_10->addItem(horizontalSpacer_utility, 0, 8, 1, 1);

    // Made without toolButton, so its icon has the style's size instead of 32 x 32 and the button
    // keeps its default focus policy.
    bnSelfTest = new QToolButton(tabUtility);
    bnSelfTest->setObjectName(QStringLiteral("bnSelfTest"));
    bnSelfTest->setFont(standardFont());
    bnSelfTest->setIcon(formIcon(":/Pic/res/EnvSetting.png"));
    bnSelfTest->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    gridLayout_10->addWidget(bnSelfTest, 0, 4, 1, 1);

    bnCalibration = toolButton(tabUtility, "bnCalibration", ":/Pic/res/ZD5T_SPC.png", true);
    bnCalibration->setMinimumSize(QSize(64, 0));
    bnCalibration->setPopupMode(QToolButton::InstantPopup);
    gridLayout_10->addWidget(bnCalibration, 0, 0, 1, 1);

    // Uses the 12 point font without a family, so these labels take over the family of the tab.
    const auto plainLabel = [this](const char *name) {
        auto *l = new QLabel(tabUtility);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(plainFont());
        return l;
    };
    lbTrigLaunch = plainLabel("lbTrigLaunch");
    gridLayout_10->addWidget(lbTrigLaunch, 0, 6, 1, 1);
    // The false keeps this button reachable by keyboard.
    btnVISAMonitor = largeButton(tabUtility, "btnVISAMonitor", ":/Pic/res/WZK_New.png", false);
    gridLayout_10->addWidget(btnVISAMonitor, 0, 3, 1, 1);
    lbPassFail = plainLabel("lbPassFail");
    gridLayout_10->addWidget(lbPassFail, 0, 7, 1, 1);
    lbLogger = plainLabel("lbLogger");
    gridLayout_10->addWidget(lbLogger, 0, 5, 1, 1);

    tabWidget->addTab(tabUtility, QString());
}

// One button at the left and a stretch beside it.
void Ui_MainWindow::setupDemoTab()
{
    tabDemo = page("tabDemo");
    gridLayout_22 = pageLayout<QGridLayout>(tabDemo, "gridLayout_22", 6, 6, 9, 6, 9);
    horizontalSpacer_demo = horizontalSpacer();
    gridLayout_22->addItem(horizontalSpacer_demo, 0, 1, 1, 1);
    bnDemoSignals = toolButton(tabDemo, "bnDemoSignals", ":/Pic/res/DemoSignals.png", true);
    // Fixed in both directions: the button stays at its preferred size, within 64 to 100 pixels of
    // width, and the rest of the tab stays empty.
    bnDemoSignals->setSizePolicy(policy(QSizePolicy::Fixed, QSizePolicy::Fixed, bnDemoSignals));
    bnDemoSignals->setMinimumSize(QSize(64, 0));
    bnDemoSignals->setMaximumSize(QSize(100, kUnlimited));
    bnDemoSignals->setPopupMode(QToolButton::InstantPopup);
    gridLayout_22->addWidget(bnDemoSignals, 0, 0, 1, 1);
    tabWidget->addTab(tabDemo, QString());
}

// Builds both pages of the right-hand stack. The standard page is a single column,
// verticalLayout_4, to which the helpers called below append their part; their call order is
// therefore the order from top to bottom.
void Ui_MainWindow::setupControlPanel()
{
    wdCtrlPanel = new QStackedWidget(splitterHorz);
    wdCtrlPanel->setObjectName(QStringLiteral("wdCtrlPanel"));
    wdCtrlPanel->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, wdCtrlPanel));
    // Minimum and maximum width are both 320, so moving the splitter cannot change the panel's
    // width. The height is free from 500 upwards.
    wdCtrlPanel->setMinimumSize(QSize(320, 500));
    wdCtrlPanel->setMaximumSize(QSize(320, kUnlimited));
    wdCtrlPanel->setFont(standardFont());

    // Created without a parent; the stack takes ownership when the page is added further down.
    wdSidePanelStd = new QWidget();
    wdSidePanelStd->setObjectName(QStringLiteral("wdSidePanelStd"));
    verticalLayout_4 = new QVBoxLayout(wdSidePanelStd);
    verticalLayout_4->setSpacing(1);
    verticalLayout_4->setContentsMargins(4, 0, 0, 0);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));

    // Needs wdSidePanelStd and verticalLayout_4, which it reads as members.
    setupRunControls();
    // This spacer and the next two have the same size and policy, so the spare height of the panel
    // is divided between the three gaps and the groups keep their distance.
    verticalSpacer_run = verticalSpacer();
    verticalLayout_4->addItem(verticalSpacer_run);
    setupTimeBase();
    verticalSpacer_horz = verticalSpacer();
    verticalLayout_4->addItem(verticalSpacer_horz);
    setupTriggerGroup();
    verticalSpacer_trig = verticalSpacer();
    verticalLayout_4->addItem(verticalSpacer_trig);

    lbDebugInfo = makeLabel(wdSidePanelStd, "lbDebugInfo", plainFont());
    verticalLayout_4->addWidget(lbDebugInfo);
    setupBottomRow();
    // The first page added, which fixes it at index 0.
    wdCtrlPanel->addWidget(wdSidePanelStd);

    // Builds the EV page and stores it in wdSidePanelEV; setupUi adds it to the stack after this
    // method returns.
    setupEVPage();
}

// Places two blocks side by side: at the left the measure and screen layout buttons inside
// wdDebugCtrl, at the right the grid of channel buttons. Since the left block has its own widget,
// it can be hidden as a whole without touching the channels.
void Ui_MainWindow::setupBottomRow()
{
    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setSpacing(7);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setContentsMargins(0, 0, -1, -1);

    wdDebugCtrl = new QWidget(wdSidePanelStd);
    wdDebugCtrl->setObjectName(QStringLiteral("wdDebugCtrl"));
    wdDebugCtrl->setFont(plainFont());
    verticalLayout = new QVBoxLayout(wdDebugCtrl);
    verticalLayout->setSpacing(5);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    gbMeasure = new QGroupBox(wdDebugCtrl);
    gbMeasure->setObjectName(QStringLiteral("gbMeasure"));
    gbMeasure->setFont(standardFont());
    verticalLayout_2 = new QVBoxLayout(gbMeasure);
    verticalLayout_2->setSpacing(5);
    verticalLayout_2->setContentsMargins(5, 5, 5, 5);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // Adds each button to the group's column as it creates it, so the call order gives the order
    // on screen. gbMeasure and verticalLayout_2 must exist first.
    const auto measureButton = [this](const char *name) {
        auto *b = new QPushButton(gbMeasure);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(standardFont());
        b->setFocusPolicy(Qt::NoFocus);
        verticalLayout_2->addWidget(b);
        return b;
    };
    bnDigital = measureButton("bnDigital");
    bnMath = measureButton("bnMath");
    bnFFT = measureButton("bnFFT");
    bnDecode = measureButton("bnDecode");
    verticalLayout->addWidget(gbMeasure);
    // A horizontal spacer inside a column: it holds a width of 40 and at least 20 pixels of height
    // between the measure group and the space below it.
    horizontalSpacer_measure = horizontalSpacer();
    verticalLayout->addItem(horizontalSpacer_measure);
    // MinimumExpanding guarantees at least 40 pixels of height, where the Expanding policy of
    // verticalSpacer could shrink below that.
    verticalSpacer_measure = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    verticalLayout->addItem(verticalSpacer_measure);

    groupBox_2 = new QGroupBox(wdDebugCtrl);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setFont(standardFont());
    horizontalLayout_2 = new QHBoxLayout(groupBox_2);
    horizontalLayout_2->setSpacing(5);
    horizontalLayout_2->setContentsMargins(5, 5, 5, 5);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    gridLayout_5 = new QGridLayout();
    gridLayout_5->setSpacing(6);
    gridLayout_5->setObjectName(QStringLiteral("gridLayout_5"));
    // Takes the row and column directly because the buttons form a 2 x 4 grid. Making a button
    // also places it, so two calls with the same cell would overlap.
    const auto screenButton = [this](const char *name, const char *icon, int row, int column, bool preferred) {
        auto *b = new QToolButton(groupBox_2);
        b->setObjectName(QString::fromLatin1(name));
        // Just three buttons of the second row pass true; the others keep the fixed size that a
        // tool button starts with.
        if (preferred)
            b->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, b));
        b->setFont(plainFont());
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(formIcon(icon));
        b->setIconSize(QSize(32, 32));
        gridLayout_5->addWidget(b, row, column, 1, 1);
        return b;
    };
    bnScrnType1x1 = screenButton("bnScrnType1x1", ":/Pic/res/ScrnMode1x1.png", 0, 0, false);
    bnScrnType2x1 = screenButton("bnScrnType2x1", ":/Pic/res/ScrnMode2x1.png", 0, 1, false);
    bnScrnType3x1 = screenButton("bnScrnType3x1", ":/Pic/res/ScrnMode3x1.png", 0, 2, false);
    bnScrnType4x1 = screenButton("bnScrnType4x1", ":/Pic/res/ScrnMode4x1.png", 0, 3, false);
    bnScrnType1x2 = screenButton("bnScrnType1x2", ":/Pic/res/ScrnMode1x2.png", 1, 0, false);
    bnScrnType2x2 = screenButton("bnScrnType2x2", ":/Pic/res/ScrnMode2x2.png", 1, 1, true);
    bnScrnType1x3 = screenButton("bnScrnType1x3", ":/Pic/res/ScrnMode1x3.png", 1, 2, true);
    bnScrnType1x4 = screenButton("bnScrnType1x4", ":/Pic/res/ScrnMode1x4.png", 1, 3, true);
    horizontalLayout_2->addLayout(gridLayout_5);
    verticalLayout->addWidget(groupBox_2);
    horizontalLayout_4->addWidget(wdDebugCtrl);

    // A grid of two columns for the sixteen channels: odd numbers at the left, even ones at the
    // right.
    gridLayout_11 = new QGridLayout();
    gridLayout_11->setSpacing(1);
    gridLayout_11->setObjectName(QStringLiteral("gridLayout_11"));
    gridLayout_11->setContentsMargins(1, -1, 1, 0);
    // Holds the addresses of the member pointers, so the loop can store each new button in its own
    // member. The order must follow the channel numbers: entry n - 1 belongs to the button named
    // "bnCh" plus n.
    QToolButton **channels[] = {&bnCh1, &bnCh2, &bnCh3, &bnCh4, &bnCh5, &bnCh6, &bnCh7, &bnCh8,
                                &bnCh9, &bnCh10, &bnCh11, &bnCh12, &bnCh13, &bnCh14, &bnCh15, &bnCh16};
    // Counts from 1 because the number appears in the object name; the array index is one less.
    for (int n = 1; n <= 16; ++n) {
        auto *b = new QToolButton(wdSidePanelStd);
        b->setObjectName(QStringLiteral("bnCh%1").arg(n));
        b->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, b));
        b->setMinimumSize(QSize(0, 0));
        b->setMaximumSize(QSize(120, 50));
        b->setFont(standardFont());
        b->setFocusPolicy(Qt::NoFocus);
        // The first two channels get a lower icon, 25 pixels high instead of 33.
        b->setIconSize(n <= 2 ? QSize(60, 25) : QSize(60, 33));
        // One channel is chosen at a time among the buttons of the panel.
        b->setCheckable(true);
        // Auto-exclusive buttons are grouped by their parent widget, so the sixteen must all be
        // children of wdSidePanelStd. None is checked here, and a click on the checked button does
        // not release it.
        b->setAutoExclusive(true);
        // Integer division puts two channels in each row: n = 1 gives row 1, column 0, n = 2 gives
        // 3 / 2 = row 1, column 1, and n = 16 gives 17 / 2 = row 8, column 1. Row 0 stays empty.
        gridLayout_11->addWidget(b, (n + 1) / 2, (n % 2) ? 0 : 1, 1, 1);
        *channels[n - 1] = b;
    }
    horizontalLayout_4->addLayout(gridLayout_11);
    verticalLayout_4->addLayout(horizontalLayout_4);
}

// Builds the EV side panel as one column from top to bottom: run controls, stop conditions,
// information and browsing, saving, colours, and the settings row. It does not add the page to any
// stack.
void Ui_MainWindow::setupEVPage()
{
    wdSidePanelEV = new QWidget();
    wdSidePanelEV->setObjectName(QStringLiteral("wdSidePanelEV"));
    verticalLayout_3 = new QVBoxLayout(wdSidePanelEV);
    verticalLayout_3->setSpacing(6);
    verticalLayout_3->setContentsMargins(11, 11, 11, 11);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    // Counts the gaps made so far and serves as the index into verticalSpacer_ev.
    int spacers = 0;
    // Captures the counter by reference, so each call fills the next array element. It is called
    // four times in this method, for the elements 0 to 3; a fifth call needs an array of at least
    // five.
    const auto gap = [this, &spacers] {
        verticalSpacer_ev[spacers] = new QSpacerItem(20, 306, QSizePolicy::Minimum, QSizePolicy::Expanding);
        verticalLayout_3->addItem(verticalSpacer_ev[spacers++]);
    };

    gridLayout_3 = new QGridLayout();
    gridLayout_3->setSpacing(5);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    // Separate from the lambda of the same name in setupRunControls: here the icon size is a
    // parameter and the parent is the EV page.
    const auto runButton = [this](const char *name, const char *icon, QSize iconSize) {
        auto *b = new QToolButton(wdSidePanelEV);
        b->setObjectName(QString::fromLatin1(name));
        b->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Fixed, b));
        b->setFont(standardFont());
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(formIcon(icon));
        b->setIconSize(iconSize);
        return b;
    };
    // A label that shows the same picture as the run button next to it, with a coloured border
    // from its own style sheet. As a label it takes no clicks.
    const auto runPicture = [this](const char *name, const char *sheet, const char *picture) {
        QLabel *l = makeLabel(wdSidePanelEV, name, standardFont());
        l->setMinimumSize(QSize(0, 47));
        l->setStyleSheet(QString::fromLatin1(sheet));
        l->setPixmap(QPixmap(QString::fromLatin1(picture)));
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    bnStopEV = runButton("bnStopEV", ":/EV/res/EV/EVStopBlue.png", QSize(120, 120));
    bnStopEV->setMinimumSize(QSize(80, 80));
    bnStopEV->setMaximumSize(QSize(200, 200));
    {
        // The stop picture stays in colour while the button is disabled.
        QIcon icon = bnStopEV->icon();
        icon.addFile(QStringLiteral(":/EV/res/EV/EVStopBlue.png"), QSize(), QIcon::Disabled, QIcon::Off);
        // icon() returned a copy, so the added picture has no effect on the button until the copy
        // is set again.
        bnStopEV->setIcon(icon);
    }
    bnStopEV->setCheckable(true);
    // Starts in row 1, column 1 and spans two rows, so the stop button stands beside both the
    // free-run row and the run-analysis row.
    gridLayout_3->addWidget(bnStopEV, 1, 1, 2, 1);

    horizontalLayout_7 = new QHBoxLayout();
    horizontalLayout_7->setSpacing(0);
    horizontalLayout_7->setObjectName(QStringLiteral("horizontalLayout_7"));
    bnFreeRunEV = runButton("bnFreeRunEV", ":/EV/res/EV/EVFreeRun.png", QSize(130, 40));
    bnFreeRunEV->setMaximumSize(QSize(500, 100));
    horizontalLayout_7->addWidget(bnFreeRunEV);
    // The button and the label carry the same word in their picture, so each gets its own mark;
    // marking one would leave the other in the old language.
    markLanguagePicture(bnFreeRunEV, ":/EV/res/EV/EVFreeRun.png");
    lbFreeRunEV = runPicture("lbFreeRunEV", "border: 2px solid #0050A0;", ":/EV/res/EV/EVFreeRun.png");
    markLanguagePicture(lbFreeRunEV, ":/EV/res/EV/EVFreeRun.png");
    horizontalLayout_7->addWidget(lbFreeRunEV);
    gridLayout_3->addLayout(horizontalLayout_7, 1, 0, 1, 1);

    horizontalLayout_12 = new QHBoxLayout();
    horizontalLayout_12->setSpacing(6);
    horizontalLayout_12->setObjectName(QStringLiteral("horizontalLayout_12"));
    bnRunStopEV = runButton("bnRunStopEV", ":/EV/res/EV/EVRunAnalysis.png", QSize(130, 40));
    bnRunStopEV->setMaximumSize(QSize(500, 100));
    horizontalLayout_12->addWidget(bnRunStopEV);
    markLanguagePicture(bnRunStopEV, ":/EV/res/EV/EVRunAnalysis.png");
    // Same arrangement as the free-run pair above, with a green border instead of a blue one.
    lbRunStopEV = runPicture("lbRunStopEV", "border: 2px solid #6AA733;", ":/EV/res/EV/EVRunAnalysis.png");
    markLanguagePicture(lbRunStopEV, ":/EV/res/EV/EVRunAnalysis.png");
    horizontalLayout_12->addWidget(lbRunStopEV);
    gridLayout_3->addLayout(horizontalLayout_12, 2, 0, 1, 1);
    gridLayout_3->setRowStretch(0, 1);
    gridLayout_3->setRowStretch(1, 1);
    // With the next line, the run buttons get three fifths of the width and the stop button two
    // fifths.
    gridLayout_3->setColumnStretch(0, 3);
    gridLayout_3->setColumnStretch(1, 2);
    verticalLayout_3->addLayout(gridLayout_3);

    bnSingleEV = new QToolButton(wdSidePanelEV);
    bnSingleEV->setObjectName(QStringLiteral("bnSingleEV"));
    bnSingleEV->setMinimumSize(QSize(80, 0));
    bnSingleEV->setMaximumSize(QSize(120, 100));
    bnSingleEV->setFont(standardFont());
    bnSingleEV->setFocusPolicy(Qt::NoFocus);
    bnSingleEV->setStyleSheet(QStringLiteral("margin: 0px;"));
    bnSingleEV->setIcon(formIcon(":/Pic/res/Single.png"));
    bnSingleEV->setIconSize(QSize(70, 40));
    verticalLayout_3->addWidget(bnSingleEV);
    gap();

    gbEVStopCond = new QGroupBox(wdSidePanelEV);
    gbEVStopCond->setObjectName(QStringLiteral("gbEVStopCond"));
    gbEVStopCond->setFont(standardFont());
    verticalLayout_11 = new QVBoxLayout(gbEVStopCond);
    verticalLayout_11->setSpacing(2);
    verticalLayout_11->setContentsMargins(5, 5, 5, 5);
    verticalLayout_11->setObjectName(QStringLiteral("verticalLayout_11"));
    // The left margin of 30 pixels sets the spin box and its unit in from the check box above,
    // which shows that they belong together. The row has no owner until it is added to the group's
    // column.
    const auto indented = [](const char *name) {
        auto *row = new QHBoxLayout();
        row->setSpacing(4);
        row->setObjectName(QString::fromLatin1(name));
        row->setContentsMargins(30, -1, -1, -1);
        return row;
    };
    // Takes the parent as an argument because it is used for the group box and also for the page
    // itself.
    const auto spin = [](QWidget *parent, const char *name, const QFont &font) {
        auto *sp = new QSpinBox(parent);
        sp->setObjectName(QString::fromLatin1(name));
        sp->setFont(font);
        return sp;
    };
    ckEVAcqStop = new QCheckBox(gbEVStopCond);
    ckEVAcqStop->setObjectName(QStringLiteral("ckEVAcqStop"));
    ckEVAcqStop->setFont(standardFont());
    verticalLayout_11->addWidget(ckEVAcqStop);
    horizontalLayout_10 = indented("horizontalLayout_10");
    spEVAcqStop = spin(gbEVStopCond, "spEVAcqStop", standardFont());
    spEVAcqStop->setMinimum(1);
    // Must come before setValue. A spin box starts with a maximum of 99 and limits values to its
    // range, so setting 1000 first would leave 99.
    spEVAcqStop->setMaximum(10000000);
    spEVAcqStop->setValue(1000);
    horizontalLayout_10->addWidget(spEVAcqStop);
    lbEVAcqStop = makeLabel(gbEVStopCond, "lbEVAcqStop", standardFont());
    horizontalLayout_10->addWidget(lbEVAcqStop);
    verticalLayout_11->addLayout(horizontalLayout_10);
    ckEVFailStop = new QCheckBox(gbEVStopCond);
    ckEVFailStop->setObjectName(QStringLiteral("ckEVFailStop"));
    ckEVFailStop->setFont(standardFont());
    verticalLayout_11->addWidget(ckEVFailStop);
    horizontalLayout_9 = indented("horizontalLayout_9");
    spEVFailStopCount = spin(gbEVStopCond, "spEVFailStopCount", arialFont());
    // The minimum and the start value remain 0, the defaults of a spin box, while the acquisition
    // count above starts from 1.
    spEVFailStopCount->setMaximum(10000000);
    horizontalLayout_9->addWidget(spEVFailStopCount);
    lbEVErrStop = makeLabel(gbEVStopCond, "lbEVErrStop", standardFont());
    horizontalLayout_9->addWidget(lbEVErrStop);
    verticalLayout_11->addLayout(horizontalLayout_9);
    verticalLayout_3->addWidget(gbEVStopCond);
    gap();

    lbEVInfoTitle = makeLabel(wdSidePanelEV, "lbEVInfoTitle", standardFont());
    verticalLayout_3->addWidget(lbEVInfoTitle);
    lbEVInfo = makeLabel(wdSidePanelEV, "lbEVInfo", standardFont());
    lbEVInfo->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    verticalLayout_3->addWidget(lbEVInfo);

    horizontalLayout_5 = new QHBoxLayout();
    horizontalLayout_5->setSpacing(6);
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    // Appends to the row when called, so the spin box has to be added between the second and the
    // third call to stand in the middle: first, previous, number, next, last.
    const auto browseButton = [this](const char *name) {
        auto *b = new QToolButton(wdSidePanelEV);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(standardFont());
        horizontalLayout_5->addWidget(b);
        return b;
    };
    bnEVBrowseFirst = browseButton("bnEVBrowseFirst");
    bnEVBrowsePrev = browseButton("bnEVBrowsePrev");
    spEVBrowse = spin(wdSidePanelEV, "spEVBrowse", standardFont());
    spEVBrowse->setAlignment(Qt::AlignCenter);
    // The box has no arrows of its own; a number can be typed in it, and the four buttons stand
    // around it.
    spEVBrowse->setButtonSymbols(QAbstractSpinBox::NoButtons);
    horizontalLayout_5->addWidget(spEVBrowse);
    bnEVBrowseNext = browseButton("bnEVBrowseNext");
    bnEVBrowseLast = browseButton("bnEVBrowseLast");
    verticalLayout_3->addLayout(horizontalLayout_5);
    gap();

    gridLayout_24 = new QGridLayout();
    gridLayout_24->setSpacing(6);
    gridLayout_24->setObjectName(QStringLiteral("gridLayout_24"));
    gridLayout_24->setContentsMargins(-1, 0, -1, -1);
    // The column is given by the caller, so the stretch in column 3 can separate the clear button
    // in column 4 from the save buttons.
    const auto saveButton = [this](const char *name, const QFont &font, const char *icon, int column) {
        auto *b = new QToolButton(wdSidePanelEV);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(font);
        b->setIcon(formIcon(icon));
        b->setIconSize(QSize(48, 48));
        gridLayout_24->addWidget(b, 0, column, 1, 1);
        return b;
    };
    // The button keeps the icon-only style that a tool button starts with, so the text set for it
    // later is not drawn and the tool tip explains it.
    btnSaveHtml = saveButton("btnSaveHtml", arialFont(), ":/EV/res/EV/EVSaveHTML.png", 0);
    btnSaveHtml_Detail = saveButton("btnSaveHtml_Detail", arialFont(), ":/EV/res/EV/EVSaveHTML.png", 1);
    // Starts disabled and has to be enabled elsewhere before it can be used.
    btnSaveHtml_Detail->setEnabled(false);
    // Shows the text in place of the icon, because the picture is the same as that of the button
    // beside it.
    btnSaveHtml_Detail->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnSaveEVPrj = saveButton("btnSaveEVPrj", arialFont(), ":/EV/res/EV/EVSaveMEV.png", 2);
    horizontalSpacer_save = horizontalSpacer();
    gridLayout_24->addItem(horizontalSpacer_save, 0, 3, 1, 1);
    bnEVClear = saveButton("bnEVClear", standardFont(), ":/EV/res/EV/EVClear.png", 4);
    verticalLayout_3->addLayout(gridLayout_24);

    gbRGB = new QGroupBox(wdSidePanelEV);
    gbRGB->setObjectName(QStringLiteral("gbRGB"));
    verticalLayout_12 = new QVBoxLayout(gbRGB);
    verticalLayout_12->setSpacing(6);
    verticalLayout_12->setContentsMargins(11, 11, 11, 11);
    verticalLayout_12->setObjectName(QStringLiteral("verticalLayout_12"));
    horizontalLayout_16 = new QHBoxLayout();
    horizontalLayout_16->setSpacing(6);
    horizontalLayout_16->setObjectName(QStringLiteral("horizontalLayout_16"));
    horizontalLayout_16->setContentsMargins(-1, -1, -1, 0);
    // Left empty here; retranslateControlPanel fills this box and the next one, because their
    // items are translated.
    cbPass = new QComboBox(gbRGB);
    cbPass->setObjectName(QStringLiteral("cbPass"));
    horizontalLayout_16->addWidget(cbPass);
    cbEven = new QComboBox(gbRGB);
    cbEven->setObjectName(QStringLiteral("cbEven"));
    horizontalLayout_16->addWidget(cbEven);
    verticalLayout_12->addLayout(horizontalLayout_16);
    horizontalLayout_15 = new QHBoxLayout();
    horizontalLayout_15->setSpacing(6);
    horizontalLayout_15->setObjectName(QStringLiteral("horizontalLayout_15"));
    horizontalLayout_15->setContentsMargins(10, -1, -1, -1);
    // Takes both member pointers by reference and assigns them, since one call makes two widgets.
    // Each call appends a caption and its value to the row, so the calls run in the order R, G, B.
    const auto colour = [this](QLabel *&caption, const char *captionName, QSpinBox *&value, const char *valueName) {
        caption = new QLabel(gbRGB);
        caption->setObjectName(QString::fromLatin1(captionName));
        caption->setSizePolicy(policy(QSizePolicy::Fixed, QSizePolicy::Preferred, caption));
        horizontalLayout_15->addWidget(caption);
        value = new QSpinBox(gbRGB);
        value->setObjectName(QString::fromLatin1(valueName));
        // With the default minimum of 0 this gives the range of one 8-bit colour channel.
        value->setMaximum(255);
        horizontalLayout_15->addWidget(value);
    };
    colour(label_3, "label_3", spColor_R, "spColor_R");
    colour(label_10, "label_10", spColor_G, "spColor_G");
    colour(label_21, "label_21", spColor_B, "spColor_B");
    verticalLayout_12->addLayout(horizontalLayout_15);
    btnApplyColor = new QToolButton(gbRGB);
    btnApplyColor->setObjectName(QStringLiteral("btnApplyColor"));
    verticalLayout_12->addWidget(btnApplyColor);
    verticalLayout_3->addWidget(gbRGB);
    gap();

    horizontalLayout_8 = new QHBoxLayout();
    horizontalLayout_8->setSpacing(6);
    horizontalLayout_8->setObjectName(QStringLiteral("horizontalLayout_8"));
    // The three buttons share one picture and differ in text, which is why the text is shown
    // beside the icon.
    const auto settingsButton = [this](const char *name) {
        auto *b = new QToolButton(wdSidePanelEV);
        b->setObjectName(QString::fromLatin1(name));
        b->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, b));
        b->setMinimumSize(QSize(0, 0));
        b->setFont(standardFont());
        b->setIcon(formIcon(":/Pic/res/WZK_BN_ADV.png"));
        b->setIconSize(QSize(20, 20));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        horizontalLayout_8->addWidget(b);
        return b;
    };
    btnEV_2 = settingsButton("btnEV_2");
    btnEVMarkList = settingsButton("btnEVMarkList");
    btnEVMarkList->setCheckable(false);
    bnImportPS = settingsButton("bnImportPS");
    // Separates the exit button, at the right edge, from the settings buttons.
    horizontalSpacer_evBottom = horizontalSpacer();
    horizontalLayout_8->addItem(horizontalSpacer_evBottom);
    bnExitEV = new QPushButton(wdSidePanelEV);
    bnExitEV->setObjectName(QStringLiteral("bnExitEV"));
    bnExitEV->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, bnExitEV));
    bnExitEV->setFont(standardFont());
    bnExitEV->setIcon(formIcon(":/Pic/res/BtnCancel.png"));
    horizontalLayout_8->addWidget(bnExitEV);
    verticalLayout_3->addLayout(horizontalLayout_8);
}

// Lays out the top of the standard panel in a grid of two rows. Run/stop and single stand in
// columns 0 and 1 over both rows; the four small buttons fill columns 2 and 3.
void Ui_MainWindow::setupRunControls()
{
    widget1 = new QWidget(wdSidePanelStd);
    widget1->setObjectName(QStringLiteral("widget1"));
    widget1->setMaximumSize(QSize(kUnlimited, kUnlimited));
    gridLayout_23 = new QGridLayout(widget1);
    gridLayout_23->setSpacing(2);
    gridLayout_23->setContentsMargins(0, 0, 0, 0);
    gridLayout_23->setObjectName(QStringLiteral("gridLayout_23"));

    // Minimum and maximum width are both 80, so these two buttons keep their width and the small
    // ones take what is left of the panel.
    const auto runButton = [this](const char *name, const char *icon) {
        auto *b = new QToolButton(widget1);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(QSize(80, 0));
        b->setMaximumSize(QSize(80, 80));
        b->setFont(standardFont());
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("margin: 0px;"));
        b->setIcon(formIcon(icon));
        b->setIconSize(QSize(70, 40));
        return b;
    };
    // Set once: the four small buttons keep their English names in every language.
    const auto smallButton = [this](const char *name, const char *sheet, const char *text) {
        // The text is set here and the retranslate methods do not touch it, so a language change
        // leaves it alone. Width can grow from 70 pixels, height is fixed by the policy and capped
        // at 40.
        auto *b = new QToolButton(widget1);
        b->setObjectName(QString::fromLatin1(name));
        b->setSizePolicy(policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed, b));
        b->setMinimumSize(QSize(70, 0));
        b->setMaximumSize(QSize(kUnlimited, 40));
        b->setFont(italicFont());
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QString::fromLatin1(sheet));
        b->setText(QString::fromLatin1(text));
        b->setIconSize(QSize(70, 15));
        return b;
    };

    bnRunStop = runButton("bnRunStop", ":/Pic/res/run_G.png");
    // The last two arguments are the row span and the column span: two rows, one column.
    gridLayout_23->addWidget(bnRunStop, 0, 0, 2, 1);
    bnSingle = runButton("bnSingle", ":/Pic/res/Single.png");
    gridLayout_23->addWidget(bnSingle, 0, 1, 2, 1);
    // The sheet on the widget takes precedence over the window's sheet for the properties it
    // names; here it adds a red border, and a gray one for the next button.
    bnAutoset = smallButton("bnAutoset", "margin: 0px;\nborder: 1px solid red;", "Auto");
    gridLayout_23->addWidget(bnAutoset, 0, 2, 1, 1);
    bnDefault = smallButton("bnDefault", "margin: 0px;\nborder: 1px solid gray;", "Default");
    gridLayout_23->addWidget(bnDefault, 1, 2, 1, 1);
    bnClear = smallButton("bnClear", "margin: 0px;", "Clear");
    gridLayout_23->addWidget(bnClear, 0, 3, 1, 1);
    bnForceTrig = smallButton("bnForceTrig", "margin: 0px;", "Force");
    gridLayout_23->addWidget(bnForceTrig, 1, 3, 1, 1);
    verticalLayout_4->addWidget(widget1);
}

// Adds two items to the panel's column: a header row with a title and an information text, then a
// frame with one line for each setting.
void Ui_MainWindow::setupTimeBase()
{
    horizontalLayout_13 = new QHBoxLayout();
    horizontalLayout_13->setSpacing(6);
    horizontalLayout_13->setObjectName(QStringLiteral("horizontalLayout_13"));
    horizontalLayout_13->setContentsMargins(-1, 0, -1, -1);
    lbHorz = makeLabel(wdSidePanelStd, "lbHorz", headerFont());
    horizontalLayout_13->addWidget(lbHorz);
    // retranslateControlPanel empties this label, so the information has to be written again after
    // a language change.
    lbHorzInfo = makeLabel(wdSidePanelStd, "lbHorzInfo", headerFont());
    // Starts from a default palette and replaces five roles in each of the three colour groups.
    // Roles that are not set follow the parent's palette.
    QPalette palette;
    const QBrush grey(QColor(0xD9, 0xD9, 0xD9));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled text is the lighter grey, 0x78 against 0x5C for active and inactive.
        const QBrush text(group == QPalette::Disabled ? QColor(0x78, 0x78, 0x78) : QColor(0x5C, 0x5C, 0x5C));
        palette.setBrush(group, QPalette::WindowText, text);
        palette.setBrush(group, QPalette::Text, text);
        palette.setBrush(group, QPalette::Button, grey);
        palette.setBrush(group, QPalette::Base, grey);
        palette.setBrush(group, QPalette::Window, grey);
    }
    lbHorzInfo->setPalette(palette);
    lbHorzInfo->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    horizontalLayout_13->addWidget(lbHorzInfo);
    verticalLayout_4->addLayout(horizontalLayout_13);

    gbHorizontal = new QFrame(wdSidePanelStd);
    gbHorizontal->setObjectName(QStringLiteral("gbHorizontal"));
    gbHorizontal->setFont(standardFont());
    gbHorizontal->setFrameShape(QFrame::StyledPanel);
    gbHorizontal->setFrameShadow(QFrame::Plain);
    gbHorizontal->setLineWidth(1);
    gbHorizontal->setMidLineWidth(0);
    gridLayout = new QGridLayout(gbHorizontal);
    gridLayout->setSpacing(2);
    gridLayout->setContentsMargins(3, 3, 3, 3);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    // Makes one line of the frame, with the label in column 0 and the button in column 1, and
    // returns both so that the caller can store them in their members.
    const auto row = [this](int r, const char *labelName, const char *buttonName, const char *text, bool spin) {
        QLabel *l = makeLabel(gbHorizontal, labelName, standardFont());
        gridLayout->addWidget(l, r, 0, 1, 1);
        // Lines whose value is adjusted with the wheel get the spin picture; the other kind gets a
        // plain button.
        QPushButton *b = spin ? spinValueButton(gbHorizontal, buttonName) : pushButton(gbHorizontal, buttonName);
        if (!spin)
            b->setIconSize(QSize(32, 32));
        // The main window replaces the start value with the current setting; it is never translated.
        b->setText(QString::fromLatin1(text));
        gridLayout->addWidget(b, r, 1, 1, 1);
        return std::make_pair(l, b);
    };
    // std::tie binds the two member pointers and assigns the returned pair to them in one step:
    // the label goes to the first, the button to the second.
    std::tie(label, bnSampleRate) = row(0, "label", "bnSampleRate", "500MSa/s", true);
    // Placed in row 2; row 1 stays empty and takes no height.
    std::tie(label_2, bnTimeDiv) = row(2, "label_2", "bnTimeDiv", "10ms", true);
    std::tie(label_4, bnTimeOfs) = row(3, "label_4", "bnTimeOfs", "+0 s", true);
    std::tie(lbRecLen, bnRecordLength) = row(4, "lbRecLen", "bnRecordLength", "10M points", false);
    // With the next line, labels and buttons each get half of the frame's width, whatever the
    // length of their text.
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(1, 1);
    verticalLayout_4->addWidget(gbHorizontal);
}

// Builds the trigger group: the type button with its settings button in row 0, the stack of
// type-dependent pages in row 3, the mode in row 4 and the button for more settings in row 5. The
// parts outside the stack stay visible whichever page is shown.
void Ui_MainWindow::setupTriggerGroup()
{
    gbTrigger = new QGroupBox(wdSidePanelStd);
    gbTrigger->setObjectName(QStringLiteral("gbTrigger"));
    gbTrigger->setFont(standardFont());
    gbTrigger->setFlat(false);
    gridLayout_2 = new QGridLayout(gbTrigger);
    gridLayout_2->setSpacing(2);
    gridLayout_2->setContentsMargins(2, 2, 2, 2);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));

    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setSpacing(3);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    bnTrigType = pushButton(gbTrigger, "bnTrigType");
    makeFull(bnTrigType);
    horizontalLayout_3->addWidget(bnTrigType);
    bnTrigSetDlg = new QToolButton(gbTrigger);
    bnTrigSetDlg->setObjectName(QStringLiteral("bnTrigSetDlg"));
    bnTrigSetDlg->setIcon(formIcon(":/Pic/res/WZK_BN_ADV.png"));
    bnTrigSetDlg->setIconSize(QSize(16, 16));
    horizontalLayout_3->addWidget(bnTrigSetDlg);
    // Spans both columns, as the stack in row 3 does, while the mode row uses one column each for
    // label and button.
    gridLayout_2->addLayout(horizontalLayout_3, 0, 0, 1, 2);

    swTrigger = new QStackedWidget(gbTrigger);
    swTrigger->setObjectName(QStringLiteral("swTrigger"));
    swTrigger->setFont(standardFont());
    // These calls and the addWidget between them fix the page numbers: threshold 0, standard 1, LA
    // 2, pattern 3. setupUi selects by number, so a changed order would show another page at the
    // start.
    setupThresholdPage();
    setupStdTriggerPage();
    pgPtcTrigSrcLA = new QWidget();
    pgPtcTrigSrcLA->setObjectName(QStringLiteral("pgPtcTrigSrcLA"));
    pgPtcTrigSrcLA->setFont(arialFont());
    // The grid is installed on the page but gets no widgets here.
    gridLayout_19 = stackPage(pgPtcTrigSrcLA, "gridLayout_19", 6);
    swTrigger->addWidget(pgPtcTrigSrcLA);
    setupPatternPage();
    gridLayout_2->addWidget(swTrigger, 3, 0, 1, 2);

    label_25 = makeLabel(gbTrigger, "label_25", standardFont());
    makeFull(label_25);
    label_25->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    gridLayout_2->addWidget(label_25, 4, 0, 1, 1);
    bnTrigWaitMode = pushButton(gbTrigger, "bnTrigWaitMode");
    makeFull(bnTrigWaitMode);
    gridLayout_2->addWidget(bnTrigWaitMode, 4, 1, 1, 1);
    bnTrigAdv = pushButton(gbTrigger, "bnTrigAdv");
    QFont small;
    small.setFamily(QStringLiteral("Arial"));
    small.setPointSize(10);
    // Replaces the 12 point font that pushButton has set, so this call must follow it.
    bnTrigAdv->setFont(small);
    bnTrigAdv->setIcon(formIcon(":/Pic/res/WZK_BN_ADV2.png"));
    gridLayout_2->addWidget(bnTrigAdv, 5, 1, 1, 1);
    gridLayout_2->setColumnStretch(0, 1);
    gridLayout_2->setColumnStretch(1, 1);
    verticalLayout_4->addWidget(gbTrigger);
}

// Two thresholds with label and button, and below them a button for the automatic threshold in the
// right column. The method adds the finished page to swTrigger itself, which must exist by then.
void Ui_MainWindow::setupThresholdPage()
{
    pgPtcTrigSrcDS = new QWidget();
    pgPtcTrigSrcDS->setObjectName(QStringLiteral("pgPtcTrigSrcDS"));
    gridLayout_4 = stackPage(pgPtcTrigSrcDS, "gridLayout_4", 2);
    // The picture is a parameter because the automatic threshold button shows a different one from
    // the two adjustable values.
    const auto threshold = [this](const char *name, const char *icon) {
        QPushButton *b = pushButton(pgPtcTrigSrcDS, name);
        b->setInputMethodHints(Qt::ImhNone);
        b->setIcon(formIcon(icon));
        b->setIconSize(QSize(18, 15));
        return b;
    };
    lbPtcSrcDsA = makeLabel(pgPtcTrigSrcDS, "lbPtcSrcDsA", standardFont());
    gridLayout_4->addWidget(lbPtcSrcDsA, 0, 0, 1, 1);
    bnPtcTrigSrcDsThresA = threshold("bnPtcTrigSrcDsThresA", ":/Pic/res/BtnSpinIcon.png");
    // This start value is set once. The thresholds on the standard and pattern pages are set in
    // retranslateControlPanel instead and return to their start value each time that runs.
    bnPtcTrigSrcDsThresA->setText(QStringLiteral("1.6V"));
    gridLayout_4->addWidget(bnPtcTrigSrcDsThresA, 0, 1, 1, 1);
    lbPtcSrcDsB = makeLabel(pgPtcTrigSrcDS, "lbPtcSrcDsB", standardFont());
    gridLayout_4->addWidget(lbPtcSrcDsB, 1, 0, 1, 1);
    bnPtcTrigSrcDsThresB = threshold("bnPtcTrigSrcDsThresB", ":/Pic/res/BtnSpinIcon.png");
    bnPtcTrigSrcDsThresB->setText(QStringLiteral("1.6V"));
    gridLayout_4->addWidget(bnPtcTrigSrcDsThresB, 1, 1, 1, 1);
    bnPtcTrigSrcDsAutoThres = threshold("bnPtcTrigSrcDsAutoThres", ":/Pic/res/AutoThre.png");
    bnPtcTrigSrcDsAutoThres->setText(QStringLiteral("Auto\nThreshold"));
    gridLayout_4->addWidget(bnPtcTrigSrcDsAutoThres, 2, 1, 1, 1);
    gridLayout_4->setColumnStretch(0, 1);
    gridLayout_4->setColumnStretch(1, 1);
    swTrigger->addWidget(pgPtcTrigSrcDS);
}

// Holds the fields for the standard trigger types, one field per grid row. Rows are numbered from
// 1 to 12 with 4 left out, and an unused row takes no height, so the numbers set the order and
// nothing more.
void Ui_MainWindow::setupStdTriggerPage()
{
    pgStdTrig = new QWidget();
    pgStdTrig->setObjectName(QStringLiteral("pgStdTrig"));
    gridLayout_12 = stackPage(pgStdTrig, "gridLayout_12", 2);

    // "Full" means that makeFull has lifted the size limits. The label goes to column 0 of the
    // given row; fullButton must be called with the same row to stand beside it.
    const auto fullLabel = [this](const char *name, int row) {
        QLabel *l = makeLabel(pgStdTrig, name, standardFont());
        makeFull(l);
        l->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        gridLayout_12->addWidget(l, row, 0, 1, 1);
        return l;
    };
    const auto fullButton = [this](const char *name, int row) {
        QPushButton *b = pushButton(pgStdTrig, name);
        makeFull(b);
        gridLayout_12->addWidget(b, row, 1, 1, 1);
        return b;
    };
    // For rows without makeFull: the label keeps its own size policy, and both widgets are
    // returned as a pair for std::tie.
    const auto plainRow = [this](const char *labelName, const char *buttonName, int row) {
        QLabel *l = makeLabel(pgStdTrig, labelName, standardFont());
        gridLayout_12->addWidget(l, row, 0, 1, 1);
        QPushButton *b = pushButton(pgStdTrig, buttonName);
        gridLayout_12->addWidget(b, row, 1, 1, 1);
        return std::make_pair(l, b);
    };

    lbStdTrigSrcA = fullLabel("lbStdTrigSrcA", 1);
    bnStdTrigSrcA = fullButton("bnStdTrigSrcA", 1);
    // Gets no text in the retranslate methods beyond an empty one, so its caption has to be set
    // when the threshold is in use.
    lbStdTrigThresA = makeLabel(pgStdTrig, "lbStdTrigThresA", plainFont());
    gridLayout_12->addWidget(lbStdTrigThresA, 2, 0, 1, 1);
    bnStdTrigThresA = spinValueButton(pgStdTrig, "bnStdTrigThresA");
    bnStdTrigThresA->setInputMethodHints(Qt::ImhNone);
    gridLayout_12->addWidget(bnStdTrigThresA, 2, 1, 1, 1);
    lbStdTrigSrcB = fullLabel("lbStdTrigSrcB", 3);
    bnStdTrigSrcB = fullButton("bnStdTrigSrcB", 3);
    lbStdTrigThresB = makeLabel(pgStdTrig, "lbStdTrigThresB", plainFont());
    gridLayout_12->addWidget(lbStdTrigThresB, 5, 0, 1, 1);
    bnStdTrigThresB = spinValueButton(pgStdTrig, "bnStdTrigThresB");
    gridLayout_12->addWidget(bnStdTrigThresB, 5, 1, 1, 1);
    lbStdTrigSlope = fullLabel("lbStdTrigSlope", 6);
    bnStdTrigSlope = fullButton("bnStdTrigSlope", 6);
    lbStdTrigVideoType = fullLabel("lbStdTrigVideoType", 7);
    bnStdTrigVideoType = fullButton("bnStdTrigVideoType", 7);

    lbStdTrigScanLine = fullLabel("lbStdTrigScanLine", 8);
    // Has to follow fullLabel, because makeFull inside it resets the minimum size to 0 x 0.
    lbStdTrigScanLine->setMinimumSize(QSize(80, 0));
    // No range is set here, so the spin box default of 0 to 99 applies until another range is
    // given; a value above the maximum is cut to it.
    spStdTrigScanLine = new QSpinBox(pgStdTrig);
    spStdTrigScanLine->setObjectName(QStringLiteral("spStdTrigScanLine"));
    spStdTrigScanLine->setSizePolicy(policy(QSizePolicy::Minimum, QSizePolicy::Preferred, spStdTrigScanLine));
    spStdTrigScanLine->setMaximumSize(QSize(kUnlimited, kUnlimited));
    spStdTrigScanLine->setFont(standardFont());
    spStdTrigScanLine->setFocusPolicy(Qt::NoFocus);
    spStdTrigScanLine->setAlignment(Qt::AlignCenter);
    spStdTrigScanLine->setButtonSymbols(QAbstractSpinBox::NoButtons);
    gridLayout_12->addWidget(spStdTrigScanLine, 8, 1, 1, 1);

    // From here to the event count, each call fills one row and two members. The first name must
    // be the label's and the second the button's, because the names are used for connections.
    std::tie(lbTrigWidthType, bnTrigWidthType) = plainRow("lbTrigWidthType", "bnTrigWidthType", 9);
    std::tie(lbTrigWidthType2, bnTrigWidthType2) = plainRow("lbTrigWidthType2", "bnTrigWidthType2", 10);
    std::tie(lbTrigWidthValue, bnTrigWidthValue) = plainRow("lbTrigWidthValue", "bnTrigWidthValue", 11);
    std::tie(lbTrigCount, bnTrigCount) = plainRow("lbTrigCount", "bnTrigCount", 12);
    // The event count keeps a push button's own policies and focus.
    bnTrigCount->setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed, QSizePolicy::PushButton));
    // Undoes the NoFocus from pushButton, so this button takes the focus by click and by Tab.
    bnTrigCount->setFocusPolicy(Qt::StrongFocus);
    swTrigger->addWidget(pgStdTrig);
}

// Builds the pattern page from the inside out: six sub-pages in stackedWidget, then the page with
// the pattern buttons, the thresholds and the condition, and finally the sub-pages placed in its
// last row.
void Ui_MainWindow::setupPatternPage()
{
    // The sub-pages first: the pattern page is added to the trigger stack once they are complete.
    stackedWidget = new QStackedWidget();
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setFont(arialFont());
    // Takes references to the page and grid members and assigns them. It does not add the page to
    // the stack; the caller does that after filling it, and the order of those calls gives the
    // indices 0 to 5.
    const auto subPage = [this](QWidget *&page, const char *name, QGridLayout *&grid, const char *gridName) {
        page = new QWidget();
        page->setObjectName(QString::fromLatin1(name));
        grid = stackPage(page, gridName, 2);
    };
    // Puts a caption and a button side by side. A stretch of 1 divides the width equally; with 0
    // the size hints and policies of the two decide.
    const auto pair = [](QHBoxLayout *&box, const char *name, QWidget *left, QWidget *right, int stretch) {
        box = new QHBoxLayout();
        box->setSpacing(2);
        box->setObjectName(QString::fromLatin1(name));
        box->addWidget(left, stretch);
        box->addWidget(right, stretch);
    };
    // Does not use pushButton, so these buttons keep the fixed height and the focus policy of a
    // normal QPushButton.
    const auto subButton = [](QWidget *page, const char *name) {
        auto *b = new QPushButton(page);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(arialFont());
        return b;
    };

    // Index 0. This page and the next contain one label each, which the retranslate method leaves
    // empty.
    subPage(page1, "page1", gridLayout_14, "gridLayout_14");
    label_11 = new QLabel(page1);
    label_11->setObjectName(QStringLiteral("label_11"));
    gridLayout_14->addWidget(label_11, 0, 0, 1, 1);
    stackedWidget->addWidget(page1);

    subPage(page2, "page2", gridLayout_15, "gridLayout_15");
    label_12 = new QLabel(page2);
    label_12->setObjectName(QStringLiteral("label_12"));
    gridLayout_15->addWidget(label_12, 0, 0, 1, 1);
    stackedWidget->addWidget(page2);

    // Index 2: a lower time limit and, below it, the choice of the trigger point.
    subPage(page3, "page3", gridLayout_16, "gridLayout_16");
    label_13 = makeLabel(page3, "label_13", arialFont());
    bnPatternP1 = subButton(page3, "bnPatternP1");
    pair(horizontalLayout_24, "horizontalLayout_24", label_13, bnPatternP1, 1);
    gridLayout_16->addLayout(horizontalLayout_24, 0, 0, 1, 1);
    label_14 = makeLabel(page3, "label_14", arialFont());
    bnTrigPatternP2Posi = subButton(page3, "bnTrigPatternP2Posi");
    pair(horizontalLayout_25, "horizontalLayout_25", label_14, bnTrigPatternP2Posi, 1);
    gridLayout_16->addLayout(horizontalLayout_25, 1, 0, 1, 1);
    stackedWidget->addWidget(page3);

    // Index 3: an upper time limit alone.
    subPage(page4, "page4", gridLayout_17, "gridLayout_17");
    label_15 = makeLabel(page4, "label_15", arialFont());
    bnPatternP2 = subButton(page4, "bnPatternP2");
    pair(horizontalLayout_26, "horizontalLayout_26", label_15, bnPatternP2, 0);
    gridLayout_17->addLayout(horizontalLayout_26, 0, 0, 1, 1);
    stackedWidget->addWidget(page4);

    // Index 4: a lower and an upper limit. The widgets go straight into the grid, so the two
    // buttons line up in column 1.
    subPage(page5, "page5", gridLayout_18, "gridLayout_18");
    label_17 = makeLabel(page5, "label_17", arialFont());
    gridLayout_18->addWidget(label_17, 0, 0, 1, 1);
    bnPatternR1 = subButton(page5, "bnPatternR1");
    gridLayout_18->addWidget(bnPatternR1, 0, 1, 1, 1);
    label_18 = makeLabel(page5, "label_18", arialFont());
    gridLayout_18->addWidget(label_18, 1, 0, 1, 1);
    bnPatternR2 = subButton(page5, "bnPatternR2");
    gridLayout_18->addWidget(bnPatternR2, 1, 1, 1, 1);
    stackedWidget->addWidget(page5);

    // Index 5: an empty page, which setupUi selects at the start.
    subPage(page6, "page6", gridLayout_21, "gridLayout_21");
    stackedWidget->addWidget(page6);

    // Rows of this page: the pattern buttons in 0, the four channel thresholds in 1 to 4, the
    // condition in 7 and the sub-pages in 8.
    pgPtcTrigPattern = new QWidget();
    pgPtcTrigPattern->setObjectName(QStringLiteral("pgPtcTrigPattern"));
    gridLayout_13 = stackPage(pgPtcTrigPattern, "gridLayout_13", 2);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(6);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // Appends to the row as it is called, so the buttons stand in the order of their numbers.
    const auto patternButton = [this](const char *name) {
        auto *b = new QPushButton(pgPtcTrigPattern);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(standardFont());
        horizontalLayout->addWidget(b);
        return b;
    };
    bnTrigPattern1 = patternButton("bnTrigPattern1");
    bnTrigPattern2 = patternButton("bnTrigPattern2");
    bnTrigPattern3 = patternButton("bnTrigPattern3");
    bnTrigPattern4 = patternButton("bnTrigPattern4");
    gridLayout_13->addLayout(horizontalLayout, 0, 0, 1, 2);

    // Gives each threshold button the same spin picture and icon size as spinValueButton, but
    // keeps the normal push button policies.
    const auto thresholdRow = [this](int row, const char *labelName, const char *buttonName) {
        QLabel *l = makeLabel(pgPtcTrigPattern, labelName, standardFont());
        gridLayout_13->addWidget(l, row, 0, 1, 1);
        auto *b = new QPushButton(pgPtcTrigPattern);
        b->setObjectName(QString::fromLatin1(buttonName));
        b->setFont(standardFont());
        b->setIcon(formIcon(":/Pic/res/BtnSpinIcon.png"));
        b->setIconSize(QSize(18, 15));
        gridLayout_13->addWidget(b, row, 1, 1, 1);
        return std::make_pair(l, b);
    };
    std::tie(label_5, bnTrigPatternThres1) = thresholdRow(1, "label_5", "bnTrigPatternThres1");
    std::tie(label_6, bnTrigPatternThres2) = thresholdRow(2, "label_6", "bnTrigPatternThres2");
    std::tie(label_7, bnTrigPatternThres3) = thresholdRow(3, "label_7", "bnTrigPatternThres3");
    std::tie(label_8, bnTrigPatternThres4) = thresholdRow(4, "label_8", "bnTrigPatternThres4");
    label_9 = makeLabel(pgPtcTrigPattern, "label_9", standardFont());
    gridLayout_13->addWidget(label_9, 7, 0, 1, 1);
    bnTrigPattern = new QPushButton(pgPtcTrigPattern);
    bnTrigPattern->setObjectName(QStringLiteral("bnTrigPattern"));
    bnTrigPattern->setFont(standardFont());
    gridLayout_13->addWidget(bnTrigPattern, 7, 1, 1, 1);
    // The stack was created without a parent. This makes the pattern page its owner, so it is
    // deleted together with the page.
    stackedWidget->setParent(pgPtcTrigPattern);
    gridLayout_13->addWidget(stackedWidget, 8, 0, 1, 2);
    gridLayout_13->setColumnStretch(0, 1);
    gridLayout_13->setColumnStretch(1, 1);
    // The last page added to the trigger stack, at index 3.
    swTrigger->addWidget(pgPtcTrigPattern);
}

// Can be called again after a translator has been installed or removed. It also writes start
// values such as "Edge" and "CH1" into the value buttons, so on a running window the current
// settings have to be written back afterwards.
void Ui_MainWindow::retranslateUi(QMainWindow *MainWindow)
{
    Q_UNUSED(MainWindow);
    retranslateToolTabs();
    retranslateControlPanel();
}

// Sets texts, tool tips and tab titles of the eight tool tabs. "MainWindow" is the translation
// context: it and the source text together form the lookup key, so changing either one loses the
// translation. Without a matching entry the source text itself is shown.
void Ui_MainWindow::retranslateToolTabs()
{
    tabWidget->setToolTip(QString());

    bnOpenFile->setToolTip(QCoreApplication::translate("MainWindow", "Open File", nullptr));
    bnOpenFile->setText(QCoreApplication::translate("MainWindow", "Open File", nullptr));
    bnSaveAs->setToolTip(QCoreApplication::translate("MainWindow", "Save As", nullptr));
    bnSaveAs->setText(QCoreApplication::translate("MainWindow", "Save As", nullptr));
    bnAutoSave->setToolTip(QCoreApplication::translate("MainWindow", "Auto Save", nullptr));
    bnAutoSave->setText(QCoreApplication::translate("MainWindow", "Auto Save", nullptr));
    bnOnlineUpdate->setText(QCoreApplication::translate("MainWindow", "Online Update", nullptr));
    bnHelp->setToolTip(QCoreApplication::translate("MainWindow", "About", nullptr));
    bnHelp->setText(QCoreApplication::translate("MainWindow", "Help", nullptr));
    bnEnvSetting->setToolTip(QCoreApplication::translate("MainWindow", "Options", nullptr));
    bnEnvSetting->setText(QCoreApplication::translate("MainWindow", "Options", nullptr));
    bnFontSetting->setToolTip(QCoreApplication::translate("MainWindow", "Font Settings", nullptr));
    // The line break keeps the button narrow, and it makes this a different source text from the
    // tool tip above, so each needs its own translation.
    bnFontSetting->setText(QCoreApplication::translate("MainWindow", "Font\nSettings", nullptr));
    // The index is looked up from the page, so the titles stay right if the order of the tabs
    // changes.
    tabWidget->setTabText(tabWidget->indexOf(tabFile), QCoreApplication::translate("MainWindow", "File / Settings", nullptr));
    tabWidget->setTabToolTip(tabWidget->indexOf(tabFile), QCoreApplication::translate("MainWindow", "File / Settings", nullptr));

    lbDrawType->setText(QCoreApplication::translate("MainWindow", "Draw Type", nullptr));
    // Here and for the other value buttons of this tab, the text is a start value and not a fixed
    // label.
    bnDrawType->setText(QCoreApplication::translate("MainWindow", "Line", nullptr));
    label_46->setText(QCoreApplication::translate("MainWindow", "Interpolation", nullptr));
    bnInterpolation->setText(QCoreApplication::translate("MainWindow", "Sin(x)/x", nullptr));
    bnPersistence->setText(QCoreApplication::translate("MainWindow", "Off", nullptr));
    lbPersist->setText(QString());
    lbRef->setText(QCoreApplication::translate("MainWindow", "Reference Waveform", nullptr));
    bnOpenREF->setToolTip(QCoreApplication::translate("MainWindow", "Open Reference Waveform File", nullptr));
    bnOpenREF->setText(QCoreApplication::translate("MainWindow", "Open REF", nullptr));
    label_48->setText(QCoreApplication::translate("MainWindow", "Zoom View", nullptr));
    bnZoomView->setText(QCoreApplication::translate("MainWindow", "Off", nullptr));
    tabWidget->setTabText(tabWidget->indexOf(tabDisplay), QCoreApplication::translate("MainWindow", "Display", nullptr));
    tabWidget->setTabToolTip(tabWidget->indexOf(tabDisplay), QCoreApplication::translate("MainWindow", "Display", nullptr));

    btnMath->setToolTip(QCoreApplication::translate("MainWindow", "Math", nullptr));
    btnMath->setText(QCoreApplication::translate("MainWindow", "Math", nullptr));
    btnDecode->setToolTip(QCoreApplication::translate("MainWindow", "Decode", nullptr));
    btnDecode->setText(QCoreApplication::translate("MainWindow", "Decode", nullptr));
    btnFFT->setToolTip(QCoreApplication::translate("MainWindow", "FFT", nullptr));
    btnFFT->setText(QCoreApplication::translate("MainWindow", "FFT", nullptr));
    btnDVM->setToolTip(QCoreApplication::translate("MainWindow", "DVM", nullptr));
    btnDVM->setText(QCoreApplication::translate("MainWindow", "DVM", nullptr));
    btnMeasurement->setToolTip(QCoreApplication::translate("MainWindow", "Measurement", nullptr));
    btnMeasurement->setText(QCoreApplication::translate("MainWindow", "Measurement", nullptr));
    bnTimingSeq->setToolTip(QCoreApplication::translate("MainWindow", "Timing Sequence Analysis", nullptr));
    bnTimingSeq->setText(QCoreApplication::translate("MainWindow", "Timing Sequence\nAnalysis", nullptr));
    // A tab title treats a single "&" as the mark of a shortcut letter, so it is doubled to show
    // one: the title reads "Measurement & Analysis".
    tabWidget->setTabText(tabWidget->indexOf(tabMeas), QCoreApplication::translate("MainWindow", "Measurement && Analysis", nullptr));
    // Tool tips have no shortcut letters, so the "&" stands alone here. The two source texts
    // differ and are translated separately.
    tabWidget->setTabToolTip(tabWidget->indexOf(tabMeas), QCoreApplication::translate("MainWindow", "Measurement & Analysis", nullptr));

    btnEV->setToolTip(QCoreApplication::translate("MainWindow", "Electrical Validation", nullptr));
    btnEV->setText(QCoreApplication::translate("MainWindow", "Electrical\nValidation", nullptr));
    bnOpenMEVFile->setToolTip(QCoreApplication::translate("MainWindow", "Open EV File", nullptr));
    bnOpenMEVFile->setText(QCoreApplication::translate("MainWindow", "Open\nEV File", nullptr));
    btnReplayEVCaptureLog->setToolTip(
        QCoreApplication::translate("MainWindow", "Load EVWorkFile.bin capture log and replay each record through EV decode", nullptr));
    btnReplayEVCaptureLog->setText(QCoreApplication::translate("MainWindow", "Replay\nCapture", nullptr));
    tabWidget->setTabText(tabWidget->indexOf(tabEV), QCoreApplication::translate("MainWindow", "Electrical Validation", nullptr));
    tabWidget->setTabToolTip(tabWidget->indexOf(tabEV), QCoreApplication::translate("MainWindow", "Electrical Validation", nullptr));

    lbCursorTrack->setText(QCoreApplication::translate("MainWindow", "Tracking", nullptr));
    bnCursorTrack->setText(QCoreApplication::translate("MainWindow", "Independent", nullptr));
    bnCursor->setText(QCoreApplication::translate("MainWindow", "None", nullptr));
    bnHCursorInfo->setText(QCoreApplication::translate("MainWindow", "None", nullptr));
    label_16->setText(QCoreApplication::translate("MainWindow", "Type", nullptr));
    label_19->setText(QCoreApplication::translate("MainWindow", "Horizontal Info.", nullptr));
    bnVCursorInfo->setText(QCoreApplication::translate("MainWindow", "None", nullptr));
    label_20->setText(QCoreApplication::translate("MainWindow", "Vertical Info.", nullptr));
    bnCursorGrpIdx->setText(QCoreApplication::translate("MainWindow", "None", nullptr));
    lbCursorGrpIdx->setText(QCoreApplication::translate("MainWindow", "Cursor", nullptr));
    lbCursorTargetCh->setText(QCoreApplication::translate("MainWindow", "Target Channel", nullptr));
    bnCursorTargetCh->setText(QCoreApplication::translate("MainWindow", "All", nullptr));
    tabWidget->setTabText(tabWidget->indexOf(tabCursor), QCoreApplication::translate("MainWindow", "Cursor", nullptr));
    tabWidget->setTabToolTip(tabWidget->indexOf(tabCursor), QCoreApplication::translate("MainWindow", "Cursor", nullptr));

    lbClockSource->setText(QCoreApplication::translate("MainWindow", "Clock Source", nullptr));
    lbAcquireMode->setText(QCoreApplication::translate("MainWindow", "Acquisition Mode", nullptr));
    bnAcquireMode->setText(QCoreApplication::translate("MainWindow", "Sample", nullptr));
    label_47->setText(QCoreApplication::translate("MainWindow", "ADC Bits", nullptr));
    bnADCBit->setText(QCoreApplication::translate("MainWindow", "8 bits", nullptr));
    lbRoll->setText(QCoreApplication::translate("MainWindow", "Roll Mode", nullptr));
    bnRollMode->setText(QCoreApplication::translate("MainWindow", "OFF", nullptr));
    tabWidget->setTabText(tabWidget->indexOf(tabAcquire), QCoreApplication::translate("MainWindow", "Acquire", nullptr));
    tabWidget->setTabToolTip(tabWidget->indexOf(tabAcquire), QCoreApplication::translate("MainWindow", "Acquire", nullptr));

    bnSelfTest->setText(QCoreApplication::translate("MainWindow", "Self Test", nullptr));
    bnCalibration->setToolTip(QCoreApplication::translate("MainWindow", "Calibration", nullptr));
    bnCalibration->setText(QCoreApplication::translate("MainWindow", "Calibration", nullptr));
    lbTrigLaunch->setText(QCoreApplication::translate("MainWindow", "Trigger Launcher", nullptr));
    btnVISAMonitor->setToolTip(QCoreApplication::translate("MainWindow", "JxVISA Manager", nullptr));
    btnVISAMonitor->setText(QCoreApplication::translate("MainWindow", "JxVISA\nManager", nullptr));
    lbPassFail->setText(QCoreApplication::translate("MainWindow", "Pass/Fail", nullptr));
    lbLogger->setText(QCoreApplication::translate("MainWindow", "Logger", nullptr));
    tabWidget->setTabText(tabWidget->indexOf(tabUtility), QCoreApplication::translate("MainWindow", "Utility", nullptr));
    tabWidget->setTabToolTip(tabWidget->indexOf(tabUtility), QCoreApplication::translate("MainWindow", "Utility", nullptr));

    bnDemoSignals->setToolTip(QCoreApplication::translate("MainWindow", "Demo Signals", nullptr));
    bnDemoSignals->setText(QCoreApplication::translate("MainWindow", "Signals", nullptr));
    tabWidget->setTabText(tabWidget->indexOf(tabDemo), QCoreApplication::translate("MainWindow", "Demo", nullptr));
    tabWidget->setTabToolTip(tabWidget->indexOf(tabDemo), QCoreApplication::translate("MainWindow", "Demo", nullptr));
}

// Covers the standard panel, the trigger pages and the EV panel. Buttons whose value was set once
// during setup, such as the sample rate and the time base, are left out and keep their current
// text.
void Ui_MainWindow::retranslateControlPanel()
{
    lbHorz->setText(QCoreApplication::translate("MainWindow", "Horizontal", nullptr));
    lbHorzInfo->setText(QString());
    label->setText(QCoreApplication::translate("MainWindow", "Sample Rate", nullptr));
    lbRecLen->setText(QCoreApplication::translate("MainWindow", "Rec. Length", nullptr));
    label_4->setText(QCoreApplication::translate("MainWindow", "Horz. Position", nullptr));
    label_2->setText(QCoreApplication::translate("MainWindow", "Time Div", nullptr));

    gbTrigger->setTitle(QCoreApplication::translate("MainWindow", "Trigger", nullptr));
    lbPtcSrcDsA->setText(QCoreApplication::translate("MainWindow", "Threshold", nullptr));
    lbPtcSrcDsB->setText(QCoreApplication::translate("MainWindow", "Threshold B", nullptr));

    lbStdTrigSrcB->setText(QCoreApplication::translate("MainWindow", "Source B", nullptr));
    lbStdTrigSrcA->setText(QCoreApplication::translate("MainWindow", "Source", nullptr));
    lbTrigWidthType->setText(QCoreApplication::translate("MainWindow", "Type", nullptr));
    // A start value: running this again shows "Rising" whatever slope is in use.
    bnStdTrigSlope->setText(QCoreApplication::translate("MainWindow", "Rising", nullptr));
    bnStdTrigVideoType->setText(QCoreApplication::translate("MainWindow", "Scan Line", nullptr));
    lbStdTrigVideoType->setText(QCoreApplication::translate("MainWindow", "Trigger On", nullptr));
    lbStdTrigThresB->setText(QString());
    lbStdTrigScanLine->setText(QCoreApplication::translate("MainWindow", "Scan Line", nullptr));
    lbTrigWidthType2->setText(QCoreApplication::translate("MainWindow", "Type", nullptr));
    bnTrigWidthType->setText(QString());
    lbTrigWidthValue->setText(QCoreApplication::translate("MainWindow", "Width Time", nullptr));
    bnTrigWidthValue->setText(QString());
    bnTrigWidthType2->setText(QString());
    lbStdTrigThresA->setText(QString());
    lbStdTrigSlope->setText(QCoreApplication::translate("MainWindow", "Slope", nullptr));
    bnTrigCount->setText(QString());
    lbTrigCount->setText(QCoreApplication::translate("MainWindow", "Event Count", nullptr));
    bnStdTrigSrcB->setText(QCoreApplication::translate("MainWindow", "CH2", nullptr));
    bnStdTrigSrcA->setText(QCoreApplication::translate("MainWindow", "CH1", nullptr));
    // The threshold goes back to this text too, and the language entry can change how it is
    // written.
    bnStdTrigThresA->setText(QCoreApplication::translate("MainWindow", "1.6V", nullptr));
    bnStdTrigThresB->setText(QCoreApplication::translate("MainWindow", "1.6V", nullptr));

    // The space at the end belongs to the source text and therefore to the lookup key; removing it
    // here alone would lose the translation.
    label_8->setText(QCoreApplication::translate("MainWindow", "CH4 Threshold ", nullptr));
    label_9->setText(QCoreApplication::translate("MainWindow", "When Pattern", nullptr));
    bnTrigPatternThres1->setText(QCoreApplication::translate("MainWindow", "1.6 V", nullptr));
    label_6->setText(QCoreApplication::translate("MainWindow", "CH2 Threshold ", nullptr));
    label_5->setText(QCoreApplication::translate("MainWindow", "CH1 Threshold ", nullptr));
    bnTrigPatternThres2->setText(QCoreApplication::translate("MainWindow", "1.6 V", nullptr));
    bnTrigPattern->setText(QCoreApplication::translate("MainWindow", "Entered", nullptr));
    label_7->setText(QCoreApplication::translate("MainWindow", "CH3 Threshold ", nullptr));
    bnTrigPatternThres4->setText(QCoreApplication::translate("MainWindow", "1.6 V", nullptr));
    bnTrigPatternThres3->setText(QCoreApplication::translate("MainWindow", "1.6 V", nullptr));
    // The texts of the four pattern buttons are cleared and have to be filled again from the
    // current pattern.
    bnTrigPattern1->setText(QString());
    bnTrigPattern2->setText(QString());
    bnTrigPattern3->setText(QString());
    bnTrigPattern4->setText(QString());
    label_11->setText(QString());
    label_12->setText(QString());
    label_13->setText(QCoreApplication::translate("MainWindow", "> Time", nullptr));
    bnPatternP1->setText(QCoreApplication::translate("MainWindow", "0 ns", nullptr));
    label_14->setText(QCoreApplication::translate("MainWindow", "Trigger Point", nullptr));
    bnTrigPatternP2Posi->setText(QCoreApplication::translate("MainWindow", "Pattern exits", nullptr));
    label_15->setText(QCoreApplication::translate("MainWindow", "< Time", nullptr));
    bnPatternP2->setText(QCoreApplication::translate("MainWindow", "0 ns", nullptr));
    bnPatternR1->setText(QCoreApplication::translate("MainWindow", "0 ns", nullptr));
    bnPatternR2->setText(QCoreApplication::translate("MainWindow", "0 ns", nullptr));
    label_17->setText(QCoreApplication::translate("MainWindow", "> Time", nullptr));
    label_18->setText(QCoreApplication::translate("MainWindow", "< Time", nullptr));

    label_25->setText(QCoreApplication::translate("MainWindow", "Mode", nullptr));
    bnTrigWaitMode->setText(QCoreApplication::translate("MainWindow", "Auto", nullptr));
    bnTrigAdv->setText(QCoreApplication::translate("MainWindow", "more...", nullptr));
    bnTrigType->setText(QCoreApplication::translate("MainWindow", "Edge", nullptr));
    bnTrigSetDlg->setToolTip(QCoreApplication::translate("MainWindow", "Trigger Settings", nullptr));
    bnTrigSetDlg->setText(QCoreApplication::translate("MainWindow", "...", nullptr));

    lbDebugInfo->setText(QCoreApplication::translate("MainWindow", "TextLabel", nullptr));
    gbMeasure->setTitle(QCoreApplication::translate("MainWindow", "Measure", nullptr));
    bnDigital->setToolTip(QCoreApplication::translate("MainWindow", "Digital Channels", nullptr));
    bnDigital->setText(QCoreApplication::translate("MainWindow", "Digital", nullptr));
    bnMath->setToolTip(QCoreApplication::translate("MainWindow", "Math", nullptr));
    bnMath->setText(QCoreApplication::translate("MainWindow", "Math", nullptr));
    bnFFT->setToolTip(QCoreApplication::translate("MainWindow", "FFT", nullptr));
    bnFFT->setText(QCoreApplication::translate("MainWindow", "FFT", nullptr));
    bnDecode->setToolTip(QCoreApplication::translate("MainWindow", "Decode", nullptr));
    bnDecode->setText(QCoreApplication::translate("MainWindow", "Decode", nullptr));
    groupBox_2->setTitle(QCoreApplication::translate("MainWindow", "Display", nullptr));

    gbEVStopCond->setTitle(QCoreApplication::translate("MainWindow", "Stop conditions", nullptr));
    ckEVAcqStop->setText(QCoreApplication::translate("MainWindow", "Stop when acquired", nullptr));
    lbEVAcqStop->setText(QCoreApplication::translate("MainWindow", "time(s)", nullptr));
    ckEVFailStop->setText(QCoreApplication::translate("MainWindow", "Stop when Result Fail >", nullptr));
    lbEVErrStop->setText(QCoreApplication::translate("MainWindow", "time(s)", nullptr));
    lbEVInfoTitle->setText(QCoreApplication::translate("MainWindow", "Information:", nullptr));
    lbEVInfo->setText(QCoreApplication::translate("MainWindow", "---", nullptr));
    bnEVBrowseFirst->setToolTip(QCoreApplication::translate("MainWindow", "First Waveform", nullptr));
    bnEVBrowseFirst->setText(QCoreApplication::translate("MainWindow", "<<", nullptr));
    bnEVBrowsePrev->setToolTip(QCoreApplication::translate("MainWindow", "Previous Waveform", nullptr));
    bnEVBrowsePrev->setText(QCoreApplication::translate("MainWindow", "<", nullptr));
    // The suffix follows the number in the box, so a value of 0 reads "0 / 0". Running this again
    // puts the total back to 0 until it is set anew.
    spEVBrowse->setSuffix(QCoreApplication::translate("MainWindow", " / 0", nullptr));
    bnEVBrowseNext->setToolTip(QCoreApplication::translate("MainWindow", "Next Waveform", nullptr));
    bnEVBrowseNext->setText(QCoreApplication::translate("MainWindow", ">", nullptr));
    bnEVBrowseLast->setToolTip(QCoreApplication::translate("MainWindow", "Last Waveform", nullptr));
    bnEVBrowseLast->setText(QCoreApplication::translate("MainWindow", ">>", nullptr));
    bnEVClear->setToolTip(QCoreApplication::translate("MainWindow", "Clear EV Result", nullptr));
    bnEVClear->setText(QCoreApplication::translate("MainWindow", "Clear Validation Result", nullptr));
    btnSaveHtml->setToolTip(QCoreApplication::translate("MainWindow", "Save EV HTML Report", nullptr));
    btnSaveHtml->setText(QCoreApplication::translate("MainWindow", "Save HTML", nullptr));
    btnSaveHtml_Detail->setToolTip(QCoreApplication::translate("MainWindow", "Save EV HTML Report", nullptr));
    btnSaveHtml_Detail->setText(QCoreApplication::translate("MainWindow", "Save Detail", nullptr));
    btnSaveEVPrj->setToolTip(QCoreApplication::translate("MainWindow", "Save EV Project", nullptr));
    btnSaveEVPrj->setText(QCoreApplication::translate("MainWindow", "Save EV Project", nullptr));
    gbRGB->setTitle(QCoreApplication::translate("MainWindow", "RGB", nullptr));
    // Refilled, not appended to: a language change replaces the items and shows the first.
    cbPass->clear();
    // Inserting into an empty combo box selects index 0 and emits currentIndexChanged. During
    // setup the slots are not connected by name yet, but on a later language change they are
    // reached.
    cbPass->insertItems(0, QStringList() << QCoreApplication::translate("MainWindow", "Pass", nullptr) << QCoreApplication::translate("MainWindow", "Fail", nullptr));
    // Emptying a filled box also changes the current index, to -1, so a connected slot has to cope
    // with that value.
    cbEven->clear();
    cbEven->insertItems(0, QStringList() << QCoreApplication::translate("MainWindow", "Even", nullptr) << QCoreApplication::translate("MainWindow", "Odd", nullptr));
    label_3->setText(QCoreApplication::translate("MainWindow", "R", nullptr));
    label_10->setText(QCoreApplication::translate("MainWindow", "G", nullptr));
    label_21->setText(QCoreApplication::translate("MainWindow", "B", nullptr));
    btnApplyColor->setText(QCoreApplication::translate("MainWindow", "Apply", nullptr));
    btnEV_2->setToolTip(QCoreApplication::translate("MainWindow", "EV Settings", nullptr));
    btnEV_2->setText(QCoreApplication::translate("MainWindow", "Settings", nullptr));
    btnEVMarkList->setToolTip(QCoreApplication::translate("MainWindow", "EV Exclude List - open the side panel listing right-clicked points to exclude on next Re-Analysis", nullptr));
    btnEVMarkList->setText(QCoreApplication::translate("MainWindow", "Exclude List", nullptr));
    bnImportPS->setText(QCoreApplication::translate("MainWindow", "Import Settings", nullptr));
    bnExitEV->setToolTip(QCoreApplication::translate("MainWindow", "Exit", nullptr));
    bnExitEV->setText(QCoreApplication::translate("MainWindow", "Exit", nullptr));
}
