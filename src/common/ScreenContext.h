#pragma once

#include "common/Settings.h"
#include "common/db/Db.h"

#include <QString>

namespace tamberlo {

// How a user is found by the name chosen at login: the name, trimmed, against
// the stored name without the trailing blanks older databases keep. Login and
// GetUserCode match alike, so a name that can log in can stamp what it saves.
inline const QString UserNameMatches = QStringLiteral("RTRIM(User_Name) = ?");

// What a screen works on, handed to it when it is made: the two connections,
// the settings and the user who logged in. A screen keeps its own copy; the
// connections are shared handles.
struct ScreenContext
{
    Db main;       // the screening database
    Db hospital;   // the hospital's own records, read by medical-record number
    AppSettings settings;
    QString userName; // the name chosen at login
    // The program's private folder, where the embedded databases are: the
    // workbooks the program writes for itself (the print staging files) go
    // here, never among the operator's own files.
    QString dataFolder = AppSettings::dataFolder();

    const Db &MainConnection() const { return main; }
    const Db &HospitalConnection() const { return hospital; }

    // The trimmed User_Code of the logged-in user. Throws DbError when the name
    // has no row: the calling save fails instead of stamping a wrong code.
    QString GetUserCode() const;

    // Where exported workbooks go: the setting, or the user's documents folder
    // (the home folder when there is none).
    QString exportFolder() const;
};

} // namespace tamberlo
