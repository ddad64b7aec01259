#include "apps/scopeapp/shell/form/Ui_MainWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The pictures and the style sheet sit in this static library.
static void initFormResources()
{
    Q_INIT_RESOURCE(FormResources);
}

namespace {

constexpr int kUnlimited = 16777215;

QFont standardFont()
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(12);
    return font;
}

QFont italicFont()
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(12);
    font.setBold(false);
    font.setItalic(true);
    font.setWeight(50);
    return font;
}

QFont plainFont()
{
    QFont font;
    font.setPointSize(12);
    return font;
}

QIcon formIcon(const char *resource)
{
    QIcon icon;
    icon.addFile(QString::fromLatin1(resource), QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

QSizePolicy policy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, QWidget *w)
{
    QSizePolicy p(horizontal, vertical);
    p.setHorizontalStretch(0);
    p.setVerticalStretch(0);
    p.setHeightForWidth(w->sizePolicy().hasHeightForWidth());
    return p;
}

QSpacerItem *horizontalSpacer(int w = 40, int h = 20)
{
    return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// A tool button with the standard font, text under its icon and, when given, a 32 x 32 icon.
QToolButton *toolButton(QWidget *parent, const char *name, const char *icon, bool noFocus)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(standardFont());
    if (noFocus)
        b->setFocusPolicy(Qt::NoFocus);
    if (icon) {
        b->setIcon(formIcon(icon));
        b->setIconSize(QSize(32, 32));
    }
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
    l->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, l));
    l->setMinimumSize(QSize(80, 0));
    l->setMaximumSize(QSize(150, kUnlimited));
    return l;
}

QPushButton *pushButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, b));
    b->setFont(standardFont());
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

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
    auto *v = new QVBoxLayout();
    v->setSpacing(5);
    v->setObjectName(QString::fromLatin1(name));
    v->addWidget(caption, 1);
    v->addWidget(button, 1);
    return v;
}

QWidget *page(const char *name)
{
    auto *w = new QWidget();
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

template <class Layout>
Layout *pageLayout(QWidget *page, const char *name, int spacing, int l, int t, int r, int b)
{
    auto *layout = new Layout(page);
    layout->setSpacing(spacing);
    layout->setContentsMargins(l, t, r, b);
    layout->setObjectName(QString::fromLatin1(name));
    return layout;
}

} // namespace

