/*
 * Lets the user pick an external oscilloscope brand and connection, tries the connection, and
 * hands the result back as a settings record. RegisterStackDsoDialog fills a table of driver
 * factories by brand number and installs a runner that shows the dialog and copies its record to
 * the caller on acceptance. Inside the dialog, brand and radio changes go through SelectBrand,
 * which brings the widgets into agreement. ConnectStackDso builds the brand's driver, makes it the
 * program's current one and marks the record connected. OK stores the brand, model name and
 * address of a connected record, so a successful test has to come before OK for a new choice to be
 * kept.
 */
#include "apps/mixscope/stacking/cLaSetDsoStackDlg.h"

#include "apps/mixscope/stacking/dso/AgiDso.h"
#include "apps/mixscope/stacking/dso/GwDso.h"
#include "apps/mixscope/stacking/dso/HAMEGDso.h"
#include "apps/mixscope/stacking/dso/JxDso.h"
#include "apps/mixscope/stacking/dso/LeCroyDso2.h"
#include "apps/mixscope/stacking/dso/RSDso.h"
#include "apps/mixscope/stacking/dso/StackDsoDialogDoor.h"
#include "apps/mixscope/stacking/dso/TekDso.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/Folders.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QVBoxLayout>

#include <map>

namespace {

// A function-local static is built on first use, so a driver may be registered from any start-up
// code without depending on the order in which files are initialised.
std::map<int, StackDsoFactory> &StackDsoDrivers()
{
    static std::map<int, StackDsoFactory> drivers;
    return drivers;
}

// One line of the brand list. The row's index is also the brand number: the combo box is filled in
// this order and its current index is used as the brand, so the rows must stay in step with the
// kStackBrand constants.
struct StackBrandRow
{
    const char *text;
    bool selectable; // the connection type can be chosen
    bool tcpIp;      // TCP/IP preselected, else USB
};
const StackBrandRow kStackBrands[] = {
    {"Emulation", false, false}, {"Mirel", false, false},  {"Agilent", true, false},
    {"GwInstek", false, false},  {"HAMEG", true, false},   {"Keysight", true, false},
    {"LeCroy", true, false},     {"Rohde & Schwarz", true, true}, {"Tektronix", true, false},
};
constexpr int kStackBrandCount = int(sizeof kStackBrands / sizeof kStackBrands[0]);

// Tells which brands are opened with an interface code and an address. The second test is a
// numeric range, so a brand number inserted between HAMEG and Tektronix would count as VISA too.
bool StackBrandIsVisa(int brand)
{
    return brand == kStackBrandAgilent || (brand >= kStackBrandHameg && brand <= kStackBrandTektronix);
}

} // namespace

// Registering a brand a second time replaces its earlier factory.
void RegisterStackDsoDriver(int brand, StackDsoFactory factory) { StackDsoDrivers()[brand] = std::move(factory); }

// Has to run before the first connection test, since ConnectStackDso finds its drivers in this
// table. Agilent and Keysight share one driver class, and Emulation gets no entry because it
// connects to nothing.
void RegisterStackDsoDialog()
{
    RegisterStackDsoDriver(kStackBrandMirel, [] { return std::make_unique<JxDso>(); });
    RegisterStackDsoDriver(kStackBrandAgilent, [] { return std::make_unique<AgiDso>(); });
    RegisterStackDsoDriver(kStackBrandGwInstek, [] { return std::make_unique<GwDso>(); });
    RegisterStackDsoDriver(kStackBrandKeysight, [] { return std::make_unique<AgiDso>(); });
    RegisterStackDsoDriver(kStackBrandHameg, [] { return std::make_unique<HAMEGDso>(); });
    RegisterStackDsoDriver(kStackBrandLeCroy, [] { return std::make_unique<LeCroyDso2>(); });
    RegisterStackDsoDriver(kStackBrandRohdeSchwarz, [] { return std::make_unique<RSDso>(); });
    RegisterStackDsoDriver(kStackBrandTektronix, [] { return std::make_unique<TekDso>(); });
    SetStackDsoDialogRunner([](StackDsoSettings *settings, QWidget *parent) {
        cLaSetDsoStackDlg dialog(*settings, parent);
        const int result = modalDialogs().execDialog(dialog);
        // The caller's record changes on acceptance alone; after a cancel the dialog's edits
        // vanish with its own copy.
        if (result == QDialog::Accepted)
            *settings = dialog.settings();
        return result;
    });
}

