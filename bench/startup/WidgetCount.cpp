// Prints how many widgets Rivuka's main window holds once shown (its descendants,
// menus included), so the bare comparison window can be given the same number.
// Runs on the offscreen platform in a throw-away data folder.
//
//   widget_count                        the count
//   widget_count DATA_FOLDER SCREEN_FILE
//                                       the count of the window opened on DATA_FOLDER,
//                                       and what its first screen shows written to
//                                       SCREEN_FILE for bare_window's "screen" mode
//
// SCREEN_FILE has a line for each widget that the first screen shows, parents before
// children: kind, x, y, width, height (in the window), font, background ("-" when the
// widget paints none), text colour and text, separated by tabs; a backslash, tab or
// line break in the text is written as \\, \t or \n. The kinds: "label", "button",
// "check", "frame" (a panel that shows no text), "editor" (the memo editor; its
// background is its text area's), "tab" (one line for each tab, with the tab bar's
// place) and "menu" (one line for each title of the menu bar). The parts of an
// editor, a tab bar and a menu bar are theirs and not listed.
#include "Dialogs.h"
#include "TF_Main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

QString Escaped(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// A widget inside an editor, a tab bar or a menu bar is drawn by its owner.
bool IsPartOfAnother(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QPlainTextEdit*>(up) || qobject_cast<const QTabBar*>(up)
            || qobject_cast<const QMenuBar*>(up))
            return true;
    }
    return false;
}

void WriteFirstScreen(const QWidget& window, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    QTextStream out(&file);
    const auto line = [&](const char* kind, const QWidget* widget, const QString& background, const QString& text) {
        const QRect place(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        out << kind << '\t' << place.x() << '\t' << place.y() << '\t' << place.width() << '\t' << place.height()
            << '\t' << widget->font().toString() << '\t' << background << '\t'
            << widget->palette().color(widget->foregroundRole()).name() << '\t' << Escaped(text) << '\n';
    };
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // A widget inside a panel of no height is not on the screen, though visible.
        if (!widget->isVisibleTo(&window) || widget->visibleRegion().isEmpty() || IsPartOfAnother(widget, &window))
            continue;
        const QString background = widget->autoFillBackground()
            ? widget->palette().color(widget->backgroundRole()).name()
            : QStringLiteral("-");
        if (const auto* editor = qobject_cast<const QPlainTextEdit*>(widget)) {
            line("editor", widget, editor->palette().color(QPalette::Base).name(), {});
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                line("tab", widget, background, tabs->tabText(i));
        } else if (const auto* menus = qobject_cast<const QMenuBar*>(widget)) {
            for (const QAction* action : menus->actions()) {
                if (action->isVisible() && !action->isSeparator())
                    line("menu", widget, background, action->text());
            }
        } else if (const auto* check = qobject_cast<const QCheckBox*>(widget)) {
            line("check", widget, background, check->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            line("button", widget, background, button->text());
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            line("label", widget, background, label->text());
        } else {
            line("frame", widget, background, {});
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const std::string dataFolder = argc > 2 ? std::string(argv[1]) : folder.path().toStdString();
    TF_Main window(dataFolder, BoxDialogs());
    window.show();
    QApplication::processEvents();
    if (argc > 2)
        WriteFirstScreen(window, QString::fromLocal8Bit(argv[2]));
    std::printf("%lld\n", static_cast<long long>(window.findChildren<QWidget*>().size()));
    return 0;
}
