// The report library as the tree of ready module entries that "Новый отчет" offers.
#pragma once

#include <string>
#include <vector>

// Node record of the library tree: a group (Path empty) or an entry (its module link file).
struct S_rlib {
    std::string Name;
    std::string Path;
};

struct LibraryNode {
    S_rlib Data;
    bool Checked = false;
    bool Expanded = false;
    std::vector<LibraryNode> Children;

    bool IsLeaf() const { return !Data.Path.empty(); }
};

// Every module link file under <libraryDir>/Moduls becomes a leaf named after the task queue
// beside it (the stored name, converted from the system code page; the file's base name when
// there is no readable queue). Its groups are the directories between "Moduls" and the
// directory two levels above the file's own; groups of one name are shared.
std::vector<LibraryNode> LoadLibraryTree(const std::string& libraryDir);

// The checked leaves of the tree, in tree order.
std::vector<const LibraryNode*> CheckedLeaves(const std::vector<LibraryNode>& tree);
