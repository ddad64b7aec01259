// The EV detail dialog of a waveform window: made with each overview tab, filled from the
// double-clicked detail row (parameter name, five header/cell pairs, the row's occurrences at the
// window's sample rate) and looked at as a picture.
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "libs/scopecalc/tests/FacadeHost.h"
#include "testing/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

std::unique_ptr<QStandardItemModel> DetailDlgTable(const QStringList &headers, const QList<QStringList> &rows)
{
    auto m = std::make_unique<QStandardItemModel>(rows.size(), headers.size());
    m->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < rows.size(); ++i)
        for (int j = 0; j < rows[i].size(); ++j)
            m->setItem(i, j, new QStandardItem(rows[i][j]));
    return m;
}

// The shown header/value label pairs of the dialog's summary grid.
QList<QPair<QString, QString>> ShownPairs(JxEVDetailDialog *dlg)
{
    QList<QPair<QString, QString>> pairs;
    auto *grid = dlg->findChild<QGridLayout *>(QStringLiteral("DetailLayout"));
    if (!grid)
        return pairs;
    for (int i = 0; i < JxEVDetailDialog::kSummaryPairs; ++i) {
        auto *h = qobject_cast<QLabel *>(grid->itemAtPosition(0, i)->widget());
        auto *v = qobject_cast<QLabel *>(grid->itemAtPosition(1, i)->widget());
        if (h && v && !h->isHidden())
            pairs << qMakePair(h->text(), v->text());
    }
    return pairs;
}

QStringList TableColumn(const QStandardItemModel *m, int c)
{
    QStringList out;
    for (int r = 0; m && r < m->rowCount(); ++r)
        out << m->data(m->index(r, c)).toString();
    return out;
}

} // namespace

TEST(WfmEvDetailDialog, MadeWithEachOverviewAndFilledFromTheDoubleClickedRow)
{
    DsoDisplay display;
    WfmSubWnd wnd(&display);
    wnd.resize(1000, 700);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd, jx::test::HangBound()));

    // Before any overview there is no dialog, and a row to show goes nowhere.
    EXPECT_EQ(wnd.evDetailDialog(), nullptr);
    wnd.showEvDetailRow(0, 0, {});

    auto overview = DetailDlgTable({"Parameter", "Min", "Max", "Result"},
                                   {{"tSU;DAT", "1", "2", "PASS"}, {"tHD;STA", "1", "2", "FAIL"}});
    const QStringList headers{"Waveform No.", "Frame", "Value", "Min", "Max", "Count", "Result"};
    auto detail0 = DetailDlgTable(headers, {{"1", "0", "250ns", "200ns", "300ns", "1", "PASS"}});
    auto detail1 = DetailDlgTable(headers, {{"1", "0", "1.2us", "1us", "2us", "2", "PASS"},
                                            {"2", "3", "0.4us", "1us", "2us", "2", "FAIL"}});
    wnd.showReport("EVOverview", overview.get(), 4, 0, nullptr);
    wnd.showReport("EVDetail-tSU;DAT", detail0.get(), 5, 0, nullptr);
    wnd.showReport("EVDetail-tHD;STA", detail1.get(), 5, 1, nullptr);
    QPointer<JxEVDetailDialog> first = wnd.evDetailDialog();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), &wnd);
    EXPECT_TRUE(first->isHidden());

    // Row 1 of detail table 1: the overview name, five pairs cut from seven columns.
    EVParamRecord a, b;
    a.dbPoint1 = 100;
    a.dbPoint2 = 350;
    a.dbVolt1 = 1000000;
    a.dbVolt2 = 3300000;
    a.ucResult = 1;
    b = a;
    b.dbPoint1 = 400;
    b.dbPoint2 = 410;
    b.ucResult = 0;
    const QList<const EVParamRecord *> records{&a, &b};
    wnd.showEvDetailRow(1, 1, records);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->findChild<QLabel *>(QStringLiteral("lbName"))->text(), QStringLiteral("tHD;STA"));
    const QList<QPair<QString, QString>> pairs = ShownPairs(first);
    ASSERT_EQ(pairs.size(), 5);
    EXPECT_EQ(pairs[0].first, QStringLiteral("Waveform No."));
    EXPECT_EQ(pairs[0].second, QStringLiteral("2-1"));   // the table labels the waveform and its frame
    EXPECT_EQ(pairs[2], qMakePair(QStringLiteral("Value"), QStringLiteral("0.4us")));
    EXPECT_EQ(pairs[4], qMakePair(QStringLiteral("Max"), QStringLiteral("2us")));
    ASSERT_EQ(first->model()->rowCount(), 2);
    EXPECT_EQ(TableColumn(first->model(), 4), (QStringList{"Pass", "Fail"}));

    // Without a waveform the times are those of 250 MSa/s; with one, those of its own rate.
    auto texts = [&](int64_t rate) {
        JxEVDetailDialog probe(first->font());
        probe.setDetailData(QString(), {}, {}, 0, records, rate);
        return TableColumn(probe.model(), 0) + TableColumn(probe.model(), 1);
    };
    EXPECT_EQ(TableColumn(first->model(), 0) + TableColumn(first->model(), 1), texts(250000000));
    WAVE_DATA wave = FacadeAcquisition(sim::SignalModel(), 200);
    ASSERT_TRUE(wave.dataPresent);
    ASSERT_GT(wave.analogSampleRate, 0);
    ASSERT_NE(int64_t(wave.analogSampleRate), 250000000);
    wnd.setWaveData(wave);
    wnd.showEvDetailRow(1, 1, records);
    EXPECT_EQ(TableColumn(first->model(), 0) + TableColumn(first->model(), 1), texts(int64_t(wave.analogSampleRate)));

    // A row beyond the table gives the headers with empty cells; the modified state shows in the
    // title.
    first->setModified(true);
    wnd.showEvDetailRow(0, 9, {&a});
    EXPECT_EQ(first->findChild<QLabel *>(QStringLiteral("lbName"))->text(),
              QStringLiteral("tSU;DAT  [Modified - not original]"));
    const QList<QPair<QString, QString>> beyond = ShownPairs(first);
    ASSERT_EQ(beyond.size(), 5);
    EXPECT_EQ(beyond[1], qMakePair(QStringLiteral("Frame"), QString()));
    EXPECT_EQ(first->model()->rowCount(), 1);

    // A hidden dialog is shown again by the next row.
    first->hide();
    wnd.showEvDetailRow(1, 0, records);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(ShownPairs(first)[2].second, QStringLiteral("1.2us"));
    const QString dir = QStringLiteral(GRAB_DIR);
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    ASSERT_TRUE(first->grab().toImage().save(dir + QStringLiteral("/wfm-ev-detail-dialog.png")));
    // An item beyond the tables: five empty pairs under an empty name.
    wnd.showEvDetailRow(7, 0, records);
    QList<QPair<QString, QString>> empty;
    for (int i = 0; i < 5; ++i)
        empty << qMakePair(QString(), QString());
    EXPECT_EQ(ShownPairs(first), empty);
    EXPECT_TRUE(first->findChild<QLabel *>(QStringLiteral("lbName"))->text().startsWith(QStringLiteral("  [Modified")));

    // A new overview tab brings a new hidden dialog; the old one goes.
    wnd.removeReportTab("EV");
    wnd.showReport("EVOverview", overview.get(), 4, 0, nullptr);
    JxEVDetailDialog *second = wnd.evDetailDialog();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(second->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}
