// A directory built beside its place and put there in one step, so that a process killed
// while writing it leaves either the old directory or the new one whole, never a mix.
#pragma once

#include <string>

class StagedDirectory {
  public:
    // Stages parent/name: makes a hidden stage in parent (".<name>.stage-<process id>-" and six
    // letters or digits; stages of name whose process no longer runs, left by a killed run, are
    // removed first) and copies the present parent/name, when there is one, into it. Ok() tells
    // whether that worked.
    StagedDirectory(const std::string& parent, const std::string& name);
    // Removes the stage (after Commit, the old directory it then holds).
    ~StagedDirectory();
    StagedDirectory(const StagedDirectory&) = delete;
    StagedDirectory& operator=(const StagedDirectory&) = delete;

    bool Ok() const { return !root_.empty(); }
    // Stands for parent while the directory is built: Root()/name is the directory.
    const std::string& Root() const { return root_; }
    std::string Dir() const;
    // parent/name, where Commit puts the directory.
    const std::string& Target() const { return target_; }

    // Puts the built directory at Target() with one rename; a directory that is there is
    // exchanged with it in the same step and removed afterwards. False when that failed, with
    // Target() as it was.
    bool Commit();

  private:
    std::string name_;
    std::string target_;
    std::string root_;
};
