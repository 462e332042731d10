// The report form editor's page "Новый отчет": a form of one's own or forms from the library.
#include "screens/editor/report_editor.h"

#include "reports/library_copy.h"
#include "reports/library_index.h"

namespace {

// Clears every check mark and collapses every group, through all levels of the tree.
void ResetLibraryNodes(std::vector<LibraryNode>& nodes) {
    for (LibraryNode& n : nodes) {
        n.Checked = false;
        n.Expanded = false;
        ResetLibraryNodes(n.Children);
    }
}

}  // namespace

bool ReportEditor::CreateEnabled() const {
    return ownReport_ || librarySelectionCount_ > 0;
}

void ReportEditor::ShowNewPage() {
    newPageMode_ = true;
    page_ = pgNew;
    // The library is read from disk only once per editor. An empty library forces a report of
    // one's own and leaves the standard choice disabled.
    if (!libraryLoaded_) {
        library_ = LoadLibraryTree(dirs_.LibraryDir);
        libraryLoaded_ = true;
        if (library_.empty()) {
            ownReport_ = true;
            standardEnabled_ = false;
        }
    }
    ResetLibraryNodes(library_);
    // The count is reset together with the marks, so it matches the cleared tree.
    librarySelectionCount_ = 0;
    ApplyNewPageChoice();
}

void ReportEditor::ApplyNewPageChoice() {
    if (!standardEnabled_)
        ownReport_ = true;
}

void ReportEditor::ChooseOwnReport(bool own) {
    ownReport_ = own || !standardEnabled_;
    ApplyNewPageChoice();
}

void ReportEditor::ClickLibraryNode(const std::vector<int>& path) {
    // Clicks are ignored while a report of one's own is chosen, which matches the disabled
    // library.
    if (ownReport_ || path.empty())
        return;
    std::vector<LibraryNode>* level = &library_;
    LibraryNode* node = nullptr;
    // Each index is checked against its own level, so path {1, 0} picks the first child of the
    // second top node. Any index out of range leaves everything unchanged.
    for (int index : path) {
        if (index < 0 || index >= static_cast<int>(level->size()))
            return;
        node = &(*level)[index];
        level = &node->Children;
    }
    if (!node->IsLeaf()) {
        node->Expanded = !node->Expanded;
        return;
    }
    node->Checked = !node->Checked;
    // The count follows every toggle, so it keeps track of the checked leaves that CreateEnabled
    // relies on.
    librarySelectionCount_ += node->Checked ? 1 : -1;
}

void ReportEditor::Create() {
    if (!CreateEnabled())
        return;
    if (ownReport_) {
        ClearForm();
        newPageMode_ = false;
        return;
    }
    // Each checked leaf's reports are installed into the reports folder. With the module option
    // on, the leaf's entry is also copied into the modules folder.
    for (const LibraryNode* leaf : CheckedLeaves(library_)) {
        InstallLibraryReports(leaf->Data.Path, dirs_.LibraryDir, dirs_.ReportsDir);
        if (withModule_) {
            std::string entry = leaf->Data.Path;
            CopyLibraryEntry(entry, -1, -1, "", -1, dirs_.ModulesDir);
        }
    }
    newPageMode_ = false;
    page_ = pgGeneral;
    ReloadList("");
    // If the list is still empty after installing, a new form is added instead. Otherwise the
    // first node is shown again with the open report and the focus emptied, and is saved at once.
    if (focused_.Report < 0) {
        Add();
        return;
    }
    openReportNumber_ = -1;
    const ListNode first = focused_;
    focused_ = {};
    ShowNode(first);
    SaveReport();
}

void ReportEditor::RebuildLibraryIndexNow() {
    if (!RebuildLibraryIndex(dirs_.LibraryDir))
        SetStatus("Не удалось записать индекс библиотеки отчетов в " + dirs_.LibraryDir, true);
}
