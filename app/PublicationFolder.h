// SPDX-License-Identifier: Apache-2.0
// Which publication the program shows: the folder the reader names on the command line or picks
// in a folder dialog, standing in for the program's own folder.
#pragma once

#include <QString>
#include <optional>

namespace pubshell {

// Why `folder` cannot be shown, or nothing when it holds a publication (interface/index.htm).
std::optional<QString> WhyNoPublication(const QString& folder);

// The path the shell is given as its own when it shows the publication in `folder`: the shell
// takes everything it reads from the folder of that path.
QString ProgramPathFor(const QString& folder);

// Asks for a publication folder until the reader picks one that holds a publication, or
// nothing when the reader cancels.
std::optional<QString> ChoosePublicationFolder();

}  // namespace pubshell
