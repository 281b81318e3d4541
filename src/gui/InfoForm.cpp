// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/InfoForm.h"

#include "gui/Controls.h"
#include "gui/FormLayouts.h"
#include "gui/ImageCollections.h"
#include "gui/WindowText.h"
#include "startup/UiLanguage.h"

#include "data/Error.h"
#include "startup/SettingsStore.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>
#include <initializer_list>

namespace larkspool {

QPointer<TInfoForm> InfoForm;

namespace {
QFont heuristica15()
{
    QFont font(QStringLiteral("Heuristica"));
    font.setPixelSize(15);
    font.setBold(true);
    return font;
}
} // namespace

TInfoForm::TInfoForm(QWidget* parent) : QDialog(nullptr)
{
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(WindowText::tr("Informationen"));
    // A fixed frame with a title but no system buttons: "OK" closes it. Given
    // with the parent, so that a window shown scaled in a host does not draw
    // it inside itself.
    setParent(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint
                  | Qt::BypassGraphicsProxyWidget);
    setModal(true);
    setFont(heuristica15());
    setAutoFillBackground(true);

    const QHash<QString, QWidget*> controls = buildLayout(this, infoFormLayout());
    Image1 = qobject_cast<Image*>(controls.value(QStringLiteral("Image1")));
    OKBtn = qobject_cast<QPushButton*>(controls.value(QStringLiteral("OKBtn")));
    browser = qobject_cast<QTextBrowser*>(controls.value(QStringLiteral("browser")));
    LanguageBox = qobject_cast<QComboBox*>(controls.value(QStringLiteral("LanguageBox")));
    LanguageNote = qobject_cast<QLabel*>(controls.value(QStringLiteral("LanguageNote")));
    Q_ASSERT(Image1 && OKBtn && browser && LanguageBox && LanguageNote);

    // The background is larger than the window: only the part the window can show is kept.
    const QPixmap background =
        windowPicture(QStringLiteral("InfoBackground"), QSize(1602, 1000), QRect(0, 0, kOuterWidth, kOuterHeight));
    Image1->setPicture(background);
    Image1->resize(background.size());

    OKBtn->setFont(heuristica15());
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    browser->setOpenExternalLinks(true);

    // Each language by its own name, as language pickers show them.
    LanguageBox->addItem(QStringLiteral("Deutsch"), uiLanguageCode(UiLanguage::German));
    LanguageBox->addItem(QStringLiteral("English"), uiLanguageCode(UiLanguage::English));
    LanguageBox->setCurrentIndex(LanguageBox->findData(uiLanguageCode(installedUiLanguage())));
    LanguageBox->setAccessibleName(LanguageBox->toolTip());
    connect(LanguageBox, &QComboBox::activated, this, &TInfoForm::LanguageBoxChange);

    setTabOrder(OKBtn, browser);
    setTabOrder(browser, LanguageBox);
    FormCreate();
}

void TInfoForm::FormCreate() { applyOuterSize(this, kOuterWidth, kOuterHeight); }

void TInfoForm::LanguageBoxChange()
{
    const QString code = LanguageBox->currentData().toString();
    try {
        createUserSettingsStore()->setValue(QStringLiteral("Language"), code);
    } catch (const Error& error) {
        LanguageNote->setText(error.message());
        LanguageNote->show();
        return;
    }
    // Said in the language chosen: that is the one the player reads next.
    const bool now = code == uiLanguageCode(installedUiLanguage());
    LanguageNote->setText(parseUiLanguageCode(code) == UiLanguage::English
                              ? (now ? QStringLiteral("English is the program's language.")
                                     : QStringLiteral("Larkspool speaks English from its next start."))
                              : (now ? QStringLiteral("Deutsch ist die Sprache des Programms.")
                                     : QStringLiteral("Larkspool spricht ab dem nächsten Start Deutsch.")));
    LanguageNote->show();
}

QString TInfoForm::pagePath() const
{
    // The German page is a working file, which the full reset restores; the
    // English one is carried by the program.
    if (installedUiLanguage() == UiLanguage::English)
        return QStringLiteral(":/info/Info_en.html");
    return m_xmlPath + QStringLiteral("Info.html");
}

void TInfoForm::FormShow()
{
    const QString path = pagePath();
    QFile page(path);
    browser->clear();
    if (page.open(QIODevice::ReadOnly)) {
        // Read anew at every showing, so a page restored by the reset shows at once.
        browser->document()->setBaseUrl(path.startsWith(QLatin1Char(':'))
                                            ? QUrl(QStringLiteral("qrc") + path)
                                            : QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        browser->setHtml(QString::fromUtf8(page.readAll()));
    } else {
        browser->setHtml(
            WindowText::tr(
                "<html><body><h2>Seite nicht gefunden</h2><p>Die Datei %1 ist nicht vorhanden.</p></body></html>")
                .arg(path.toHtmlEscaped()));
    }
    browser->moveCursor(QTextCursor::Start);
    browser->verticalScrollBar()->setValue(0);
    browser->horizontalScrollBar()->setValue(0);
}

void TInfoForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
    applyOuterSize(this, kOuterWidth, kOuterHeight);
    fitIntoScreen();
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect area = owner->frameGeometry();
        const QSize outer = frameGeometry().size();
        move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
    } else {
        centreOnScreen(this);
    }
    // Never beyond the screen's free area, whatever the main window's place.
    if (const QScreen* shown = screen()) {
        const QRect free = shown->availableGeometry();
        const QRect outer = frameGeometry();
        move(std::clamp(outer.left(), free.left(), std::max(free.left(), free.right() + 1 - outer.width())),
             std::clamp(outer.top(), free.top(), std::max(free.top(), free.bottom() + 1 - outer.height())));
    }
}

void TInfoForm::fitIntoScreen()
{
    // The places of the layout first, so that each showing starts from them.
    for (QWidget* control : std::initializer_list<QWidget*>{browser, OKBtn, LanguageBox, LanguageNote})
        control->setGeometry(findLayoutRow(infoFormLayout(), control->objectName())->place);
    const QScreen* shown = screen();
    if (!shown)
        return;
    // A screen lower than the window (a Steam Deck, a laptop at 150 %): the
    // page gets shorter and the controls below it move up, so OK stays in reach.
    const int excess = frameGeometry().height() - shown->availableGeometry().height();
    if (excess <= 0)
        return;
    const int shift = std::min(excess, browser->height() / 2);
    browser->resize(browser->width(), browser->height() - shift);
    for (QWidget* control : std::initializer_list<QWidget*>{OKBtn, LanguageBox, LanguageNote})
        control->move(control->x(), control->y() - shift);
    setFixedSize(width(), height() - shift);
}

} // namespace larkspool