// Works on a copy of the record. The widgets are built first, then set from the copy by
// SelectBrand, and the slots are connected last, so this first filling triggers none of them.
cLaSetDsoStackDlg::cLaSetDsoStackDlg(const StackDsoSettings &settings, QWidget *parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("cLaSetDsoStackDlg"));
    setWindowTitle(tr("Stack External DSO Settings"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/icon/res/OtherDSO.png")));
    resize(418, 429);
    setFont(QFont(QStringLiteral("Arial"), 10));

    auto *layout = new QVBoxLayout(this);
    auto *picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/icon/res/OtherDSO.png")));
    layout->addWidget(picture);
    layout->addWidget(new QLabel(tr("Select the DSO"), this));
    layout->addWidget(new QLabel(tr("Select DSO Brand"), this));
    m_cbDSOBrand = new QComboBox(this);
    m_cbDSOBrand->setObjectName(QStringLiteral("cbDSOBrand"));
    for (const StackBrandRow &b : kStackBrands)
        m_cbDSOBrand->addItem(QString::fromLatin1(b.text));
    layout->addWidget(m_cbDSOBrand);

    m_gpConnectionType = new QGroupBox(tr("Connection Type"), this);
    m_gpConnectionType->setObjectName(QStringLiteral("gpConnectionType"));
    auto *types = new QHBoxLayout(m_gpConnectionType);
    m_rdUSB = new QRadioButton(tr("USB"), m_gpConnectionType);
    m_rdUSB->setObjectName(QStringLiteral("rdUSB"));
    m_rdEthernet = new QRadioButton(tr("TCP / IP"), m_gpConnectionType);
    m_rdEthernet->setObjectName(QStringLiteral("rdEthernet"));
    types->addWidget(m_rdUSB);
    types->addWidget(m_rdEthernet);
    layout->addWidget(m_gpConnectionType);

    auto *address = new QHBoxLayout;
    address->addWidget(new QLabel(tr("Connect IP:"), this));
    const char *names[4] = {"ed1stIP", "ed2ndIP", "ed3rdIP", "ed4thIP"};
    const char *initial[4] = {"192", "168", "1", "3"};
    for (int i = 0; i < 4; ++i) {
        if (i)
            address->addWidget(new QLabel(QStringLiteral("."), this));
        m_ip[i] = new QLineEdit(QString::fromLatin1(initial[i]), this);
        m_ip[i]->setObjectName(QString::fromLatin1(names[i]));
        address->addWidget(m_ip[i]);
    }
    layout->addLayout(address);

    layout->addWidget(new QLabel(tr("Connection Status"), this));
    auto *status = new QHBoxLayout;
    status->addWidget(new QLabel(tr("Connection:"), this));
    m_lbDSOModel = new QLabel(tr("Emulation"), this);
    m_lbDSOModel->setObjectName(QStringLiteral("lbDSOModel"));
    QFont small = font();
    small.setPointSize(9);
    m_lbDSOModel->setFont(small);
    m_lbDSOModel->setFrameShape(QFrame::Box);
    status->addWidget(m_lbDSOModel, 1);
    layout->addLayout(status);

    auto *buttons = new QHBoxLayout;
    m_bnDsoConnect = new QPushButton(tr("Test Connection"), this);
    m_bnDsoConnect->setObjectName(QStringLiteral("bnDsoConnect"));
    m_okButton = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")), tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")), tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton *b : {m_bnDsoConnect, m_okButton, m_cancelButton})
        b->setMinimumWidth(80);
    buttons->addWidget(m_bnDsoConnect);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);

    // A record that was not accepted before may hold leftovers, so brand, model name and address
    // are reset before they are shown.
    if (!m_settings.accepted) {
        m_settings.brand = kStackBrandNone;
        m_settings.modelName.clear();
        const int32_t defaults[4] = {192, 168, 1, 3};
        std::copy(defaults, defaults + 4, m_settings.ipAddress);
    }
    // For a record not yet accepted the flag is false and SelectBrand reads the radio buttons;
    // neither is checked yet, so TCP/IP comes out as the first choice.
    SelectBrand(m_settings.brand, m_settings.accepted != 0);

    connect(m_cbDSOBrand, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &cLaSetDsoStackDlg::on_cbDSOBrand_currentIndexChanged);
    connect(m_rdUSB, &QRadioButton::clicked, this, &cLaSetDsoStackDlg::on_rdUSB_clicked);
    connect(m_rdEthernet, &QRadioButton::clicked, this, &cLaSetDsoStackDlg::on_rdEthernet_clicked);
    connect(m_bnDsoConnect, &QPushButton::clicked, this, &cLaSetDsoStackDlg::on_bnDsoConnect_clicked);
    // textEdited reports typing by the user and not setText, so the filter and SelectBrand can
    // write to these fields without calling the slots again.
    connect(m_ip[0], &QLineEdit::textEdited, this, &cLaSetDsoStackDlg::on_ed1stIP_textEdited);
    connect(m_ip[1], &QLineEdit::textEdited, this, &cLaSetDsoStackDlg::on_ed2ndIP_textEdited);
    connect(m_ip[2], &QLineEdit::textEdited, this, &cLaSetDsoStackDlg::on_ed3rdIP_textEdited);
    connect(m_ip[3], &QLineEdit::textEdited, this, &cLaSetDsoStackDlg::on_ed4thIP_textEdited);
    connect(m_okButton, &QPushButton::clicked, this, &cLaSetDsoStackDlg::on_okButton_clicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &cLaSetDsoStackDlg::on_cancelButton_clicked);
}

