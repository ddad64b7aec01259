#include "apps/scopeapp/dialogs/DecodeSetting.h"

#include "apps/scopeapp/dialogs/JxClickLineEditor.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopecalc/LaDecodeInfoLoader.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

QPixmap Swatch(int colour)
{
    QPixmap picture(80, 20);
    picture.fill(dso::ChannelColor(colour));
    QPainter painter(&picture);
    painter.setPen(Qt::darkGray);
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

QString FieldText(const char *field, int size)
{
    return QString::fromLatin1(field, int(qstrnlen(field, uint(size))));
}

} // namespace

DecodeSetting::DecodeSetting(CtrlPanelParam *param, const _BUS_DECODE_CFG &cfg, DsoAnalysis *analysis, QWidget *parent)
    : QDialog(parent), m_pParam(param), m_pAnalysis(analysis), m_cfg(cfg)
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(400, 310);
    m_fConstructing = true;
    BuildMenus();
    cbProtocol->addItem(QStringLiteral("---"));
    if (LaDecodeInfoLoader *loader = m_pAnalysis ? m_pAnalysis->GetLaDecodeInfoLoader() : nullptr) {
        cbProtocol->addItems(*loader->GetDecodeNameList());
        // A decode added from the additional-channels dialog carries the decoder's display name,
        // the list the decoders' own names: the decode is shown (and kept) under its own name,
        // with its settings, so that an edit does not lose the protocol.
        const QString stored = FieldText(m_cfg.szDecodeName, sizeof m_cfg.szDecodeName);
        const int at = loader->GetDecodeDisplayNameLists()->indexOf(stored);
        if (cbProtocol->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0 && at >= 0 &&
            at < loader->GetDecodeNameList()->size()) {
            const QByteArray own = loader->GetDecodeNameList()->at(at).toLatin1();
            if (own.size() < int(sizeof m_cfg.szDecodeName)) {
                std::memset(m_cfg.szDecodeName, 0, sizeof m_cfg.szDecodeName);
                std::memcpy(m_cfg.szDecodeName, own.constData(), size_t(own.size()));
            }
        }
    }
    bnThreshold->installEventFilter(this);
    refreshForm();
    m_fConstructing = false;
}

void DecodeSetting::BuildForm()
{
    setObjectName(QStringLiteral("DecodeSetting"));
    setWindowTitle(tr("Decode Settings"));
    setFont(QFont(QStringLiteral("Arial"), 10));
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/WZK_BN_ADV.png")));
    setSizeGripEnabled(false);
    auto *gridLayout = new QGridLayout(this);
    gridLayout->setContentsMargins(5, 5, 5, 5);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    auto *grid = new QGridLayout(widget);
    grid->setSpacing(5);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto label = [&](const char *name, const QString &text, int row) {
        auto *l = new QLabel(text, widget);
        l->setObjectName(QLatin1String(name));
        grid->addWidget(l, row, 0);
        return l;
    };
    label("label", tr("Name"), 0);
    edName = new QLineEdit(widget);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setAlignment(Qt::AlignCenter);
    edName->setMaxLength(31);
    grid->addWidget(edName, 0, 1);
    label("label_2", tr("Color"), 1);
    bnColor = new QToolButton(widget);
    bnColor->setObjectName(QStringLiteral("bnColor"));
    bnColor->setIconSize(QSize(80, 20));
    bnColor->setPopupMode(QToolButton::InstantPopup);
    bnColor->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    grid->addWidget(bnColor, 1, 1);
    label("label_3", tr("Display Value Type"), 2);
    bnDisplayType = new QPushButton(QStringLiteral("HEX"), widget);
    bnDisplayType->setObjectName(QStringLiteral("bnDisplayType"));
    grid->addWidget(bnDisplayType, 2, 1);
    label("label_4", tr("Bus Decode"), 4);
    fmProtocol = new QFrame(widget);
    fmProtocol->setObjectName(QStringLiteral("fmProtocol"));
    auto *h = new QHBoxLayout(fmProtocol);
    h->setSpacing(5);
    h->setContentsMargins(40, 0, 0, 0);
    cbProtocol = new QComboBox(fmProtocol);
    cbProtocol->setObjectName(QStringLiteral("cbProtocol"));
    h->addWidget(cbProtocol, 1);
    bnProtocolSetting = new QToolButton(fmProtocol);
    bnProtocolSetting->setObjectName(QStringLiteral("bnProtocolSetting"));
    bnProtocolSetting->setText(QStringLiteral("..."));
    bnProtocolSetting->setIcon(QIcon(QStringLiteral(":/Pic/res/WZK_BN_ADV.png")));
    h->addWidget(bnProtocolSetting);
    grid->addWidget(fmProtocol, 5, 0, 1, 2);
    lbThreshold = label("lbThreshold", tr("Threshold"), 6);
    bnThreshold = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnSpinIcon.png")), QStringLiteral("1.6V"), widget);
    bnThreshold->setObjectName(QStringLiteral("bnThreshold"));
    grid->addWidget(bnThreshold, 6, 1);
    gridLayout->addWidget(widget, 0, 0);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    auto *bottom = new QHBoxLayout();
    bottom->addStretch(1);
    pbOK = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")), tr("OK"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbCancel = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")), tr("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    for (QPushButton *b : {pbOK, pbCancel}) {
        b->setMinimumWidth(80);
        b->setFocusPolicy(Qt::ClickFocus);
        bottom->addWidget(b);
    }
    gridLayout->addLayout(bottom, 2, 0);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    connect(pbOK, &QPushButton::clicked, this, &DecodeSetting::on_pbOK_clicked);
    connect(pbCancel, &QPushButton::clicked, this, &DecodeSetting::on_pbCancel_clicked);
    connect(cbProtocol, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DecodeSetting::on_cbProtocol_currentIndexChanged);
    connect(bnProtocolSetting, &QToolButton::clicked, this, &DecodeSetting::on_bnProtocolSetting_clicked);
    connect(bnThreshold, &QPushButton::clicked, this, &DecodeSetting::on_bnThreshold_clicked);
}

