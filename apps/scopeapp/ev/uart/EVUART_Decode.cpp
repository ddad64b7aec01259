/*
 * Builds the form in code and copies its choices to and from the bus record that the UART data
 * block points to. Storing writes list positions, not the numbers shown, so the order of the
 * entries is part of the stored format. Loading turns the same positions back into selections,
 * hides the overwrite prompt, and enables the frame lists according to the auto-detect flag. That
 * flag shares a byte with this page's two check boxes but is written by the General page, so
 * storing here has to leave it alone. Defaults change the widgets alone; the record follows at the
 * next store.
 */
#include "apps/scopeapp/ev/uart/EVUART_Decode.h"

#include "apps/scopeapp/ev/uart/EVUART_Struct.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Ui {

// Holds plain pointers to the widgets. Each widget gets a Qt parent below the page and is deleted
// with it, so this class frees nothing.
class EVUART_Decode
{
    // The form's texts are the page's: lupdate files them under its name too.
    Q_DECLARE_TR_FUNCTIONS(EVUART_Decode)

public:
    QWidget *wdOverwrite;
    QLabel *lbOverwrite, *lbImage;
    QPushButton *btnOverwrite, *btnCancel;
    QComboBox *cbDataBits, *cbPolarity, *cbParity, *cbStopBits, *cbRptSize;
    QCheckBox *ckMSBFirst, *ckInvertBits;

    void setupUi(QWidget *page)
    {
        page->setObjectName(QStringLiteral("EVUART_Decode"));
        page->resize(643, 262);
        page->setFont(QFont(QStringLiteral("Arial")));
        page->setWindowTitle(tr("Form"));
        auto *top = new QVBoxLayout(page);
        wdOverwrite = new QWidget(page);
        wdOverwrite->setObjectName(QStringLiteral("wdOverwrite"));
        auto *prompt = new QHBoxLayout(wdOverwrite);
        prompt->setContentsMargins(0, 0, 0, 0);
        lbOverwrite = new QLabel(tr("The previous settings have been changed. \nDo you want to overwrite the "
                                    "settings to default?"),
                                 wdOverwrite);
        lbOverwrite->setObjectName(QStringLiteral("lbOverwrite"));
        lbOverwrite->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        btnOverwrite = new QPushButton(tr("Overwrite"), wdOverwrite);
        btnOverwrite->setObjectName(QStringLiteral("btnOverwrite"));
        btnCancel = new QPushButton(tr("Cancel"), wdOverwrite);
        btnCancel->setObjectName(QStringLiteral("btnCancel"));
        prompt->addWidget(lbOverwrite);
        prompt->addWidget(btnOverwrite);
        prompt->addWidget(btnCancel);
        prompt->addStretch();
        top->addWidget(wdOverwrite);

        auto *format = new QGroupBox(tr("Format"), page);
        format->setObjectName(QStringLiteral("gbFormat"));
        auto *rows = new QVBoxLayout(format);
        rows->setContentsMargins(6, 6, 6, 6);
        // Stacks a label over a list and gives that column stretch 1. With two such columns and a
        // closing stretch of 3, each column takes about a fifth of the spare width, so both rows
        // line up.
        const auto pair = [format](QHBoxLayout *row, const char *labelName, const QString &text,
                                   const char *comboName, const QStringList &items) {
            auto *column = new QVBoxLayout;
            auto *label = new QLabel(text, format);
            label->setObjectName(QLatin1String(labelName));
            auto *combo = new QComboBox(format);
            combo->setObjectName(QLatin1String(comboName));
            combo->addItems(items);
            column->addWidget(label);
            column->addWidget(combo);
            row->addLayout(column, 1);
            return combo;
        };
        QStringList bits;
        // The position is the number of data bits minus 4: 4 bits sit at 0, 8 bits at 4 and 16
        // bits at 12. SetDefaults relies on this when it picks position 4.
        for (int n = 4; n <= 16; ++n)
            bits << QString::number(n);
        auto *first = new QHBoxLayout;
        first->setSpacing(3);
        cbDataBits = pair(first, "lbDataBits", tr("Data Bits"), "cbDataBits", bits);
        cbPolarity = pair(first, "lbPolarity", tr("Polarity"), "cbPolarity", {tr("Idle High"), tr("Idle Low")});
        first->addStretch(3);
        rows->addLayout(first);
        auto *second = new QHBoxLayout;
        second->setSpacing(3);
        cbParity = pair(second, "lbParity", tr("Parity"), "cbParity",
                        {tr("None"), tr("Old"), tr("Even"), tr("Mark"), tr("Space")});
        // Steps of half a bit: position i stands for 1 + i/2 stop bits, so position 3 is 2.5.
        cbStopBits = pair(second, "lbStopBits", tr("Stop Bits"), "cbStopBits",
                          {"1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5"});
        second->addStretch(3);
        rows->addLayout(second);
        lbImage = new QLabel(format);
        lbImage->setObjectName(QStringLiteral("lbImage"));
        rows->addWidget(lbImage);
        auto *checks = new QHBoxLayout;
        ckMSBFirst = new QCheckBox(tr("MSB First"), format);
        ckMSBFirst->setObjectName(QStringLiteral("ckMSBFirst"));
        ckInvertBits = new QCheckBox(tr("Invert Bits"), format);
        ckInvertBits->setObjectName(QStringLiteral("ckInvertBits"));
        checks->addWidget(ckMSBFirst);
        checks->addWidget(ckInvertBits);
        checks->addStretch();
        rows->addLayout(checks);
        auto *report = new QHBoxLayout;
        auto *label = new QLabel(tr("Report Size:"), format);
        label->setObjectName(QStringLiteral("label"));
        cbRptSize = new QComboBox(format);
        cbRptSize->setObjectName(QStringLiteral("cbRptSize"));
        cbRptSize->addItems({"16", "32"});
        report->addWidget(label);
        report->addWidget(cbRptSize);
        report->addStretch();
        rows->addLayout(report);
        top->addWidget(format);
        top->addStretch();
    }
};

} // namespace Ui

