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
#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 0;
    if (count < 1) {
        std::fprintf(stderr, "usage: %s WIDGET_COUNT [japanese]\n", argv[0]);
        return 2;
    }
    const bool japanese = argc > 2 && std::strcmp(argv[2], "japanese") == 0;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.move(200, 200);
    window.resize(660, 445);
    window.setMinimumSize(660, 445);
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    const QFont fixed(QStringLiteral("IPAGothic"), 9);
    if (argc > 3) {
        QFile file(QString::fromLocal8Bit(argv[3]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[3]);
            return 2;
        }
        auto* editor = new QPlainTextEdit(central);
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        editor->setFont(fixed);
        editor->setPlainText(QString::fromUtf8(file.readAll()));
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
