/*
 * Runs a wizard dialog that edits one EV_SETTINGS record through the pages of a chosen bus.
 * setupBus builds a bus struct, m_bus, from the bus's defaults or a record and creates the pages
 * around it; showPage fills a page from that struct, and Next stores the page back before moving
 * on. m_settings holds the dialog's result, while m_editSettings is what setupBus loads when
 * m_loadFromEdit is set, so an import or a bus change leaves m_settings alone until storeResult
 * writes the struct into it. Until setSettings, an import or a click in the bus list has set up a
 * bus, the buttons that need one do nothing.
 */
#include "apps/scopeapp/ev/EVSettings_UI.h"

#include "apps/scopeapp/ev/EVAdvancedSettings_UI.h"
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/EVSettingsPages.h"
#include "apps/scopeapp/ev/EvSettingsFile.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "common/pictures/Pictures.h"
#include "common/tables/ScopeTables.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/SystemConfig.h"

#include "ui_EVSettings_UI.h"

#include <algorithm>

#include <QFileInfo>
#include <QListView>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// List rows follow the bus table, not the bus codes, so each item carries its code under this role
// for on_EVList_clicked.
constexpr int kBusCodeRole = Qt::UserRole + 1;
// The values index kPictures in setStep, so both must keep the same order.
enum StepState { kCurrent, kFinished, kUnfinished };

// The gate for everything that builds a bus here: null unless the code is registered, has a create
// function and has pages. setupBus calls the entry's factories without further checks and relies
// on this.
const EVBusEntry *pagedBus(int code)
{
    const EVBusEntry *entry = EVBusByType(code);
    return entry && entry->create && entry->hasPages() ? entry : nullptr;
}

// A QWidget keeps the layout it already has, so the old one must be deleted before a new one can
// be installed. Deleting a layout leaves its widgets alive; addWidget makes the page a child of
// the container, whatever parent it was created with.
void replaceLayout(QWidget *container, QWidget *page)
{
    delete container->layout();
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    if (page)
        layout->addWidget(page);
}

// An error number is shown just for a JSON failure that has its own code. A failed .MEV save, an
// unreadable file, or a JSON failure that left the code at kEVJsonOk gets the plain sentence.
QString exportCause(bool json, int32_t error)
{
    if (!json || error == kEVJsonFileUnreadable || error == kEVJsonOk)
        return QObject::tr("The file could not be written.");
    return QObject::tr("The settings could not be written as JSON (error %1).").arg(error);
}

} // namespace

EVSettings_UI::EVSettings_UI(int channelCount, int reserved, QWidget *parent)
    : QDialog(parent), ui(new Ui::EVSettings_UI), m_channelCount(channelCount), m_reserved(reserved)
{
    InitPictures();
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_model = new QStandardItemModel(this);
    const EVBusRow *rows = EVBusTable();
    for (int r = 0; r < kEVBusRows; ++r) {
        auto *item = new QStandardItem(QString::fromLatin1(rows[r].name));
        item->setData(rows[r].kind, kBusCodeRole);
        item->setEditable(false);
        // A bus whose pages have not registered cannot be set up here yet.
        if (!pagedBus(rows[r].kind))
            item->setEnabled(false);
        m_model->appendRow(item);
    }
    ui->EVList->setModel(m_model);
    // The step labels stay hidden until setupBus shows those whose pages the bus has.
    for (QLabel *label : {ui->lbGeneral, ui->lbDecode, ui->lbTrigger, ui->lbValid})
        label->hide();
}

EVSettings_UI::~EVSettings_UI()
{
    // The pages were created with a pointer to m_bus, so they are deleted here, ahead of the
    // struct and of QDialog's own child cleanup.
    deletePages();
}

void EVSettings_UI::showEvent(QShowEvent *event)
{
    // Done before the base class handles the event, so the list has its final width when the
    // dialog appears.
    fitBusList();
    QDialog::showEvent(event);
}

void EVSettings_UI::fitBusList()
{
    // The designed 120 pixels hold the names in the designer's font, not "UART(RS232)" in every
    // font a style sheet gives the list: the list widens to show each name whole.
    QListView *list = ui->EVList;
    // Applies the style sheet's font first; otherwise the size hint below would measure the names
    // in the wrong font.
    list->ensurePolished();
    const int around = list->width() - list->viewport()->width();
    // The frame width is the floor for the space around the viewport, in case the viewport has not
    // been laid out yet. With names 150 wide and a frame of 1, needed is 152; against a maximum of
    // 120 the list is fixed at 152, and a later show with the same font changes nothing because
    // 152 is not above 152.
    const int needed = list->sizeHintForColumn(0) + std::max(around, 2 * list->frameWidth());
    if (needed > list->maximumWidth()) {
        list->setMaximumWidth(needed);
        list->setMinimumWidth(needed);
    }
}

