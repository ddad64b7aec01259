/*
 * Lets the user pick a measurement type from grouped lists, edit it on a page built for that type,
 * and append it to a private copy of the settings. Choosing a group swaps the item model and loads
 * the group's first type; choosing an item goes through LoadUISettings, which replaces picture,
 * entry and page. Add and OK both read the page through CurrentEntry and pass the result to
 * Append, which calls the host's callbacks. The group and its row tie everything together: the
 * same row indexes the ids, names and pictures of a group.
 */
#include "libs/scopecalc/dialogs/JxMeasSettings.h"

#include "libs/scopecalc/dialogs/DialogStyle.h"
#include "libs/scopecalc/dialogs/MeasPages.h"

#include "libs/scopecalc/AnalysisNames.h"
#include "libs/scopecalc/MeasSettingsRecords.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

JxMeasSettings::JxMeasSettings(QFont font, CtrlPanelParam param, void (*apply)(const MEAS_SETTINGS &),
                               void (*notify)(), QWidget *parent)
    : QDialog(parent, Qt::WindowFlags()), m_param(param), m_apply(apply), m_notify(notify), m_font(font)
{
    SetupForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_settings = param.MeasSettings();

    m_groupModel = new QStandardItemModel();
    // A fixed size constraint makes the window follow its size hint, so it grows or shrinks when
    // LoadUISettings puts in a page of another size. The user cannot resize it by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    for (int g = 0; !AnalysisNames::MeasurePickerGroups[g].isNull() && g < 4; ++g)
        m_groupModel->appendRow(new QStandardItem(AnalysisNames::MeasurePickerGroups[g]));
    m_currentGroup = 0;
    TypeList->setModel(m_groupModel);
    TypeList->setCurrentIndex(m_groupModel->index(0, 0));

    // Each id list ends with -1 and needs at least one id before it, because the first type of a
    // group is read with at(0). The three lists are filled in step, so that one row fits them all.
    for (const int *ids : MeasGroupIds) {
        MeasTypeGroup group;
        for (int i = 0; ids[i] != -1; ++i) {
            group.ids << ids[i];
            group.names << AnalysisNames::MeasurePickerNames[ids[i]];
            group.pictures << MeasTypePictures[ids[i]];
        }
        m_groups << group;
    }

    m_itemModel = new QStandardItemModel();
    for (const QString &name : m_groups.at(0).names)
        m_itemModel->appendRow(new QStandardItem(name));
    m_currentType = 0;
    ItemList->setModel(m_itemModel);
    ItemList->setCurrentIndex(m_itemModel->index(0, 0));
    // m_groups must be filled by now, as the picture is looked up there.
    LoadUISettings(m_groups.at(0).ids.at(0), 0);

    m_typeSelection = TypeList->selectionModel();
    m_itemSelection = ItemList->selectionModel();
    // Connected only after the first rows are selected, so that the start-up selection does not
    // load the page a second time. The clicked slots, bound by name in SetupForm, answer the
    // mouse; currentChanged also covers the arrow keys.
    connect(m_typeSelection, &QItemSelectionModel::currentChanged, this, &JxMeasSettings::handleTypeSelectionChanged);
    connect(m_itemSelection, &QItemSelectionModel::currentChanged, this, &JxMeasSettings::handleItemSelectionChanged);
    UpdateFont();
}

// The models have no parent, so they are freed here. After Cancel their pointers are null and
// these deletes do nothing. The current page is a child of the settings group and goes with it.
JxMeasSettings::~JxMeasSettings()
{
    delete m_pEntry;
    delete m_itemModel;
    delete m_groupModel;
}

