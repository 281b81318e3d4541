// SPDX-License-Identifier: GPL-3.0-or-later
// The window in both UI languages: every text it shows (controls, hints,
// lists, message boxes, the information page) is English under English and
// German under German, and the English texts fit the fixed controls.
//
// "German" and "English" are told apart by the words (four letters or more)
// of the translation catalogues: a word of a German source text that no
// translation uses is German, a word of a translation that no source text
// uses is English.

#include "GuiTestSupport.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "editor/Cargo.h"
#include "editor/Catalogue.h"
#include "editor/Fleet.h"
#include "gui/Controls.h"
#include "gui/HandlerErrors.h"
#include "gui/InfoForm.h"
#include "gui/MainForm.h"
#include "gui/MessageForm.h"
#include "startup/UiLanguage.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QXmlStreamReader>

using namespace larkspool;
using namespace larkspool::test;

namespace {

QString translationsDir() { return QStringLiteral(LARKSPOOL_FIXTURES_DIR "/../../translations"); }

QSet<QString> wordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-zÄÖÜäöüß]{4,}"));
    QSet<QString> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(text))
        words.insert(m.captured().toLower());
    return words;
}

struct Vocabulary
{
    QSet<QString> germanOnly;  // in a source text, in no translation
    QSet<QString> englishOnly; // in a translation, in no source text
};

// The words of every English catalogue in translations/.
Vocabulary vocabulary()
{
    QSet<QString> sourceWords, translationWords;
    const QDir dir(translationsDir());
    for (const QString& name : dir.entryList({QStringLiteral("*_en.ts")}, QDir::Files)) {
        QXmlStreamReader xml(readBytes(dir.filePath(name)));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source"))
                sourceWords += wordsOf(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            else if (xml.name() == QLatin1String("translation"))
                translationWords += wordsOf(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        }
    }
    return {sourceWords - translationWords, translationWords - sourceWords};
}

// One text the window shows, and where.
struct Shown
{
    QString where;
    QString text;
};

// Whether a control can be seen: not hidden and inside the window (the
// developer's controls lie beyond its right edge).
bool onScreen(QWidget* widget, QWidget* window)
{
    return widget->isVisibleTo(window)
        && window->rect().intersects(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
}

// Every text of the window's visible controls: captions, labels, hints,
// the ship names of the three lists, the window title. The goods' names
// (product tiles and the overview's slot columns) are game data without an
// English form in the catalogue and are left out.
QList<Shown> windowTexts(TMainForm& form)
{
    QList<Shown> texts{{QStringLiteral("window title"), form.windowTitle()}};
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!onScreen(widget, &form) || widget->objectName().startsWith(QLatin1String("GUID")))
            continue;
        const QString name = widget->objectName();
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->pixmap().isNull())
            texts << Shown{name, label->text()};
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << Shown{name, button->text()};
        if (!widget->toolTip().isEmpty())
            texts << Shown{name + QStringLiteral(" hint"), widget->toolTip()};
    }
    for (QTreeWidget* list : {findControl<QTreeWidget>(form, QStringLiteral("ShipView")),
                              findControl<QTreeWidget>(form, QStringLiteral("SelectedShips"))})
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << Shown{list->objectName(), list->topLevelItem(i)->text(1)};
    auto* const startShipsOverView = findControl<ListView>(form, QStringLiteral("StartShipsOverView"));
    for (int i = 0; i < startShipsOverView->topLevelItemCount(); ++i)
        texts << Shown{startShipsOverView->objectName(), startShipsOverView->topLevelItem(i)->text(0)};
    return texts;
}

QList<Shown> messageBoxTexts()
{
    return {{QStringLiteral("message header"), MessageForm->HeaderLabel->text()},
            {QStringLiteral("message text"), MessageForm->MsgBoxLabel->text()},
            {QStringLiteral("message OK"), MessageForm->OKBtn->text()},
            {QStringLiteral("message cancel"),
             MessageForm->AbortBtn->isHidden() ? QString() : MessageForm->AbortBtn->text()}};
}

// Whether a label's or a button's text fits the control as it is laid out.
bool fits(QWidget* widget, const QString& text)
{
    const QFontMetrics metrics(widget->font());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->wordWrap())
            return label->heightForWidth(label->width()) <= label->height();
        const QStringList lines = text.split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines)
            widest = qMax(widest, metrics.horizontalAdvance(line));
        return widest <= label->contentsRect().width();
    }
    // A push button keeps a few pixels of frame on each side.
    return metrics.horizontalAdvance(text) <= widget->width() - 8;
}

} // namespace

class TestUiLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { words = vocabulary(); }
    void init()
    {
        program = std::make_unique<TestProgram>();
        copyDatapack(program->programFolder());
        // Two ships, one of them loaded, so the ship panel and the overview show.
        const WorkingFiles files(program->xmlPath());
        const QString lfnr = addShip(files, QStringLiteral("2000600080")).lfnr; // Frachtschiff
        addShip(files, QStringLiteral("2000600010"));                           // Kanonenboot
        loadGood(files, lfnr, QStringLiteral("120008"));                        // Holz
    }
    void cleanup()
    {
        installUiLanguage(UiLanguage::German);
        setHandlerErrorReporter({});
        delete MessageForm;
        program.reset();
    }

    void theVocabularyTellsTheLanguagesApart();
    void everyShownTextIsInTheUiLanguage_data();
    void everyShownTextIsInTheUiLanguage();
    void englishTextsFitTheirControls();
    void informationPage_data();
    void informationPage();
    void goodsAreNamedInTheUiLanguage();
    void qtsOwnTextsFollowTheLanguage();

private:
    std::unique_ptr<TestProgram> program;
    Vocabulary words;

    // The window's texts and those of three message boxes it shows: a
    // question of its own, a refusal the core words, an error of a handler.
    QList<Shown> everythingShown()
    {
        auto form = startWindow(*program);
        if (!form->startupSucceeded())
            return {};
        QList<Shown> texts = windowTexts(*form);

        TMessageForm::setNextAnswer(TMessageForm::ResultAbort);
        findControl<QPushButton>(*form, QStringLiteral("ResetBtn"))->click();
        texts << messageBoxTexts();

        // File names without words of either language.
        const QString notAFleet = program->dir.path() + QStringLiteral("/f1.larkspool");
        writeBytes(notAFleet, "[]");
        MainFormConfig config = program->config();
        config.pickOpenFile = [&notAFleet](const QString&, const QString&) { return notAFleet; };
        auto second = std::make_unique<TMainForm>(config);
        second->show();
        TMessageForm::setNextAnswer(TMessageForm::ResultOk);
        findControl<QPushButton>(*second, QStringLiteral("LoadPresetBtn"))->click();
        texts << messageBoxTexts();

        TMessageForm::setNextAnswer(TMessageForm::ResultOk);
        runGuarded([this] { readFile(program->dir.path() + QStringLiteral("/f2.xml")); });
        texts << messageBoxTexts();
        return texts;
    }
};

void TestUiLanguage::theVocabularyTellsTheLanguagesApart()
{
    // Without these the checks below could not fail.
    for (const char* german : {"schiffsliste", "flotte", "laden", "beenden", "datei", "fehlt", "abbrechen", "ware"})
        QVERIFY2(words.germanOnly.contains(QLatin1String(german)), german);
    for (const char* english : {"ship", "load", "quit", "file", "missing", "cancel", "settings"})
        QVERIFY2(words.englishOnly.contains(QLatin1String(english)), english);
}

void TestUiLanguage::everyShownTextIsInTheUiLanguage_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << true;
    QTest::newRow("German") << false;
}

void TestUiLanguage::everyShownTextIsInTheUiLanguage()
{
    QFETCH(bool, english);
    installUiLanguage(english ? UiLanguage::English : UiLanguage::German);
    setHandlerErrorReporter({});
    const QList<Shown> texts = everythingShown();
    QVERIFY(texts.size() > 40);

    const QSet<QString>& foreign = english ? words.germanOnly : words.englishOnly;
    QStringList wrong;
    QSet<QString> seen;
    for (const Shown& shown : texts) {
        // The test's own folder, named in two messages, belongs to neither
        // language (on Windows it lies below C:\users\…\Temp).
        QString text = shown.text;
        for (const QString& folder : {QDir::toNativeSeparators(program->dir.path()), program->dir.path()})
            text.replace(folder, QStringLiteral("…"));
        seen += wordsOf(text);
        const QSet<QString> found = wordsOf(text) & foreign;
        if (!found.isEmpty())
            wrong << shown.where + QStringLiteral(": ") + shown.text;
        else if (english && text.contains(QRegularExpression(QStringLiteral("[»«äöüÄÖÜß]"))))
            wrong << shown.where + QStringLiteral(": ") + shown.text;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));

    // The texts are really there: a few words each language must show.
    const QStringList expected = english
        ? QStringList{QStringLiteral("create"), QStringLiteral("fleet"),   QStringLiteral("cargo"),
                      QStringLiteral("reset"),  QStringLiteral("missing"), QStringLiteral("gunboat")}
        : QStringList{QStringLiteral("modifikation"),       QStringLiteral("flotte"), QStringLiteral("ladekammern"),
                      QStringLiteral("sicherheitsabfrage"), QStringLiteral("fehlt"),  QStringLiteral("kanonenboot")};
    for (const QString& word : expected)
        QVERIFY2(seen.contains(word), qPrintable(word));
}

