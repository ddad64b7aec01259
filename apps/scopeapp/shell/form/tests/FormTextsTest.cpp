/*
 * Checks the texts of the main window's form against kTexts and kOnceTexts, and how those texts
 * behave when the language changes. textOf turns a table row into the text the live widget shows,
 * and the table tests compare it with the row's source. CountingTranslator records the look-ups of
 * one retranslateUi call, while the FormLanguage fixture installs a German translation and waits
 * for the posted language change. The last test runs lupdate on the form's source, so the same
 * table also covers what the translation tool extracts.
 */
#include "apps/scopeapp/shell/form/tests/FormTestHost.h"
#include "apps/scopeapp/shell/form/tests/FormTextTable.h"
#include "testing/TimeFactor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace formtext;

namespace {

// A missing object or a widget without text yields a marker in angle brackets rather than a crash,
// so the comparison fails with the cause in its message.
QString textOf(FormTestHost &host, const TextRow &row)
{
    QWidget *w = host.findChild<QWidget *>(QLatin1String(row.object));
    if (!w)
        return QStringLiteral("<no object %1>").arg(row.object);
    switch (row.property) {
    case ToolTip:
        return w->toolTip();
    case TabText:
        // indexOf gives -1 for a widget that is not a page, and tabText then returns an empty
        // string.
        return host.ui.tabWidget->tabText(host.ui.tabWidget->indexOf(w));
    case TabToolTip:
        return host.ui.tabWidget->tabToolTip(host.ui.tabWidget->indexOf(w));
    case Title:
        return w->property("title").toString();
    case Item0:
    case Item1:
        // The cast is unchecked, so a row with Item0 or Item1 must name a combo box.
        return static_cast<QComboBox *>(w)->itemText(row.property == Item0 ? 0 : 1);
    case Suffix:
        return w->property("suffix").toString();
    case Text:
        break;
    }
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    return QStringLiteral("<no text property>");
}

// Sees every look-up and answers none, so that the English texts stay.
class CountingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *disambiguation, int n) const override
    {
        if (qstrcmp(context, "MainWindow") == 0) {
            ++lookups;
            if (disambiguation || n != -1)
                ++qualified;
            seen << QString::fromUtf8(source);
        }
        // A null string sends Qt on to the next translator and at last to the source text.
        return QString();
    }
    // A translator with no file loaded counts as empty, and Qt announces no language change when
    // such a one is installed.
    bool isEmpty() const override { return false; }

    mutable int lookups = 0;
    mutable int qualified = 0;
    mutable QStringList seen;
};

TEST(FormTexts, EveryTextReadsAsTheTableSays)
{
    FormTestHost host;
    for (const TextRow &row : kTexts)
        EXPECT_EQ(textOf(host, row), QString::fromUtf8(row.source)) << row.object << " " << row.property;
}

TEST(FormTexts, TextsSetOnceAreLeftAloneByARetranslation)
{
    FormTestHost host;
    for (const TextRow &row : kOnceTexts)
        EXPECT_EQ(textOf(host, row), QString::fromUtf8(row.source)) << row.object;

    // The marker differs from the table's source, so a retranslation that touched one of these
    // buttons would show.
    for (const TextRow &row : kOnceTexts)
        host.findChild<QAbstractButton *>(QLatin1String(row.object))->setText(QStringLiteral("set by the window"));
    for (QLabel *picture : {host.ui.lbFreeRunEV, host.ui.lbRunStopEV})
        EXPECT_EQ(picture->text(), QString()) << "a picture, no text";
    host.ui.retranslateUi(&host);
    for (const TextRow &row : kOnceTexts)
        EXPECT_EQ(textOf(host, row), QStringLiteral("set by the window")) << row.object;
}

TEST(FormTexts, OneRetranslationLooksUpEachTranslatedTextOnceInTheWindowContext)
{
    FormTestHost host;
    CountingTranslator counter;
    QCoreApplication::installTranslator(&counter);
    // Installing the translator posts a language change to the window. It is delivered here and
    // its look-ups are dropped below, so that lookups and seen hold the one direct call of
    // retranslateUi.
    QApplication::processEvents();
    counter.lookups = 0;
    counter.seen.clear();
    host.ui.retranslateUi(&host);
    QCoreApplication::removeTranslator(&counter);

    QStringList expected;
    int empties = 0;
    for (const TextRow &row : kTexts) {
        if (*row.source)
            expected << QString::fromUtf8(row.source);
        else
            ++empties;
    }
    EXPECT_EQ(counter.lookups, expected.size());
    EXPECT_EQ(counter.seen, expected) << "in the step's order";
    EXPECT_EQ(counter.qualified, 0) << "no disambiguation, no plural number";
    // Rows with an empty source must cause no look-up. With 186 look-ups and 15 empty rows the
    // table has 201 rows, so a text added to the form changes one of these two numbers.
    EXPECT_EQ(empties, 15);
    EXPECT_EQ(counter.lookups, 186);
    EXPECT_FALSE(counter.seen.contains(QStringLiteral("Mirel DSO"))) << "the title is set once, untranslated";
}

