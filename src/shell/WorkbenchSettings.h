// The user settings file Workbench.ini: the remembered developer ID and key (section "main",
// keys "user", "pass", "save"). The key is stored sealed (KeySeal.h), never in plain text.
#pragma once

#include <QString>

struct TLoginSettings {
    QString User;
    QString Key;
    bool Save = false;
};

// The program's path with its extension replaced by ".ini" (".ini" appended when it has
// none); where that folder is not writable, the same name in the user's config folder.
QString WorkbenchIniPath();

// The path beside the program: its extension replaced by ".ini", or ".ini" appended.
QString IniPathBeside(const QString& programPath);

// When not empty, used instead of WorkbenchIniPath (tests point it into a scratch folder).
QString& SettingsPathOverride();

// Missing file or keys give empty texts and false. A "pass" value that does not unseal is
// taken as a plain key.
TLoginSettings ReadLoginSettings(const QString& path);

// With Save, the ID and the sealed key; without, empty ID and key. "save" is 1 or 0.
void WriteLoginSettings(const QString& path, const TLoginSettings& settings);
