/*
 * Builds the toolbar's widget tree and gives it its texts. setupUi creates five pages inside one
 * tab widget; for each page it makes the widgets with the small helpers below, stores them in the
 * members, and then adds them to the page's layout in their left-to-right order. Captions that
 * depend on the language are left to retranslateUi, which setupUi calls once all widgets exist and
 * which can be called again after a language change. Slots are connected by object name as the
 * last step, so the names given here are part of the contract with LaToolBar.
 */
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Qt's own default for a widget's maximum size, so passing it as a width or height means no upper
// limit in that direction.
constexpr int kMax = QWIDGETSIZE_MAX;

// The program's colour theme as a tool button shows it.
const char kThemeStyle[] =
    "QToolButton{background-color: rgb(220, 242, 242);padding: 2px;border-radius: 3px;"
    "selection-color: black;selection-background-color: rgb(144, 185, 183);}"
    "QToolButton:hover{background-color: rgb(202, 221, 220);}"
    "QToolButton:pressed, QToolButton:checked{background-color: rgb(144, 185, 183);}"
    "QToolTip{background-color: rgb(155, 199, 187);}";

QFont ControlFont()
{
    // Family and size are both set, so widgets with this font stay at 9 pt whatever font their
    // parent has.
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    return f;
}

QFont ToolbarFont()
{
    // Only the family is set. The size is inherited from the parent widget, so on the pages it
    // follows the 10 pt font of the tab widget, and it changes when that one does.
    return QFont(QStringLiteral("Arial"));
}

// A plain aggregate, so the many ToolButton calls can write a size as {64, 64} and the icon size
// can have a default argument.
struct Size
{
    int w;
    int h;
};

// A tool button with its text under a 32 x 32 icon, in the controls' 9 pt face unless told to
// keep the toolbar's.
QToolButton *ToolButton(QWidget *page, const char *name, const char *icon, Size min, Size max,
                        QSizePolicy::Policy h = QSizePolicy::Preferred, QSizePolicy::Policy v = QSizePolicy::Preferred,
                        bool ownFont = true, Size iconSize = {32, 32})
{
    // The page owns the button from here on. The caller still has to add it to a layout, otherwise
    // it stays at the page's top left corner.
    auto *b = new QToolButton(page);
    // connectSlotsByName finds a button by this name, so it must agree with the middle part of the
    // slot's name, as in on_bnOpenFile_clicked. Renaming one without the other drops the
    // connection.
    b->setObjectName(QLatin1String(name));
    QSizePolicy policy(h, v);
    // setSizePolicy replaces the whole policy and a fresh QSizePolicy has this flag off, so the
    // button's own value is carried over first.
    policy.setHeightForWidth(b->sizePolicy().hasHeightForWidth());
    b->setSizePolicy(policy);
    // The limits override the size policy: {64, 64} for both fixes the button at 64 x 64. With
    // {64, 64} and {kMax, 64} the height is fixed, while the width can follow the length of the
    // translated caption but never drops below 64.
    b->setMinimumSize(QSize(min.w, min.h));
    b->setMaximumSize(QSize(max.w, max.h));
    b->setFont(ownFont ? ControlFont() : ToolbarFont());
    // A null icon path is allowed; tbTunningTest and bnZuvConfig use it and leave here without an
    // icon.
    if (icon) {
        QIcon i;
        // Only the normal, unchecked picture is supplied. Qt derives the look of the other states,
        // such as the greyed one of a disabled button, from it.
        i.addFile(QString::fromUtf8(icon), QSize(), QIcon::Normal, QIcon::Off);
        b->setIcon(i);
    }
    b->setIconSize(QSize(iconSize.w, iconSize.h));
    // This is the default for all callers. Those that want only the icon or only the text set
    // another style on the returned button.
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}

QFrame *Separator(QWidget *page, const char *name, bool fixed = false)
{
    auto *line = new QFrame(page);
    line->setObjectName(QLatin1String(name));
    // The Fixed width policy keeps the line from taking spare width when the page is wider than
    // its contents. The policy is set before the frame shape, and only the separators of the File
    // page ask for it.
    if (fixed) {
        line->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum));
        line->setMinimumSize(QSize(0, 0));
    }
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QHBoxLayout *PageLayout(QWidget *page, const char *name)
{
    // Passing the page to the constructor installs the layout on it, so a page must go through
    // here only once; Qt refuses a second layout on the same widget.
    auto *l = new QHBoxLayout(page);
    l->setObjectName(QLatin1String(name));
    // Both side margins come from the style's left margin, so they follow the platform's look. Top
    // and bottom are fixed at 2 pixels, which leaves nearly the full page height to the buttons.
    const int side = page->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    l->setContentsMargins(side, 2, side, 2);
    return l;
}

QSpacerItem *Spacer(int w = 40, QSizePolicy::Policy h = QSizePolicy::Expanding)
{
    // The width is a hint, not a fixed gap: with the Expanding policy the spacer takes up spare
    // width and pushes what is added after it to the right. The layout owns it once addItem is
    // called.
    return new QSpacerItem(w, 20, h, QSizePolicy::Minimum);
}

// The hide button of a page, under an expanding spacer.
QVBoxLayout *HideColumn(QWidget *page, const char *layoutName, const char *buttonName, QSpacerItem *&spacer,
                        QToolButton *&button, bool ownFont)
{
    // The column is created without a parent; it gets one when the caller passes it to addLayout.
    // The button, however, needs the page as its parent right away, which is why the page is an
    // argument.
    auto *column = new QVBoxLayout();
    column->setObjectName(QLatin1String(layoutName));
    // spacer and button are references to the caller's pointers, so the two members are filled in
    // here besides the returned layout. The spacer expands vertically and keeps the button at the
    // bottom of the page.
    spacer = new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding);
    column->addItem(spacer);
    button = new QToolButton(page);
    button->setObjectName(QLatin1String(buttonName));
    button->setFont(ownFont ? ControlFont() : ToolbarFont());
    QIcon icon;
    icon.addFile(QStringLiteral(":/icon/res/WZK_TOOLBAR_MIN.png"), QSize(), QIcon::Normal, QIcon::Off);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    column->addWidget(button);
    return column;
}