void DecodeSetting::BuildMenus()
{
    displayMenu = new QMenu(bnDisplayType);
    const std::pair<const char *, int> types[] = {{"Hex", 0}, {"Dec", 3}, {"Oct", 2}, {"Bin", 1}, {"ASCII", 4},
                                                  {"Analog", 5}, {"Analog(2' Comp.)", 6}, {"Value(2' Comp.)", 7}};
    for (const auto &t : types)
        displayMenu->addAction(tr(t.first))->setData(t.second);
    bnDisplayType->setMenu(displayMenu);
    connect(displayMenu, &QMenu::triggered, this, &DecodeSetting::on_DisplayMenu_clicked);
    colorMenu = new QMenu(bnColor);
    colorMenu->setStyleSheet(QStringLiteral("icon-size: 80px 20px;height: %1px; width: %2px;").arg(16 * 27).arg(84));
    for (int i = 0; i < 16; ++i)
        colorMenu->addAction(QIcon(Swatch(i)), QString())->setData(i);
    bnColor->setMenu(colorMenu);
    connect(colorMenu, &QMenu::triggered, this, &DecodeSetting::on_ColorMenu_clicked);
}

void DecodeSetting::refreshForm()
{
    // The stored name changes only at OK: refreshing it later would throw away what was typed.
    if (m_fConstructing)
        edName->setText(FieldText(m_cfg.szBusName, sizeof m_cfg.szBusName));
    const int colour = uint8_t(m_cfg.cColor) == 255 ? 7 : uint8_t(m_cfg.cColor);
    if (colour < 16)
        bnColor->setIcon(colorMenu->actions().at(colour)->icon());
    else
        bnColor->setIcon(QIcon()); // no swatch for an index outside the palette
    for (QAction *a : displayMenu->actions())
        if (a->data().toInt() == m_cfg.byFormat)
            bnDisplayType->setText(a->text());
    const int item = cbProtocol->findText(FieldText(m_cfg.szDecodeName, sizeof m_cfg.szDecodeName),
                                          Qt::MatchExactly | Qt::MatchCaseSensitive);
    {
        const QSignalBlocker quiet(cbProtocol);
        cbProtocol->setCurrentIndex(item < 0 ? 0 : item);
    }
    if (m_cfg.fAnalog) {
        bnThreshold->setText(dso::FormatVoltage(double(m_cfg.iThreshold[0]) * 1000.0, 1000, true));
        lbThreshold->show();
        bnThreshold->show();
    } else {
        lbThreshold->hide();
        bnThreshold->hide();
    }
}

