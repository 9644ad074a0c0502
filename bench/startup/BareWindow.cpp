// The comparison for the start-up benchmark: a plain Qt Widgets window of Rivuka's
// size that holds a given number of widgets (labels in a grid) and nothing else.
//
//   bare_window COUNT            the window's descendants, counted as findChildren does
//   bare_window COUNT japanese   the labels in Japanese, in Rivuka's two IPA gothic
//                                faces: what the fonts alone cost
//   bare_window COUNT japanese TEXT_FILE
//                                the same content as Rivuka shows: one of the widgets
//                                is a plain text editor holding the UTF-8 text of the
//                                file, in the fixed IPA face without wrapping
//   bare_window COUNT screen SCREEN_FILE TEXT_FILE
//                                the first screen that widget_count wrote: each
//                                text, panel and colour in its place and face, the
//                                tab and menu bar titles, the memo editor holding the
//                                file's text; the other widgets up to COUNT are
//                                hidden, as the main window's menus and pop-ups are
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QString ReadText(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(2);
    }
    return QString::fromUtf8(file.readAll());
}

QString Unescaped(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text[++i];
            plain += next == QLatin1Char('t') ? QChar(u'\t') : next == QLatin1Char('n') ? QChar(u'\n') : next;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

void Paint(QWidget* widget, const QString& background, const QString& foreground)
{
    QPalette palette = widget->palette();
    if (background != QLatin1String("-")) {
        palette.setColor(widget->backgroundRole(), QColor(background));
        widget->setAutoFillBackground(true);
    }
    palette.setColor(widget->foregroundRole(), QColor(foreground));
    widget->setPalette(palette);
}

// The first screen of the main window, as widget_count wrote it.
void BuildScreen(QMainWindow& window, const QString& screen, const QString& memo)
{
    window.setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    QTabBar* tabs = nullptr;
    for (const QString& line : screen.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList field = line.split(QLatin1Char('\t'));
        if (field.size() < 9)
            continue;
        const QString& kind = field[0];
        const QRect place(field[1].toInt(), field[2].toInt(), field[3].toInt(), field[4].toInt());
        QFont font;
        font.fromString(field[5]);
        const QString text = Unescaped(field.mid(8).join(QLatin1Char('\t')));
        QWidget* widget = nullptr;
        if (kind == QLatin1String("menu")) {
            window.menuBar()->setFont(font);
            window.menuBar()->addMenu(text);
            continue;
        }
        if (kind == QLatin1String("tab")) {
            if (!tabs) {
                tabs = new QTabBar(&window);
                tabs->setExpanding(false);
                widget = tabs;
            }
            tabs->addTab(text);
            if (!widget)
                continue;
        } else if (kind == QLatin1String("label")) {
            widget = new QLabel(text, &window);
        } else if (kind == QLatin1String("button")) {
            auto* button = new QToolButton(&window);
            button->setText(text);
            widget = button;
        } else if (kind == QLatin1String("check")) {
            widget = new QCheckBox(text, &window);
        } else if (kind == QLatin1String("editor")) {
            auto* editor = new QPlainTextEdit(&window);
            editor->setLineWrapMode(QPlainTextEdit::NoWrap);
            if (place.height() > 0)
                editor->setPlainText(memo);
            QPalette palette = editor->palette();
            palette.setColor(QPalette::Base, QColor(field[6]));
            editor->setPalette(palette);
            widget = editor;
        } else {
            widget = new QFrame(&window);
        }
        widget->setGeometry(place);
        widget->setFont(font);
        if (kind != QLatin1String("editor"))
            Paint(widget, field[6], field[7]);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 0;
    if (count < 1) {
        std::fprintf(stderr, "usage: %s WIDGET_COUNT [japanese [TEXT_FILE] | screen SCREEN_FILE TEXT_FILE]\n", argv[0]);
        return 2;
    }
    const bool japanese = argc > 2 && std::strcmp(argv[2], "japanese") == 0;
    const bool screen = argc > 4 && std::strcmp(argv[2], "screen") == 0;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.move(200, 200);
    window.resize(660, 445);
    window.setMinimumSize(660, 445);
    if (screen) {
        BuildScreen(window, ReadText(argv[3]), ReadText(argv[4]));
        while (window.findChildren<QWidget*>().size() < count)
            (new QWidget(&window))->hide();
        window.show();
        return app.exec();
    }
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    const QFont fixed(QStringLiteral("IPAGothic"), 9);
    if (argc > 3) {
        auto* editor = new QPlainTextEdit(central);
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        editor->setFont(fixed);
        editor->setPlainText(ReadText(argv[3]));
        grid->addWidget(editor, 100, 0, 1, 12);
    }
    // Widgets the main window makes by itself count as well.
    const int labels = count - static_cast<int>(window.findChildren<QWidget*>().size());
    if (japanese)
        window.setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    for (int i = 0; i < labels; ++i) {
        auto* label = new QLabel(central);
        if (japanese) {
            label->setText(QStringLiteral("メモ%1の見出し").arg(i));
            if (i % 2)
                label->setFont(fixed);
        } else {
            label->setText(QString::number(i));
        }
        grid->addWidget(label, i / 12, i % 12);
    }
    window.show();
    return app.exec();
}
