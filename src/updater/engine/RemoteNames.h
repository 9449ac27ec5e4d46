#pragma once

#include <QString>

namespace tvx::updater {

// A name a server may give to a file or folder: never empty and never holding "/", "\" or
// "..", so that no name can lead outside the folder it is written into.
bool IsSafeRemoteName(const QString &name);

// Settings files (".ini") and report templates (".frf") stay as the customer has them:
// names that contain either, in any letter case, are never mirrored.
bool IsMirroredName(const QString &name);

// The signed list of the published files and its signature, beside the published files.
inline constexpr char ManifestFileName[] = "manifest.txt";
inline constexpr char SignatureFileName[] = "manifest.sig";

} // namespace tvx::updater
