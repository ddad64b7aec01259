// The self test's reports in a console host: a QCoreApplication and no GUI application object,
// so no pictures can be drawn. Only the combined page is written, without detail sections, and
// the result is its content check alone.
#include "libs/scopeapi/selftest/spmi/SpmiSelfTestReports.h"
#include "libs/scopeapi/selftest/spmi/tests/SpmiSelfTestFixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <clocale>
#include <memory>

namespace {

TEST(SpmiSelfTestConsoleReports, OnlyTheCombinedPageWithoutDetailSections)
{
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    ASSERT_EQ(qobject_cast<QGuiApplication *>(QCoreApplication::instance()), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString report = dir.path() + "/work/Temp/EV/SPMI_Analog_HTML_Report";
    ASSERT_TRUE(QDir().mkpath(report));
    QFile stale(report + "/Pic_3_Hist.png");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    std::unique_ptr<QStandardItemModel> model(spmist::MakeOverview());
    QString path, status;
    ASSERT_TRUE(WriteSpmiSelfTestReports(model.get(), dir.path() + "/work/", &path, &status)) << status.toStdString();
    EXPECT_EQ(path, report + "/SPMI_Analog_HTML_Report_Combined.html");
    QFile page(path);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray bytes = page.readAll();
    EXPECT_EQ(status, QString("html_ok=1 html_full=0 html_bytes=%1 html_items=10 detail_sections=0 "
                              "embedded_images=0 external_images=0 uncombined_ok=1")
                          .arg(bytes.size()));
    EXPECT_EQ(bytes.count("Test Result:&emsp;"), 0);
    EXPECT_FALSE(QFile::exists(report + "/SPMI_Analog_HTML_Report_Uncombined.html"));
    EXPECT_TRUE(QDir(report).entryList({"Pic_*.png"}, QDir::Files).isEmpty());

    // The result is the content check's: a page that shows a wrong value fails.
    auto rows = spmist::OverviewRows();
    rows[9][6] = "69.313 KHz";
    std::unique_ptr<QStandardItemModel> wrong(spmist::MakeOverview(rows));
    EXPECT_FALSE(WriteSpmiSelfTestReports(wrong.get(), dir.path() + "/work/", &path, &status));
    EXPECT_TRUE(status.startsWith("html_ok=0 html_full=0 ")) << status.toStdString();
    EXPECT_TRUE(status.endsWith(" uncombined_ok=1")) << status.toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
