// Where the program finds its parts: run from its own folder (a build or a copied folder), or
// installed, with bin/ beside share/zandrel and lib/zandrel. The places are found from the
// program's own place first, so an installation moved to another prefix works.
#pragma once

#include <QString>
#include <QStringList>

namespace zandrel {

struct InstallPaths {
    QString programDir;  // the folder the program runs from
    // Where the sounds lie: beside the program, or in the data folder of an installed program.
    QString soundDir;
    // An installed program keeps Scores.dat in the per-user data folder, even for a user who
    // could write to the installed folder; one that runs from its own folder keeps it there
    // when it can.
    bool installed = false;

    // The folders that may hold the loadable modules, in the order they are looked in.
    QStringList ModuleDirs() const;
};

// Finds the places; the application must exist.
InstallPaths FindInstallPaths();

}  // namespace zandrel
