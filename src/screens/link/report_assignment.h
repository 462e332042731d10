// What the link window's report page keeps for one report form and one module: the form's or
// the module's own title, header and signature lines, and the column assignments; read from
// the descriptor and the module report file, and written back as the module report file.
#pragma once

#include <string>
#include <vector>

#include "screens/link/column_tree.h"

class Task_CL;
struct ReportTreeNode;

// Title, header and signature field: the form's own ("Общие настройки формы") or the
// module's ("Собственные настройки").
enum ReportTextPart { tpTitle = 0, tpHeader = 1, tpFooter = 2 };
inline constexpr int kReportTextParts = 3;

struct ReportAssignment {
    std::string FormPath;  // the report descriptor
    std::string FormName;  // its name, written as Report/Name
    bool Own[kReportTextParts] = {false, false, false};
    std::string Title;
    std::vector<std::string> Header;
    std::vector<std::string> Footer;
    ColumnTree Columns;
};

// The form node (of a tree listed with its columns) with the module's queue (nullptr for none)
// and the module report file (empty or missing: the form's texts, nothing assigned). Each text
// is the module file's when it has it ("Собственные настройки" then chosen), else the form's.
ReportAssignment LoadReportAssignment(const Task_CL* queue, const ReportTreeNode& form,
                                      const std::string& moduleReportFile);

// The module report file of a form in a module's Reports directory: reportsDir/<base>.ini.
std::string ModuleReportFileOf(const std::string& reportsDir, const std::string& formPath);

// Writes the module report file: Report/Title (own and not empty), Report/Name, Type<X> for
// every kind node (1 marked, 0 not), the own Header and Footer, and for every assigned row of
// a marked kind Archive<X> and MaxIndex<X> in the row's section. Everything else the file
// holds (the appearance options of the report view window) is kept. The file is written
// atomically; false with error set when it cannot be read or written.
bool WriteReportAssignment(const ReportAssignment& report, const std::string& path,
                           std::string& error);

// "Сохранить отчет" once the page is committed: creates the Reports directory when missing and
// writes the form's module report file there. False with message set (the directory's
// message, or the file that could not be written) when nothing was saved.
bool SaveModuleReport(const ReportAssignment& report, const std::string& reportsDir,
                      std::string& message);