// Brings all widgets into line with a brand. With useRecord the connection type comes from the
// brand table and the model name and address from the record; without it the radio buttons decide
// and the typed address stays, which is what a click on USB or TCP/IP needs.
void cLaSetDsoStackDlg::SelectBrand(int index, bool useRecord)
{
    // The index may come from a stored record, so it is limited to the table before it is used as
    // a subscript.
    index = std::clamp(index, 0, kStackBrandCount - 1);
    {
        // Without the blocker a changed index would emit currentIndexChanged, whose slot calls
        // this function again with useRecord set.
        const QSignalBlocker block(m_cbDSOBrand);
        m_cbDSOBrand->setCurrentIndex(index);
    }
    const StackBrandRow &b = kStackBrands[index];
    // Disabling the group box also disables the two radio buttons inside it, so brands with a
    // fixed connection type cannot be switched.
    m_gpConnectionType->setEnabled(b.selectable);
    m_bnDsoConnect->setEnabled(index != kStackBrandNone);
    bool tcpIp;
    if (useRecord) {
        tcpIp = b.tcpIp;
        m_lbDSOModel->setText(m_settings.modelName);
        for (int i = 0; i < 4; ++i)
            m_ip[i]->setText(QString::number(m_settings.ipAddress[i]));
    } else {
        tcpIp = !m_rdUSB->isChecked();
    }
    m_rdEthernet->setChecked(tcpIp);
    m_rdUSB->setChecked(!tcpIp);
    for (QLineEdit *e : m_ip)
        e->setEnabled(tcpIp);
    // Must follow the general enabling above: with no brand chosen the address stays locked even
    // if TCP/IP is checked, and shows the record's values.
    if (index == kStackBrandNone)
        for (int i = 0; i < 4; ++i) {
            m_ip[i]->setEnabled(false);
            m_ip[i]->setText(QString::number(m_settings.ipAddress[i]));
        }
}

void cLaSetDsoStackDlg::on_cbDSOBrand_currentIndexChanged(int index) { SelectBrand(index, true); }

void cLaSetDsoStackDlg::on_rdUSB_clicked() { SelectBrand(m_cbDSOBrand->currentIndex(), false); }

void cLaSetDsoStackDlg::on_rdEthernet_clicked() { SelectBrand(m_cbDSOBrand->currentIndex(), false); }

uint32_t cLaSetDsoStackDlg::PackedAddress() const
{
    uint32_t packed = 0;
    for (int i = 0; i < 4; ++i)
        packed |= (uint32_t(m_ip[i]->text().toInt()) & 0xFF) << (8 * i);
    return packed;
}

void cLaSetDsoStackDlg::Warn(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, tr("Stack"), text, QMessageBox::Ok, this);
    modalDialogs().execMessageBox(box);
}

