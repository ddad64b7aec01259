// The right-button menu that ends a rubber band on the waveforms: the band's part in the zone
// view, and the two quick saves of the whole waveform (CSV and picture).
#include "apps/scopeapp/waveform/parts/WfmContextMenu.h"
#include "apps/scopeapp/waveform/parts/WfmMouse.h"

#include "apps/scopeapp/files/SaveAsSetting.h"
#include "apps/scopeapp/files/SiblingFile.h"
#include "core/seams/ModalDialogs.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTextStream>

#include <algorithm>

namespace {

// Shows a menu where a rubber band ends and carries out the entry chosen from it. The entries come
// from a constant table whose ids travel in the actions' data, so the click handler switches on
// the id and not on the translated text. The zone view entry turns the band, read from the mouse
// part, into fractions of the zone's plot area. Both saves start from quickSaveSetting, ask for a
// name and write through a SiblingFile, which is placed only when every earlier step has
// succeeded.
struct MenuEntry
{
    int id;
    const char *text;   // null: a separator
    const char *icon;
};

const MenuEntry kMenuEntries[] = {
    {WfmSubWnd::kMenuZoneView, QT_TRANSLATE_NOOP("WfmSubWnd", "Zoom in Zone View"), ":/icon/res/ZoomIn.png"},
    {0, nullptr, nullptr},
    {WfmSubWnd::kMenuSaveCsv, QT_TRANSLATE_NOOP("WfmSubWnd", "Save as CSV"), nullptr},
    {WfmSubWnd::kMenuSaveImage, QT_TRANSLATE_NOOP("WfmSubWnd", "Save as Image"), nullptr},
};

// Local time down to the second, so two saves within one second are offered the same name. Only
// digits and an underscore occur, which file systems accept.
QString timeTag()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

} // namespace

WfmContextMenu::WfmContextMenu(WfmSubWnd &window) : WfmPart(window) {}

// Gives the record both quick saves start from. The file type set here is only a start value: each
// save overwrites it and adds strFilePath before passing the record on.
SAVEAS_SETTING WfmContextMenu::quickSaveSetting()
{
    SAVEAS_SETTING s;
    s.iFileType = FILE_WFM;
    s.uiChSel = 0xFFFFFFFFu;
    s.iRange = RANGE_ENTIRE;
    s.fIncludeTime = s.fIncludeHeader = s.fIncludeUnit = true;
    s.fSettingOnly = false;
    s.iTimeUnit = 1;
    s.iVoltUnit = 1;
    s.fWaveformOnly = true;
    s.fInvertBackground = false;
    s.iReportOption = REPORT_INC_MATH | REPORT_INC_DECODE;
    s.iReportIdx = 0;
    return s;
}

void WfmContextMenu::showContextMenu(QPoint pos)
{
    // The menu is made once and refilled on later calls. The connection stands inside this branch
    // so that repeated calls don't add further ones.
    if (!pRBtnMenu) {
        pRBtnMenu = new QMenu(&m_wnd);
        pRBtnMenu->setFont(m_wnd.font());
        QObject::connect(pRBtnMenu, &QMenu::aboutToHide, &m_wnd, &WfmSubWnd::onRBtnMenuClose);
    }
    // Deletes the actions of the last showing, which the menu owns, so no QAction pointer may be
    // kept from one call to the next.
    pRBtnMenu->clear();
    for (const MenuEntry &e : kMenuEntries) {
        if (!e.text) {
            pRBtnMenu->addSeparator();
            continue;
        }
        QAction *a = pRBtnMenu->addAction(WfmSubWnd::tr(e.text));
        a->setData(e.id);
        a->setEnabled(true);
        if (e.icon)
            a->setIcon(QIcon(QPixmap(QString::fromLatin1(e.icon))));
    }
    // The menu runs modally through the dialogs seam; its answer is the chosen entry. The band
    // stays drawn while it is open and ends however it closes.
    QAction *chosen = modalDialogs().execMenu(*pRBtnMenu, m_wnd.mapToGlobal(pos));
    // A menu that was really shown has already run this through aboutToHide; the direct call
    // covers an answer given without showing it. Running twice does no harm, as it clears a flag
    // and asks for repaints.
    onRBtnMenuClose();
    if (chosen)
        onRBtnMenuClicked(chosen);
}

void WfmContextMenu::onRBtnMenuClose()
{
    // Only the flag is cleared. The band's zone and its two corner points must stay, because the
    // zone view entry reads them after the menu has closed.
    m_wnd.m_mouse->fBandActive = false;
    if (m_wnd.m_canvas)
        m_wnd.m_canvas->update();
    m_wnd.update();
}

