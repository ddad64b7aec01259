/*
 * Edits copies of a chart's line colours, its x range and its y limits. The constructor builds the
 * form, copies its arguments into m_lines and m_settings and fills the controls from them. Colour
 * changes go into m_lines at once and widths when another line is chosen, whereas the axis
 * settings are read from the controls only on OK. Since Cancel does not undo the changes in
 * m_lines, a caller should take results only after the dialog was accepted.
 */
#include "apps/mixscope/widgets/charts/JxGraphicSettingDlg.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The index is also the power of 1,000 that unitFactor computes, so the order of the texts must
// not change.
const char *const kUnitTexts[] = {"ps", "ns", "us", "ms", "s"};
constexpr int kFirstUnit = 1; // ns; the dialog never offers ps
constexpr int kLastUnit = 4;  // s

// The swatch has the same 80 x 20 size as the icons of the colour button and the colour menu.
QIcon makeColorSwatch(const QColor &color)
{
    QPixmap pixmap(80, 20);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Picoseconds in one unit of kUnitTexts: 1,000 for index 1 (ns) and 1,000,000,000,000 for index 4
// (s).
quint64 unitFactor(int unit)
{
    quint64 factor = 1;
    for (int i = 0; i < unit; ++i)
        factor *= 1000;
    return factor;
}

} // namespace

JxGraphicSettingDlg::JxGraphicSettingDlg(const QVector<GraphLineSetting> &lines, const QStringList &names,
                                         const QString &yUnit, const GraphViewSettings &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    BuildForm();

    // 1. The largest unit in which the period is still a whole number.
    m_iUnit = kFirstUnit;
    // A period of 5,000,000 ps is 5,000 ns, which divides by 1,000, so the unit rises to us; there
    // it is 5 and the loop stops. 1,500,000 ps stays at 1,500 ns. The lower bound of 1 keeps a
    // period below 1 ns at ns, because 0 % 1000 would be 0 in every unit and the loop would climb
    // to s.
    while (m_iUnit < kLastUnit && std::max<quint64>(settings.u64Period / unitFactor(m_iUnit), 1) % 1000 == 0)
        ++m_iUnit;
    bnXRangeUnit->setText(QString::fromLatin1(kUnitTexts[m_iUnit]));

    // 2.
    spYMax->setRange(-1000, 1000);
    spYMin->setRange(-1000, 1000);
    cbViewRange->addItems({tr("View All"), tr("View Last Point(s)"), tr("View Last Period"), tr("View Selected Range")});
    cbYRange->addItems({tr("Auto Scale"), tr("User Defined")});
    lbYMax_Unit->setText(yUnit);
    lbYMin_Unit->setText(yUnit);

    // 3.
    m_lines = lines;
    m_names = names;
    m_settings = settings;
    // The shorter list decides, so that each entry of the box has both a name and a line, and its
    // index is valid in both lists.
    m_iLineCount = std::min(m_lines.size(), m_names.size());
    for (int i = 0; i < m_iLineCount; ++i)
        cbModelSel->addItem(MakeLineIcon(m_lines[i].color), m_names[i]);

    // 4.
    m_pColorMenu = new QMenu(this);
    m_pColorMenu->setStyleSheet(QStringLiteral("icon-size: 80px 20px;height: %1px; width: %2px;").arg(405).arg(84));
    for (const QColor &color : GraphColorTable())
        m_pColorMenu->addAction(makeColorSwatch(color), QString());
    // The actions were added in the order of GraphColorTable(), and onbnColorMenu_clicked turns an
    // action's position back into a colour. Another entry among them would shift that match.
    bnColorSel->setMenu(m_pColorMenu);
    connect(m_pColorMenu, &QMenu::triggered, this, &JxGraphicSettingDlg::onbnColorMenu_clicked);

    // 5.
    if (m_settings.iYChoice != 0) {
        spYMax->setValue(m_settings.dbYMax);
        spYMin->setValue(m_settings.dbYMin);
    } else {
        // Starting values in case the user switches to User Defined. While Auto Scale stays
        // selected, OK does not store them.
        spYMax->setValue(10);
        spYMin->setValue(-10);
    }

    // 6.
    cbViewRange->setCurrentIndex(m_settings.iViewMode);
    cbYRange->setCurrentIndex(m_settings.iYChoice);
    // The boxes are not connected yet, so setting their index has run no slot, and both slots are
    // called by hand to show the right fields. The first needs m_settings and m_iUnit, which is
    // why those are set earlier.
    on_XAxisRangeSelChanged(m_settings.iViewMode);
    on_YAxisRangeSelChanged(m_settings.iYChoice);

    // 7. The width is kept per line but not edited here.
    label->hide();
    spLineWidth->hide();

    // 8.
    cbModelSel->setCurrentIndex(0);
    connect(cbModelSel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &JxGraphicSettingDlg::on_cbModelChanged);
    connect(cbViewRange, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &JxGraphicSettingDlg::on_XAxisRangeSelChanged);
    connect(cbYRange, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &JxGraphicSettingDlg::on_YAxisRangeSelChanged);

    // 9.
    if (m_iLineCount > 0) {
        ShowLine(0);
        m_iSelectedLine = 0;
    }
}

