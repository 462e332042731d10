// Driving the report view window for a screenshot of a read report.
#include "app/ui/report_view_screenshot.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "app/ui/main_window.h"
#include "app/ui/program_windows.h"
#include "output/ui/report_view_window.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "shell/program_state.h"
#include "shell/ui/window_picture.h"

namespace {

// Only the exact form "yyyy-MM-dd HH:mm" is accepted; anything else gives nullopt, and seconds are
// always set to 0.
std::optional<TDateTime> ParseTime(const QString& text) {
    const QDateTime t = QDateTime::fromString(text, "yyyy-MM-dd HH:mm");
    if (!t.isValid())
        return std::nullopt;
    return EncodeDateTime(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                          t.time().minute(), 0);
}

// Selects and reads the report in the shown window; the error text, "" on success.
std::string ReadReport(TAprosmOt* view, const ViewScreenshotRequest& request) {
    // For "Mod/Rep" the module directory becomes ModulesDir/Mod and the report file
    // ModulesDir/Mod/Reports/Rep.ini; "Mod" alone or "a/b/c" does not give exactly two parts and
    // is rejected.
    const QStringList parts = request.Report.split('/');
    const auto from = ParseTime(request.From), to = ParseTime(request.To);
    if (parts.size() != 2 || !from || !to)
        return "--view-report MODULE/REPORT --from \"yyyy-MM-dd HH:mm\" --to \"yyyy-MM-dd HH:mm\"";
    const std::string moduleDir = JoinPath(Shell().ModulesDir, parts[0].toStdString());
    const std::string report =
        JoinPath(JoinPath(moduleDir, "Reports"), parts[1].toStdString() + ".ini");
    return ReadReportForPicture(view, moduleDir, report, *from, *to);
}

}  // namespace

std::string ReadReportForPicture(TAprosmOt* view, const std::string& moduleDir,
                                 const std::string& moduleReport, TDateTime from, TDateTime to) {
    if (!view->SelTreeNode(moduleDir, moduleReport))
        return "no report " + moduleReport + " in the report view";
    view->SetPickerTimes(from, to);
    // Nobody is there to close a message box while the picture is taken: what the reading
    // would say in one becomes part of the error.
    ScriptedPrompts unattended;
    {
        ScopedPrompts scope(unattended);
        view->Button1->click();
    }
    // Success is judged only by the data page being current after the click; anything else counts
    // as a failed reading.
    if (view->PageControl1->currentWidget() == view->TabData)
        return "";
    std::string error = "reading failed: " + view->LabelError->text().toStdString();
    for (const ScriptedPrompts::Asked& asked : unattended.History())
        error += "\n" + asked.text;
    return error;
}

void TakeReportViewScreenshot(const QString& file, const ViewScreenshotRequest& request) {
    // The flag is shared between calls of the handler, so only the first activationFinished starts
    // the screenshot and later ones return at once.
    auto started = std::make_shared<bool>(false);
    TForm1* form = AppWindows().Form1;
    QObject::connect(form, &TForm1::activationFinished, form, [file, request, started, form] {
        if (std::exchange(*started, true))
            return;
        TAprosmOt* view = AppWindows().AprosmOt;
        // The outer post lets the activation handler return first; the inner one is posted before
        // MenuItem4Click opens the view, so it runs once the view is shown.
        QTimer::singleShot(0, form, [file, request, view, form] {
            QTimer::singleShot(0, view, [file, request, view] {
                const std::string error = ReadReport(view, request);
                if (error.empty()) {
                    SaveWindowPictureAndExit(view, file);
                    return;
                }
                std::fprintf(stderr, "velorm: %s\n", error.c_str());
                // Any error ends the program with exit code 1 after printing why.
                QCoreApplication::exit(1);
            });
            form->MenuItem4Click();
        });
    });
}
