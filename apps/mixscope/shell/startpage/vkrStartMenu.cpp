/*
 * Builds the page by hand, keeps a fixed set of entry widgets and refills them from each new list.
 * setRecentFiles stores the whole list, fills or hides the entries and then checks the page
 * against the screen. A clicked entry either passes its file on or, when the file is gone, asks
 * whether to drop it. The page never changes its own list on such a click: it emits the shortened
 * copy and waits for setRecentFiles to bring the new state. Entry i always stands for file i of
 * the list, and removal relies on that.
 */
#include "apps/mixscope/shell/startpage/vkrStartMenu.h"
#include "common/pictures/Pictures.h"

#include "apps/mixscope/services/project/ProjectFileWindowType.h"
#include "apps/mixscope/shell/startpage/RecentFileWidget.h"
#include "core/seams/Desktop.h"
#include "core/seams/ModalDialogs.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kPageColour(201, 229, 229);

// minHeight is just the starting height; adjustToScreen later fixes the height of all four buttons
// made here.
QToolButton *bigButton(QWidget *parent, const char *name, const char *icon, int iconSize, int minHeight)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QLatin1String(icon)));
    b->setIconSize(QSize(iconSize, iconSize));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setFont(QFont(QStringLiteral("Arial"), 12));
    b->setMinimumHeight(minHeight);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setStyleSheet(QStringLiteral("QToolButton::hover { background-color: rgb(172, 202, 201);}"
                                    "QToolButton {background-color: rgb(201, 229, 229);}"));
    return b;
}

QFrame *sunkenLine(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

} // namespace

vkrStartMenu::vkrStartMenu(QWidget *parent) : QWidget(parent)
{
    // Runs once per process, at the first page, and before buildForm, which loads its icons from
    // resource paths.
    static const bool registered = (InitPictures(), true);
    (void)registered;
    buildForm();
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);
    // All entries are made once and reused, so a refresh creates no widgets and the connections
    // stay valid.
    for (int i = 0; i < kShownEntries; ++i) {
        auto *e = new RecentFileWidget(QString(), this);
        m_entries[size_t(i)] = e;
        // Inserting at i keeps the entries in list order and above the spacer buildForm added,
        // which must stay last.
        VBoxLayout_ScrollArea->insertWidget(i, e);
        connect(e, &RecentFileWidget::sig_ClickedFile, this, &vkrStartMenu::on_FileClicked);
    }
    connect(bnAddLA, &QToolButton::clicked, this, &vkrStartMenu::on_AddLaClicked);
    connect(bnAddPA, &QToolButton::clicked, this, &vkrStartMenu::on_AddPaClicked);
    connect(bnOpenFile, &QToolButton::clicked, this, &vkrStartMenu::on_OpenFileClicked);
    connect(bnResumeLast, &QToolButton::clicked, this, [this] { on_ResumeLastClicked(); });
}

// Object names matter beyond this function: the tests look up buttons and the gap by them. The
// scroll area's layout must exist when this returns, since the constructor puts the entries into
// it.
void vkrStartMenu::buildForm()
{
    setObjectName(QStringLiteral("vkrStartMenu"));
    resize(534, 721);
    setMinimumSize(500, 500);
    setStyleSheet(QStringLiteral("background-color: rgb(201, 229, 229);\n"));

    vlMain = new QVBoxLayout(this);
    vlMain->setObjectName(QStringLiteral("vlMain"));
    vlMain->setSpacing(20);
    vlMain->setContentsMargins(40, 40, 40, 30);

    vlMainBtn = new QVBoxLayout;
    vlMainBtn->setObjectName(QStringLiteral("vlMainBtn"));
    vlMainBtn->setSpacing(20);
    bnAddPA = bigButton(this, "bnAddPA", ":/image/res/PA_128Icon.png", 64, 60);
    bnAddLA = bigButton(this, "bnAddLA", ":/image/res/LA_128Icon.png", 64, 60);
    line = sunkenLine(this, "line");
    bnOpenFile = bigButton(this, "bnOpenFile", ":/icon/res/WZK_Open.png", 64, 40);
    bnResumeLast = bigButton(this, "bnResumeLast", ":/image/res/LoadLastEnv.png", 32, 40);
    for (QWidget *w : {static_cast<QWidget *>(bnAddPA), static_cast<QWidget *>(bnAddLA), static_cast<QWidget *>(line),
                       static_cast<QWidget *>(bnOpenFile), static_cast<QWidget *>(bnResumeLast)})
        vlMainBtn->addWidget(w);
    vlMain->addLayout(vlMainBtn);

    // A widget and not a spacer, so adjustToScreen can set its height directly. The minimum of 20
    // holds until then; afterwards the gap is 15, or 10 when shrunk.
    wdGap = new QWidget(this);
    wdGap->setObjectName(QStringLiteral("wdGap"));
    wdGap->setMinimumHeight(20);
    vlMain->addWidget(wdGap);

    auto *heading = new QHBoxLayout;
    heading->setObjectName(QStringLiteral("horizontalLayout_2"));
    heading->setSpacing(0);
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    QFont bold(QStringLiteral("Arial"), 12);
    bold.setBold(true);
    label->setFont(bold);
    heading->addWidget(label);
    // The stretch of 1 gives the line all the width the heading text leaves.
    heading->addWidget(sunkenLine(this, "line_3"), 1);
    vlMain->addLayout(heading);

    auto *recent = new QVBoxLayout;
    recent->setObjectName(QStringLiteral("VBoxLayout_RecentFile"));
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 451, 207);
    VBoxLayout_ScrollArea = new QVBoxLayout(contents);
    VBoxLayout_ScrollArea->setObjectName(QStringLiteral("VBoxLayout_ScrollArea"));
    VBoxLayout_ScrollArea->setSpacing(20);
    VBoxLayout_ScrollArea->setContentsMargins(0, 0, 0, 0);
    // Takes up the spare height below the entries, so a short list stays at the top and is not
    // spread out.
    VBoxLayout_ScrollArea->addItem(new QSpacerItem(20, 205, QSizePolicy::Minimum, QSizePolicy::Expanding));
    scrollArea->setWidget(contents);
    recent->addWidget(scrollArea);
    vlMain->addLayout(recent);

    // Comes last because retranslate uses the buttons and the label without checking them.
    retranslate();
}