void TestUiLanguage::englishTextsFitTheirControls()
{
    // What each control shows in German: a German text that does not fit
    // (none should) allows an English one no wider.
    QHash<QString, QString> germanText;
    {
        auto form = startWindow(*program);
        QVERIFY(form->startupSucceeded());
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            if (auto* label = qobject_cast<QLabel*>(widget))
                germanText.insert(widget->objectName(), label->text());
            else if (auto* button = qobject_cast<QPushButton*>(widget))
                germanText.insert(widget->objectName(), button->text());
        }
    }
    installUiLanguage(UiLanguage::English);
    auto form = startWindow(*program);
    QVERIFY(form->startupSucceeded());
    QStringList clipped;
    int checked = 0;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->pixmap().isNull())
            text = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            text = button->text();
        if (text.isEmpty() || !onScreen(widget, form.get()))
            continue;
        ++checked;
        const QString german = germanText.value(widget->objectName());
        const QFontMetrics metrics(widget->font());
        if (!fits(widget, text)
            && (fits(widget, german) || metrics.horizontalAdvance(text) > metrics.horizontalAdvance(german)))
            clipped << QStringLiteral("%1: \"%2\" (%3 px in %4 px)")
                           .arg(widget->objectName(), text)
                           .arg(metrics.horizontalAdvance(text))
                           .arg(widget->width());
    }
    QVERIFY(checked > 20);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

void TestUiLanguage::informationPage_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::newRow("English") << true << QStringLiteral("Information") << QStringLiteral("What the program does");
    QTest::newRow("German") << false << QStringLiteral("Informationen") << QStringLiteral("Was das Programm macht");
}

void TestUiLanguage::informationPage()
{
    QFETCH(bool, english);
    QFETCH(QString, title);
    QFETCH(QString, heading);
    installUiLanguage(english ? UiLanguage::English : UiLanguage::German);
    TInfoForm info;
    info.setXmlPath(program->xmlPath());
    info.FormShow();
    QCOMPARE(info.windowTitle(), title);
    const QString page = info.browser->toPlainText();
    QVERIFY2(page.contains(heading), qPrintable(page.left(300)));
    // The whole page is in one language.
    const QSet<QString> foreign = wordsOf(page) & (english ? words.germanOnly : words.englishOnly);
    QVERIFY2(foreign.isEmpty(), qPrintable(QStringList(foreign.values()).join(QLatin1Char(' '))));
    // The German page stays the working file the full reset restores.
    QCOMPARE(info.pagePath() == program->xmlPath() + QStringLiteral("Info.html"), !english);
}

void TestUiLanguage::goodsAreNamedInTheUiLanguage()
{
    // The catalogue's names of both languages, told apart where they differ.
    const auto catalogue = ProductCatalogue::load(WorkingFiles(program->xmlPath()));
    QSet<QString> english, germanOnly;
    for (const Good& good : catalogue.all()) {
        QVERIFY2(!good.localEnglish.isEmpty(), qPrintable(good.guid));
        english.insert(good.localEnglish);
        if (good.local != good.localEnglish)
            germanOnly.insert(good.local);
    }
    germanOnly -= english; // "Gold" is a name in both
    QVERIFY(germanOnly.size() > 150);

    installUiLanguage(UiLanguage::English);
    auto form = startWindow(*program);
    QVERIFY(form->startupSucceeded());
    QStringList german;
    int named = 0;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        for (const QString& text : {widget->toolTip(), widget->accessibleName()}) {
            named += english.contains(text);
            if (germanOnly.contains(text))
                german << widget->objectName() + QStringLiteral(": ") + text;
        }
    }
    // Every good of the picker and the loaded slot.
    QVERIFY2(named >= int(catalogue.goods(GoodsCategory::All).size()), qPrintable(QString::number(named)));
    for (QTreeWidget* tree : form->findChildren<QTreeWidget*>())
        for (int row = 0; row < tree->topLevelItemCount(); ++row)
            for (int column = 0; column < tree->columnCount(); ++column)
                if (germanOnly.contains(tree->topLevelItem(row)->text(column)))
                    german << tree->objectName() + QStringLiteral(": ") + tree->topLevelItem(row)->text(column);
    QVERIFY2(german.isEmpty(), qPrintable(german.join(QLatin1Char('\n'))));
}

void TestUiLanguage::qtsOwnTextsFollowTheLanguage()
{
    // The number boxes' and text fields' own context menu, as Qt words it.
    auto menuTexts = [] {
        QLineEdit field;
        field.setText(QStringLiteral("x"));
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text();
        return texts.join(QLatin1Char('|'));
    };
    installUiLanguage(UiLanguage::German);
    const QString german = menuTexts();
    QVERIFY2(german.contains(QStringLiteral("Rückgängig")) && german.contains(QStringLiteral("Kopieren")),
             qPrintable(german));
    installUiLanguage(UiLanguage::English);
    const QString english = menuTexts();
    QVERIFY2(english.contains(QStringLiteral("Undo")) && english.contains(QStringLiteral("Copy")), qPrintable(english));
}

QTEST_MAIN(TestUiLanguage)
#include "tst_uilanguage.moc"
