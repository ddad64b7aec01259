// A language change through a real translator (made by lrelease from test_toolbar_de.ts): what
// the form, the menus and the state texts show afterwards, and the flag of the main window's
// language.
#include "apps/mixscope/subwindow/toolbar/tests/ToolBarFixture.h"

#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>

#include <algorithm>

namespace {

// The translator for the life of a case, taken out again however the case ends.
class InstalledTranslator
{
public:
    InstalledTranslator()
    {
        loaded = translator.load(QStringLiteral(JX_TOOLBAR_TEST_QM));
        if (loaded)
            QCoreApplication::installTranslator(&translator);
        Deliver();
    }
    ~InstalledTranslator()
    {
        QCoreApplication::removeTranslator(&translator);
        Deliver();
    }
    // The application posts the change to its windows; they pass it on to their children.
    static void Deliver() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); }

    QTranslator translator;
    bool loaded = false;
};

QStringList TabTexts(QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

QImage Flag(const QIcon &icon) { return icon.pixmap(80, 22).toImage(); }

} // namespace

TEST_F(ToolBarFixture, LanguageChangeInTheLogicAnalyserLayout)
{
    main->language = 2;
    LaToolBar *b = MakeToolBar(false);
    Ui_LaToolBar &ui = *b->Ui();
    b->on_UpdateGlitchFilter("10 ns", false);
    b->onSWFilterDisplayUpdate("20 ns");
    Entry(b->ClkModeMenu(), "Sync. Mode (Latch on Clock Rising)")->trigger();
    ASSERT_EQ(ui.pbExtClkMode->text(), "Sync. Mode\n(Rising) ");
    ASSERT_EQ(TabTexts(ui.tabWidget), (QStringList{"File", "Capture", "Adv. Capture", "Cursor"}));

    InstalledTranslator german;
    ASSERT_TRUE(german.loaded) << JX_TOOLBAR_TEST_QM;
    // The pages the layout keeps are retitled; the removed protocol page stays out.
    EXPECT_EQ(TabTexts(ui.tabWidget), (QStringList{"Datei", "Erfassung", "Erw. Erfassung", "Marken"}));
    EXPECT_EQ(ui.tabWidget->indexOf(ui.tbPACapture), -1);
    // Only the first line is a word; the filter state below it stays.
    EXPECT_EQ(ui.bnGlitchFilter->text(), "Störfilter\n< 10 ns");
    EXPECT_EQ(ui.bnSWGlitchFilter->text(), "SW-Filter\n< 20 ns");
    EXPECT_EQ(ui.bnLaThreshold->text(), "Schwelle\n1.6 V");
    EXPECT_EQ(LaToolBar::s_strThreshold, "Schwelle");
    EXPECT_EQ(ui.bnLaStart->text(), "Los");

    const QStringList clock = Texts(b->ClkModeMenu());
    EXPECT_EQ(clock.value(0), "Asynchron (Standard)");
    EXPECT_EQ(clock.value(3), "Synchron (steigende Flanke)");
    EXPECT_EQ(clock.value(4), "Sync. Mode (Latch on Clock Falling)");   // not in the test translation
    EXPECT_EQ(ui.pbExtClkMode->text(), "Synchron\n(steigend) ");        // the checked entry's short label
    EXPECT_TRUE(Entry(b->ClkModeMenu(), "Synchron (steigende Flanke)")->isChecked());

    const QStringList zoom = Texts(b->ZoomMenu());
    EXPECT_EQ(zoom, (QStringList{"Aus", "-", "1 Label", "2 Labels", "3 Labels", "4 Bezeichner", "Selected Labels", "-",
                                 "Alle überlagert"}));
    EXPECT_TRUE(Entry(b->ZoomMenu(), "4 Bezeichner")->isChecked());   // the choice survives the renaming

    EXPECT_EQ(Flag(ui.pbLanguage->icon()), Flag(QIcon(":/image/res/cn.png")));
}