// Fills the record through a temporary bus struct of type 0, independent of the dialog's own
// m_bus. If type 0 is not registered, just the three fields set first are written.
void EVSettings_UI::defaultSettings(EV_SETTINGS &out)
{
    out.fDefault = 1;
    out.iLineCount = 2;
    out.iBusType = 0;
    if (const EVBusEntry *entry = EVBusByType(0)) {
        std::unique_ptr<VirtualEVStruct> bus(entry->create());
        bus->SetDefaults();
        bus->StoreToSettings(out);
    }
}

// A record with fDefault 0 holds real values and is loaded into the bus; any other value makes
// setupBus start from the bus's defaults. In the fallback below, m_editSettings alone is changed,
// so m_settings keeps the caller's bus type until a result is stored.
void EVSettings_UI::setSettings(const EV_SETTINGS &settings)
{
    m_settings = settings;
    m_editSettings = settings;
    m_loadFromEdit = settings.fDefault == 0;
    int code = int(settings.iBusType);
    // The last test catches a code whose list position belongs to a different code: selecting that
    // row would show one bus while editing another.
    if (!pagedBus(code) || EVBusPosition(code) < 0 || EVBusTypeAtPosition(EVBusPosition(code)) != code) {
        // A record of a bus the wizard cannot edit starts over as the first row's defaults.
        code = EVBusTypeAtPosition(0);
        m_loadFromEdit = false;
        m_editSettings.iBusType = uint32_t(code);
        m_editSettings.fDefault = 1;
    }
    selectBusRow(code);
    setupBus(code);
}

bool EVSettings_UI::loadSettingsFile(const QString &path)
{
    // An empty path counts as success: the current record is kept and merely marked as no longer
    // default.
    if (path.isEmpty()) {
        m_settings.fDefault = 0;
        return true;
    }
    // Loading into a copy keeps m_settings intact when the file cannot be read.
    EV_SETTINGS copy = m_settings;
    if (!LoadEVSettingsFile(path, copy))
        return false;
    copy.fDefault = 0;
    m_settings = copy;
    return true;
}

bool EVSettings_UI::saveSettingsFile(const QString &path, const EV_SETTINGS &settings)
{
    return SaveEVSettingsFile(path, settings);
}

int EVSettings_UI::currentBusCode() const
{
    return m_busCode;
}

// Gives -1 when the page list is empty or the index is outside it, which the callers treat as no
// page.
int EVSettings_UI::shownPageKind() const
{
    return m_pageList.value(m_pageIndex, -1);
}

void EVSettings_UI::selectBusRow(int code)
{
    int row = EVBusPosition(code);
    if (row < 0)
        row = 0;
    ui->EVList->setCurrentIndex(m_model->index(row, 0));
}

// Pages go before m_bus because they were built on its address. The pointers are cleared so that a
// second call, or a setupBus that returns early, deletes nothing twice.
void EVSettings_UI::deletePages()
{
    delete m_general;
    delete m_decode;
    delete m_trigger;
    delete m_validation;
    m_general = nullptr;
    m_decode = nullptr;
    m_trigger = nullptr;
    m_validation = nullptr;
    m_bus.reset();
}

