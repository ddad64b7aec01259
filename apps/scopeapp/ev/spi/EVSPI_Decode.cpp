/*
 * Builds the SPI decode form in code and moves its settings between the controls and the
 * EV_SPI_BUS block that the EVSPI_Struct points to. LoadFromStruct picks a layout by SPI type,
 * shows or hides rows and fills the controls; StoreToStruct packs the same controls back. Chip
 * select, both data edges and the bit order share one flag byte, so the two methods have to agree
 * on its bits. Between load and store the frame guard time exists only as the text of its button.
 * The struct passed in has to be an EVSPI_Struct, since the casts are unchecked.
 */
#include "apps/scopeapp/ev/spi/EVSPI_Decode.h"

#include "apps/scopeapp/dialogs/JxClickLineEditor.h"
#include "apps/scopeapp/ev/spi/EVSPI_Struct.h"
#include "common/format/ScopeFormat.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Ui {

class EVSPI_Decode
{
    // The form's texts are the page's: lupdate files them under its name too.
    Q_DECLARE_TR_FUNCTIONS(EVSPI_Decode)

public:
    // Only the widgets that the page touches after setup are kept as members; Qt's parent-child
    // tree owns them, so nothing here deletes them.
    QGroupBox *gbEdgeType;
    QWidget *wdCS, *wdSDI, *wdSDO, *wdFrameGuardTime, *wdDataValidDelay;
    QLabel *lbSDIEdge;
    QComboBox *cbCSEdge, *cbSDIEdge, *cbSDOEdge, *cbBitOrder, *cbDataValidClks;
    QPushButton *btnFrameGuardTime;
    QSpinBox *spWordSize;

    // Object names are set along with the widgets because connectSlotsByName later finds the guard
    // time button by its name.
    void setupUi(QWidget *page)
    {
        page->setObjectName(QStringLiteral("EVSPI_Decode"));
        page->resize(620, 346);
        page->setFont(QFont(QStringLiteral("Arial")));
        page->setWindowTitle(tr("Form"));
        auto *top = new QVBoxLayout(page);
        gbEdgeType = new QGroupBox(QStringLiteral("4-wire SPI"), page);
        gbEdgeType->setObjectName(QStringLiteral("gbEdgeType"));
        auto *rows = new QVBoxLayout(gbEdgeType);
        // Puts a label and a ready-made control into a row widget of its own, so that hiding the
        // row hides both. Setting the parent here also gives the control its owner. The pair
        // returns the label too, for the one row whose text changes with the type.
        auto row = [&](const char *name, const char *labelName, const QString &text, QWidget *control) {
            auto *w = new QWidget(gbEdgeType);
            w->setObjectName(QLatin1String(name));
            auto *h = new QHBoxLayout(w);
            h->setContentsMargins(0, 0, 0, 0);
            auto *l = new QLabel(text, w);
            l->setObjectName(QLatin1String(labelName));
            l->setMinimumWidth(110);
            control->setParent(w);
            control->setMinimumWidth(140);
            h->addWidget(l);
            h->addWidget(control);
            h->addStretch();
            rows->addWidget(w);
            return std::make_pair(w, l);
        };
        // The combo box comes back without a parent; each caller has to give it one, through row
        // or by its own setParent.
        auto combo = [](const char *name) {
            auto *c = new QComboBox;
            c->setObjectName(QLatin1String(name));
            return c;
        };
        cbCSEdge = combo("cbCSEdge");
        wdCS = row("wdCS", "lbCSEdge", tr("Chip Select Edge"), cbCSEdge).first;
        cbSDIEdge = combo("cbSDIEdge");
        auto sdi = row("wdSDI", "lbSDIEdge", tr("SDI Edge"), cbSDIEdge);
        wdSDI = sdi.first;
        lbSDIEdge = sdi.second;
        cbSDOEdge = combo("cbSDOEdge");
        wdSDO = row("wdSDO", "lbSDOEdge", tr("SDO Edge"), cbSDOEdge).first;
        btnFrameGuardTime = new QPushButton(QStringLiteral("10 ns"));
        btnFrameGuardTime->setObjectName(QStringLiteral("btnFrameGuardTime"));
        wdFrameGuardTime = row("wdFrameGuardTime", "lbFrameGuardTime", tr("Frame Guard Time"), btnFrameGuardTime).first;
        top->addWidget(gbEdgeType);

        auto *gbDataFormat = new QGroupBox(tr("Data Format"), page);
        gbDataFormat->setObjectName(QStringLiteral("gbDataFormat"));
        auto *v = new QVBoxLayout(gbDataFormat);
        auto *grid = new QGridLayout;
        auto *lbBitOrder = new QLabel(tr("Bit Order"), gbDataFormat);
        lbBitOrder->setObjectName(QStringLiteral("lbBitOrder"));
        lbBitOrder->setMinimumWidth(110);
        cbBitOrder = combo("cbBitOrder");
        cbBitOrder->setParent(gbDataFormat);
        cbBitOrder->setMinimumWidth(140);
        auto *lbWordSize = new QLabel(tr("Word Size"), gbDataFormat);
        lbWordSize->setObjectName(QStringLiteral("lbWordSize"));
        spWordSize = new QSpinBox(gbDataFormat);
        spWordSize->setObjectName(QStringLiteral("spWordSize"));
        // QSpinBox clamps to this range: a stored word size of 40 would show as 32, and the next
        // store would write 32.
        spWordSize->setRange(4, 32);
        spWordSize->setValue(8);
        spWordSize->setSuffix(tr(" bits"));
        spWordSize->setMinimumWidth(140);
        grid->addWidget(lbBitOrder, 0, 0);
        grid->addWidget(cbBitOrder, 0, 1);
        grid->addWidget(lbWordSize, 1, 0);
        grid->addWidget(spWordSize, 1, 1);
        grid->setColumnStretch(2, 1);
        v->addLayout(grid);
        wdDataValidDelay = new QWidget(gbDataFormat);
        wdDataValidDelay->setObjectName(QStringLiteral("wdDataValidDelay"));
        auto *h = new QHBoxLayout(wdDataValidDelay);
        h->setContentsMargins(0, 0, 0, 0);
        auto *label6 = new QLabel(tr("Data Valid From SCLK"), wdDataValidDelay);
        label6->setObjectName(QStringLiteral("label_6"));
        cbDataValidClks = combo("cbDataValidClks");
        cbDataValidClks->setParent(wdDataValidDelay);
        cbDataValidClks->setMinimumWidth(80);
        auto *label7 = new QLabel(tr("S/R Clock"), wdDataValidDelay);
        label7->setObjectName(QStringLiteral("label_7"));
        h->addWidget(label6);
        h->addWidget(cbDataValidClks);
        h->addWidget(label7);
        h->addStretch();
        v->addWidget(wdDataValidDelay);
        top->addWidget(gbDataFormat);
        top->addStretch();
    }
};

} // namespace Ui

