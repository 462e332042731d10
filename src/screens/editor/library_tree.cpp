// Building the library tree from the library's module link files and task queues.
#include "screens/editor/library_tree.h"

#include <filesystem>

#include "model/queue/tsk_file.h"
#include "platform/codepage.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "reports/report_search.h"

namespace {

// The name comes from the task queue file beside the link file, read up to 1 MiB; a file shorter
// than the header or a blank stored name falls back to the link file's base name.
std::string EntryName(const std::string& linkFile) {
    const auto bytes = ReadWholeFile(ChangeFileExt(linkFile, ".tsk"), 1 << 20);
    if (bytes && bytes->size() >= TskHeaderSize) {
        const std::string name = Trim(SysToUtf8(DecodeTskHeader(bytes->data()).QueueName));
        if (!name.empty())
            return name;
    }
    return ExtractBaseName(linkFile);
}

// The group names of a library entry: the components of the directory two levels above the
// file's own directory, relative to the "Moduls" directory.
std::vector<std::string> GroupsOf(const std::string& modulsDir, const std::string& linkFile) {
    namespace fs = std::filesystem;
    // The three parent steps give the file's directory, the one above it, then the one above that;
    // for Moduls/A/B/x/y/f.INI the group directory is Moduls/A/B and the groups are A and B.
    const fs::path groupDir = Utf8Path(linkFile).parent_path().parent_path().parent_path();
    const fs::path relative = groupDir.lexically_relative(Utf8Path(modulsDir));
    std::vector<std::string> groups;
    // A group directory that is not below Moduls gives no groups, so the entry sits at the top
    // level.
    if (relative.empty() || *relative.begin() == "..")
        return groups;
    for (const fs::path& part : relative)
        if (part != "." && !part.empty())
            groups.push_back(PathUtf8(part));
    return groups;
}

// Only groups match, so an entry that shares a group's name gets a new group beside it; the
// returned reference holds until the next push into nodes.
LibraryNode& GroupIn(std::vector<LibraryNode>& nodes, const std::string& name) {
    for (LibraryNode& n : nodes)
        if (!n.IsLeaf() && n.Data.Name == name)
            return n;
    LibraryNode group;
    group.Data.Name = name;
    nodes.push_back(std::move(group));
    return nodes.back();
}

void CollectChecked(const std::vector<LibraryNode>& nodes,
                    std::vector<const LibraryNode*>& checked) {
    // Depth first, with each node before its children; the pointers stay valid only while the tree
    // is not changed.
    for (const LibraryNode& n : nodes) {
        if (n.IsLeaf() && n.Checked)
            checked.push_back(&n);
        CollectChecked(n.Children, checked);
    }
}

}  // namespace

std::vector<LibraryNode> LoadLibraryTree(const std::string& libraryDir) {
    std::vector<LibraryNode> tree;
    const std::string modulsDir = JoinPath(libraryDir, "Moduls");
    if (libraryDir.empty() || !DirectoryExists(modulsDir))
        return tree;
    SearchAborted = false;
    for (const std::string& file : FindFilesRecursive(modulsDir, ".INI", false, IsModuleLinkFile)) {
        // Each file walks down its groups from the root, creating missing ones, and its leaf is
        // appended after whatever that level already holds.
        std::vector<LibraryNode>* level = &tree;
        for (const std::string& group : GroupsOf(modulsDir, file))
            level = &GroupIn(*level, group).Children;
        LibraryNode leaf;
        leaf.Data.Name = EntryName(file);
        leaf.Data.Path = file;
        level->push_back(std::move(leaf));
    }
    return tree;
}

std::vector<const LibraryNode*> CheckedLeaves(const std::vector<LibraryNode>& tree) {
    std::vector<const LibraryNode*> checked;
    CollectChecked(tree, checked);
    return checked;
}