// Rebuilds everything for one bus. The order matters: old pages and struct go first, the new
// struct gets its defaults and then any loaded record, and the pages are created last so that they
// see the finished struct. An unusable code leaves the wizard without bus or pages.
void EVSettings_UI::setupBus(int code)
{
    m_pageIndex = 0;
    deletePages();
    m_pageList.clear();

    const EVBusEntry *entry = pagedBus(code);
    if (!entry)
        return;
    m_busCode = code;
    // A code without a list position falls back to the first row's general defaults instead of
    // indexing at -1.
    const EVBusRow &row = EVBusTable()[qMax(0, EVBusPosition(code))];

    m_lineCount = entry->lineCount;
    m_bus.reset(entry->create());
    m_bus->fSettingsDefault = m_editSettings.fDefault;
    m_bus->iBusType = code;
    m_bus->SetDefaults();
    m_bus->SetGeneralDefaults(row.clockCount, row.sampleRate, row.minDivisions, row.maxDivisions,
                              row.triggerPosition);
    // This is the order Next and Previous walk; a kind the bus lacks is left out, so m_pageIndex
    // counts the bus's own pages and is not a page kind.
    for (int kind : {kEVPageGeneral, kEVPageDecode, kEVPageTrigger, kEVPageValidation})
        if (m_bus->hasPage(kind))
            m_pageList.append(kind);
    // Must follow the defaults above, which would otherwise overwrite the loaded values.
    if (m_loadFromEdit) {
        m_bus->LoadAndRepairSettings(m_editSettings);
        m_bus->LoadGeneral(m_editSettings.general);
    }
    // Clears what is still in the containers now that the old pages are gone. Direct children are
    // enough, since deleting a widget deletes its descendants, and listing those too would delete
    // them twice.
    for (QWidget *container :
         {ui->wdGeneralSettings, ui->wdDecodeSettings, ui->wdTriggerSettings, ui->wdValidationSettings})
        qDeleteAll(container->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));

    VirtualEVStruct *data = m_bus.get();
    m_general = entry->createGeneralPage(data, m_channelCount, m_reserved, this);
    m_decode = entry->createDecodePage(data, this);
    m_trigger = entry->createTriggerPage(data, this);
    m_validation = entry->createValidationPage(data, this);
    connect(m_general, &VirtualGeneralSettings_EV::sig_Valid, this, &EVSettings_UI::on_ValidDataEnable);
    connect(m_validation, &VirtualEVSettings_EV::sig_Valid, this, &EVSettings_UI::on_ValidDataEnable);
    // The trigger base class declares no sig_Valid, so the signal is connected by name, for buses
    // whose entry says their trigger page has one.
    if (entry->triggerPageValidity)
        connect(m_trigger, SIGNAL(sig_Valid(int)), this, SLOT(on_ValidDataEnable(int)));
    connect(this, &EVSettings_UI::sig_Default_General, m_general, &VirtualGeneralSettings_EV::on_DefaultClicked);
    connect(this, &EVSettings_UI::sig_Default_Decode, m_decode, &VirtualDecodeSettings_EV::on_DefaultClicked);
    connect(this, &EVSettings_UI::sig_Default_Trigger, m_trigger, &VirtualTriggerSettings_EV::on_DefaultClicked);
    connect(this, &EVSettings_UI::sig_Default_EVParam, m_validation, &VirtualEVSettings_EV::on_DefaultClicked);

    replaceLayout(ui->wdGeneralSettings, m_general);
    replaceLayout(ui->wdTriggerSettings, m_trigger);
    replaceLayout(ui->wdDecodeSettings, m_decode);
    replaceLayout(ui->wdValidationSettings, m_validation);

    m_pageIndex = 0;
    ui->lbGeneral->setVisible(m_pageList.contains(kEVPageGeneral));
    ui->lbDecode->setVisible(m_pageList.contains(kEVPageDecode));
    ui->lbTrigger->setVisible(m_pageList.contains(kEVPageTrigger));
    ui->lbValid->setVisible(m_pageList.contains(kEVPageValidation));
    // A new bus's pages start valid; an error count left by the previous bus's pages is gone
    // with them.
    ui->btnNext->setEnabled(true);
    showPage(0);
}

// The state must be one of the StepState values, as it indexes the picture table unchecked.
void EVSettings_UI::setStep(QLabel *label, const QString &word, int state)
{
    static const char *const kPictures[] = {"BtnCurrent.png", "BtnFinished.png", "BtnUnfinished.png"};
    label->setText(QStringLiteral("<html><head/><body><p><img src=\":/Pic/res/%1\"/>%2</p></body></html>")
                       .arg(QLatin1String(kPictures[state]), word));
}

