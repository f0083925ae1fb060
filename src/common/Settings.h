#pragma once

#include "common/db/Connection.h"

#include <QString>

#include <stdexcept>

namespace tamberlo {

// A settings file or setting the program cannot use. The text names the file
// or the setting, never a value (a value may be a password).
class SettingsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The program's settings: one INI file.
//
//   [main] and [hospital]: the two connections
//     driver     sqlite | postgres | odbc                  (default sqlite)
//     database   SQLite file, or PostgreSQL database name
//     host, port PostgreSQL server                          (default 127.0.0.1, 5432)
//     dsn        ODBC data source                           (default Tavrin / Melvo)
//     login      (ODBC default "sa")
//     password   no default; the hospital's defaults to the main one's
//     connection the old "DSN=..;user ID=..;pwd=..;" text, read in place of
//                dsn/login/password when present (ODBC)
//   [general]
//     WorksheetPassword  password of the protected-worksheet exports (default
//                        empty); printable ASCII only, as the protection stores it
//     ExportFolder       where exported workbooks go (default: the
//                        user's documents folder, or the home folder when there
//                        is none)
//     Calculator         program started by Help > Calculator (default: the first
//                        desktop calculator found)
//     LockTimeout        seconds a change waits for data another operator is
//                        changing before it gives up (default 10)
//
// File syntax: "[section]" lines and "key=value" lines; section and key names
// ignore letter case. A line starting with ';' or '#' is a comment, and so is
// the rest of a line from a ';' that follows a blank. A value is the text after
// '=' without blanks around it, commas and other signs included; a value in
// double quotes is the text between them, where a backslash before a quote or
// a backslash stands for that character.
//
// The file is the one named by --settings or by the environment variable
// TAMBERLO_SETTINGS (it must then exist), or else tamberlo.ini in the user's
// configuration folder (~/.config/Tamberlo), whose absence means the defaults.
struct AppSettings
{
    ConnectionSettings main;
    ConnectionSettings hospital;
    QString worksheetPassword;
    QString exportFolder;
    QString calculator;

    enum class IfMissing { Error, Defaults };

    // Reads the settings; throws SettingsError naming a file that is missing
    // (unless Defaults), unreadable or no settings file, or a bad setting.
    // Never writes.
    static AppSettings load(const QString &path, IfMissing ifMissing = IfMissing::Error);
    // The file named by TAMBERLO_SETTINGS, else the usual one.
    static AppSettings load();

    // The file named by TAMBERLO_SETTINGS; empty when the variable is unset.
    static QString namedPath();
    // tamberlo.ini in the user's configuration folder.
    static QString defaultPath();
    static QString dataFolder();
    // The user's documents folder where it exists, otherwise the home folder:
    // where the operator looks for the workbooks the program writes.
    static QString defaultExportFolder();
};

} // namespace tamberlo