namespace {

// What varies between the SPI types: the group title, the label of the first data line, and which
// of the three optional rows are visible.
struct TypeLayout
{
    const char *title, *dataEdge;
    bool cs, sdo, frameGuard;
};
// By SPI type; any other type lays out as 4-wire.
const TypeLayout kLayouts[4] = {{"4-wire SPI", "SDI Edge", true, true, false},
                                {"3-wire SPI", "SDA Edge", true, false, false},
                                {"3-wire SPI w/o CS", "SDI Edge", false, true, true},
                                {"2-wire SPI w/o CS", "SDA Edge", false, false, true}};

} // namespace

// The order of the list entries is the stored encoding: index 0 or 1 becomes the flag bit, and the
// data-valid index is itself the clock count. Reordering entries would change the meaning of
// stored settings. The data-valid row is hidden, yet its value is still loaded and stored.
EVSPI_Decode::EVSPI_Decode(VirtualEVStruct *data, QWidget *parent)
    : VirtualDecodeSettings_EV(data, parent), ui(new Ui::EVSPI_Decode)
{
    ui->setupUi(this);
    ui->cbCSEdge->addItems({QStringLiteral("Active High"), QStringLiteral("Active Low")});
    ui->cbSDIEdge->addItems({QStringLiteral("Rising"), QStringLiteral("Falling")});
    ui->cbSDOEdge->addItems({QStringLiteral("Rising"), QStringLiteral("Falling")});
    ui->cbBitOrder->addItems({QStringLiteral("MSB First"), QStringLiteral("LSB First")});
    ui->cbDataValidClks->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    ui->wdDataValidDelay->hide();
    QMetaObject::connectSlotsByName(this);
}

// Defined here, where Ui::EVSPI_Decode is a complete type; the header only forward-declares it,
// and unique_ptr needs the full type to delete it.
EVSPI_Decode::~EVSPI_Decode() = default;