void vkrStartMenu::retranslate()
{
    setWindowTitle(tr("Form"));
    bnAddPA->setText(tr("Add Protocol Analyzer"));
    bnAddLA->setText(tr("Add Logic Analyzer"));
    bnOpenFile->setText(tr("Open File..."));
    bnResumeLast->setText(tr("Load Last Setting"));
    label->setText(tr("Recent Files"));
}

void vkrStartMenu::setRecentFiles(const QStringList &files)
{
    // The full list is kept, also beyond the shown entries: with 25 files, removing one shown
    // entry must pass on 24 and not 19.
    m_recent = files;
    for (int i = 0; i < kShownEntries; ++i) {
        RecentFileWidget *e = m_entries[size_t(i)];
        // The type is read anew for each shown file at every refresh, so a file replaced or
        // deleted meanwhile gets its current label. Entries past the end keep their old content
        // but are hidden; an empty list hides them all.
        if (i < files.size())
            e->setFile(files[i], ProjectFileWindowType(files[i]));
        e->setVisible(i < files.size());
    }
    adjustToScreen();
}

void vkrStartMenu::adjustToScreen()
{
    const QRect screen = desktop().availableGeometry(this);
    // bottom() is the last row inside the rectangle, hence the + 1: rows 0 to 449 make 450. The
    // flag is never cleared, because a shrunk page has a smaller height hint and might seem to
    // fit, so that repeated calls would switch between the two sizes.
    if (m_fShrunk || screen.bottom() - screen.top() + 1 < sizeHint().height())
        m_fShrunk = true;
    const double f = m_fShrunk ? 1.5 : 1.0;
    // Truncates: 40 / 1.5 = 26.67 becomes 26. At factor 1.0 the values stay as they are, so the
    // same lines serve both sizes.
    auto cut = [f](int v) { return int(v / f); };
    bnAddPA->setFixedHeight(cut(60));
    bnAddLA->setFixedHeight(cut(60));
    bnOpenFile->setFixedHeight(cut(40));
    bnResumeLast->setFixedHeight(cut(40));
    wdGap->setFixedHeight(cut(15));
    vlMain->setContentsMargins(cut(40), cut(30), cut(40), cut(30));
    vlMain->setSpacing(cut(20));
    vlMainBtn->setSpacing(cut(20));
}

void vkrStartMenu::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // A plain QWidget subclass does not draw its style sheet background by itself, so the page
    // colour is filled in here.
    p.fillRect(rect(), kPageColour);
    QWidget::paintEvent(event);
}

void vkrStartMenu::changeEvent(QEvent *event)
{
    // Qt sends this when a translator is installed or removed, so the texts change on a page that
    // is already open.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void vkrStartMenu::on_AddLaClicked(bool) { emit sig_AddLA(); }
void vkrStartMenu::on_AddPaClicked(bool) { emit sig_AddPA(); }
void vkrStartMenu::on_OpenFileClicked(bool) { emit sig_SelectFile(); }
void vkrStartMenu::on_ResumeLastClicked() { emit sig_ResumeLast(); }

// Must be reached through an entry's signal: the removal below finds the entry by sender(), and a
// direct call would match none. The file is tested at the click, not when the list was filled, as
// it may have vanished since.
void vkrStartMenu::on_FileClicked(QString strFileName)
{
    if (QFileInfo::exists(strFileName)) {
        emit sig_OpenFile(strFileName);
        return;
    }
    QMessageBox box(QMessageBox::Warning, tr("File Not Exist"),
                    tr("Do you wish to remove this index from recent file list?"), QMessageBox::NoButton, nullptr);
    const QFont font(QStringLiteral("Arial"), 9);
    box.setFont(font);
    QPushButton *yes = box.addButton(tr("Yes"), QMessageBox::AcceptRole);
    yes->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
    yes->setFont(font);
    QPushButton *no = box.addButton(tr("No"), QMessageBox::RejectRole);
    no->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_DEFAULT.png")));
    no->setFont(font);
    modalDialogs().execMessageBox(box);
    // Anything but Yes keeps the list, including closing the box without a button.
    if (box.clickedButton() != yes)
        return;
    // The entry that was clicked, by position: a list may hold the same path twice.
    QStringList files = m_recent;
    // Limits the search to entries that stand for a file, so removeAt stays in range: 3 files give
    // 3, 25 give 20.
    const int shown = qMin<int>(kShownEntries, int(files.size()));
    for (int i = 0; i < shown; ++i) {
        if (m_entries[size_t(i)] == sender()) {
            files.removeAt(i);
            // The receiver may call setRecentFiles before emit returns and so refill the entries;
            // nothing here touches them afterwards.
            emit sig_UpdateRecentList(files);
            return;
        }
    }
}
