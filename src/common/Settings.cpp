/*
 * Reads the program's INI settings file into AppSettings and throws SettingsError naming the file
 * or the key wherever a line or a value cannot be used. IniFile::read parses the whole file once
 * into a map keyed by lower-case "section/key". readConnection then draws the [main] and
 * [hospital] connections from that map, and load adds the [general] values. The hospital
 * connection is read second because its password falls back to the main one's when absent. The
 * no-argument load uses TAMBERLO_SETTINGS when it is set; otherwise it uses the default path,
 * where a missing file means every default.
 */
#include "common/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringDecoder>

namespace tamberlo {

namespace {

// Marked noreturn so callers can test a condition and call it without an else branch or a return
// after it.
[[noreturn]] void bad(const QString &key, const QString &why)
{
    throw SettingsError(QStringLiteral("Setting %1: %2").arg(key, why).toStdString());
}

[[noreturn]] void badFile(const QString &path, const QString &why)
{
    throw SettingsError(
        QStringLiteral("Settings file %1 %2").arg(QDir::toNativeSeparators(path), why).toStdString());
}

// The values of a settings file by "section/key", both in lower case. Values
// are read exactly as typed (a password may hold any sign), so the file is read
// here rather than by QSettings, which splits values at commas.
class IniFile
{
public:
    static IniFile read(const QString &path, AppSettings::IfMissing ifMissing)
    {
        // With IfMissing::Defaults a missing file gives this empty map, so every later lookup
        // returns its fallback.
        IniFile ini;
        const QFileInfo info(path);
        if (!info.exists()) {
            if (ifMissing == AppSettings::IfMissing::Defaults)
                return ini;
            badFile(path, QStringLiteral("does not exist."));
        }
        if (!info.isFile())
            badFile(path, QStringLiteral("is not a file."));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            badFile(path, QStringLiteral("cannot be read: %1.").arg(file.errorString()));
        const QByteArray bytes = file.readAll();
        // readAll can stop short on a failing device, so the error state is checked after it as
        // well as after open.
        if (file.error() != QFileDevice::NoError)
            badFile(path, QStringLiteral("cannot be read: %1.").arg(file.errorString()));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes);
        // A decoding error or any NUL byte marks a binary file, which is refused before any line
        // is parsed.
        if (utf8.hasError() || bytes.contains('\0'))
            badFile(path, QStringLiteral("is not a settings file (it is not text)."));

        QString section;
        // Splitting only at '\n' is enough for CRLF files, because trimmed() on the next line
        // removes the '\r'.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype n = 0; n < lines.size(); ++n) {
            const QString line = lines.at(n).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
                continue;
            // n counts from 0, so n + 1 gives the one-based line number shown to the operator.
            const auto notSettings = [&](const QString &why) {
                badFile(path, QStringLiteral("is not a settings file: line %1 %2.").arg(n + 1).arg(why));
            };
            if (line.startsWith(QLatin1Char('['))) {
                const qsizetype end = line.indexOf(QLatin1Char(']'));
                // Only a blank or a comment may follow ']': "[main] x" and "[main" are both
                // refused.
                if (end < 0 || !isComment(line.mid(end + 1)))
                    notSettings(QStringLiteral("is not a [section] line"));
                // "[ Main ]" gives "main". "[]" gives an empty section, after which key lines fail
                // as if no section had been opened.
                section = line.mid(1, end - 1).trimmed().toLower();
                // Qt's own INI writer spells a section named "general" so.
                if (section == QLatin1String("%general"))
                    section = QStringLiteral("general");
                continue;
            }
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // Catches both a line with no '=' and one starting with '=', whose key would be empty.
            if (eq <= 0)
                notSettings(QStringLiteral("is neither a [section] nor a key=value line"));
            if (section.isEmpty())
                notSettings(QStringLiteral("comes before the first [section]"));
            const QString key = line.left(eq).trimmed().toLower();
            const std::optional<QString> value = valueOf(line.mid(eq + 1));
            if (!value)
                notSettings(QStringLiteral("(key %1) has a quoted value that is not closed, "
                                           "or text after its closing quote")
                                .arg(key));
            // A repeated key overwrites the earlier one, so the last occurrence in the file wins.
            ini.values_.insert(section + QLatin1Char('/') + key, *value);
        }
        return ini;
    }