// Lays a line editor exactly over the button, as its child, starting with the button's current
// text. The editor exists only from the click on, so its signal is connected by hand here.
void EVSPI_Decode::on_btnFrameGuardTime_clicked()
{
    auto *editor = new JxClickLineEditor(ui->btnFrameGuardTime->text(), 0, ui->btnFrameGuardTime);
    editor->move(0, 0);
    editor->setFixedSize(ui->btnFrameGuardTime->size());
    connect(editor, &JxClickLineEditor::sig_TextEditFinished, this, &EVSPI_Decode::on_FrameGuardTimeUpdated);
    editor->show();
}

// Parsing and formatting again brings the typed text into the same form that LoadFromStruct
// produces, which StoreToStruct later parses.
void EVSPI_Decode::on_FrameGuardTimeUpdated(int, const QString &strValue)
{
    ui->btnFrameGuardTime->setText(dso::FormatTimeValue(dso::ParseSIValue(strValue, 0), 3, false));
}

void EVSPI_Decode::LoadFromStruct(VirtualEVStruct *data)
{
    const EV_SPI_BUS &b = *static_cast<EVSPI_Struct *>(data)->pBus;
    // An iSpiType of 4 or more would index past the table, so it falls back to row 0.
    const TypeLayout &t = kLayouts[b.iSpiType < 4 ? b.iSpiType : 0];
    ui->gbEdgeType->setTitle(QLatin1String(t.title));
    ui->lbSDIEdge->setText(QLatin1String(t.dataEdge));
    ui->wdCS->setVisible(t.cs);
    ui->wdSDO->setVisible(t.sdo);
    ui->wdFrameGuardTime->setVisible(t.frameGuard);
    // Flag bits from the lowest: chip select active low, SDI falling, SDO falling, LSB first. For
    // example 0x0B (1011) shows Active Low, SDI Falling, SDO Rising and LSB First.
    ui->cbCSEdge->setCurrentIndex(b.iEdgeFlags & 1);
    ui->cbSDIEdge->setCurrentIndex((b.iEdgeFlags >> 1) & 1);
    ui->cbSDOEdge->setCurrentIndex((b.iEdgeFlags >> 2) & 1);
    // The guard time goes to the formatter unscaled and comes back from the parser unscaled, so
    // field, formatter and parser have to share one unit. Digits the format drops are gone at the
    // next store.
    ui->btnFrameGuardTime->setText(dso::FormatTimeValue(double(b.i64FrameGuardTime), 3, false));
    ui->cbBitOrder->setCurrentIndex((b.iEdgeFlags >> 3) & 1);
    ui->spWordSize->setValue(b.iWordSize);
    ui->cbDataValidClks->setCurrentIndex(b.iDataValidClks < 4 ? b.iDataValidClks : 0);
}

// Writes hidden rows as well, with whatever their controls hold. The SPI type is only read on this
// page; the General page writes it.
void EVSPI_Decode::StoreToStruct(VirtualEVStruct *data)
{
    EV_SPI_BUS &b = *static_cast<EVSPI_Struct *>(data)->pBus;
    const int bits = (ui->cbCSEdge->currentIndex() & 1) | (ui->cbSDIEdge->currentIndex() & 1) << 1 |
                     (ui->cbSDOEdge->currentIndex() & 1) << 2 | (ui->cbBitOrder->currentIndex() & 1) << 3;
    // The upper four bits belong to no control here and are kept. With Active Low, SDI Rising, SDO
    // Falling and LSB First, bits is 1 + 4 + 8 = 0x0D, so an old value of 0xA2 becomes 0xAD.
    b.iEdgeFlags = uint8_t((b.iEdgeFlags & 0xF0) | bits);
    b.i64FrameGuardTime = int64_t(dso::ParseSIValue(ui->btnFrameGuardTime->text(), 0));
    b.iWordSize = uint8_t(ui->spWordSize->value());
    // A combo box without a selection has index -1, which would turn into 255 in the cast; it is
    // stored as 0 instead.
    b.iDataValidClks = uint8_t(ui->cbDataValidClks->currentIndex() < 0 ? 0 : ui->cbDataValidClks->currentIndex());
}

// Changes the controls only; the struct keeps its values until StoreToStruct runs. Chip select
// defaults to Active Low, both data edges to Rising.
void EVSPI_Decode::SetDefaults()
{
    ui->cbCSEdge->setCurrentIndex(1);
    ui->cbSDIEdge->setCurrentIndex(0);
    ui->cbSDOEdge->setCurrentIndex(0);
    ui->btnFrameGuardTime->setText(dso::FormatTimeValue(0, 3, false));
    ui->cbBitOrder->setCurrentIndex(0);
    ui->spWordSize->setValue(8);
    ui->cbDataValidClks->setCurrentIndex(0);
}
