/*
 * Builds a three-row table of font choices, lets the user edit it and stores the result on OK. The
 * model supplies only the role names and headers; the family and size live in combo boxes laid
 * over columns 1 and 2, so the dialog reads and writes those boxes and never the model. Loaded and
 * default fonts both reach the boxes through setRow, and nothing is saved until OK collects them
 * in row order. A row number is also the font role's number throughout.
 */
#include "apps/scopeapp/dialogs/FontSettingDlg.h"

#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/tables/SettingDefaults.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableView>
#include <QVBoxLayout>

// The header fixes m_fonts and m_sizes at three entries while the loops here run to
// kFontRoleCount; a larger count would write past both arrays.
static_assert(kFontRoleCount == 3, "one row per font role");

namespace {

QFont arial10()
{
    return QFont(QStringLiteral("Arial"), 10);
}

// The object name matters beyond styling: connectSlotsByName pairs it with the on_<name>_clicked
// slots, so renaming a button here without its slot silently disconnects it.
QPushButton *button(QWidget *parent, const char *name, const QString &text, const char *icon)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QLatin1String(icon)));
    b->setMinimumWidth(80);
    b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    b->setFont(arial10());
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

} // namespace

int FontSettingModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: cells have no children, so a valid parent yields 0 rows.
    return parent.isValid() ? 0 : kFontRoleCount;
}

int FontSettingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant FontSettingModel::data(const QModelIndex &index, int role) const
{
    // Column 2 gets no data at all, and column 1 only a font, since combo boxes cover both. The
    // row check also guards the FontRoleNames() lookup below.
    if (!index.isValid() || index.row() >= kFontRoleCount || index.column() > 1)
        return QVariant();
    if (role == Qt::DisplayRole && index.column() == 0)
        return tr(FontRoleNames()[index.row()]);
    if (role == Qt::FontRole)
        return arial10();
    return QVariant();
}

QVariant FontSettingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section <= 2) {
        // The titles are only marked for translation here; tr() looks them up on each request. The
        // section test above keeps the index within 0..2.
        static const char *const titles[3] = {QT_TR_NOOP("Text Position"), QT_TR_NOOP("Font"), QT_TR_NOOP("Size")};
        return tr(titles[section]);
    }
    if (orientation == Qt::Horizontal && role == Qt::FontRole)
        return arial10();
    return QAbstractTableModel::headerData(section, orientation, role);
}

FontSettingDlg::FontSettingDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FontSettingDlg"));
    resize(550, 400);
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/FontSetting.png")));
    setWindowTitle(tr("Font Settings"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    tbSetting = new QTableView(this);
    tbSetting->setObjectName(QStringLiteral("tbSetting"));
    tbSetting->setFont(arial10());
    tbSetting->setAlternatingRowColors(true);
    tbSetting->setSelectionMode(QAbstractItemView::SingleSelection);
    tbSetting->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbSetting->setShowGrid(false);
    tbSetting->setCornerButtonEnabled(false);
    tbSetting->horizontalHeader()->setHighlightSections(false);
    tbSetting->verticalHeader()->setVisible(false);
    verticalLayout->addWidget(tbSetting);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    bnDefault = button(this, "bnDefault", tr("Default"), ":/Pic/res/BtnDefault.png");
    bnOK = button(this, "bnOK", tr("OK"), ":/Pic/res/BtnOK.png");
    bnCancel = button(this, "bnCancel", tr("Cancel"), ":/Pic/res/BtnCancel.png");
    horizontalLayout->addWidget(bnDefault);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(bnOK);
    horizontalLayout->addWidget(bnCancel);
    verticalLayout->addLayout(horizontalLayout);
    // Must come after the buttons exist and are named, as it searches the dialog's children by
    // object name.
    QMetaObject::connectSlotsByName(this);

    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    for (QWidget *w : {static_cast<QWidget *>(bnDefault), static_cast<QWidget *>(bnOK), static_cast<QWidget *>(bnCancel),
                       static_cast<QWidget *>(tbSetting)})
        w->setFont(UserFont(-1));

    // A view does not own its model, so the parent is what frees it together with the table.
    m_model = new FontSettingModel(tbSetting);
    tbSetting->setModel(m_model);
    for (int row = 0; row < kFontRoleCount; ++row) {
        auto *fonts = new QFontComboBox(tbSetting);
        fonts->setFont(DefaultRoleFont(row));
        // Needs the model already set, because the widget is attached to a valid index of it. The
        // view owns the widget from here on.
        tbSetting->setIndexWidget(m_model->index(row, 1), fonts);
        // Connected before the rows are filled, so a family change made by setRow also restyles
        // the box.
        connect(fonts, &QFontComboBox::currentFontChanged, this, &FontSettingDlg::onCurrentFontChanged);
        m_fonts[row] = fonts;
        auto *sizes = new QComboBox(tbSetting);
        // Nineteen sizes, 6 to 24. The number is kept as item data too, which is what OK reads
        // back.
        for (int size = 6; size <= 24; ++size)
            sizes->addItem(QString::number(size), size);
        sizes->setFont(tbSetting->font());
        tbSetting->setIndexWidget(m_model->index(row, 2), sizes);
        m_sizes[row] = sizes;
    }
    QHeaderView *header = tbSetting->horizontalHeader();
    header->setFont(font());
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(2, 100);

    const QList<QFont> loaded = LoadUserFonts();
    // A list shorter than the number of roles is filled up with Arial 10.
    for (int row = 0; row < kFontRoleCount; ++row)
        setRow(row, loaded.value(row, arial10()));
    update();
}

// Shows a font in a row's two boxes. Size 12, for example, is found as item 6; a font sized in
// pixels reports -1 points, is not found, and so shows 6.
void FontSettingDlg::setRow(int row, const QFont &font)
{
    m_fonts[row]->setCurrentFont(font);
    // A size outside the list leaves the first item, 6.
    const int item = m_sizes[row]->findText(QString::number(font.pointSize()));
    m_sizes[row]->setCurrentIndex(item >= 0 ? item : 0);
}

void FontSettingDlg::onCurrentFontChanged(const QFont &font)
{
    // One slot serves all rows, so the sender tells which box changed; called directly, without a
    // sender, it does nothing.
    if (auto *box = qobject_cast<QFontComboBox *>(sender()))
        box->setStyleSheet(QStringLiteral("font-family: %1;font-size:%2").arg(font.family()).arg(10));
}

void FontSettingDlg::on_bnDefault_clicked()
{
    // Changes the boxes only: Cancel afterwards still leaves the stored fonts as they were.
    for (int row = 0; row < kFontRoleCount; ++row)
        setRow(row, DefaultRoleFont(row));
}

void FontSettingDlg::on_bnCancel_clicked()
{
    reject();
}

void FontSettingDlg::on_bnOK_clicked()
{
    QList<QFont> fonts;
    for (int row = 0; row < kFontRoleCount; ++row) {
        QFont font = m_fonts[row]->currentFont();
        // The family box's own font size is not the user's choice, so the size box overrides it.
        font.setPointSize(m_sizes[row]->currentData().toInt());
        fonts.append(font);
    }
    SaveUserFonts(fonts);
    // Must follow the save, or the earlier fonts would be read again.
    LoadUserFonts();
    accept();
}

void FontSettingDlg::done(int result)
{
    QDialog::done(result);
    // exec() clears this attribute while it runs and deletes the dialog itself, so only a dialog
    // opened with show() or open() is deleted here. The deletion is deferred because a button's
    // click handler may still be running.
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}