void DecodeSetting::SetThresholds(int millivolts)
{
    std::fill(std::begin(m_cfg.iThreshold), std::end(m_cfg.iThreshold), millivolts);
}

void DecodeSetting::on_DisplayMenu_clicked(QAction *pAction)
{
    if (!pAction)
        return;
    m_cfg.byFormat = uint8_t(pAction->data().toInt());
    bnDisplayType->setText(pAction->text());
}

void DecodeSetting::on_ColorMenu_clicked(QAction *pAction)
{
    if (!pAction)
        return;
    m_cfg.cColor = int8_t(pAction->data().toInt());
    bnColor->setIcon(pAction->icon());
    bnColor->setText(pAction->text() + QStringLiteral("  "));
}

void DecodeSetting::on_cbProtocol_currentIndexChanged(int)
{
    on_bnProtocolSetting_clicked();
}

void DecodeSetting::on_bnProtocolSetting_clicked()
{
    if (m_fConstructing)
        return;
    const QString text = cbProtocol->currentText();
    const QByteArray latin1 = text.toLatin1();
    if (text != FieldText(m_cfg.szDecodeName, sizeof m_cfg.szDecodeName) && latin1.size() < 64) {
        std::memset(m_cfg.szDecodeName, 0, sizeof m_cfg.szDecodeName);
        std::memcpy(m_cfg.szDecodeName, latin1.constData(), size_t(latin1.size()));
        // A new decoder starts from its own defaults.
        m_cfg.wDecoderWord = 0;
        m_cfg.wChCount = 0;
        m_cfg.uDecoderField = 0;
        m_cfg.u64SampleRate = 0;
        std::memset(m_cfg.uParams, 0, sizeof m_cfg.uParams);
        std::memset(m_cfg.uChannelMap, 0, sizeof m_cfg.uChannelMap);
        SetThresholds(1600);
        refreshForm();
    }
    if (m_cfg.szDecodeName[0] && m_pAnalysis)
        m_pAnalysis->OpenDecodeSettingDlg(m_pParam, &m_cfg);
}

void DecodeSetting::on_bnThreshold_clicked()
{
    auto *editor = new JxClickLineEditor(bnThreshold->text(), 0, bnThreshold);
    editor->setGeometry(QRect(QPoint(0, 0), bnThreshold->size()));
    connect(editor, &JxClickLineEditor::sig_TextEditFinished, this, &DecodeSetting::on_ThresClickLineEditUpdated);
    editor->show();
}

void DecodeSetting::on_ThresClickLineEditUpdated(int, const QString &strText)
{
    const double microvolts = dso::ParseSIValue(strText, 2);
    const double mv = std::isfinite(microvolts) ? std::trunc(microvolts / 1000.0) : 0.0;
    SetThresholds(int(std::clamp(mv, -2147483648.0, 2147483647.0)));
    refreshForm();
    update();
}

bool DecodeSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == bnThreshold && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        SetThresholds(int(m_cfg.iThreshold[0] + int64_t(delta) * 100 / 120));
        refreshForm();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DecodeSetting::on_pbOK_clicked()
{
    const QByteArray protocol = cbProtocol->currentText().toLatin1();
    if (protocol.size() < 64) {
        std::memset(m_cfg.szDecodeName, 0, sizeof m_cfg.szDecodeName);
        std::memcpy(m_cfg.szDecodeName, protocol.constData(), size_t(protocol.size()));
    }
    if (!edName->text().isEmpty()) {
        const QByteArray name = edName->text().toLatin1().left(int(sizeof m_cfg.szBusName) - 1);
        std::memset(m_cfg.szBusName, 0, sizeof m_cfg.szBusName);
        std::memcpy(m_cfg.szBusName, name.constData(), size_t(name.size()));
    }
    accept();
}

void DecodeSetting::on_pbCancel_clicked()
{
    reject();
}