void JxMeasSettings::SetupForm()
{
    setObjectName(QStringLiteral("JxMeasSettings"));
    resize(580, 300);
    setWindowTitle(tr("Measurement"));
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/Measurement.png")));
    setStyleSheet(DialogStyleSheet(DialogSheet::Plain));
    const QFont arial(QStringLiteral("Arial"));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(9, 9, 9, 9);
    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));

    gbMeasurement = new QGroupBox(tr("Measurement"), this);
    gbMeasurement->setObjectName(QStringLiteral("gbMeasurement"));
    gbMeasurement->setMaximumHeight(200);
    gbMeasurement->setFont(arial);
    auto *horizontalLayout_6 = new QHBoxLayout(gbMeasurement);
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    auto list = [&](const char *name, int maxWidth) {
        auto *view = new QListView(gbMeasurement);
        view->setObjectName(QString::fromLatin1(name));
        view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        view->setMaximumSize(maxWidth, 200);
        view->setFont(arial);
        // Standard items are editable by default; without this a double click would let the user
        // rename a type in the list.
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        horizontalLayout_6->addWidget(view);
        return view;
    };
    TypeList = list("TypeList", 100);
    ItemList = list("ItemList", 200);
    horizontalLayout->addWidget(gbMeasurement);

    gbInfo = new QGroupBox(tr("Description"), this);
    gbInfo->setObjectName(QStringLiteral("gbInfo"));
    gbInfo->setMaximumHeight(200);
    QFont arial9 = arial;
    arial9.setPointSize(9);
    gbInfo->setFont(arial9);
    gbInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *verticalLayout_4 = new QVBoxLayout(gbInfo);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    auto *horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lbPic = new QLabel(tr("TextLabel"), gbInfo);
    lbPic->setObjectName(QStringLiteral("lbPic"));
    // The fixed size keeps the layout still when the picture changes; the label's text shows only
    // until the first pixmap is set.
    lbPic->setFixedSize(128, 128);
    QFont pt12;
    pt12.setPointSize(12);
    lbPic->setFont(pt12);
    lbPic->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalLayout_4->addWidget(lbPic);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_4->addLayout(horizontalLayout_4);
    horizontalLayout->addWidget(gbInfo);
    verticalLayout->addLayout(horizontalLayout);

    gbSettings = new QGroupBox(tr("Settings"), this);
    gbSettings->setObjectName(QStringLiteral("gbSettings"));
    gbSettings->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    gbSettings->setMinimumSize(0, 0);
    QFont arial10 = arial;
    arial10.setPointSize(10);
    gbSettings->setFont(arial10);
    // This grid holds one page at a time, put in and taken out by LoadUISettings.
    auto *gridLayout = new QGridLayout(gbSettings);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    verticalLayout->addWidget(gbSettings);

    auto *horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    const QMargins m = horizontalLayout_3->contentsMargins();
    horizontalLayout_3->setContentsMargins(m.left(), m.top(), m.right(), 0);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto button = [&](const char *name, const QString &text, const char *icon) {
        auto *b = new QPushButton(QIcon(QString::fromLatin1(icon)), text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(80);
        b->setFont(arial);
        horizontalLayout_3->addWidget(b);
        return b;
    };
    btnAdd = button("btnAdd", tr("Add"), ":/Pic/res/BtnAdd.png");
    btnAdd->setIconSize(QSize(12, 12));
    btnOK = button("btnOK", tr("OK"), ":/Pic/res/BtnOK.png");
    // The slot follows the object name, not the caption: the button reads Cancel but runs
    // on_btnClose_clicked.
    btnClose = button("btnClose", tr("Cancel"), ":/Pic/res/BtnCancel.png");
    verticalLayout->addLayout(horizontalLayout_3);
    QMetaObject::connectSlotsByName(this);
}

// Overrides the Arial fonts of SetupForm with the host's font; the pages get it through
// CreateMeasPage.
void JxMeasSettings::UpdateFont()
{
    for (QWidget *w : {static_cast<QWidget *>(btnAdd), static_cast<QWidget *>(btnClose),
                       static_cast<QWidget *>(btnOK), static_cast<QWidget *>(gbInfo),
                       static_cast<QWidget *>(gbMeasurement), static_cast<QWidget *>(gbSettings),
                       static_cast<QWidget *>(ItemList), static_cast<QWidget *>(TypeList)})
        w->setFont(m_font);
}