class FormLanguage : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test compares German texts
    // without the translation file.
    void SetUp() override { ASSERT_TRUE(german.load(QStringLiteral(JX_TEST_QM))); }
    void TearDown() override
    {
        // Harmless when the translator is already gone. The events are handled while host still
        // exists, so the change does not stay queued for the next test.
        QCoreApplication::removeTranslator(&german);
        QApplication::processEvents();
    }
    void switchToGerman()
    {
        QCoreApplication::installTranslator(&german);
        QApplication::processEvents(); // the language change reaches the window as a posted event
    }

    FormTestHost host;
    QTranslator german;
};

TEST_F(FormLanguage, ALanguageChangeRetranslatesTheFormAndResetsValueTexts)
{
    // These values differ from what the form starts with, so the expectations below can tell a
    // reset from a text that was never touched: the suffix goes from " / 12" back to " / 0", the
    // combo box from entry 1 to 0.
    host.ui.bnDrawType->setText(QStringLiteral("Dots"));
    host.ui.cbPass->setCurrentIndex(1);
    host.ui.spEVBrowse->setSuffix(QStringLiteral(" / 12"));
    const QImage langPicture = host.ui.lbLang->pixmap(Qt::ReturnByValue).toImage();
    switchToGerman();

    EXPECT_EQ(host.ui.bnOpenFile->text(), QString::fromUtf8("Datei öffnen"));
    EXPECT_EQ(host.ui.bnOpenFile->toolTip(), QString::fromUtf8("Datei öffnen"));
    EXPECT_EQ(host.ui.bnDrawType->text(), QStringLiteral("Linie"));
    EXPECT_EQ(host.ui.bnFontSetting->text(), QStringLiteral("Schrift-\neinstellungen"));
    EXPECT_EQ(host.ui.lbAcquireMode->text(), QStringLiteral("Erfassungsmodus"));
    EXPECT_EQ(host.ui.tabWidget->tabText(1), QStringLiteral("Anzeige"));
    EXPECT_EQ(host.ui.lbHorz->text(), QStringLiteral("Horizontal-Ablenkung"));
    EXPECT_EQ(host.ui.gbTrigger->title(), QString::fromUtf8("Auslöser"));
    EXPECT_EQ(host.ui.bnStdTrigSlope->text(), QStringLiteral("Steigend"));
    const std::pair<QAbstractButton *, const char *> kept[] = {
        {host.ui.bnAutoset, "Auto"}, {host.ui.bnDefault, "Default"}, {host.ui.bnClear, "Clear"}, {host.ui.bnForceTrig, "Force"}};
    for (const auto &[button, text] : kept)
        EXPECT_EQ(button->text(), QString::fromLatin1(text)) << "never translated";
    // A single ampersand in a tab's text marks a shortcut letter, so the text doubles it to show
    // one. A tool tip has no shortcuts and takes it as it is.
    EXPECT_EQ(host.ui.tabWidget->tabText(2), QStringLiteral("Messung && Analyse"));
    EXPECT_EQ(host.ui.tabWidget->tabToolTip(2), QStringLiteral("Messung & Analyse"));
    // Texts the translation leaves keep their English.
    EXPECT_EQ(host.ui.bnPersistence->text(), QStringLiteral("Off"));
    EXPECT_EQ(host.ui.tabWidget->tabText(4), QStringLiteral("Cursor"));
    EXPECT_EQ(host.ui.lbPersist->text(), QString());
    EXPECT_FALSE(host.ui.lbPersist->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(host.ui.lbLang->pixmap(Qt::ReturnByValue).toImage(), langPicture);
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Mirel DSO"));
    EXPECT_EQ(host.ui.cbPass->count(), 2) << "refilled, not appended to";
    EXPECT_EQ(host.ui.cbPass->currentIndex(), 0);
    EXPECT_EQ(host.ui.spEVBrowse->suffix(), QStringLiteral(" / 0"));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(host.ui.tabWidget->widget(i)->objectName().left(3), QStringLiteral("tab")) << "pages stay put";

    QCoreApplication::removeTranslator(&german);
    QApplication::processEvents();
    EXPECT_EQ(host.ui.tabWidget->tabText(2), QStringLiteral("Measurement && Analysis"));
    EXPECT_EQ(host.ui.tabWidget->tabToolTip(2), QStringLiteral("Measurement & Analysis"));
}

TEST(FormTexts, LupdateFindsEveryTranslatedTextInTheWindowContext)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ts = dir.filePath(QStringLiteral("form.ts"));
    QProcess lupdate;
    lupdate.start(QStringLiteral(JX_LUPDATE), {QStringLiteral("-silent"), QStringLiteral(JX_FORM_SOURCE),
                                               QStringLiteral("-ts"), ts});
    ASSERT_TRUE(lupdate.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    QFile file(ts);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context;
    QSet<QString> found;
    QStringList otherContexts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source")) {
            const QString source = xml.readElementText();
            if (context == QLatin1String("MainWindow"))
                found.insert(source);
            else
                otherContexts << context + QLatin1Char(':') + source;
        }
    }
    // The loop also ends on a parse error, so without this check a truncated file would pass for a
    // short one.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(otherContexts.isEmpty()) << otherContexts.join('\n').toStdString();
    // Sets, because the table may use one source for several properties, as with the text and tool
    // tip of bnOpenFile, while lupdate merges equal sources of a context.
    QSet<QString> expected;
    for (const TextRow &row : kTexts)
        if (*row.source)
            expected.insert(QString::fromUtf8(row.source));
    EXPECT_EQ(found, expected);
}

} // namespace
