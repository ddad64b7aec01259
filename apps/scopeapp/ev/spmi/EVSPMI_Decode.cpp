/*
 * Builds the SPMI decode page's form by hand, in place of a generated UI class: a bar offering to
 * overwrite changed settings, a group of edge rows and a group for the data format. All the work
 * happens in the constructor, where small lambdas create named labels, combo boxes and rows. The
 * data pointer goes straight to the base class, and the body deals only with widgets. Qt's parent
 * links own everything created here, so nothing needs deleting.
 */
#include "apps/scopeapp/ev/spmi/EVSPMI_Decode.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Texts of the EVSPMI_Decode context: lupdate reads the calls made through this class.
struct SPMIDecodeText {
    // Gives the struct a static tr() bound to the EVSPMI_Decode context, so texts are looked up
    // under the page's name although the calls go through a helper.
    Q_DECLARE_TR_FUNCTIONS(EVSPMI_Decode)
};

} // namespace

EVSPMI_Decode::EVSPMI_Decode(VirtualEVStruct *data, QWidget *parent) : VirtualDecodeSettings_EV(data, parent)
{
    // The step is never shown; the form is kept so the page looks like its siblings if it is.
    setObjectName(QStringLiteral("EVSPMI_Decode"));
    resize(620, 346);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowTitle(SPMIDecodeText::tr("Form"));
    auto *top = new QVBoxLayout(this);
    // A width of 0 means that no minimum is set, so only the labels that should line up a column
    // pass one.
    const auto label = [](QWidget *parent, const char *name, const char *text, int width = 0) {
        auto *l = new QLabel(SPMIDecodeText::tr(text), parent);
        l->setObjectName(QLatin1String(name));
        if (width)
            l->setMinimumWidth(width);
        return l;
    };
    // Here the width is set in every case; 0 is harmless because it is also a widget's normal
    // minimum.
    const auto combo = [](QWidget *parent, const char *name, int width) {
        auto *c = new QComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(width);
        return c;
    };
    auto *overwrite = new QWidget(this);
    overwrite->setObjectName(QStringLiteral("wdOverwrite"));
    auto *row = new QHBoxLayout(overwrite);
    row->setContentsMargins(0, 0, 0, 0);
    QLabel *warning = label(overwrite, "lbOverwrite",
                            "The previous settings have been changed. \nDo you want to overwrite the settings to default?");
    warning->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    row->addWidget(warning);
    // make_pair turns the literals into plain char pointers, so both pairs have the same type.
    // Without that the braced list could not be deduced, as the literals differ in length.
    for (const auto &b : {std::make_pair("btnOverwrite", "Overwrite"), std::make_pair("btnCancel", "Cancel")}) {
        auto *button = new QPushButton(SPMIDecodeText::tr(b.second), overwrite);
        button->setObjectName(QLatin1String(b.first));
        row->addWidget(button);
    }
    row->addStretch();
    top->addWidget(overwrite);

    auto *edges = new QGroupBox(SPMIDecodeText::tr("4-wire SPI"), this);
    edges->setObjectName(QStringLiteral("gbEdgeType"));
    auto *edgeRows = new QVBoxLayout(edges);
    // Returns the row's widget and its layout together: callers use the first as parent for new
    // controls and the second to place them. The pointers are captured by value.
    const auto edgeRow = [edges, edgeRows](const char *name) {
        auto *w = new QWidget(edges);
        w->setObjectName(QLatin1String(name));
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        edgeRows->addWidget(w);
        return std::make_pair(w, h);
    };
    auto cs = edgeRow("wdCS");
    cs.second->addWidget(label(cs.first, "lbCSEdge", "Chip Select Edge", 110));
    cs.second->addWidget(combo(cs.first, "cbCSEdge", 140));
    // The stretch takes up the spare width, so the controls stay packed at the left.
    cs.second->addStretch();
    auto sdi = edgeRow("wdSDI");
    sdi.second->addWidget(label(sdi.first, "lbSDIEdge", "SDI Edge"));
    sdi.second->addWidget(combo(sdi.first, "cbSDIEdge", 0));
    sdi.second->addStretch();
    auto sdo = edgeRow("wdSDO");
    sdo.second->addWidget(label(sdo.first, "lbSDOEdge", "SDO Edge"));
    sdo.second->addWidget(combo(sdo.first, "cbSDOEdge", 0));
    sdo.second->addStretch();
    auto guard = edgeRow("wdFrameGuardTime");
    guard.second->addWidget(label(guard.first, "lbFrameGuardTime", "Frame Guard Time"));
    auto *guardButton = new QPushButton(QStringLiteral("10 ns"), guard.first);
    guardButton->setObjectName(QStringLiteral("btnFrameGuardTime"));
    guardButton->setMinimumWidth(140);
    guard.second->addWidget(guardButton);
    guard.second->addStretch();
    top->addWidget(edges);

    auto *format = new QGroupBox(SPMIDecodeText::tr("Data Format"), this);
    format->setObjectName(QStringLiteral("gbDataFormat"));
    auto *grid = new QGridLayout(format);
    grid->addWidget(label(format, "lbBitOrder", "Bit Order", 110), 0, 0);
    grid->addWidget(combo(format, "cbBitOrder", 140), 0, 1);
    grid->addWidget(label(format, "lbWordSize", "Word Size"), 1, 0);
    auto *wordSize = new QSpinBox(format);
    wordSize->setObjectName(QStringLiteral("spWordSize"));
    // A spin box holds its value within its range: the initial 0 is raised to 4 here, and the 8
    // set next lies inside 4 to 32.
    wordSize->setRange(4, 32);
    wordSize->setValue(8);
    wordSize->setSuffix(QStringLiteral(" bits"));
    wordSize->setMinimumWidth(140);
    grid->addWidget(wordSize, 1, 1);
    auto *delay = new QWidget(format);
    delay->setObjectName(QStringLiteral("wdDataValidDelay"));
    auto *delayRow = new QHBoxLayout(delay);
    delayRow->setContentsMargins(0, 0, 0, 0);
    delayRow->addWidget(label(delay, "label_6", "Data Valid From SCLK"));
    delayRow->addWidget(combo(delay, "cbDataValidClks", 80));
    delayRow->addWidget(label(delay, "label_7", "S/R Clock"));
    delayRow->addStretch();
    // Spans both columns, so the label, combo and unit text in this row do not have to fit the
    // column widths of the rows above.
    grid->addWidget(delay, 2, 0, 1, 2);
    top->addWidget(format);
    // Takes the spare height, keeping the groups at the top when the page is taller than its
    // contents.
    top->addStretch();
}
