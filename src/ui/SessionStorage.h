// Where the session file's bytes are kept on disk, decided once at start:
// - a program that runs from its own folder (a build tree or a copied folder) keeps the file
//   there when that folder can be written;
// - otherwise, and always for an installed program, in the per-user data folder; when the
//   program's folder holds a file that can only be read, the game starts from it and saves to
//   the per-user folder;
// - with no folder that can be written, nothing is saved and the player is told.
// Saving is atomic and checked at every step, so a save that cannot be completed leaves the old
// file byte for byte. A file that could not be read is renamed out of the way, never deleted.
#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>

class QLockFile;

namespace zandrel {

class SessionStorage {
  public:
    // The steps of a save, each checked; tests make one of them fail as the system would.
    enum class SaveStep { Open, Write, Sync, Commit };

    // `programDir` is the program's own folder; `installed` says that the program lies in an
    // installation (its file then never goes beside it); `dataDir` is the per-user data folder,
    // empty when there is none that can be used.
    SessionStorage(QString programDir, bool installed, QString dataDir);
    ~SessionStorage();
    SessionStorage(const SessionStorage&) = delete;
    SessionStorage& operator=(const SessionStorage&) = delete;

    // The per-user data folder of this program by the desktop's rules, or empty when there is
    // none that can be used (no home folder, or only relative paths to go by).
    static QString PerUserDataFolder();

    // The file's bytes, or nothing when there is no file (a dangling link is no file either).
    // Anything that is not a regular file, cannot be opened, or is larger than any session file
    // gives empty bytes, so that the caller refuses it and sets it aside.
    std::optional<std::string> Read();

    // Renames the file that was read to "Scores.dat.damaged-YYYYMMDD-HHMMSS" (with "-1",
    // "-2"... when that name is taken) and gives the new path; empty when there was nothing to
    // rename or the rename failed.
    QString SetAside();

    // Replaces the saved file with these bytes, atomically. False when that failed; the old
    // file is then left as it was and Problem() says why, in words for the player.
    bool Write(const std::string& bytes);
    QString Problem() const { return problem_; }

    // What the player should be told once about where the statistics are kept: empty when they
    // are read and saved in one place as usual.
    QString Notice() const { return notice_; }

    // Takes the lock that keeps a second copy of the game from saving over this one's file.
    // False when another copy that is still running holds it. A lock left by a copy that died
    // is taken over.
    bool Lock();

    QString FilePath() const { return filePath_; }  // where saves go; empty when nowhere
    // The folder chosen for the game's files (Scores.dat, History.db); empty when none can be
    // written.
    QString Folder() const;
    QString ReadPath() const { return readPath_; }  // where the session is read from

    void FailAt(std::optional<SaveStep> step) { failAt_ = step; }

  private:
    bool Fail(const QString& why);

    QString filePath_;
    QString readPath_;
    QString notice_;
    QString problem_;
    std::unique_ptr<QLockFile> lock_;
    std::optional<SaveStep> failAt_;
    bool warned_ = false;  // one warning for a run of failed writes, not one per save
};

}  // namespace zandrel
