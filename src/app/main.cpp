// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Error.h"
#include "pictures/ImageLibrary.h"
#include "gui/FirstFrameReport.h"
#include "gui/FontWarmUp.h"
#include "gui/HandlerErrors.h"
#include "gui/MainForm.h"
#include "gui/ScreenFit.h"
#include "startup/UiLanguage.h"

#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

using namespace larkspool;

namespace {
// The window's command line: "--lang de|en" (or "--lang=…") and a preset file.
struct WindowArguments
{
    QString language;
    QString presetFile;
};

WindowArguments windowArguments(const QStringList& arguments)
{
    WindowArguments result;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--lang") && i + 1 < arguments.size())
            result.language = arguments[++i];
        else if (arguments[i].startsWith(QLatin1String("--lang=")))
            result.language = arguments[i].mid(7);
        else if (result.presetFile.isEmpty())
            result.presetFile = arguments[i];
    }
    return result;
}

UiLanguage languageOfThisRun(const QString& code)
{
    try {
        return uiLanguageForThisUser(code);
    } catch (const Error& error) {
        std::fprintf(stderr, "larkspool: %s\n", qPrintable(error.message()));
        return uiLanguageForThisUser({});
    }
}
} // namespace

int main(int argc, char** argv)
{
    // fontconfig reads its configuration while Qt connects to the display.
    FontWarmUp fonts;
    Application app(argc, argv);
    fonts.wait();
    Application::setApplicationName(QStringLiteral("Larkspool"));
    Application::setQuitOnLastWindowClosed(true);
    // The window icon everywhere (Windows also takes it from the program file);
    // the desktop file name lets Wayland desktops match the window to the
    // installed desktop entry.
    Application::setWindowIcon(
        QIcon(QPixmap::fromImage(ImageLibrary::displayImage(ImageSet::Window, QStringLiteral("AppIcon")))));
    Application::setDesktopFileName(QStringLiteral("io.github.larkspool.Larkspool"));
    // The language of every text from here on: "--lang de|en" for this run,
    // else the stored setting "Language", else the system's languages.
    const WindowArguments arguments = windowArguments(Application::arguments());
    installUiLanguage(languageOfThisRun(arguments.language));

    // The main window first: its creation runs the start-up checks.
    TMainForm mainForm;
    MainForm = &mainForm;
    if (!mainForm.startupSucceeded())
        return 1;
    // The message box and the information window are made when first asked for.

    // A screen smaller than the window's fixed layout shows it scaled down whole.
    if (!fitsScreen(&mainForm)) {
        reportFirstFrameWhenAsked(&mainForm);
        showFitted(&mainForm);
    } else {
        // Qt hands a window made with an icon the icon twice (each time
        // converting and sending all 256 x 256 pixels): the window is made while
        // the application has no icon, and follows the icon given back to the
        // application, which it is handed once.
        {
            const QIcon icon = Application::windowIcon();
            Application::setWindowIcon(QIcon());
            mainForm.winId();
            Application::setWindowIcon(icon);
        }
        reportFirstFrameWhenAsked(&mainForm);
        mainForm.show();
    }
    if (mainForm.quitRequested())
        return 1;
    // A preset file handed over by the desktop (a double-click on a
    // *.larkspool file) is imported as a dropped one is, after the question,
    // once the window is up.
    if (!arguments.presetFile.isEmpty()) {
        const QString preset = QFileInfo(arguments.presetFile).absoluteFilePath();
        QTimer::singleShot(0, &mainForm, [&mainForm, preset] {
            runGuarded([&mainForm, &preset] { mainForm.importPresetFile(preset); });
            mainForm.ShowModStatus();
        });
    }
    return app.exec();
}
