// Entry of the window tests: a QApplication on the offscreen platform when there is no display,
// with one 1366x768 screen, the smallest laptop screen the windows must fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    QTemporaryFile screens(QDir::tempPath() + "/velorm-screens-XXXXXX.json");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && screens.open()) {
        screens.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,
            "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        const std::string platform = "offscreen:configfile=" + screens.fileName().toStdString();
        setenv("QT_QPA_PLATFORM", platform.c_str(), 0);
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