EVUART_Decode::EVUART_Decode(VirtualEVStruct *data, QWidget *parent)
    : VirtualDecodeSettings_EV(data, parent), ui(new Ui::EVUART_Decode)
{
    ui->setupUi(this);
    // Matches on_<object>_<signal> slots to children by object name, so it has to come after
    // setupUi has created and named them.
    QMetaObject::connectSlotsByName(this);
}

// Defined here, not in the header, because the unique_ptr needs the complete Ui class to delete it
// and the header only declares that class.
EVUART_Decode::~EVUART_Decode() = default;

void EVUART_Decode::StoreToStruct(VirtualEVStruct *data)
{
    // The cast is unchecked: the caller must pass an EVUART_Struct whose pBus is set. The
    // reference makes the writes below go straight into the shared bus record.
    EV_UART_BUS &b = *static_cast<EVUART_Struct *>(data)->pBus;
    // A list with no selection reports -1, which would become 255 as a byte; it is stored as 0
    // instead. The longest list has 13 entries, so a valid position fits.
    const auto code = [](QComboBox *c) { return uint8_t(c->currentIndex() < 0 ? 0 : c->currentIndex()); };
    b.iDataBits = code(ui->cbDataBits);
    b.iParity = code(ui->cbParity);
    b.iPolarity = code(ui->cbPolarity);
    b.iStopBits = code(ui->cbStopBits);
    b.iReportSize = code(ui->cbRptSize);
    // Clears this page's two bits and sets them again from the check boxes. The other bits,
    // kAutoDetect among them, keep their values, so a plain assignment here would lose them.
    b.iFlags = uint8_t((b.iFlags & ~(uartev::kMsbFirst | uartev::kInvertBits)) |
                       (ui->ckMSBFirst->isChecked() ? uartev::kMsbFirst : 0) |
                       (ui->ckInvertBits->isChecked() ? uartev::kInvertBits : 0));
}

void EVUART_Decode::LoadFromStruct(VirtualEVStruct *data)
{
    const EV_UART_BUS &b = *static_cast<EVUART_Struct *>(data)->pBus;
    // The casts give the list one element type. The children are hidden one by one as well as
    // their container, so showing wdOverwrite alone later would not bring the prompt's text and
    // buttons back.
    for (QWidget *w : {static_cast<QWidget *>(ui->btnOverwrite), static_cast<QWidget *>(ui->btnCancel),
                       static_cast<QWidget *>(ui->lbOverwrite), ui->wdOverwrite})
        w->hide();
    // A code without an entry (a file may carry one) shows no entry and is stored as 0.
    const auto show = [](QComboBox *c, int code) { c->setCurrentIndex(code < c->count() ? code : -1); };
    show(ui->cbDataBits, b.iDataBits);
    show(ui->cbParity, b.iParity);
    show(ui->cbPolarity, b.iPolarity);
    show(ui->cbStopBits, b.iStopBits);
    show(ui->cbRptSize, b.iReportSize);
    ui->ckInvertBits->setChecked(b.iFlags & uartev::kInvertBits);
    ui->ckMSBFirst->setChecked(b.iFlags & uartev::kMsbFirst);
    // The frame lists are open to the user only while auto-detect is off. The General page clears
    // the flag in both its load and its store, and this loop then undoes the disabling done by
    // SetDefaults.
    const bool given = !(b.iFlags & uartev::kAutoDetect);
    for (QComboBox *c : {ui->cbDataBits, ui->cbParity, ui->cbPolarity, ui->cbStopBits})
        c->setEnabled(given);
}

void EVUART_Decode::SetDefaults()
{
    // Position 4 is 8 data bits. The zeros below select no parity, idle high, one stop bit and a
    // report size of 16.
    ui->cbDataBits->setCurrentIndex(4);
    ui->cbParity->setCurrentIndex(0);
    ui->cbPolarity->setCurrentIndex(0);
    ui->ckInvertBits->setChecked(false);
    ui->cbStopBits->setCurrentIndex(0);
    ui->ckMSBFirst->setChecked(false);
    ui->cbRptSize->setCurrentIndex(0);
    for (QComboBox *c : {ui->cbDataBits, ui->cbParity, ui->cbPolarity, ui->cbStopBits, ui->cbRptSize})
        c->setEnabled(false);
}