QLabel *Label(QWidget *parent, const char *name)
{
    // The parent is not always the page: labels inside wdExtClkSpeed or frame must belong to that
    // container, so that they are hidden and shown with it. Text, font and alignment are left to
    // the caller.
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// Call this once for a toolbar. Another call would create a second set of widgets and overwrite
// the member pointers while the first set still belongs to w.
void Ui_LaToolBar::setupUi(LaToolBar *w)
{
    // A name the owner has already given is kept.
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("LaToolBar"));
    // This is only the starting size; a layout around the toolbar may change it. What holds is the
    // minimum width of 650 set below.
    w->resize(1207, 130);
    w->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    w->setMinimumSize(QSize(650, 0));
    w->setFont(ToolbarFont());

    // The outer layout belongs to w and gets a single entry, the tab widget, once all pages are
    // built.
    verticalLayout_7 = new QVBoxLayout(w);
    verticalLayout_7->setObjectName(QStringLiteral("verticalLayout_7"));
    verticalLayout_7->setContentsMargins(5, 5, 5, 5);
    verticalLayout_7->setSizeConstraint(QLayout::SetDefaultConstraint);

    tabWidget = new QTabWidget(w);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum));
    tabWidget->setMinimumSize(QSize(0, 0));
    // Besides the tab captions this font reaches the pages: a widget that sets only the font
    // family, as ToolbarFont does, takes the 10 pt from here.
    QFont tabFont(QStringLiteral("Arial"));
    tabFont.setPointSize(10);
    tabFont.setBold(false);
    tabWidget->setFont(tabFont);
    // The direction is set explicitly and passed on to the pages, so they are not mirrored when
    // the application runs in a right-to-left language.
    tabWidget->setLayoutDirection(Qt::LeftToRight);
    // The selector names only the tabs, so the buttons on the pages are not restyled. The tab
    // height stays at 34 pixels even if the tab font is changed, so a larger font needs a larger
    // value here.
    tabWidget->setStyleSheet(QStringLiteral("QTabBar::tab { height: 34px; }"));
    tabWidget->setTabPosition(QTabWidget::North);
    tabWidget->setTabShape(QTabWidget::Rounded);
    tabWidget->setIconSize(QSize(0, 0));
    tabWidget->setElideMode(Qt::ElideLeft);
    // When the toolbar is too narrow for all tabs, scroll buttons appear instead of the tab bar
    // demanding more width. Without them the tabs could hold the window wider than the 650
    // minimum.
    tabWidget->setUsesScrollButtons(true);
    tabWidget->setDocumentMode(false);
    tabWidget->setTabsClosable(false);
    tabWidget->setMovable(false);

    // ---- File ------------------------------------------------------------------------------
    tbFile = new QWidget();
    // The page has no parent while it is being filled. addTab at the end of this section hands it
    // to tabWidget, which makes it and its widgets part of the toolbar's tree.
    tbFile->setObjectName(QStringLiteral("tbFile"));
    horizontalLayout_6 = PageLayout(tbFile, "horizontalLayout_6");
    // Short names for the size policies used on all pages below. Fixed holds a widget at its size
    // hint, Minimum lets it grow but not shrink, Preferred allows both, and Expanding also claims
    // spare room.
    const auto F = QSizePolicy::Fixed, P = QSizePolicy::Preferred, M = QSizePolicy::Minimum,
               E = QSizePolicy::Expanding;
    bnOpenFile = ToolButton(tbFile, "bnOpenFile", ":/icon/res/WZK_Open.png", {64, 64}, {64, 64}, F, F);
    bnSaveFile = ToolButton(tbFile, "bnSaveFile", ":/icon/res/WZK_Save.png", {64, 64}, {64, 64}, F, F);
    // The Fixed policy keeps the width at the size hint, and the limits then clamp it: a caption
    // that needs 82 pixels gives 82, one that needs 120 is held at 100.
    bnSaveAsFile = ToolButton(tbFile, "bnSaveAsFile", ":/icon/res/WZK_Saveas.png", {64, 64}, {100, 64}, F, F);
    bnSaveAllFile = ToolButton(tbFile, "bnSaveAllFile", ":/icon/res/WZK_SaveAll.png", {64, 64}, {64, 64}, F, F);
    bnSaveRpt = ToolButton(tbFile, "bnSaveRpt", ":/icon/res/WZK_LA_SaveRpt.png", {64, 64}, {kMax, 64}, F, F);
    bnSaveAnalog = ToolButton(tbFile, "bnSaveAnalog", ":/icon/res/ZUV_DS_SIG.png", {64, 64}, {kMax, 64}, F, F);
    bnSaveAsPGV = ToolButton(tbFile, "bnSaveAsPGV", ":/icon/res/CVT_DG.png", {64, 64}, {kMax, 64}, F, F);
    // The last argument is false, so this button takes the inherited size instead of the controls'
    // 9 pt.
    bnImport = ToolButton(tbFile, "bnImport", ":/icon/res/RQT/LA_ImportIcon.png", {64, 64}, {150, 64}, F, F, false);
    bnBatchCvt = ToolButton(tbFile, "bnBatchCvt", ":/icon/res/RQT/BatchRptSave.png", {64, 64}, {kMax, 64}, P, P, false);
    line_14 = Separator(tbFile, "line_14", true);
    bnNewPA = ToolButton(tbFile, "bnNewPA", ":/icon/res/WZK_PARpt.png", {100, 63}, {150, 63}, P, F);
    bnNewLA = ToolButton(tbFile, "bnNewLA", ":/icon/res/WZK_LARpt.png", {100, 63}, {150, 63}, P, F);
    // The icon area is twice as wide as it is high, so the default 32 x 32 is overridden;
    // otherwise a wide picture would be scaled down to half that size.
    bnCvtToLA = ToolButton(tbFile, "bnCvtToLA", ":/image/res/PAtoLA.png", {0, 0}, {1000, 63}, P, P, true, {64, 32});
    bnStackDSO = ToolButton(tbFile, "bnStackDSO", ":/icon/res/QM5V.png", {64, 64}, {kMax, 64}, P, P, true, {64, 32});
    line_11 = Separator(tbFile, "line_11", true);
    horizontalSpacer_file = Spacer();
    // A nested layout without a parent of its own; addLayout below places it on the page. Its two
    // widgets still need tbFile as their parent.
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    lbLangIcon = Label(tbFile, "lbLangIcon");
    lbLangIcon->setSizePolicy(QSizePolicy(P, M));
    lbLangIcon->setFont(ToolbarFont());
    lbLangIcon->setPixmap(QPixmap(QStringLiteral(":/image/res/WZK_LANG.png")));
    lbLangIcon->setScaledContents(false);
    lbLangIcon->setAlignment(Qt::AlignCenter);
    pbLanguage = new QPushButton(tbFile);
    pbLanguage->setObjectName(QStringLiteral("pbLanguage"));
    pbLanguage->setSizePolicy(QSizePolicy(F, P));
    pbLanguage->setMinimumSize(QSize(70, 0));
    pbLanguage->setMaximumSize(QSize(500, 30));
    pbLanguage->setFont(ControlFont());
    // Push buttons centre their contents by default; this keeps the icon and any text at the left
    // edge.
    pbLanguage->setStyleSheet(QStringLiteral("text-align: left;"));
    QIcon flag;
    // The English flag is only the initial picture. retranslateUi does not touch the icon, so
    // whoever changes the language has to set the matching flag as well.
    flag.addFile(QStringLiteral(":/image/res/english.png"), QSize(), QIcon::Normal, QIcon::Off);
    pbLanguage->setIcon(flag);
    pbLanguage->setIconSize(QSize(80, 22));
    horizontalLayout_2->addWidget(lbLangIcon);
    horizontalLayout_2->addWidget(pbLanguage);
    // The caption has two lines, and unlike its neighbours this button has no height limit of 64.
    bnVISAMonitor = ToolButton(tbFile, "bnVISAMonitor", ":/icon/res/WZK_New.png", {64, 64}, {kMax, kMax});
    bnEnvSetting = ToolButton(tbFile, "bnEnvSetting", ":/icon/res/EnvSetting.png", {64, 64}, {64, 64}, P, P, false);
    bnFontSetting = ToolButton(tbFile, "bnFontSetting", ":/icon/res/FontSetting.png", {64, 64}, {kMax, 64}, P, P, false);
    bnAbout = ToolButton(tbFile, "bnAbout", ":/icon/res/WZK_AP.png", {64, 64}, {64, 64});
    // Each page gets a hide button of its own, since a widget can sit on one page only. The call
    // fills verticalSpacer_8 and tbHide through its reference arguments.
    verticalLayout_8 = HideColumn(tbFile, "verticalLayout_8", "tbHide", verticalSpacer_8, tbHide, false);
    // The order of this list is the order on the page. The casts are needed because the list mixes
    // tool buttons and separator frames, and a braced list in a range-for must have one element
    // type.
    for (QWidget *b : {static_cast<QWidget *>(bnOpenFile), static_cast<QWidget *>(bnSaveFile),
                       static_cast<QWidget *>(bnSaveAsFile), static_cast<QWidget *>(bnSaveAllFile),
                       static_cast<QWidget *>(bnSaveRpt), static_cast<QWidget *>(bnSaveAnalog),
                       static_cast<QWidget *>(bnSaveAsPGV), static_cast<QWidget *>(bnImport),
                       static_cast<QWidget *>(bnBatchCvt), static_cast<QWidget *>(line_14),
                       static_cast<QWidget *>(bnNewPA), static_cast<QWidget *>(bnNewLA),
                       static_cast<QWidget *>(bnCvtToLA), static_cast<QWidget *>(bnStackDSO),
                       static_cast<QWidget *>(line_11)})
        horizontalLayout_6->addWidget(b);
    // Everything added from here on is pushed to the right end of the page. Spacers and nested
    // layouts are not widgets, so they cannot be part of the loops and split them in two.
    horizontalLayout_6->addItem(horizontalSpacer_file);
    horizontalLayout_6->addLayout(horizontalLayout_2);
    // All four are QToolButton pointers, so this list needs no casts.
    for (QWidget *b : {bnVISAMonitor, bnEnvSetting, bnFontSetting, bnAbout})
        horizontalLayout_6->addWidget(b);
    horizontalLayout_6->addLayout(verticalLayout_8);
    // The order of the addTab calls decides the tab indexes: File is 0, protocol capture 1, logic
    // capture 2, advanced capture 3 and cursor 4. The setCurrentIndex call at the end depends on
    // it. The caption stays empty until retranslateUi sets it.
    tabWidget->addTab(tbFile, QString());

    // ---- Capture (protocol analyser) -------------------------------------------------------
    tbPACapture = new QWidget();
    tbPACapture->setObjectName(QStringLiteral("tbPACapture"));
    horizontalLayout_4 = PageLayout(tbPACapture, "horizontalLayout_4");
    horizontalLayout_4->setSpacing(5);
    bnConnectDevPa = ToolButton(tbPACapture, "bnConnectDevPa", ":/icon/res/WZK_Connect.png", {64, 64}, {64, 64}, F, P);
    line_13 = Separator(tbPACapture, "line_13");
    bnPaProtocol = ToolButton(tbPACapture, "bnPaProtocol", ":/icon/res/WZK_ ProtocolCfg.png", {64, 64}, {kMax, 64}, F, F);
    bnPaMemory = ToolButton(tbPACapture, "bnPaMemory", ":/icon/res/WZK_Option.png", {64, 64}, {kMax, 64}, F, F);
    bnPaWaveform = ToolButton(tbPACapture, "bnPaWaveform", ":/icon/res/WZK_ProtocolWaveform.png", {64, 64}, {kMax, kMax});
    // With InstantPopup a press opens the button's menu at once and does not trigger the button's
    // own action, so the commands belong in the menu. The menu itself is not created in setupUi.
    bnPaWaveform->setPopupMode(QToolButton::InstantPopup);
    line_12 = Separator(tbPACapture, "line_12");
    bnPaStart = ToolButton(tbPACapture, "bnPaStart", ":/icon/res/WZK_Run.png", {64, 64}, {64, 64}, F, F);
    bnPaStop = ToolButton(tbPACapture, "bnPaStop", ":/icon/res/WZK_Stop.png", {64, 64}, {64, 64}, F, F);
    line_16 = Separator(tbPACapture, "line_16");
    // The search group is nested three deep: the picture label stands on the left, and beside it a
    // column with the field selector above a row of search text, previous and next button.
    horizontalLayout_16 = new QHBoxLayout();
    horizontalLayout_16->setObjectName(QStringLiteral("horizontalLayout_16"));
    horizontalLayout_16->setSpacing(4);
    // Despite its prefix this is a label, not a button, so there is no clicked signal to connect.
    // The same goes for bnPaTotalLine, while bnPaLine is a line edit.
    bnPaSearchLabel = Label(tbPACapture, "bnPaSearchLabel");
    bnPaSearchLabel->setMaximumSize(QSize(kMax, 38));
    bnPaSearchLabel->setFont(ToolbarFont());
    bnPaSearchLabel->setPixmap(QPixmap(QStringLiteral(":/image/res/WZK_SearchTxt.png")));
    verticalLayout_3 = new QVBoxLayout();
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(2);
    bnPaSearchSelect = new QComboBox(tbPACapture);
    bnPaSearchSelect->setObjectName(QStringLiteral("bnPaSearchSelect"));
    bnPaSearchSelect->setSizePolicy(QSizePolicy(P, F));
    bnPaSearchSelect->setFont(ControlFont());
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(2);
    bnPaSearchEdit = new QLineEdit(tbPACapture);
    bnPaSearchEdit->setObjectName(QStringLiteral("bnPaSearchEdit"));
    // With the Maximum policy the size hint is the upper bound: the field may shrink on a narrow
    // toolbar but does not take spare width.
    bnPaSearchEdit->setSizePolicy(QSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum));
    bnPaSearchEdit->setMaximumSize(QSize(kMax, 29));
    bnPaSearchEdit->setFont(ControlFont());
    // Applies to typed and pasted text as well as to text set by code; whatever goes beyond 32
    // characters is cut off.
    bnPaSearchEdit->setMaxLength(32);
    bnPaSearchEdit->setClearButtonEnabled(true);
    bnPaSearchUp = ToolButton(tbPACapture, "bnPaSearchUp", ":/image/res/WZK_SearchUp.png", {0, 0}, {kMax, kMax}, P, P,
                              false, {20, 20});
    // Replaces the text-under-icon style that ToolButton sets. The "..." caption that
    // retranslateUi assigns is therefore not drawn next to the arrow.
    bnPaSearchUp->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bnPaSearchUp->setAutoFillBackground(false);
    bnPaSearchDown = ToolButton(tbPACapture, "bnPaSearchDown", ":/image/res/WZK_SearchDown.png", {0, 0}, {kMax, kMax},
                                P, P, false, {20, 20});
    bnPaSearchDown->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bnPaSearchDown->setAutoFillBackground(false);
    horizontalLayout->addWidget(bnPaSearchEdit);
    horizontalLayout->addWidget(bnPaSearchUp);
    horizontalLayout->addWidget(bnPaSearchDown);
    verticalLayout_3->addWidget(bnPaSearchSelect);
    verticalLayout_3->addLayout(horizontalLayout);
    horizontalLayout_16->addWidget(bnPaSearchLabel);
    horizontalLayout_16->addLayout(verticalLayout_3);
    line_15 = Separator(tbPACapture, "line_15");
    bnPaLine = new QLineEdit(tbPACapture);
    bnPaLine->setObjectName(QStringLiteral("bnPaLine"));
    bnPaLine->setFont(ToolbarFont());
    bnPaTotalLine = Label(tbPACapture, "bnPaTotalLine");
    bnPaTotalLine->setFont(ToolbarFont());
    bnPaShowLatest = ToolButton(tbPACapture, "bnPaShowLatest", ":/image/res/WZK_ShowLatest.png", {64, 64}, {64, 64});
    line_17 = Separator(tbPACapture, "line_17");
    bnWindow = ToolButton(tbPACapture, "bnWindow", ":/icon/res/PAWindowIcon.png", {64, 64}, {64, 64}, P, P, false);
    bnWindow->setPopupMode(QToolButton::InstantPopup);
    line_10 = Separator(tbPACapture, "line_10");
    bnPaSaveCSV = ToolButton(tbPACapture, "bnPaSaveCSV", ":/image/res/WZK_SaveCSV.png", {64, 64}, {kMax, 64});
    bnPaSavePCAP = ToolButton(tbPACapture, "bnPaSavePCAP", ":/icon/res/WZK_SavePCAP.png", {64, 64}, {kMax, 64});
    // This is a second button for the same step as bnStackDSO on the File page. They are separate
    // widgets with separate names, so a change of state or a connection has to be made for both.
    bnStackDSO2 = ToolButton(tbPACapture, "bnStackDSO2", ":/icon/res/QM5V.png", {64, 64}, {kMax, 80}, F, P, true, {64, 32});
    horizontalSpacer_pa = Spacer();
    tbTunningTest = ToolButton(tbPACapture, "tbTunningTest", nullptr, {0, 0}, {kMax, kMax});
    tbTunningTest->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Starts disabled and nothing in setupUi enables it, so its owner must do so before it reacts
    // to clicks.
    tbTunningTest->setEnabled(false);
    verticalLayout_9 = HideColumn(tbPACapture, "verticalLayout_9", "tbHide_2", verticalSpacer_9, tbHide_2, false);
    // The widgets are added in two runs because the nested search group has to go between line_16
    // and line_15.
    for (QWidget *b : {static_cast<QWidget *>(bnConnectDevPa), static_cast<QWidget *>(line_13),
                       static_cast<QWidget *>(bnPaProtocol), static_cast<QWidget *>(bnPaMemory),
                       static_cast<QWidget *>(bnPaWaveform), static_cast<QWidget *>(line_12),
                       static_cast<QWidget *>(bnPaStart), static_cast<QWidget *>(bnPaStop),
                       static_cast<QWidget *>(line_16)})
        horizontalLayout_4->addWidget(b);
    horizontalLayout_4->addLayout(horizontalLayout_16);
    for (QWidget *b : {static_cast<QWidget *>(line_15), static_cast<QWidget *>(bnPaLine),
                       static_cast<QWidget *>(bnPaTotalLine), static_cast<QWidget *>(bnPaShowLatest),
                       static_cast<QWidget *>(line_17), static_cast<QWidget *>(bnWindow),
                       static_cast<QWidget *>(line_10), static_cast<QWidget *>(bnPaSaveCSV),
                       static_cast<QWidget *>(bnPaSavePCAP), static_cast<QWidget *>(bnStackDSO2)})
        horizontalLayout_4->addWidget(b);
    horizontalLayout_4->addItem(horizontalSpacer_pa);
    horizontalLayout_4->addWidget(tbTunningTest);
    horizontalLayout_4->addLayout(verticalLayout_9);
    tabWidget->addTab(tbPACapture, QString());

    // ---- Capture (logic analyser) ----------------------------------------------------------
    tbLACapture = new QWidget();
    tbLACapture->setObjectName(QStringLiteral("tbLACapture"));
    horizontalLayout_5 = PageLayout(tbLACapture, "horizontalLayout_5");
    horizontalLayout_5->setSpacing(3);
    bnConnectDevLa = ToolButton(tbLACapture, "bnConnectDevLa", ":/icon/res/WZK_Connect.png", {64, 64}, {64, 90}, F, F,
                                true, {30, 30});
    line_9 = Separator(tbLACapture, "line_9");
    bnQuickEnv = ToolButton(tbLACapture, "bnQuickEnv", ":/icon/res/WZK_ ProtocolCfg.png", {80, 64}, {kMax, 90}, F, P);
    bnQuickEnv->setPopupMode(QToolButton::InstantPopup);
    line_7 = Separator(tbLACapture, "line_7");
    bnTrigger = ToolButton(tbLACapture, "bnTrigger", ":/icon/res/WZK_LA_TRIG.png", {64, 64}, {kMax, 90}, P, P, true,
                           {30, 30});
    // Replaces the font that ToolButton has just set. Family and size are the same, but giving the
    // weight explicitly stops the button from inheriting bold from a parent.
    QFont triggerFont = ControlFont();
    triggerFont.setBold(false);
    triggerFont.setWeight(QFont::Normal);
    bnTrigger->setFont(triggerFont);
    // Of the widgets built here only this one gets the theme colours. Pressed and checked share
    // one colour in that style, so a checked button looks as if it were held down.
    bnTrigger->setStyleSheet(QString::fromLatin1(kThemeStyle));
    // State text such as this is set here and not in retranslateUi, so changing the language does
    // not overwrite what the button currently shows. The rate, memory, threshold, phase delay and
    // clock mode captions work the same way.
    bnTrigger->setText(QStringLiteral("Free Run"));
    line_5 = Separator(tbLACapture, "line_5");
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    lbSampleRate = Label(tbLACapture, "lbSampleRate");
    lbSampleRate->setSizePolicy(QSizePolicy(P, P));
    lbSampleRate->setFont(ControlFont());
    lbSampleRate->setAlignment(Qt::AlignCenter);
    bnSampleRate = new QPushButton(tbLACapture);
    bnSampleRate->setObjectName(QStringLiteral("bnSampleRate"));
    QSizePolicy ratePolicy(M, P);
    // The label above has a stretch of 0, so all spare height in the column goes to the button and
    // the label stays at its natural height.
    ratePolicy.setVerticalStretch(2);
    bnSampleRate->setSizePolicy(ratePolicy);
    bnSampleRate->setMinimumSize(QSize(0, 0));
    bnSampleRate->setFont(ControlFont());
    // Initial text only. The period belongs to the rate: 1e12 / 200000000 is 5000 ps, hence 5ns.
    // Code that changes the rate must rewrite both parts.
    bnSampleRate->setText(QStringLiteral("16CH@200MHz (5ns)"));
    verticalLayout_2->addWidget(lbSampleRate);
    verticalLayout_2->addWidget(bnSampleRate);
    line = Separator(tbLACapture, "line");
    // There is no minimum size here, so the button follows the width of its caption, up to 500
    // pixels.
    bnLaMemory = ToolButton(tbLACapture, "bnLaMemory", ":/icon/res/PCRam.png", {0, 0}, {500, 90}, P, P, true, {30, 30});
    bnLaMemory->setText(QStringLiteral("Memory"));
    line_3 = Separator(tbLACapture, "line_3");
    bnLaThreshold = ToolButton(tbLACapture, "bnLaThreshold", ":/icon/res/WZK_Threshold.png", {0, 0}, {160, 90}, P, P,
                               true, {30, 30});
    // The line break is part of the caption: title on top, value below. Code that updates the
    // value has to write both lines again.
    bnLaThreshold->setText(QStringLiteral("Threshold\n3.3V"));
    bnZuvConfig = ToolButton(tbLACapture, "bnZuvConfig", nullptr, {0, 0}, {kMax, kMax}, P, P, false);
    bnZuvConfig->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bnAutoThres = ToolButton(tbLACapture, "bnAutoThres", ":/icon/res/AutoThre2.png", {0, 0}, {kMax, kMax}, P, P, false);
    bnAutoThres->setToolButtonStyle(Qt::ToolButtonIconOnly);
    line_2 = Separator(tbLACapture, "line_2");
    bnLaStart = ToolButton(tbLACapture, "bnLaStart", ":/icon/res/WZK_Run.png", {63, 63}, {63, 63}, F, F);
    bnLaRepeatStart = ToolButton(tbLACapture, "bnLaRepeatStart", ":/icon/res/WZK_ReRun.png", {63, 63}, {63, 63}, F, F);
    bnLaStop = ToolButton(tbLACapture, "bnLaStop", ":/icon/res/WZK_Stop.png", {63, 63}, {63, 63}, F, F);
    horizontalSpacer_la = Spacer();
    line_8 = Separator(tbLACapture, "line_8");
    tbZoomWnd = ToolButton(tbLACapture, "tbZoomWnd", ":/icon/res/WZK_Detect.png", {64, 64}, {kMax, 64});
    tbZoomWnd->setPopupMode(QToolButton::InstantPopup);
    line_141 = Separator(tbLACapture, "line_141");
    pbConnectDSO = ToolButton(tbLACapture, "pbConnectDSO", ":/icon/res/QM5V.png", {64, 64}, {120, 90}, P, P, true, {64, 32});
    // A checkable button flips its state before clicked is emitted, so a handler that reads
    // isChecked already gets the new state.
    pbConnectDSO->setCheckable(true);
    pbConnectDSO->setChecked(false);
    // Groups the serial number label and the phase delay controls, so hiding or showing this one
    // frame covers all of them. That is why they have the frame and not the page as their parent.
    frame = new QFrame(tbLACapture);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setSizePolicy(QSizePolicy(P, E));
    frame->setFrameShape(QFrame::NoFrame);
    verticalLayout_5 = new QVBoxLayout(frame);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setSpacing(2);
    // Without this the frame's layout would add the style's margins to those of the page, and the
    // group would lose height to them.
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    lbDSO_SN = Label(frame, "lbDSO_SN");
    lbDSO_SN->setFont(ControlFont());
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);
    lbPhaseDelay = Label(frame, "lbPhaseDelay");
    lbPhaseDelay->setFont(ControlFont());
    lbPhaseDelay->setAlignment(Qt::AlignCenter);
    pbPhaseDelay = new QPushButton(frame);
    pbPhaseDelay->setObjectName(QStringLiteral("pbPhaseDelay"));
    pbPhaseDelay->setFont(ControlFont());
    pbPhaseDelay->setText(QStringLiteral("0 ps"));
    verticalLayout->addWidget(lbPhaseDelay);
    verticalLayout->addWidget(pbPhaseDelay);
    verticalLayout_5->addWidget(lbDSO_SN);
    verticalLayout_5->addLayout(verticalLayout);
    // The hint is only 3 pixels, but the policy is still Expanding, so this spacer shares the
    // spare width with horizontalSpacer_la, and the group before it is not pressed against the
    // hide button.
    horizontalSpacer_dso = Spacer(3);
    verticalLayout_11 = HideColumn(tbLACapture, "verticalLayout_11", "tbHide_3", verticalSpacer_11, tbHide_3, true);
    // Three runs are needed here: the sample rate column goes in after line_5, and the spacer
    // after the stop button.
    for (QWidget *b : {static_cast<QWidget *>(bnConnectDevLa), static_cast<QWidget *>(line_9),
                       static_cast<QWidget *>(bnQuickEnv), static_cast<QWidget *>(line_7),
                       static_cast<QWidget *>(bnTrigger), static_cast<QWidget *>(line_5)})
        horizontalLayout_5->addWidget(b);
    horizontalLayout_5->addLayout(verticalLayout_2);
    for (QWidget *b : {static_cast<QWidget *>(line), static_cast<QWidget *>(bnLaMemory),
                       static_cast<QWidget *>(line_3), static_cast<QWidget *>(bnLaThreshold),
                       static_cast<QWidget *>(bnZuvConfig), static_cast<QWidget *>(bnAutoThres),
                       static_cast<QWidget *>(line_2), static_cast<QWidget *>(bnLaStart),
                       static_cast<QWidget *>(bnLaRepeatStart), static_cast<QWidget *>(bnLaStop)})
        horizontalLayout_5->addWidget(b);
    horizontalLayout_5->addItem(horizontalSpacer_la);
    for (QWidget *b : {static_cast<QWidget *>(line_8), static_cast<QWidget *>(tbZoomWnd),
                       static_cast<QWidget *>(line_141), static_cast<QWidget *>(pbConnectDSO),
                       static_cast<QWidget *>(frame)})
        horizontalLayout_5->addWidget(b);
    horizontalLayout_5->addItem(horizontalSpacer_dso);
    horizontalLayout_5->addLayout(verticalLayout_11);
    tabWidget->addTab(tbLACapture, QString());

    // ---- Adv. Capture ----------------------------------------------------------------------
    AdvCaptureTab = new QWidget();
    AdvCaptureTab->setObjectName(QStringLiteral("AdvCaptureTab"));
    // This page does not use PageLayout: its side margins are fixed at 11 pixels and do not follow
    // the style.
    horizontalLayout_3 = new QHBoxLayout(AdvCaptureTab);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setContentsMargins(11, 2, 11, 2);
    pbExtClkMode = ToolButton(AdvCaptureTab, "pbExtClkMode", ":/icon/res/WZK_CLK_INT.png", {64, 64}, {kMax, kMax}, M, E);
    pbExtClkMode->setPopupMode(QToolButton::InstantPopup);
    pbExtClkMode->setText(QStringLiteral("Async. Mode\n(Default)"));
    // A container for everything about the external clock speed, so that the whole group can be
    // hidden or shown with one call.
    wdExtClkSpeed = new QWidget(AdvCaptureTab);
    wdExtClkSpeed->setObjectName(QStringLiteral("wdExtClkSpeed"));
    // The children below set only a font family, so they take the 9 pt from this container and not
    // the 10 pt of the tab widget.
    wdExtClkSpeed->setFont(ControlFont());
    verticalLayout_4 = new QVBoxLayout(wdExtClkSpeed);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(2);
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    label = Label(wdExtClkSpeed, "label");
    label->setFont(ToolbarFont());
    horizontalLayout_7 = new QHBoxLayout();
    horizontalLayout_7->setObjectName(QStringLiteral("horizontalLayout_7"));
    horizontalLayout_7->setSpacing(2);
    // Keeps Qt's defaults of 0.00 to 99.99 with two decimals. A value outside the range is
    // clamped, so a caller that needs larger numbers must set the range before the value.
    spExtClkSpeed = new QDoubleSpinBox(wdExtClkSpeed);
    spExtClkSpeed->setObjectName(QStringLiteral("spExtClkSpeed"));
    spExtClkSpeed->setFont(ToolbarFont());
    // Created empty; the entries have to be added before a selection can be made.
    cbExtClkSpeed = new QComboBox(wdExtClkSpeed);
    cbExtClkSpeed->setObjectName(QStringLiteral("cbExtClkSpeed"));
    cbExtClkSpeed->setFont(ToolbarFont());
    lbExtClkSpdAuto = Label(wdExtClkSpeed, "lbExtClkSpdAuto");
    lbExtClkSpdAuto->setFont(ToolbarFont());
    lbExtClkSpdAuto->setAlignment(Qt::AlignCenter);
    // palette() returns the label's current palette, so a copy is changed and set back. All three
    // colour groups are given: with Active alone the text would lose its blue as soon as the
    // window loses focus, and grey marks the disabled state.
    QPalette autoPalette = lbExtClkSpdAuto->palette();
    autoPalette.setColor(QPalette::Active, QPalette::WindowText, QColor(63, 72, 204));
    autoPalette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(63, 72, 204));
    autoPalette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    lbExtClkSpdAuto->setPalette(autoPalette);
    horizontalLayout_7->addWidget(spExtClkSpeed);
    horizontalLayout_7->addWidget(cbExtClkSpeed);
    horizontalLayout_7->addWidget(lbExtClkSpdAuto);
    verticalLayout_4->addWidget(label);
    verticalLayout_4->addLayout(horizontalLayout_7);
    bnPhaseSet = ToolButton(AdvCaptureTab, "bnPhaseSet", ":/icon/res/RQT/RQT_ChDeskew.png", {0, 0}, {kMax, 90}, F, E, false);
    line_4 = Separator(AdvCaptureTab, "line_4");
    bnGlitchFilter = ToolButton(AdvCaptureTab, "bnGlitchFilter", ":/icon/res/RQT/RQT_GlitchFilter.png", {64, 64}, {kMax, 90},
                                F, E, false);
    // Shows the same icon as bnGlitchFilter, so only caption and tooltip tell the two apart. The
    // width is limited to 100 pixels, so a translated caption has to be short.
    bnSWGlitchFilter = ToolButton(AdvCaptureTab, "bnSWGlitchFilter", ":/icon/res/RQT/RQT_GlitchFilter.png", {64, 64},
                                  {100, 90}, F, E, false);
    line_GlitchFilter = Separator(AdvCaptureTab, "line_GlitchFilter");
    bnTimingCheck = ToolButton(AdvCaptureTab, "bnTimingCheck", ":/icon/res/RQT/Timing_chk.png", {64, 64}, {kMax, 90}, F, E,
                               false);
    horizontalSpacer_adv = Spacer();
    verticalLayout_12 = HideColumn(AdvCaptureTab, "verticalLayout_12", "tbHide_4", verticalSpacer_12, tbHide_4, false);
    for (QWidget *b : {static_cast<QWidget *>(pbExtClkMode), static_cast<QWidget *>(wdExtClkSpeed),
                       static_cast<QWidget *>(bnPhaseSet), static_cast<QWidget *>(line_4),
                       static_cast<QWidget *>(bnGlitchFilter), static_cast<QWidget *>(bnSWGlitchFilter),
                       static_cast<QWidget *>(line_GlitchFilter), static_cast<QWidget *>(bnTimingCheck)})
        horizontalLayout_3->addWidget(b);
    horizontalLayout_3->addItem(horizontalSpacer_adv);
    horizontalLayout_3->addLayout(verticalLayout_12);
    tabWidget->addTab(AdvCaptureTab, QString());

    // ---- Cursor ----------------------------------------------------------------------------
    tbTag = new QWidget();
    tbTag->setObjectName(QStringLiteral("tbTag"));
    horizontalLayout_8 = PageLayout(tbTag, "horizontalLayout_8");
    bnAddCursor = ToolButton(tbTag, "bnAddCursor", ":/icon/res/WZK_AddCursor.png", {64, 64}, {kMax, kMax});
    bnDelCursor = ToolButton(tbTag, "bnDelCursor", ":/icon/res/WZK_DelCursor.png", {64, 64}, {kMax, kMax});
    // Starts disabled, and nothing in setupUi enables it. The owner has to switch it on once there
    // is a cursor to delete, and attach the menu that InstantPopup opens.
    bnDelCursor->setEnabled(false);
    bnDelCursor->setPopupMode(QToolButton::InstantPopup);
    bnMoveTo = ToolButton(tbTag, "bnMoveTo", ":/icon/res/WZK_MOVE_TO.png", {64, 64}, {kMax, kMax}, P, P, false);
    bnMoveTo->setPopupMode(QToolButton::InstantPopup);
    toolButton_3 = ToolButton(tbTag, "toolButton_3", ":/icon/res/AddCmt_Text(32).png", {64, 64}, {kMax, kMax});
    line_6 = Separator(tbTag, "line_6");
    // Left empty here, so it takes no room until a widget is added to it. It keeps a place between
    // line_6 and the spacer, where a panel made later can be inserted without rebuilding the page.
    vboxCursorMove = new QVBoxLayout();
    vboxCursorMove->setObjectName(QStringLiteral("vboxCursorMove"));
    // MinimumExpanding makes the 40 pixels a lower bound. The spacers on the other pages may
    // shrink to nothing on a narrow toolbar; this one may not.
    horizontalSpacer_tag = Spacer(40, QSizePolicy::MinimumExpanding);
    verticalLayout_13 = HideColumn(tbTag, "verticalLayout_13", "tbHide_5", verticalSpacer_13, tbHide_5, false);
    for (QWidget *b : {static_cast<QWidget *>(bnAddCursor), static_cast<QWidget *>(bnDelCursor),
                       static_cast<QWidget *>(bnMoveTo), static_cast<QWidget *>(toolButton_3),
                       static_cast<QWidget *>(line_6)})
        horizontalLayout_8->addWidget(b);
    horizontalLayout_8->addLayout(vboxCursorMove);
    horizontalLayout_8->addItem(horizontalSpacer_tag);
    horizontalLayout_8->addLayout(verticalLayout_13);
    tabWidget->addTab(tbTag, QString());

    verticalLayout_7->addWidget(tabWidget);

    // Must come after all five pages are built, because retranslateUi uses the widget pointers
    // without checking them, and it looks up each tab by its page.
    retranslateUi(w);
    // Opens the toolbar on the protocol capture page. Done before the slots are connected, so no
    // slot found by name runs for this change of tab.
    tabWidget->setCurrentIndex(1);
    // Searches the children of w for names that match slots of the form on_name_signal. It has to
    // be last: a page joins the tree of w only through addTab, and widgets created after this call
    // need an explicit connect.
    QMetaObject::connectSlotsByName(w);
}