JxGraphicSettingDlg::~JxGraphicSettingDlg() = default;

void JxGraphicSettingDlg::BuildForm()
{
    setObjectName(QStringLiteral("JxGraphicSettingDlg"));
    setWindowTitle(tr("Graphic Settings"));
    resize(350, 433);
    setMinimumWidth(350);
    QFont font(QStringLiteral("Arial"), 10);
    font.setBold(false);
    setFont(font);

    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // Ties the dialog to its size hint: it shrinks and grows as the range slots hide and show
    // fields, and the user cannot resize it.
    verticalLayout_2->setSizeConstraint(QLayout::SetFixedSize);

    groupBox = new QGroupBox(tr("Line Display Setting"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setMinimumWidth(325);
    verticalLayout = new QVBoxLayout(groupBox);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    cbModelSel = new QComboBox(groupBox);
    cbModelSel->setObjectName(QStringLiteral("cbModelSel"));
    verticalLayout->addWidget(cbModelSel);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    label_2 = new QLabel(tr("Line Color"), groupBox);
    label_2->setObjectName(QStringLiteral("label_2"));
    horizontalLayout->addWidget(label_2);
    bnColorSel = new QPushButton(groupBox);
    bnColorSel->setObjectName(QStringLiteral("bnColorSel"));
    bnColorSel->setIconSize(QSize(80, 20));
    horizontalLayout->addWidget(bnColorSel);
    verticalLayout->addLayout(horizontalLayout);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    label = new QLabel(tr("Line Width"), groupBox);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout_2->addWidget(label);
    spLineWidth = new QSpinBox(groupBox);
    spLineWidth->setObjectName(QStringLiteral("spLineWidth"));
    // ShowLine puts the stored width into this box, which clamps it, and the clamped value is
    // written back later even though the box is hidden. A width of 0 comes back as 1.
    spLineWidth->setRange(1, 10);
    horizontalLayout_2->addWidget(spLineWidth);
    verticalLayout->addLayout(horizontalLayout_2);
    verticalLayout_2->addWidget(groupBox);

    groupBox_2 = new QGroupBox(tr("X Axis"), this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    gridLayout_2 = new QGridLayout(groupBox_2);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    cbViewRange = new QComboBox(groupBox_2);
    cbViewRange->setObjectName(QStringLiteral("cbViewRange"));
    gridLayout_2->addWidget(cbViewRange, 0, 0);
    edXRange = new QLineEdit(groupBox_2);
    edXRange->setObjectName(QStringLiteral("edXRange"));
    gridLayout_2->addWidget(edXRange, 2, 0);
    lbXRangeUnit = new QLabel(tr("Point(s)"), groupBox_2);
    lbXRangeUnit->setObjectName(QStringLiteral("lbXRangeUnit"));
    lbXRangeUnit->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    gridLayout_2->addWidget(lbXRangeUnit, 2, 1);
    bnXRangeUnit = new QPushButton(QStringLiteral("ns"), groupBox_2);
    bnXRangeUnit->setObjectName(QStringLiteral("bnXRangeUnit"));
    gridLayout_2->addWidget(bnXRangeUnit, 2, 2);
    verticalLayout_2->addWidget(groupBox_2);

    groupBox_3 = new QGroupBox(tr("Y Axis"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    verticalLayout_3 = new QVBoxLayout(groupBox_3);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    cbYRange = new QComboBox(groupBox_3);
    cbYRange->setObjectName(QStringLiteral("cbYRange"));
    verticalLayout_3->addWidget(cbYRange);
    // Pointers are taken by reference because the lambda creates the widgets and stores them in
    // the members passed in.
    auto yRow = [this](QHBoxLayout *&row, const char *rowName, QLabel *&text, const char *textName,
                       const QString &caption, QDoubleSpinBox *&spin, const char *spinName, QLabel *&unit,
                       const char *unitName) {
        row = new QHBoxLayout();
        row->setObjectName(QLatin1String(rowName));
        row->setContentsMargins(50, 0, 0, 0);
        text = new QLabel(caption, groupBox_3);
        text->setObjectName(QLatin1String(textName));
        row->addWidget(text);
        spin = new QDoubleSpinBox(groupBox_3);
        spin->setObjectName(QLatin1String(spinName));
        // The spin box clamps to this range and rounds to its default two decimals, and OK stores
        // what it shows: 2500 becomes 1000, and 0.126 becomes 0.13.
        spin->setRange(-1000, 1000);
        row->addWidget(spin);
        // The text holds only until the constructor sets the caller's y unit.
        unit = new QLabel(QStringLiteral("A"), groupBox_3);
        unit->setObjectName(QLatin1String(unitName));
        row->addWidget(unit);
        verticalLayout_3->addLayout(row);
    };
    yRow(horizontalLayout_3, "horizontalLayout_3", lbYMax, "lbYMax", tr("Maximum"), spYMax, "spYMax", lbYMax_Unit,
         "lbYMax_Unit");
    yRow(horizontalLayout_4, "horizontalLayout_4", lbYMin, "lbYMin", tr("Minimum"), spYMin, "spYMin", lbYMin_Unit,
         "lbYMin_Unit");
    verticalLayout_2->addWidget(groupBox_3);

    horizontalLayout_5 = new QHBoxLayout();
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pbOK = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")), tr("OK"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    horizontalLayout_5->addWidget(pbOK);
    pbCancel = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")), tr("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    horizontalLayout_5->addWidget(pbCancel);
    verticalLayout_2->addLayout(horizontalLayout_5);

    // The buttons' slots by their object names, made explicit.
    connect(pbOK, &QPushButton::clicked, this, &JxGraphicSettingDlg::on_pbOK_clicked);
    connect(pbCancel, &QPushButton::clicked, this, &JxGraphicSettingDlg::on_pbCancel_clicked);
    connect(bnXRangeUnit, &QPushButton::clicked, this, &JxGraphicSettingDlg::on_bnXRangeUnit_clicked);
}

// An index outside the list gives the first line, or a default-constructed setting when there are
// no lines.
GraphLineSetting JxGraphicSettingDlg::GetLineSetting(int j) const
{
    if (j < 0 || j >= m_lines.size())
        return m_lines.value(0);
    return m_lines[j];
}

void JxGraphicSettingDlg::ShowLine(int index)
{
    // A combo box reports -1 when nothing is selected; the line shown before then stays the
    // selected one.
    if (index < 0 || index >= m_lines.size())
        return;
    bnColorSel->setIcon(makeColorSwatch(m_lines[index].color));
    spLineWidth->setValue(m_lines[index].iWidth);
    m_iSelectedLine = index;
}

void JxGraphicSettingDlg::on_cbModelChanged(int index)
{
    if (m_iSelectedLine >= 0 && m_iSelectedLine < m_lines.size())
        m_lines[m_iSelectedLine].iWidth = spLineWidth->value();
    ShowLine(index);
}

void JxGraphicSettingDlg::onbnColorMenu_clicked(QAction *action)
{
    const int k = m_pColorMenu->actions().indexOf(action);
    const int line = cbModelSel->currentIndex();
    if (k < 0 || k >= kGraphColorCount || line < 0 || line >= m_lines.size())
        return;
    m_lines[line].color = GraphColorTable()[size_t(k)];
    bnColorSel->setIcon(action->icon());
    bnColorSel->setText(action->text() + QStringLiteral("  "));
    // Keeps the sample beside the line's name in step with its new colour.
    cbModelSel->setItemIcon(line, MakeLineIcon(m_lines[line].color));
}

void JxGraphicSettingDlg::on_XAxisRangeSelChanged(int choice)
{
    // View All (0) and View Selected Range (3) take no number here, so the whole row is hidden for
    // them. For the other two the text is filled again from m_settings, which drops a number typed
    // but not yet accepted, so a point count is never taken over as a period.
    edXRange->setVisible(choice == 1 || choice == 2);
    lbXRangeUnit->setVisible(choice == 1);
    bnXRangeUnit->setVisible(choice == 2);
    if (choice == 1) {
        edXRange->setText(QString::number(m_settings.u64Points));
    } else if (choice == 2) {
        // A period under 1 ns is not shown; the field offers 100 instead. Otherwise picoseconds
        // become the current unit in two steps: 5,000,000 ps in us gives 5,000 ns, divided by
        // unitFactor(1) = 1,000, which is 5.
        if (m_settings.u64Period < 1000)
            edXRange->setText(QStringLiteral("100"));
        else
            edXRange->setText(QString::number(double(m_settings.u64Period) * 0.001 / double(unitFactor(m_iUnit - 1)),
                                              'g', 6));
    }
}

void JxGraphicSettingDlg::on_YAxisRangeSelChanged(int choice)
{
    const bool user = choice == 1;
    // The casts give the braced list one element type; with labels and spin boxes mixed, the
    // compiler could not deduce it.
    for (QWidget *w : {static_cast<QWidget *>(lbYMax), static_cast<QWidget *>(spYMax),
                       static_cast<QWidget *>(lbYMax_Unit), static_cast<QWidget *>(lbYMin),
                       static_cast<QWidget *>(spYMin), static_cast<QWidget *>(lbYMin_Unit)})
        w->setVisible(user);
}

void JxGraphicSettingDlg::on_bnXRangeUnit_clicked()
{
    // Goes from ns through us and ms to s and back to ns. The number in the field is not
    // converted, so 5 us becomes 5 ms after one click.
    m_iUnit = m_iUnit >= kLastUnit ? kFirstUnit : m_iUnit + 1;
    bnXRangeUnit->setText(QString::fromLatin1(kUnitTexts[m_iUnit]));
}

void JxGraphicSettingDlg::on_pbOK_clicked()
{
    // on_cbModelChanged saves a width only when another line is chosen, so the line still shown
    // has to be saved here.
    if (m_iSelectedLine >= 0 && m_iSelectedLine < m_lines.size())
        m_lines[m_iSelectedLine].iWidth = spLineWidth->value();
    bool read = false;
    // Accepts whole numbers only. A text such as 1.5 or 1.23457e+06 leaves read false, and the
    // previous count and period stay while the view mode is still taken over.
    const quint64 number = edXRange->text().toULongLong(&read, 10);
    m_settings.iViewMode = cbViewRange->currentIndex();
    if (read) {
        // A count of 0 would leave the newest-N range without points: the previous N stays,
        // as for a text that is not a number.
        if (m_settings.iViewMode == 1 && number > 0)
            m_settings.u64Points = number;
        if (m_settings.iViewMode == 2) {
            // The product is formed in double because it could wrap in 64 bits: 20,000,000 s are
            // 2e19 ps, above the limit of about 1.8e19, and are stored as the largest quint64. The
            // comparison comes before the cast, since converting a double that does not fit is
            // undefined.
            const double ps = double(number) * double(unitFactor(m_iUnit));
            m_settings.u64Period = ps >= 18446744073709551615.0 ? ~quint64(0) : quint64(ps);
        }
    }
    m_settings.iYChoice = cbYRange->currentIndex();
    // Under Auto Scale the earlier user limits are kept, so that they are still there when the
    // user returns to User Defined.
    if (m_settings.iYChoice != 0) {
        m_settings.dbYMax = spYMax->value();
        m_settings.dbYMin = spYMin->value();
    }
    accept();
}

void JxGraphicSettingDlg::on_pbCancel_clicked()
{
    reject();
}
