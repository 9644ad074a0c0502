// The comparison for the start-up benchmark: a plain Qt Widgets window of Rivuka's
// size that holds a given number of widgets (labels in a grid) and nothing else.
//
//   bare_window COUNT   the window's descendants, counted as findChildren does
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 0;
    if (count < 1) {
        std::fprintf(stderr, "usage: %s WIDGET_COUNT\n", argv[0]);
        return 2;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.move(200, 200);
    window.resize(660, 445);
    window.setMinimumSize(660, 445);
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    // Widgets the main window makes by itself count as well.
    const int labels = count - static_cast<int>(window.findChildren<QWidget*>().size());
    for (int i = 0; i < labels; ++i)
        grid->addWidget(new QLabel(QString::number(i), central), i / 12, i % 12);
    window.show();
    return app.exec();
}