QString Ui_MainWindow::windowStyleSheet()
{
    initFormResources();
    QFile file(QStringLiteral(":/Form/MainWindow.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void Ui_MainWindow::setupUi(QMainWindow *MainWindow)
{
    initFormResources();
    if (MainWindow->objectName().isEmpty())
        MainWindow->setObjectName(QStringLiteral("MainWindow"));
    MainWindow->resize(1252, 800);
    MainWindow->setMinimumSize(QSize(0, 0));
    MainWindow->setWindowTitle(QStringLiteral("Mirel DSO"));
    MainWindow->setWindowIcon(formIcon(":/Pic/res/NR7Z_APP.png"));
    MainWindow->setStyleSheet(windowStyleSheet());

    setupFrameTop(MainWindow);

    tabWidget = new QTabWidget(splitterVert);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setSizePolicy(policy(QSizePolicy::Fixed, QSizePolicy::Fixed, tabWidget));
    tabWidget->setMinimumSize(QSize(0, 100));
    tabWidget->setMaximumSize(QSize(kUnlimited, 200));
    tabWidget->setFont(standardFont());
    tabWidget->setFocusPolicy(Qt::NoFocus);
    tabWidget->setTabShape(QTabWidget::Rounded);
    setupFileTab();
    setupDisplayTab();
    setupMeasTab();
    setupEVTab();
    setupCursorTab();
    setupAcquireTab();
    setupUtilityTab();
    setupDemoTab();
    splitterVert->addWidget(tabWidget);

    setupWaveArea();
    splitterVert->addWidget(layoutWidget);
    verticalLayout_6->addWidget(splitterVert);
    splitterHorz->addWidget(verticalLayoutWidget);

    setupControlPanel();

    wdCtrlPanel->addWidget(wdSidePanelEV);
    splitterHorz->addWidget(wdCtrlPanel);
    verticalLayout_7->addWidget(splitterHorz);
    MainWindow->setCentralWidget(centralWidget);

    retranslateUi(MainWindow);

    tabWidget->setCurrentIndex(4);
    wdCtrlPanel->setCurrentIndex(0);

    QMetaObject::connectSlotsByName(MainWindow);
}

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

    verticalLayoutWidget = new QWidget(splitterHorz);
    verticalLayoutWidget->setObjectName(QStringLiteral("verticalLayoutWidget"));
    verticalLayoutWidget->setFont(standardFont());
    verticalLayout_6 = new QVBoxLayout(verticalLayoutWidget);
    verticalLayout_6->setSpacing(6);
    verticalLayout_6->setContentsMargins(0, 0, 1, 0);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));

    splitterVert = new QSplitter(verticalLayoutWidget);
    splitterVert->setObjectName(QStringLiteral("splitterVert"));
    splitterVert->setFont(standardFont());
    splitterVert->setOrientation(Qt::Vertical);
    splitterVert->setHandleWidth(1);
}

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
    tbWaveWnd->setMinimumSize(QSize(400, 400));
    tbWaveWnd->setSizeIncrement(QSize(1, 1));
    tbWaveWnd->setFont(italicFont());
    tbWaveWnd->setTabPosition(QTabWidget::South);
    // A single waveform window needs no tab to choose it.
    tbWaveWnd->setTabBarAutoHide(true);
    verticalLayout_5->addWidget(tbWaveWnd);
}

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
    horizontalSpacer_file = horizontalSpacer();
    horizontalLayout_6->addItem(horizontalSpacer_file);

    bnOnlineUpdate = toolButton(tabFile, "bnOnlineUpdate", nullptr, true);
    bnOnlineUpdate->setMaximumSize(QSize(120, kUnlimited));
    horizontalLayout_6->addWidget(bnOnlineUpdate);

    horizontalLayout_14 = new QHBoxLayout();
    horizontalLayout_14->setSpacing(0);
    horizontalLayout_14->setObjectName(QStringLiteral("horizontalLayout_14"));
    horizontalLayout_14->setContentsMargins(0, -1, -1, -1);
    lbLang = new QLabel(tabFile);
    lbLang->setObjectName(QStringLiteral("lbLang"));
    lbLang->setPixmap(QPixmap(QStringLiteral(":/Pic/res/WZK_LANG.png")));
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
    bnHelp->setPopupMode(QToolButton::InstantPopup);
    horizontalLayout_6->addWidget(bnHelp);
    bnEnvSetting = toolButton(tabFile, "bnEnvSetting", ":/Pic/res/EnvSetting.png", true);
    bnEnvSetting->setMinimumSize(QSize(64, 0));
    horizontalLayout_6->addWidget(bnEnvSetting);
    bnFontSetting = toolButton(tabFile, "bnFontSetting", ":/Pic/res/FontSetting.png", true);
    bnFontSetting->setMinimumSize(QSize(64, 0));
    horizontalLayout_6->addWidget(bnFontSetting);

    tabWidget->addTab(tabFile, QString());
}