// Makes the chosen brand's driver the current one and returns whether it is connected. Failures
// with a known cause are reported to the user here, so callers need no message of their own.
bool cLaSetDsoStackDlg::ConnectStackDso()
{
    const int brand = m_cbDSOBrand->currentIndex();
    // A current driver of the recorded brand that still identifies itself is kept, which avoids
    // reopening the instrument. The recorded brand changes on OK, so testing a newly picked brand
    // twice opens it twice.
    if (brand == m_settings.brand && CurrentStackDso() && CurrentStackDso()->identify())
        return true;
    // The old driver goes before the new one is created, since there is one current driver for the
    // whole program.
    DeleteCurrentStackDso();
    if (brand == kStackBrandNone)
        return false;
    const auto factory = StackDsoDrivers().find(brand);
    if (factory == StackDsoDrivers().end()) {
        Warn(tr("Can't find the DSO!!"));
        m_lbDSOModel->clear();
        return false;
    }
    // The current-driver slot takes ownership; the plain pointer fetched next is valid until
    // DeleteCurrentStackDso is called.
    SetCurrentStackDso(factory->second());
    StackDso *driver = CurrentStackDso();
    // Brands outside the VISA group are opened with these defaults, whatever the address fields
    // contain. For the others the code is 0 for USB, 1 for TCP/IP and -1 if neither button is
    // checked.
    int interfaceCode = 0;
    uint32_t address = 0xFFFFFFFFu;
    if (StackBrandIsVisa(brand)) {
        interfaceCode = m_rdUSB->isChecked() ? 0 : m_rdEthernet->isChecked() ? 1 : -1;
        address = PackedAddress();
    }
    if (driver->openIpAddress(address, interfaceCode)) {
        QString name;
        driver->modelName(&name);
        m_lbDSOModel->setText(name);
        // This flag is what lets OK store the choice; the channel count goes into the record at
        // once, while brand and address wait for OK.
        m_settings.connected = 1;
        m_settings.channelCount = driver->analogChannelCount();
        return true;
    }
    // The error code has to be read before the driver is deleted below. GwInstek gets the same
    // message for every code; for other brands a code besides 1 and 2 fails without a message.
    const int error = driver->connectError();
    if (brand == kStackBrandGwInstek || error == 1)
        Warn(tr("Can't find the DSO!!"));
    else if (error == 2)
        Warn(tr("Can't find the VISA!!"));
    DeleteCurrentStackDso();
    m_lbDSOModel->clear();
    return false;
}

// Saves the address as dotted text. QSaveFile writes to a temporary file and replaces the old one
// on commit, so a failed write leaves the previous address intact. A folder that cannot be written
// is passed over silently.
void cLaSetDsoStackDlg::WriteAddressFile()
{
    QSaveFile file(WorkingFolder() + QStringLiteral("Stack_IP.kzr"));
    if (!file.open(QIODevice::WriteOnly))
        return;
    QStringList parts;
    for (QLineEdit *e : m_ip)
        parts << e->text();
    file.write(parts.join(QLatin1Char('.')).toLatin1());
    file.commit();
}

void cLaSetDsoStackDlg::on_bnDsoConnect_clicked()
{
    if (ConnectStackDso())
        WriteAddressFile();
}

// Keeps an address field to digits and lets a typed dot move on to the next field. Typing "192."
// in the first field leaves "192" there and selects the second field's text, ready to be
// overwritten; pasting "19a2" leaves "192".
void cLaSetDsoStackDlg::FilterAddress(int edit, const QString &text)
{
    static const QRegularExpression allDigits(QStringLiteral("^\\d*$"));
    static const QRegularExpression digitRun(QStringLiteral("\\d+"));
    // Clean input, including an empty field, returns early; rewriting the text would move the
    // cursor to the end while the user edits in the middle.
    if (allDigits.match(text).hasMatch())
        return;
    QString t = text;
    // The last field has no successor, so a dot there is simply dropped with the other non-digits.
    if (edit < 3 && t.endsWith(QLatin1Char('.'))) {
        t.chop(1);
        m_ip[edit + 1]->setFocus();
        m_ip[edit + 1]->selectAll();
    }
    QString digits;
    for (auto it = digitRun.globalMatch(t); it.hasNext();)
        digits += it.next().captured();
    m_ip[edit]->setText(digits);
}

void cLaSetDsoStackDlg::on_ed1stIP_textEdited(const QString &text) { FilterAddress(0, text); }
void cLaSetDsoStackDlg::on_ed2ndIP_textEdited(const QString &text) { FilterAddress(1, text); }
void cLaSetDsoStackDlg::on_ed3rdIP_textEdited(const QString &text) { FilterAddress(2, text); }
void cLaSetDsoStackDlg::on_ed4thIP_textEdited(const QString &text) { FilterAddress(3, text); }

// Three outcomes, all closing the dialog as accepted: Emulation clears the record and drops the
// driver, a connected record takes over the values on screen, and an unconnected one is left as it
// was.
void cLaSetDsoStackDlg::on_okButton_clicked()
{
    if (m_cbDSOBrand->currentIndex() == kStackBrandNone) {
        m_settings.accepted = 0;
        m_settings.connected = 0;
        m_settings.brand = kStackBrandNone;
        DeleteCurrentStackDso();
    } else if (m_settings.connected) {
        m_settings.accepted = 1;
        m_settings.modelName = m_lbDSOModel->text();
        m_settings.brand = m_cbDSOBrand->currentIndex();
        // Masked in the same way as PackedAddress, so the stored numbers match the address a VISA
        // driver is given.
        for (int i = 0; i < 4; ++i)
            m_settings.ipAddress[i] = m_ip[i]->text().toInt() & 0xFF;
    }
    accept();
}

void cLaSetDsoStackDlg::on_cancelButton_clicked() { reject(); }
