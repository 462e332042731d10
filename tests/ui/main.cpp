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
    // The plain offscreen platform (as scripts/test.sh asks for it) gets the laptop screen too;
    // a platform chosen with options of its own is left as it is.
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    const bool plainOffscreen = chosen != nullptr && std::string(chosen) == "offscreen";
    const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    if ((plainOffscreen || (chosen == nullptr && noDisplay)) && screens.open()) {
        screens.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,
            "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        const std::string platform = "offscreen:configfile=" + screens.fileName().toStdString();
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