// Shows the page at place n of m_pageList and does nothing for a place outside it. Callers set
// m_pageIndex beforehand, because a page may report errors while loading and on_ValidDataEnable
// then asks for the shown kind.
void EVSettings_UI::showPage(int n)
{
    const int kind = m_pageList.value(n, -1);
    if (kind < 0)
        return;
    VirtualEVStruct *data = m_bus.get();
    switch (kind) {
    case kEVPageGeneral: m_general->LoadFromStruct(data); break;
    case kEVPageDecode: m_decode->LoadFromStruct(data); break;
    case kEVPageTrigger: m_trigger->LoadFromStruct(data); break;
    case kEVPageValidation: m_validation->LoadFromStruct(data); break;
    }
    ui->wdGeneralSettings->setVisible(kind == kEVPageGeneral);
    ui->wdDecodeSettings->setVisible(kind == kEVPageDecode);
    ui->wdTriggerSettings->setVisible(kind == kEVPageTrigger);
    ui->wdValidationSettings->setVisible(kind == kEVPageValidation);

    // Step states: the pages before the shown one are finished, those after unfinished.
    const int order[] = {0, 1, 3, 2}; // General, Decode, Trigger, Validation as walked
    // Compares places in the walking order, since the kind numbers themselves are not in that
    // order. With kind 3 shown (place 2), kinds 0 and 1 at places 0 and 1 come out finished, and
    // kind 2 at place 3 unfinished.
    auto state = [&](int stepKind) {
        int a = 0, b = 0;
        for (int i = 0; i < 4; ++i) {
            if (order[i] == stepKind)
                a = i;
            if (order[i] == kind)
                b = i;
        }
        return a == b ? kCurrent : (a < b ? kFinished : kUnfinished);
    };
    setStep(ui->lbGeneral, tr("General"), state(kEVPageGeneral));
    setStep(ui->lbDecode, tr("Decode"), state(kEVPageDecode));
    setStep(ui->lbTrigger, tr("Trigger"), state(kEVPageTrigger));
    setStep(ui->lbValid, tr("Validation"), state(kEVPageValidation));

    const bool last = kind == kEVPageValidation;
    ui->btnNext->setText(last ? tr("Apply") : tr("Next"));
    ui->btnPrev->setEnabled(kind != kEVPageGeneral);
    ui->btnPrev->setVisible(kind != kEVPageGeneral);
    // Read after the page has loaded, so errors reported during the load, which disable Next, keep
    // Export disabled too.
    ui->btnExport->setEnabled(last && ui->btnNext->isEnabled());
    ui->btnAdv->setVisible(last);
}

// Needs a bus with its pages. The Validation page is stored first because the record is then
// filled from the struct; the other pages' values were put there by Next on the way.
void EVSettings_UI::storeResult()
{
    m_settings.iBusType = uint32_t(m_busCode);
    m_settings.iLineCount = uint32_t(m_lineCount);
    m_validation->StoreToStruct(m_bus.get());
    m_bus->StoreToSettings(m_settings);
    m_bus->StoreGeneral(m_settings.general);
}

void EVSettings_UI::on_btnNext_clicked()
{
    if (!m_bus)
        return;
    const int kind = shownPageKind();
    VirtualEVStruct *data = m_bus.get();
    switch (kind) {
    case kEVPageGeneral: m_general->StoreToStruct(data); break;
    case kEVPageDecode: m_decode->StoreToStruct(data); break;
    case kEVPageTrigger: m_trigger->StoreToStruct(data); break;
    case kEVPageValidation:
        storeResult();
        // Marks the record as holding real values, so a later setSettings loads it instead of
        // starting from defaults.
        m_settings.fDefault = 0;
        accept();
        return;
    default: return;
    }
    ++m_pageIndex;
    showPage(m_pageIndex);
}

// Stores nothing from the page being left; Next is the button that writes a page into the struct.
void EVSettings_UI::on_btnPrev_clicked()
{
    const int kind = shownPageKind();
    if (kind == kEVPageGeneral) {
        m_pageIndex = 0;
        ui->btnNext->setEnabled(true);
        return;
    }
    if (kind < 0)
        return;
    --m_pageIndex;
    // The errors that disabled Next belonged to the Validation page. Enabling comes before
    // showPage so that the earlier page can still disable it again while loading.
    if (kind == kEVPageValidation)
        ui->btnNext->setEnabled(true);
    showPage(m_pageIndex);
}

// The latest report alone decides; counts from different pages are not added up. Export also needs
// the Validation page to be shown, because storeResult reads from it.
void EVSettings_UI::on_ValidDataEnable(int iErrorCnt)
{
    const bool valid = iErrorCnt <= 0;
    ui->btnNext->setEnabled(valid);
    ui->btnExport->setEnabled(valid && shownPageKind() == kEVPageValidation);
}

// The signals reach the current bus's pages through the connections made in setupBus; without a
// shown page nothing is emitted.
void EVSettings_UI::on_btnDefault_clicked()
{
    switch (shownPageKind()) {
    case kEVPageGeneral: emit sig_Default_General(); break;
    case kEVPageDecode: emit sig_Default_Decode(); break;
    case kEVPageValidation: emit sig_Default_EVParam(); break;
    case kEVPageTrigger: emit sig_Default_Trigger(); break;
    }
}