    // Lookups lower-case the key, so callers may write "general/WorksheetPassword" in mixed case.
    bool contains(const QString &key) const { return values_.contains(key.toLower()); }
    QString value(const QString &key, const QString &fallback = QString()) const
    {
        return values_.value(key.toLower(), fallback);
    }

private:
    // Blank, or a comment.
    static bool isComment(const QString &rest)
    {
        const QString r = rest.trimmed();
        return r.isEmpty() || r.startsWith(QLatin1Char(';')) || r.startsWith(QLatin1Char('#'));
    }

    // The value after '=': quoted, or plain up to a comment; nullopt for a
    // broken quoted value.
    static std::optional<QString> valueOf(const QString &raw)
    {
        const QString text = raw.trimmed();
        if (!text.startsWith(QLatin1Char('"'))) {
            // A ';' ends a plain value only when a blank precedes it: "a;b" stays whole, "a ;b"
            // gives "a", and "key = ;x" gives an empty value.
            QString plain = raw;
            for (qsizetype i = 1; i < plain.size(); ++i) {
                if (plain.at(i) == QLatin1Char(';') && plain.at(i - 1).isSpace()) {
                    plain.truncate(i);
                    break;
                }
            }
            return plain.trimmed();
        }
        QString out;
        // Starts at 1 to skip the opening quote. A backslash escapes only a quote or a backslash,
        // so "a\"b" gives a"b, while "\n" keeps both characters.
        for (qsizetype i = 1; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\\') && i + 1 < text.size()
                && (text.at(i + 1) == QLatin1Char('"') || text.at(i + 1) == QLatin1Char('\\'))) {
                out += text.at(++i);
            } else if (c == QLatin1Char('"')) {
                // After the closing quote, a comment may begin with ';' or '#' without a blank
                // before it.
                if (!isComment(text.mid(i + 1)))
                    return std::nullopt;
                return out;
            } else {
                out += c;
            }
        }
        // The text ended without a closing quote.
        return std::nullopt;
    }

    QHash<QString, QString> values_;
};

ConnectionSettings readConnection(const IniFile &ini, const QString &group, const QString &defaultDsn,
                                  const QString &defaultFile, const QString *fallbackPassword)
{
    // Keys are built in lower case, matching how read stored them.
    const auto key = [&](const char *name) { return group + QLatin1Char('/') + QLatin1String(name); };
    ConnectionSettings c;
    const QString driver = ini.value(key("driver"), QStringLiteral("sqlite")).trimmed().toLower();
    if (driver == QLatin1String("sqlite"))
        c.driver = DriverKind::Sqlite;
    else if (driver == QLatin1String("postgres"))
        c.driver = DriverKind::Postgres;
    else if (driver == QLatin1String("odbc"))
        c.driver = DriverKind::Odbc;
    else
        bad(key("driver"), QStringLiteral("the value is not one of sqlite, postgres, odbc"));

    // A legacy connection text forces ODBC whatever the driver says. Returning here skips the
    // host, port, dsn, login and database checks.
    if (ini.contains(key("connection"))) {
        try {
            const ConnectionSettings legacy = ConnectionSettings::fromLegacyString(ini.value(key("connection")));
            c.driver = DriverKind::Odbc;
            c.dsn = legacy.dsn;
            c.login = legacy.login;
            c.password = legacy.password;
        } catch (const std::invalid_argument &e) {
            // The parser's invalid_argument is turned into a SettingsError naming this key.
            bad(key("connection"), QString::fromUtf8(e.what()));
        }
        return c;
    }

    c.database = ini.value(key("database")).trimmed();
    c.host = ini.value(key("host"), QStringLiteral("127.0.0.1")).trimmed();
    const QString port = ini.value(key("port"), QStringLiteral("5432")).trimmed();
    bool ok = false;
    // The port is checked for every driver, so a bad port fails even a SQLite setup. Values 0 and
    // 70000 are both refused.
    c.port = port.toInt(&ok);
    if (!ok || c.port <= 0 || c.port > 65535)
        bad(key("port"), QStringLiteral("the value is not a port number"));
    c.dsn = ini.value(key("dsn"), defaultDsn).trimmed();
    if (c.dsn.contains(QLatin1Char(';')) || c.dsn.contains(QLatin1Char('=')))
        bad(key("dsn"), QStringLiteral("a data-source name holds no ';' or '='"));
    // Only ODBC gets a default login; the other drivers default to empty.
    c.login = ini.value(key("login"), c.driver == DriverKind::Odbc ? QStringLiteral("sa") : QString())
                  .trimmed();
    // The password is not trimmed. A present but empty key still overrides the fallback, so the
    // hospital password can be set to empty.
    if (ini.contains(key("password")))
        c.password = ini.value(key("password"));
    else if (fallbackPassword)
        c.password = *fallbackPassword;

    // An unnamed SQLite file goes into the data folder. databaseSetting is set only when the file
    // was named in the settings.
    if (c.driver == DriverKind::Sqlite && c.database.isEmpty())
        c.database = QDir(AppSettings::dataFolder()).filePath(defaultFile);
    else if (c.driver == DriverKind::Sqlite)
        c.databaseSetting = key("database");
    if (c.driver == DriverKind::Postgres && c.database.isEmpty())
        bad(key("database"), QStringLiteral("a PostgreSQL database name is needed"));
    return c;
}

} // namespace