void WfmContextMenu::onRBtnMenuClicked(QAction *action)
{
    if (!action || !action->data().isValid())
        return;
    bool ok = false;
    const int id = action->data().toInt(&ok);
    if (!ok)
        return;
    auto warn = [this](const QString &text) {
        QMessageBox box(QMessageBox::Warning, WfmSubWnd::tr("Save Waveform"), text, QMessageBox::Ok, &m_wnd);
        modalDialogs().execMessageBox(box);
    };
    switch (id) {
    case WfmSubWnd::kMenuZoneView: {
        // A list that is too short yields a null rectangle of width and height 0, which the next
        // test turns away, so the divisions below never divide by zero.
        const QRect plot = m_wnd.hitRects(m_wnd.m_mouse->iBandZone).value(2);
        if (plot.width() <= 0 || plot.height() <= 0)
            return;
        // The band can be dragged in any direction, so the corners are sorted into left and right,
        // then top and bottom.
        const int xa = std::min(m_wnd.m_mouse->ptBandStart.x(), m_wnd.m_mouse->ptBandEnd.x()), xb = std::max(m_wnd.m_mouse->ptBandStart.x(), m_wnd.m_mouse->ptBandEnd.x());
        const int ya = std::min(m_wnd.m_mouse->ptBandStart.y(), m_wnd.m_mouse->ptBandEnd.y()), yb = std::max(m_wnd.m_mouse->ptBandStart.y(), m_wnd.m_mouse->ptBandEnd.y());
        // Doubles, to avoid integer division. With the plot's left edge at 100 and a width of 800,
        // a band from x = 300 to 500 gives 0.25 and 0.5. Nothing is clamped here: a band reaching
        // outside the plot gives fractions below 0 or above 1.
        const double w = plot.width(), h = plot.height();
        m_wnd.showZoneView(m_wnd.m_mouse->iBandZone, (xa - plot.left()) / w, (xb - plot.left()) / w, (ya - plot.top()) / h,
                     (yb - plot.top()) / h);
        emit m_wnd.sigUpdateData(int(ChangeFlag::kDisplay));
        break;
    }
    case WfmSubWnd::kMenuSaveCsv:
        if (!saveWaveformCsv())
            warn(WfmSubWnd::tr("Failed to save waveform as CSV."));
        break;
    case WfmSubWnd::kMenuSaveImage:
        if (!saveWaveformImage())
            warn(WfmSubWnd::tr("Failed to save waveform as image."));
        break;
    default:
        break;
    }
}

bool WfmContextMenu::saveWaveformCsv()
{
    // Tested before the dialog, so that the user isn't asked for a name when there is nothing to
    // write.
    if (!m_wnd.hasWaveData())
        return false;
    QString name = modalDialogs().saveFileName(&m_wnd, WfmSubWnd::tr("Save Waveform as CSV"),
                                               QStringLiteral("Waveform_%1.csv").arg(timeTag()),
                                               WfmSubWnd::tr("CSV Files (*.csv)"));
    if (name.isEmpty())
        return false;
    if (!name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        name += QLatin1String(".csv");
    SAVEAS_SETTING s = quickSaveSetting();
    s.iFileType = FILE_CSV;
    s.strFilePath = name;
    // Written beside the target and put in place when complete: a failed save keeps the old file.
    SiblingFile sibling(name);
    QFile file;
    // The descriptor belongs to the sibling: with DontCloseHandle, closing the QFile leaves it
    // open for its owner.
    if (sibling.fd() < 0 || !file.open(sibling.fd(), QIODevice::WriteOnly | QIODevice::Text, QFileDevice::DontCloseHandle))
        return false;
    // The table writer takes a progress value and a cancel flag. Nothing here reads the one or
    // sets the other, so a quick save can't be stopped half way.
    std::atomic<double> percent{0};
    const std::atomic<bool> cancel{false};
    bool ok;
    {
        // The stream buffers its text, so it is flushed before its status is read, and its scope
        // ends before the file is flushed and closed.
        QTextStream stream(&file);
        ok = m_wnd.saveSampleTable(s, stream, percent, cancel, QLatin1Char(','));
        stream.flush();
        ok = ok && stream.status() == QTextStream::Ok;
    }
    // flush() stands on the left so that it runs even when ok is already false.
    ok = file.flush() && ok;
    file.close();
    return ok && sibling.place();
}

bool WfmContextMenu::saveWaveformImage()
{
    QString name = modalDialogs().saveFileName(
        &m_wnd, WfmSubWnd::tr("Save Waveform as Image"), QStringLiteral("Waveform_%1.png").arg(timeTag()),
        WfmSubWnd::tr("PNG Image (*.png);;BMP Image (*.bmp);;JPEG Image (*.jpg *.jpeg)"));
    if (name.isEmpty())
        return false;
    SAVEAS_SETTING s = quickSaveSetting();
    const char *format;
    // The suffix of the name decides the format, not the filter picked in the dialog: "a.bmp" is
    // written as BMP, while "a" becomes "a.png" and "a.gif" becomes "a.gif.png".
    if (name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) {
        s.iFileType = FILE_BMP;
        format = "BMP";
    } else if (name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
               name.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive)) {
        s.iFileType = FILE_JPG;
        format = "JPG";
    } else {
        s.iFileType = FILE_PNG;
        format = "PNG";
        if (!name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            name += QLatin1String(".png");
    }
    s.strFilePath = name;
    QSize size = m_wnd.m_canvas ? m_wnd.m_canvas->size() : QSize();
    // A default QSize is invalid, so a missing canvas and one without area both lead to 800 x 600.
    if (!size.isValid() || size.isEmpty())
        size = QSize(800, 600);
    QPixmap picture(size);
    // A new pixmap holds undefined pixels; whatever the drawing leaves unpainted comes out black.
    picture.fill(Qt::black);
    // Drawn before the sibling is made, so a failed drawing touches no file.
    if (!m_wnd.renderPicture(s, picture))
        return false;
    SiblingFile sibling(name);
    QFile file;
    // Opened without the Text flag, since translating line ends would spoil a binary picture.
    if (sibling.fd() < 0 || !file.open(sibling.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return false;
    // The format is named outright, because a file opened from a descriptor has no name to derive
    // it from.
    bool ok = picture.save(&file, format);
    ok = file.flush() && ok;
    file.close();
    return ok && sibling.place();
}
