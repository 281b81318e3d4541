// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QTextBrowser;

namespace larkspool {

class Image;

// The information window: the help page Info.html of the working folder,
// loaded anew at every showing and shown from its top, and an OK button.
class TInfoForm : public QDialog
{
    Q_OBJECT
public:
    explicit TInfoForm(QWidget* parent = nullptr);

    // The working folder, with trailing separator; the German page is this +
    // "Info.html", the English one a resource of the program.
    void setXmlPath(const QString& xmlPath) { m_xmlPath = xmlPath; }
    QString pagePath() const;

    // Loads the page (what every showing does first).
    void FormShow();

    Image* Image1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QTextBrowser* browser = nullptr;
    QComboBox* LanguageBox = nullptr;
    QLabel* LanguageNote = nullptr;

    static constexpr int kOuterWidth = 590;
    static constexpr int kOuterHeight = 948;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    // Stores the language chosen in LanguageBox for the next start.
    void LanguageBoxChange();
    // Makes the window as low as the screen's free area where that is lower.
    void fitIntoScreen();
    QString m_xmlPath;
};

extern QPointer<TInfoForm> InfoForm;

} // namespace larkspool