// Can be called again whenever the language changes. It overwrites every text listed here,
// including any the owner has set since, and leaves the captions that setupUi sets directly as
// they are.
void Ui_LaToolBar::retranslateUi(LaToolBar *w)
{
    // The context must be the same as in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing
    // and returns the source text. The marks are needed because the translation tools collect
    // literals from the source and cannot see them through this lambda.
    auto translated = [](const char *text) { return QCoreApplication::translate("LaToolBar", text); };
    auto both = [&](QAbstractButton *b, const char *text, const char *tip) {
        b->setText(translated(text));
        // A null tip leaves the tooltip alone, so one that the owner has set survives a language
        // change. An empty string would erase it.
        if (tip)
            b->setToolTip(translated(tip));
    };
    w->setWindowTitle(QString());
    both(bnOpenFile, QT_TRANSLATE_NOOP("LaToolBar", "Open"), QT_TRANSLATE_NOOP("LaToolBar", "Open"));
    both(bnSaveFile, QT_TRANSLATE_NOOP("LaToolBar", "Save"), QT_TRANSLATE_NOOP("LaToolBar", "Save"));
    both(bnSaveAsFile, QT_TRANSLATE_NOOP("LaToolBar", "Save As..."), QT_TRANSLATE_NOOP("LaToolBar", "Save As..."));
    both(bnSaveAllFile, QT_TRANSLATE_NOOP("LaToolBar", "Save All"), QT_TRANSLATE_NOOP("LaToolBar", "Save All"));
    both(bnSaveRpt, QT_TRANSLATE_NOOP("LaToolBar", "Save Report"), QT_TRANSLATE_NOOP("LaToolBar", "Save Report"));
    both(bnSaveAnalog, QT_TRANSLATE_NOOP("LaToolBar", "Save Analog Data"), QT_TRANSLATE_NOOP("LaToolBar", "Save Analog Data"));
    both(bnSaveAsPGV, QT_TRANSLATE_NOOP("LaToolBar", "Save DG File"), QT_TRANSLATE_NOOP("LaToolBar", "Convert to a Data Generator File"));
    both(bnImport, QT_TRANSLATE_NOOP("LaToolBar", "Import CSV"), QT_TRANSLATE_NOOP("LaToolBar", "Import CSV"));
    both(bnBatchCvt, QT_TRANSLATE_NOOP("LaToolBar", "Batch Rpt. Save"), QT_TRANSLATE_NOOP("LaToolBar", "Batch Report Save"));
    both(bnNewPA, QT_TRANSLATE_NOOP("LaToolBar", "Add PA"), QT_TRANSLATE_NOOP("LaToolBar", "Add Protocol Analyzer Page"));
    both(bnNewLA, QT_TRANSLATE_NOOP("LaToolBar", "Add LA"), QT_TRANSLATE_NOOP("LaToolBar", "Add Logic Analyzer Page"));
    both(bnCvtToLA, QT_TRANSLATE_NOOP("LaToolBar", "Convert to LA"), QT_TRANSLATE_NOOP("LaToolBar", "Convert to Logic Analyzer"));
    both(bnStackDSO, QT_TRANSLATE_NOOP("LaToolBar", "Stack DSO"), QT_TRANSLATE_NOOP("LaToolBar", "Convert to Logic Analyzer to stack with DSO"));
    lbLangIcon->setText(QString());
    // The button shows only its icon after this call. Any text put on it by the owner has to be
    // set again after each retranslation.
    pbLanguage->setText(QString());
    pbLanguage->setToolTip(translated(QT_TRANSLATE_NOOP("LaToolBar", "Language")));
    // The line break belongs to the lookup key, so the translation catalogue must contain it too.
    // The tooltip has no break and is therefore a separate entry.
    both(bnVISAMonitor, QT_TRANSLATE_NOOP("LaToolBar", "DeZUZIVO\nManager"), QT_TRANSLATE_NOOP("LaToolBar", "DeZUZIVO Manager"));
    both(bnEnvSetting, QT_TRANSLATE_NOOP("LaToolBar", "Options"), QT_TRANSLATE_NOOP("LaToolBar", "Options"));
    both(bnFontSetting, QT_TRANSLATE_NOOP("LaToolBar", "Font Settings"), QT_TRANSLATE_NOOP("LaToolBar", "Font Settings"));
    both(bnAbout, QT_TRANSLATE_NOOP("LaToolBar", "About"), QT_TRANSLATE_NOOP("LaToolBar", "About"));

    both(bnConnectDevPa, QT_TRANSLATE_NOOP("LaToolBar", "Connect"), QT_TRANSLATE_NOOP("LaToolBar", "Connect"));
    both(bnPaProtocol, QT_TRANSLATE_NOOP("LaToolBar", "Protocol"), QT_TRANSLATE_NOOP("LaToolBar", "Protocol"));
    both(bnPaMemory, QT_TRANSLATE_NOOP("LaToolBar", "Configuration"), QT_TRANSLATE_NOOP("LaToolBar", "Configuration"));
    both(bnPaWaveform, QT_TRANSLATE_NOOP("LaToolBar", "Waveform"), nullptr);
    both(bnPaStart, QT_TRANSLATE_NOOP("LaToolBar", "Go"), QT_TRANSLATE_NOOP("LaToolBar", "Go"));
    both(bnPaStop, QT_TRANSLATE_NOOP("LaToolBar", "Stop"), QT_TRANSLATE_NOOP("LaToolBar", "Stop"));
    bnPaSearchLabel->setText(QString());
    bnPaSearchSelect->setToolTip(translated(QT_TRANSLATE_NOOP("LaToolBar", "Select field to find")));
    bnPaSearchEdit->setToolTip(translated(QT_TRANSLATE_NOOP("LaToolBar", "Search string to find")));
    both(bnPaSearchUp, QT_TRANSLATE_NOOP("LaToolBar", "..."), QT_TRANSLATE_NOOP("LaToolBar", "Find previous"));
    both(bnPaSearchDown, QT_TRANSLATE_NOOP("LaToolBar", "..."), QT_TRANSLATE_NOOP("LaToolBar", "Find next"));
    // Placeholder text that comes back with every call, so the owner must write the current value
    // into the label again after a language change.
    bnPaTotalLine->setText(translated(QT_TRANSLATE_NOOP("LaToolBar", "TextLabel")));
    both(bnPaShowLatest, QT_TRANSLATE_NOOP("LaToolBar", "To bottom"), QT_TRANSLATE_NOOP("LaToolBar", "To bottom"));
    both(bnWindow, QT_TRANSLATE_NOOP("LaToolBar", "Window"), nullptr);
    both(bnPaSaveCSV, QT_TRANSLATE_NOOP("LaToolBar", "Save to text"), QT_TRANSLATE_NOOP("LaToolBar", "Save to text"));
    both(bnPaSavePCAP, QT_TRANSLATE_NOOP("LaToolBar", "Save as PCAP"), QT_TRANSLATE_NOOP("LaToolBar", "Save as PCAP"));
    both(bnStackDSO2, QT_TRANSLATE_NOOP("LaToolBar", "Stack\nEXT DSO"), QT_TRANSLATE_NOOP("LaToolBar", "Convert to Logic Analyzer to stack with DSO"));
    both(tbTunningTest, QT_TRANSLATE_NOOP("LaToolBar", "Tunning"), nullptr);

    both(bnConnectDevLa, QT_TRANSLATE_NOOP("LaToolBar", "Connect"), QT_TRANSLATE_NOOP("LaToolBar", "Connect"));
    both(bnQuickEnv, QT_TRANSLATE_NOOP("LaToolBar", "Quick Settings"), QT_TRANSLATE_NOOP("LaToolBar", "Quick Settings"));
    lbSampleRate->setText(translated(QT_TRANSLATE_NOOP("LaToolBar", "Sample Rate")));
    // Only the tooltip is set. The caption stays as setupUi or the owner last wrote it.
    bnLaMemory->setToolTip(translated(QT_TRANSLATE_NOOP("LaToolBar", "Memory")));
    bnAutoThres->setText(QString());
    both(bnZuvConfig, QT_TRANSLATE_NOOP("LaToolBar", "Capture Settings"), nullptr);
    both(bnLaStart, QT_TRANSLATE_NOOP("LaToolBar", "Go"), nullptr);
    both(bnLaRepeatStart, QT_TRANSLATE_NOOP("LaToolBar", "Repeat"), nullptr);
    both(bnLaStop, QT_TRANSLATE_NOOP("LaToolBar", "Stop"), nullptr);
    both(tbZoomWnd, QT_TRANSLATE_NOOP("LaToolBar", "Zoom"), nullptr);
    // The caption is the same key as the one of bnStackDSO2, so a single catalogue entry
    // translates both buttons.
    both(pbConnectDSO, QT_TRANSLATE_NOOP("LaToolBar", "Stack\nEXT DSO"), nullptr);
    // Resets the label on each call, whatever it showed before; the owner has to restore the name
    // of a connected scope afterwards.
    lbDSO_SN->setText(translated(QT_TRANSLATE_NOOP("LaToolBar", "Demo")));
    lbPhaseDelay->setText(translated(QT_TRANSLATE_NOOP("LaToolBar", "Phase Delay")));

    // The tooltip goes back to the asynchronous wording on every call, while the caption is left
    // alone. If another mode is active, the tooltip has to be set again to agree with it.
    pbExtClkMode->setToolTip(translated(QT_TRANSLATE_NOOP("LaToolBar", "Configure asynchronous mode")));
    label->setText(translated(QT_TRANSLATE_NOOP("LaToolBar", "Ext. CLK. Speed")));
    lbExtClkSpdAuto->setText(translated(QT_TRANSLATE_NOOP("LaToolBar", "Auto")));
    both(bnPhaseSet, QT_TRANSLATE_NOOP("LaToolBar", "Channel Deskew"), nullptr);
    both(bnGlitchFilter, QT_TRANSLATE_NOOP("LaToolBar", "Glitch Filter"), QT_TRANSLATE_NOOP("LaToolBar", "Glitch filter"));
    both(bnSWGlitchFilter, QT_TRANSLATE_NOOP("LaToolBar", "SWFilter"), QT_TRANSLATE_NOOP("LaToolBar", "Glitch filter by software"));
    both(bnTimingCheck, QT_TRANSLATE_NOOP("LaToolBar", "Timing Check"), QT_TRANSLATE_NOOP("LaToolBar", "Import timing check specificiation"));

    both(bnAddCursor, QT_TRANSLATE_NOOP("LaToolBar", "Add Cursor"), QT_TRANSLATE_NOOP("LaToolBar", "Add Cursor"));
    // The caption ends with a space and the tooltip does not, so they are two different keys.
    // Trimming the caption would also need a change in the catalogue.
    both(bnDelCursor, QT_TRANSLATE_NOOP("LaToolBar", "Delete Cursor "), QT_TRANSLATE_NOOP("LaToolBar", "Delete Cursor"));
    both(bnMoveTo, QT_TRANSLATE_NOOP("LaToolBar", "Move To"), QT_TRANSLATE_NOOP("LaToolBar", "Move To"));
    both(toolButton_3, QT_TRANSLATE_NOOP("LaToolBar", "Add Comment"), QT_TRANSLATE_NOOP("LaToolBar", "Add Comment"));
    for (QToolButton *b : {tbHide, tbHide_2, tbHide_3, tbHide_4, tbHide_5})
        b->setText(QString());

    // The tabs are found by page and not by a fixed index, so the captions stay right when pages
    // are removed or reordered. For a page that is not in the tab widget indexOf gives -1, and
    // setTabText then changes nothing.
    tabWidget->setTabText(tabWidget->indexOf(tbFile), translated(QT_TRANSLATE_NOOP("LaToolBar", "File")));
    // The two capture pages carry the same caption, so code must tell them apart by the page
    // widget and not by the tab text.
    tabWidget->setTabText(tabWidget->indexOf(tbPACapture), translated(QT_TRANSLATE_NOOP("LaToolBar", "Capture")));
    tabWidget->setTabText(tabWidget->indexOf(tbLACapture), translated(QT_TRANSLATE_NOOP("LaToolBar", "Capture")));
    tabWidget->setTabText(tabWidget->indexOf(AdvCaptureTab), translated(QT_TRANSLATE_NOOP("LaToolBar", "Adv. Capture")));
    tabWidget->setTabText(tabWidget->indexOf(tbTag), translated(QT_TRANSLATE_NOOP("LaToolBar", "Cursor")));
}