QString AppSettings::namedPath()
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("TAMBERLO_SETTINGS"));
}

QString AppSettings::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Tamberlo/tamberlo.ini"));
}

QString AppSettings::dataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Tamberlo"));
}

QString AppSettings::defaultExportFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

AppSettings AppSettings::load()
{
    const QString named = namedPath();
    return named.isEmpty() ? load(defaultPath(), IfMissing::Defaults) : load(named);
}

AppSettings AppSettings::load(const QString &path, IfMissing ifMissing)
{
    const IniFile ini = IniFile::read(path, ifMissing);

    AppSettings s;
    // A null fallback gives the main password no default. The hospital receives a pointer to the
    // main password, which is already filled in at this point.
    s.main = readConnection(ini, QStringLiteral("main"), QStringLiteral("Tavrin"),
                            QStringLiteral("tamberlo.db"), nullptr);
    s.hospital = readConnection(ini, QStringLiteral("hospital"), QStringLiteral("Melvo"),
                                QStringLiteral("tamberlo-hospital.db"), &s.main.password);

    s.worksheetPassword = ini.value(QStringLiteral("general/WorksheetPassword"));
    // Every character must lie from 0x20 (space) to 0x7E (tilde); a tab or an accented letter is
    // refused.
    for (const QChar c : std::as_const(s.worksheetPassword)) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            bad(QStringLiteral("general/WorksheetPassword"),
                QStringLiteral("the workbook's protection takes only letters, digits, blanks and "
                               "signs of plain ASCII"));
    }
    s.exportFolder = ini.value(QStringLiteral("general/ExportFolder")).trimmed();
    if (s.exportFolder.isEmpty())
        s.exportFolder = defaultExportFolder();
    s.calculator = ini.value(QStringLiteral("general/Calculator")).trimmed();
    if (s.calculator.isEmpty()) {
        // The first calculator found in this order wins. When none is found the setting stays
        // empty.
        for (const char *name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"}) {
            const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!found.isEmpty()) {
                s.calculator = found;
                break;
            }
        }
    }
    const QString wait = ini.value(QStringLiteral("general/LockTimeout"), QStringLiteral("10")).trimmed();
    bool ok = false;
    const int seconds = wait.toInt(&ok);
    if (!ok || seconds < 1 || seconds > 3600)
        bad(QStringLiteral("general/LockTimeout"),
            QStringLiteral("the value is not a number of seconds from 1 to 3600"));
    // The timeout is applied to both connections, including those read from a legacy connection
    // text.
    s.main.lockTimeoutSeconds = s.hospital.lockTimeoutSeconds = seconds;
    return s;
}

} // namespace tamberlo