TEST_F(ToolBarFixture, LanguageChangeInTheProtocolAnalyserLayout)
{
    main->language = 1;
    LaToolBar *b = MakeToolBar(true);
    Ui_LaToolBar &ui = *b->Ui();
    b->AddSearchField("Search All Field  ");
    b->AddSearchField("Data");
    b->SetTotalLines(1500);
    b->SetPaModeText(0);
    b->SetFwId(0, 0x20);
    Entry(b->WaveformMenu(), "Show Waveforms ")->trigger();

    QSignalSpy waveform(b, &LaToolBar::sig_bnIncludeWavefrom);
    InstalledTranslator german;
    ASSERT_TRUE(german.loaded);
    EXPECT_EQ(TabTexts(ui.tabWidget), (QStringList{"Datei", "Erfassung", "Marken"}));
    EXPECT_EQ(ui.bnPaSearchEdit->placeholderText(), "Suchen");
    EXPECT_EQ(ui.bnPaSearchSelect->itemText(0), "Alle Felder  ");
    EXPECT_EQ(ui.bnPaSearchSelect->itemText(1), "Data");
    EXPECT_EQ(Texts(b->WindowMenu()).value(0), "Berichtsliste");
    EXPECT_TRUE(Entry(b->WindowMenu(), "Berichtsliste")->isChecked());
    // The state the protocol controls show is kept, in the new language.
    EXPECT_EQ(ui.bnPaTotalLine->text(), "/ 1500");
    EXPECT_EQ(ui.bnPaMemory->text(), " Protokollanalysator ");
    EXPECT_EQ(ui.bnPaWaveform->text(), "Kurven zeigen ");
    EXPECT_EQ(Texts(b->WaveformMenu()), (QStringList{"Kurven ausblenden ", "Kurven zeigen "}));
    EXPECT_TRUE(Entry(b->WaveformMenu(), "Kurven zeigen ")->isChecked());
    EXPECT_EQ(waveform.count(), 0);   // renaming is not a new choice
    EXPECT_EQ(Flag(ui.pbLanguage->icon()), Flag(QIcon(":/image/res/tw.png")));
}

TEST_F(ToolBarFixture, LanguageFlagWithoutAMainWindowIsEnglish)
{
    main->language = 2;
    main->setAccessibleName(QString());
    LaToolBar *b = MakeToolBar(false, false);
    {
        InstalledTranslator german;
        ASSERT_TRUE(german.loaded);
        EXPECT_EQ(b->Ui()->tabWidget->tabText(0), "Datei");
        EXPECT_EQ(Flag(b->Ui()->pbLanguage->icon()), Flag(QIcon(":/image/res/english.png")));
    }
    // Back in English once the translation is taken out.
    EXPECT_EQ(b->Ui()->tabWidget->tabText(0), "File");
    EXPECT_EQ(b->Ui()->bnGlitchFilter->text(), "Glitch Filter\n");
    main->setAccessibleName(QStringLiteral("VKRMainWindow"));
}

namespace language_pictures_test {

// A pixel with ink: the pictures' text is drawn anti-aliased on transparency.
bool Ink(QRgb pixel) { return qAlpha(pixel) > 64; }

// Ink pixels of a picture inside a rectangle.
int InkIn(const QImage &image, const QRect &r)
{
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ink += Ink(image.pixel(x, y)) ? 1 : 0;
    return ink;
}

} // namespace language_pictures_test

// The two Chinese names are four glyphs each beside the flag. A name drawn without a font for its
// script shows four hollow "missing glyph" boxes instead: ink only round each cell's edge.
TEST_F(ToolBarFixture, ChineseLanguageNamesAreGlyphsNotBoxes)
{
    using language_pictures_test::Ink;
    using language_pictures_test::InkIn;
    const QFontDatabase fonts;
    EXPECT_FALSE(fonts.families(QFontDatabase::TraditionalChinese).isEmpty());
    EXPECT_FALSE(fonts.families(QFontDatabase::SimplifiedChinese).isEmpty());

    constexpr int kFlagWidth = 26;
    for (const char *name : {":/image/res/tw.png", ":/image/res/cn.png"}) {
        SCOPED_TRACE(name);
        const QImage picture = QImage(QString::fromLatin1(name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.size(), QSize(80, 22));
        int left = picture.width(), right = -1;
        for (int x = kFlagWidth; x < picture.width(); ++x)
            if (InkIn(picture, QRect(x, 0, 1, picture.height())) > 0) {
                left = std::min(left, x);
                right = x;
            }
        ASSERT_GT(right - left, 20);
        const int cell = (right - left + 1) / 4;
        for (int c = 0; c < 4; ++c) {
            QRect box(left + c * cell, 0, cell, picture.height());
            // The cell's own ink, then its inside two pixels in from every edge.
            int top = box.bottom(), bottom = box.top(), x1 = box.right(), x2 = box.left();
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (Ink(picture.pixel(x, y))) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                        x1 = std::min(x1, x);
                        x2 = std::max(x2, x);
                    }
            ASSERT_LT(top, bottom) << "cell " << c;
            const QRect inside(QPoint(x1 + 2, top + 2), QPoint(x2 - 2, bottom - 2));
            EXPECT_GT(InkIn(picture, inside), 3) << "cell " << c;
        }
    }
}
