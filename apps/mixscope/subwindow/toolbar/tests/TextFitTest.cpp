// Every tool button of both toolbar layouts shows its whole text in each interface language:
// the program's own translations, loaded as the language switch loads them.
#include "apps/mixscope/subwindow/toolbar/tests/ToolBarFixture.h"

#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>

namespace {

// The buttons of a page cut their text below the width they ask for.
QStringList CutButtons(QWidget *page)
{
    QStringList cut;
    for (QToolButton *b : page->findChildren<QToolButton *>()) {
        if (!b->isVisibleTo(page) || b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        if (b->width() < b->sizeHint().width())
            cut << QStringLiteral("%1 \"%2\" %3 < %4")
                       .arg(b->objectName(), b->text())
                       .arg(b->width())
                       .arg(b->sizeHint().width());
    }
    return cut;
}

// Each page of the toolbar in turn, laid out at a width where nothing but a button's own
// limits can cut it.
QStringList CutButtons(LaToolBar *bar)
{
    QTabWidget *tabs = bar->Ui()->tabWidget;
    QStringList cut;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QWidget *page = tabs->widget(i);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        page->layout()->activate();
        for (const QString &c : CutButtons(page))
            cut << tabs->tabText(i) + QStringLiteral(": ") + c;
    }
    return cut;
}

} // namespace

TEST_F(ToolBarFixture, EveryButtonShowsItsWholeTextInEachLanguage)
{
    main->resize(4000, 400);
    main->show();
    for (bool pa : {false, true}) {
        SCOPED_TRACE(pa ? "protocol-analyser layout" : "logic-analyser layout");
        LaToolBar *b = MakeToolBar(pa);
        window->resize(4000, 400);
        window->show();
        b->resize(4000, 130);
        // English, each Chinese form as the language switch installs it, and English again.
        for (const char *code : {"", "zh_TW", "zh_CN", ""}) {
            SCOPED_TRACE(code);
            QTranslator translator;
            if (*code) {
                ASSERT_TRUE(translator.load(QStringLiteral(MIXSCOPE_LANG_DIR "/lang_%1.qm").arg(QLatin1String(code))));
                QCoreApplication::installTranslator(&translator);
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            const QStringList cut = CutButtons(b);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
            QCoreApplication::removeTranslator(&translator);
        }
        delete window;
    }
}
