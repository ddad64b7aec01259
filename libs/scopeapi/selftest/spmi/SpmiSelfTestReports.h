// The HTML report pages of the SPMI analog self test: a combined page with every picture
// embedded and an uncombined page with its pictures as files beside it, written with the EV
// report writer from the test's overview model, read back and checked for what a correct run
// shows. Pictures need the GUI painting facilities, so without a GUI application object only the
// combined page is written, without its detail section.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

class EVHtmlReportWriter;
class QAbstractItemModel;

// Writes both pages below `workFolder` (ending with "/") + "Temp/EV/SPMI_Analog_HTML_Report" and
// checks them. `pagePath` receives the combined page's path and `status` the one-line report
// status; either may be null. False, with neither written, for no model, no rows, a folder that
// cannot be made or a combined page that cannot be read back.
bool WriteSpmiSelfTestReports(const QAbstractItemModel *overview, const QString &workFolder, QString *pagePath,
                              QString *status);
// The content check of one page against the overview model it was made from.
bool CheckSpmiReportText(const QString &text, const QAbstractItemModel *overview);
// One detail-row section per overview row.
void AddSpmiDetailSection(EVHtmlReportWriter &writer, const QAbstractItemModel *overview);
// A 180 x 100 placeholder picture: the colour, a black outline and the caption centred.
QImage MakeSelfTestPicture(const QString &caption, const QColor &colour);
// """<text with &quot; for each double quote>"""
QString QuoteReportField(const QString &text);
// Every field quoted, joined by ",".
QString JoinReportFields(const QStringList &fields);
