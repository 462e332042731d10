// The yardstick of the start-up bench: the smallest Qt program that shows a main window.
// "hello_window FILE.png" shows a window with a menu and a label, and once its first events
// are handled grabs it to FILE.png and ends, as "velorm --screenshot FILE.png" does with the
// program's main window, so both runs do the same work at the end.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2)
        return 64;
    QMainWindow window;
    window.setWindowTitle("Hello");
    window.menuBar()->addMenu("Файл");
    window.setCentralWidget(new QLabel("Hello"));
    window.resize(648, 362);
    window.show();
    const QString file = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(0, &window,
                       [&] { QApplication::exit(window.grab().save(file, "PNG") ? 0 : 1); });
    return QApplication::exec();
}