void EVSettings_UI::on_btnAdv_clicked()
{
    if (!m_bus)
        return;
    EVAdvancedSettings_UI dialog(m_bus->general, this);
    dialog.setFont(font());
    dialog.updateGroups();
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    // Just the clock count choice is taken over from the dialog. With the default flag set,
    // iClockCount receives the default count, so readers of iClockCount get the effective number
    // either way.
    const EV_SETTINGS_GENERAL &result = dialog.general();
    m_bus->general.fDefaultClockCount = result.fDefaultClockCount;
    m_bus->general.iClockCount = result.fDefaultClockCount ? result.iDefaultClockCount : result.iClockCount;
}

void EVSettings_UI::on_EVList_clicked(const QModelIndex &index)
{
    const int code = index.data(kBusCodeRole).toInt();
    // Clicking the bus already being edited must not rebuild the pages, which would discard what
    // has been entered.
    if (uint32_t(code) == m_editSettings.iBusType || !pagedBus(code))
        return;
    m_editSettings.iBusType = uint32_t(code);
    // Going back to the bus of m_settings restores its stored values; another bus starts from its
    // defaults. If m_settings holds bus A, clicking B and then A brings back A's record, without
    // the edits made before leaving it.
    if (uint32_t(code) == m_settings.iBusType) {
        m_editSettings = m_settings;
        m_loadFromEdit = true;
    } else {
        m_loadFromEdit = false;
    }
    setupBus(code);
}

QString EVSettings_UI::fileFilter() const
{
    return QStringLiteral("%1;;%2").arg(tr("Mirel EV Files") + QStringLiteral(" (*%1)").arg(QStringLiteral(".MEV")),
                                        tr("JSON Files") + QStringLiteral(" (*%1)").arg(QStringLiteral(".json")));
}

void EVSettings_UI::on_btnImport_clicked()
{
    const QString path =
        modalDialogs().openFileName(this, tr("Import EV Settings"), resolveDocumentFolder(), fileFilter());
    if (path.isEmpty())
        return;
    EV_SETTINGS copy = m_settings;
    bool ok = false;
    if (path.endsWith(QLatin1String(".MEV"), Qt::CaseInsensitive))
        ok = LoadEVSettingsFile(path, copy);
    else if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        ok = LoadEVSettingsJsonFile(path, copy);
    // A file can be read correctly and still name a bus without pages here; it is refused like a
    // malformed one, before any state changes.
    if (ok && !pagedBus(int(copy.iBusType)))
        ok = false;
    if (!ok) {
        QMessageBox box(QMessageBox::Critical, tr("Load File Error"), tr("File format Error!"), QMessageBox::Ok);
        modalDialogs().execMessageBox(box);
        return;
    }
    copy.fDefault = 0;
    // The import goes to the edit record; m_settings takes it over when the result is stored, so
    // cancelling the dialog after an import leaves m_settings as it was.
    m_editSettings = copy;
    m_loadFromEdit = true;
    selectBusRow(int(copy.iBusType));
    setupBus(int(copy.iBusType));
}

void EVSettings_UI::on_btnExport_clicked()
{
    if (!m_bus)
        return;
    const QString path =
        modalDialogs().saveFileName(this, tr("Export EV Settings"), resolveDocumentFolder(), fileFilter());
    // storeResult overwrites m_settings, which the writers below take as their input, so the copy
    // has to be made first.
    const EV_SETTINGS before = m_settings;
    storeResult();
    bool json = false;
    bool ok = true;
    int32_t error = kEVJsonOk;
    if (path.endsWith(QLatin1String(".MEV"), Qt::CaseInsensitive)) {
        ok = SaveEVSettingsFile(path, m_settings);
    } else if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) {
        json = true;
        // Only the JSON writer reports a code; for .MEV, error stays kEVJsonOk and exportCause
        // gives its general text.
        ok = SaveEVSettingsJsonFile(path, m_settings, m_reportModified, &error);
    }
    if (!ok) {
        // A failed export is said, and leaves the settings as they were before it.
        m_settings = before;
        QMessageBox box(QMessageBox::Critical, tr("Export EV Settings"),
                        tr("Unable to export the EV settings to \"%1\".\n%2")
                            .arg(QFileInfo(path).fileName(), exportCause(json, error)),
                        QMessageBox::Ok, this);
        modalDialogs().execMessageBox(box);
    }
}