void Ui_MainWindow::setupDisplayTab()
{
    tabDisplay = page("tabDisplay");
    gridLayout_6 = pageLayout<QGridLayout>(tabDisplay, "gridLayout_6", 6, 6, 9, 6, 9);

    horizontalSpacer_display = horizontalSpacer();
    gridLayout_6->addItem(horizontalSpacer_display, 0, 8, 1, 1);

    lbDrawType = valueCaption(tabDisplay, "lbDrawType");
    bnDrawType = valueButton(tabDisplay, "bnDrawType");
    verticalLayout_16 = captionColumn("verticalLayout_16", lbDrawType, bnDrawType);
    gridLayout_6->addLayout(verticalLayout_16, 0, 1, 1, 1);

    label_46 = valueCaption(tabDisplay, "label_46");
    bnInterpolation = valueButton(tabDisplay, "bnInterpolation");
    verticalLayout_13 = captionColumn("verticalLayout_13", label_46, bnInterpolation);
    gridLayout_6->addLayout(verticalLayout_13, 0, 2, 1, 1);

    gridLayout_25 = new QGridLayout();
    gridLayout_25->setSpacing(6);
    gridLayout_25->setObjectName(QStringLiteral("gridLayout_25"));
    gridLayout_25->setContentsMargins(0, 0, -1, 0);
    lbPersist = centredLabel(tabDisplay, "lbPersist");
    lbPersist->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, lbPersist));
    lbPersist->setMinimumSize(QSize(80, 0));
    lbPersist->setPixmap(QPixmap(QStringLiteral(":/Pic/res/Persistence.png")));
    gridLayout_25->addWidget(lbPersist, 0, 0, 1, 2);
    bnPersistence = pushButton(tabDisplay, "bnPersistence");
    bnPersistence->setMinimumSize(QSize(80, 0));
    gridLayout_25->addWidget(bnPersistence, 1, 0, 1, 1);
    bnPersistenceClear = pushButton(tabDisplay, "bnPersistenceClear");
    bnPersistenceClear->setMaximumSize(QSize(50, kUnlimited));
    bnPersistenceClear->setIcon(formIcon(":/Pic/res/WZK_Refresh.png"));
    gridLayout_25->addWidget(bnPersistenceClear, 1, 1, 1, 1);
    gridLayout_6->addLayout(gridLayout_25, 0, 3, 1, 1);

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
    bnOpenREF->setToolButtonStyle(Qt::ToolButtonIconOnly);
    hlRefLayout->addWidget(bnOpenREF);
    verticalLayout_15->addWidget(horizontalWidget, 1);
    gridLayout_6->addWidget(gbReference, 0, 10, 1, 1);

    label_48 = valueCaption(tabDisplay, "label_48");
    bnZoomView = valueButton(tabDisplay, "bnZoomView");
    verticalLayout_17 = captionColumn("verticalLayout_17", label_48, bnZoomView);
    gridLayout_6->addLayout(verticalLayout_17, 0, 4, 1, 1);

    tabWidget->addTab(tabDisplay, QString());
}

void Ui_MainWindow::setupMeasTab()
{
    tabMeas = page("tabMeas");
    gridLayout_7 = pageLayout<QGridLayout>(tabMeas, "gridLayout_7", 6, 6, 9, 6, 9);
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
    gridLayout_7->addWidget(bnTimingSeq, 0, 7, 1, 1);
    horizontalSpacer_meas = horizontalSpacer();
    gridLayout_7->addItem(horizontalSpacer_meas, 0, 6, 1, 1);
    tabWidget->addTab(tabMeas, QString());
}

void Ui_MainWindow::setupEVTab()
{
    tabEV = page("tabEV");
    horizontalLayout_11 = pageLayout<QHBoxLayout>(tabEV, "horizontalLayout_11", 6, 11, 11, 11, 11);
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
        QToolButton *b = toolButton(tabCursor, name, nullptr, true);
        b->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, b));
        b->setIconSize(QSize(32, 32));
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

    gridLayout_8->addLayout(gridLayout_20, 0, 1, 1, 1);
    horizontalSpacer_cursor = horizontalSpacer();
    gridLayout_8->addItem(horizontalSpacer_cursor, 0, 3, 1, 1);
    tabWidget->addTab(tabCursor, QString());
}

