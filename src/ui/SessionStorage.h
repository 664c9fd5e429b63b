// Where the session file's bytes are kept on disk. Beside the program when its folder can be
// written; otherwise (an installed program) in the user's application data folder. Saving is
// atomic, and a file that could not be read is renamed out of the way, never deleted.
#pragma once

#include <QString>

#include <optional>
#include <string>

namespace zandrel {

class SessionStorage {
  public:
    // Decides once, here, which folder holds the file.
    explicit SessionStorage(QString programDir);

    // The file's bytes, or nothing when there is no file. A file that exists but cannot be
    // opened gives empty bytes, so that the caller refuses it and sets it aside instead of
    // overwriting it later.
    std::optional<std::string> Read();

    // Renames the current file to "Scores.dat.damaged-YYYYMMDD-HHMMSS" (with "-1", "-2"... when
    // that name is taken). Does nothing when there is no file.
    void SetAside();

    // Replaces the file with these bytes: written to a temporary file, then renamed over the old
    // one. False when that failed; the old file is then left as it was.
    bool Write(const std::string& bytes);

    QString FilePath() const { return filePath_; }

  private:
    QString filePath_;
    bool warned_ = false;  // one warning for a run of failed writes, not one per save
};

}  // namespace zandrel