// Starts from a new default entry on each call, so edits made on the previous page are lost unless
// they were added first. A row outside the current group keeps the old picture but still changes
// the page. The result is true in every case.
bool JxMeasSettings::LoadUISettings(int type, int row)
{
    m_currentType = type;
    delete m_pEntry;
    m_pEntry = new _OneMeasureSettings();
    if (m_currentGroup >= 0 && m_currentGroup < m_groups.size() && row >= 0 &&
        row < m_groups.at(m_currentGroup).pictures.size())
        lbPic->setPixmap(QPixmap(m_groups.at(m_currentGroup).pictures.at(row)));
    // The old page is removed and deleted before the new one is made, so the group never shows
    // two. The pointer is cleared because CurrentEntry tests it.
    if (m_pTypeWidget) {
        gbSettings->layout()->removeWidget(m_pTypeWidget);
        delete m_pTypeWidget;
        m_pTypeWidget = nullptr;
    }
    m_pTypeWidget = CreateMeasPage(type, m_font, m_pEntry, &m_param);
    // A type without a page leaves the group empty; CurrentEntry then delivers default settings
    // with just type and name filled in.
    if (m_pTypeWidget) {
        m_pTypeWidget->LoadSettings(m_pEntry);
        m_pTypeWidget->SetTimeRangeVisible(false);
        gbSettings->layout()->addWidget(m_pTypeWidget);
    }
    return true;
}

void JxMeasSettings::on_TypeList_clicked(const QModelIndex &index)
{
    // currentChanged can deliver an invalid index, for instance when a view loses its current row,
    // so this is tested before the row is used.
    if (!index.isValid() || index.row() >= m_groups.size())
        return;
    m_currentGroup = index.row();
    const MeasTypeGroup &group = m_groups.at(m_currentGroup);
    auto *model = new QStandardItemModel();
    for (const QString &name : group.names)
        model->appendRow(new QStandardItem(name));
    // The view gets the new model before the old one is deleted, so it never points at a freed
    // model.
    QStandardItemModel *old = m_itemModel;
    m_itemModel = model;
    ItemList->setModel(m_itemModel);
    delete old;
    ItemList->setCurrentIndex(m_itemModel->index(0, 0));
    LoadUISettings(group.ids.at(0), 0);
    // setModel gives the view a new selection model, so the earlier connection no longer serves
    // and has to be made again. It is made after setCurrentIndex, which leaves the explicit
    // LoadUISettings call as the only load for the new first row.
    m_itemSelection = ItemList->selectionModel();
    connect(m_itemSelection, &QItemSelectionModel::currentChanged, this, &JxMeasSettings::handleItemSelectionChanged,
            Qt::UniqueConnection);
}

void JxMeasSettings::on_ItemList_clicked(const QModelIndex &index)
{
    if (!index.isValid() || m_currentGroup < 0 || m_currentGroup >= m_groups.size())
        return;
    const MeasTypeGroup &group = m_groups.at(m_currentGroup);
    // The row is checked against the group in force now, since m_currentGroup decides which ids it
    // refers to.
    if (index.row() >= group.ids.size())
        return;
    LoadUISettings(group.ids.at(index.row()), index.row());
}

void JxMeasSettings::handleTypeSelectionChanged(const QModelIndex &current, const QModelIndex &)
{
    on_TypeList_clicked(current);
}

void JxMeasSettings::handleItemSelectionChanged(const QModelIndex &current, const QModelIndex &)
{
    on_ItemList_clicked(current);
}

namespace {

// Compares field by field with exact equality and no tolerance: a level of 50 against 51 makes two
// different measurements. A new setting that the pages can change must be added here too, or OK
// after Add would take a changed measurement for the old one and drop it.
bool SameEntry(const MeasItem &a, const MeasItem &b)
{
    return a.name == b.name && a.flag0 == b.flag0 && a.rangeStart == b.rangeStart && a.rangeEnd == b.rangeEnd &&
           a.usePosition == b.usePosition && a.position == b.position && a.source1 == b.source1 &&
           a.type == b.type && a.twoSources == b.twoSources && a.source2 == b.source2 &&
           std::equal(a.levels1, a.levels1 + 3, b.levels1) && std::equal(a.levels2, a.levels2 + 3, b.levels2) &&
           std::equal(a.levelModes1, a.levelModes1 + 3, b.levelModes1) &&
           std::equal(a.levelModes2, a.levelModes2 + 3, b.levelModes2) && a.edge1 == b.edge1 && a.edge2 == b.edge2 &&
           a.edgePassCount == b.edgePassCount && a.direction == b.direction && a.allEdges == b.allEdges &&
           a.slewVoltUnit == b.slewVoltUnit && a.slewTimeUnit == b.slewTimeUnit;
}

} // namespace