void Ui_MainWindow::setupAcquireTab()
{
    tabAcquire = page("tabAcquire");
    gridLayout_9 = pageLayout<QGridLayout>(tabAcquire, "gridLayout_9", 6, 6, 9, 6, 9);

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
    verticalLayout_9->setContentsMargins(0, -1, -1, -1);
    gridLayout_9->addLayout(verticalLayout_9, 0, 0, 1, 1);

    label_47 = centredLabel(tabAcquire, "label_47");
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

void Ui_MainWindow::setupUtilityTab()
{
    tabUtility = page("tabUtility");
    gridLayout_10 = pageLayout<QGridLayout>(tabUtility, "gridLayout_10", 6, 6, -1, 6, -1);

    horizontalSpacer_utility = horizontalSpacer();
    gridLayout_10->addItem(horizontalSpacer_utility, 0, 8, 1, 1);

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

    const auto plainLabel = [this](const char *name) {
        auto *l = new QLabel(tabUtility);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(plainFont());
        return l;
    };
    lbTrigLaunch = plainLabel("lbTrigLaunch");
    gridLayout_10->addWidget(lbTrigLaunch, 0, 6, 1, 1);
    btnVISAMonitor = largeButton(tabUtility, "btnVISAMonitor", ":/Pic/res/WZK_New.png", false);
    gridLayout_10->addWidget(btnVISAMonitor, 0, 3, 1, 1);
    lbPassFail = plainLabel("lbPassFail");
    gridLayout_10->addWidget(lbPassFail, 0, 7, 1, 1);
    lbLogger = plainLabel("lbLogger");
    gridLayout_10->addWidget(lbLogger, 0, 5, 1, 1);

    tabWidget->addTab(tabUtility, QString());
}

void Ui_MainWindow::setupDemoTab()
{
    tabDemo = page("tabDemo");
    gridLayout_22 = pageLayout<QGridLayout>(tabDemo, "gridLayout_22", 6, 6, 9, 6, 9);
    horizontalSpacer_demo = horizontalSpacer();
    gridLayout_22->addItem(horizontalSpacer_demo, 0, 1, 1, 1);
    bnDemoSignals = toolButton(tabDemo, "bnDemoSignals", ":/Pic/res/DemoSignals.png", true);
    bnDemoSignals->setSizePolicy(policy(QSizePolicy::Fixed, QSizePolicy::Fixed, bnDemoSignals));
    bnDemoSignals->setMinimumSize(QSize(64, 0));
    bnDemoSignals->setMaximumSize(QSize(100, kUnlimited));
    bnDemoSignals->setPopupMode(QToolButton::InstantPopup);
    gridLayout_22->addWidget(bnDemoSignals, 0, 0, 1, 1);
    tabWidget->addTab(tabDemo, QString());
}

void Ui_MainWindow::setupControlPanel()
{
    wdCtrlPanel = new QStackedWidget(splitterHorz);
    wdCtrlPanel->setObjectName(QStringLiteral("wdCtrlPanel"));
    wdCtrlPanel->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, wdCtrlPanel));
    wdCtrlPanel->setMinimumSize(QSize(320, 500));
    wdCtrlPanel->setMaximumSize(QSize(320, kUnlimited));
    wdCtrlPanel->setFont(standardFont());

    wdSidePanelStd = new QWidget();
    wdSidePanelStd->setObjectName(QStringLiteral("wdSidePanelStd"));
    verticalLayout_4 = new QVBoxLayout(wdSidePanelStd);
    verticalLayout_4->setSpacing(1);
    verticalLayout_4->setContentsMargins(4, 0, 0, 0);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    wdCtrlPanel->addWidget(wdSidePanelStd);

    wdSidePanelEV = new QWidget();
    wdSidePanelEV->setObjectName(QStringLiteral("wdSidePanelEV"));
}

void Ui_MainWindow::retranslateUi(QMainWindow *MainWindow)
{
    Q_UNUSED(MainWindow);
    retranslateToolTabs();
    retranslateControlPanel();
}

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
    bnFontSetting->setText(QCoreApplication::translate("MainWindow", "Font\nSettings", nullptr));
    tabWidget->setTabText(tabWidget->indexOf(tabFile), QCoreApplication::translate("MainWindow", "File / Settings", nullptr));
    tabWidget->setTabToolTip(tabWidget->indexOf(tabFile), QCoreApplication::translate("MainWindow", "File / Settings", nullptr));

    lbDrawType->setText(QCoreApplication::translate("MainWindow", "Draw Type", nullptr));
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
    tabWidget->setTabText(tabWidget->indexOf(tabMeas), QCoreApplication::translate("MainWindow", "Measurement && Analysis", nullptr));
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

void Ui_MainWindow::retranslateControlPanel()
{
    // The control panel's pages carry no texts of their own yet.
}