// Reads the page into a fresh entry and leaves m_pEntry alone. Type and name are set after
// SaveSettings, so the picker's choice wins over what the page writes. m_currentType indexes the
// name table unchecked and must be a valid type id.
_OneMeasureSettings JxMeasSettings::CurrentEntry() const
{
    _OneMeasureSettings entry;
    if (m_pTypeWidget)
        m_pTypeWidget->SaveSettings(&entry);
    entry.type = m_currentType;
    entry.name = AnalysisNames::MeasurePickerNames[m_currentType];
    return entry;
}

// The two lists grow together, so an entry and its state share an index. State 1 marks the new
// entry only while m_apply runs, and is 0 again before m_notify. Starting from empty lists, the
// first call hands over states 1 and the second 0, 1, so the host can tell which entry is new.
// Either callback may be null.
void JxMeasSettings::Append(const _OneMeasureSettings &entry)
{
    m_settings.listMeasItem.append(entry);
    m_settings.listMeasState.append(1);
    if (m_apply)
        m_apply(m_settings);
    m_settings.listMeasState.last() = 0;
    if (m_notify)
        m_notify();
}

void JxMeasSettings::on_btnAdd_clicked()
{
    const _OneMeasureSettings entry = CurrentEntry();
    Append(entry);
    // Remembered for OK, which compares it with the page as it stands then. Add a measurement,
    // change one level and press OK, and both versions end up in the list.
    m_lastAdded = entry;
    m_hasLastAdded = true;
}

void JxMeasSettings::on_btnOK_clicked()
{
    // OK takes the measurement shown, unless Add has just handed over that very one: a user who
    // pressed Add and then OK to finish wants it once.
    const _OneMeasureSettings entry = CurrentEntry();
    if (!m_hasLastAdded || !SameEntry(entry, m_lastAdded))
        Append(entry);
    // close() takes QDialog's reject path, so exec() returns Rejected even after OK. The outcome
    // reaches the host through the callbacks, not through the result code.
    close();
}

// Cancel does not take back earlier Adds, which the host already has. Afterwards the groups and
// models are gone, so this dialog object cannot offer its lists again.
void JxMeasSettings::on_btnClose_clicked()
{
    m_groups.clear();
    // The views let go of their models first, so that no selection signal reaches an empty group list.
    if (m_typeSelection)
        disconnect(m_typeSelection, nullptr, this, nullptr);
    // m_itemSelection is renewed at each change of group, so this is the selection model now in
    // use.
    if (m_itemSelection)
        disconnect(m_itemSelection, nullptr, this, nullptr);
    TypeList->setModel(nullptr);
    ItemList->setModel(nullptr);
    if (m_groupModel)
        m_groupModel->clear();
    if (m_itemModel)
        m_itemModel->clear();
    delete m_groupModel;
    delete m_itemModel;
    // Cleared so that the destructor does not delete the models a second time.
    m_groupModel = m_itemModel = nullptr;
    m_typeSelection = m_itemSelection = nullptr;
    close();
}

MEAS_SETTINGS JxMeasSettings::GetAllMeasSettings(int channelCount)
{
    // The leading :: picks the free function; without it the call would find this static member
    // and recurse without end.
    return ::GetAllMeasSettings(channelCount);
}

MEAS_SETTINGS JxMeasSettings::GetSingleMeasSettings(int channel, int type, int channelCount, bool rising)
{
    return ::GetSingleMeasSettings(channel, type, channelCount, rising);
}
