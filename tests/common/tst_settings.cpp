/*
 * Tests AppSettings::load, which reads the INI settings file into the main and hospital connection
 * settings and the general options. A small helper writes each case to its own numbered file in a
 * shared temporary folder. The slots cover the defaults when no file exists, the environment
 * variable that names the file, files that cannot be read or parsed, values read exactly as typed,
 * files written by QSettings, the older single-line ODBC connection text, and bad values. Error
 * messages are checked to name the file or the setting and to leave out any password text.
 */
#include "common/ScreenContext.h"
#include "common/Settings.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace tamberlo;

class TestSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Each call writes a new file, s1.ini, s2.ini and so on, so no test reads another's file; the
    // QFile is closed on return, before the path is loaded.
    QString write(const QByteArray &text)
    {
        const QString path = dir.filePath(QString("s%1.ini").arg(++n));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }
    int n = 0;

private Q_SLOTS:
    void defaultsAreEmbeddedFiles()
    {
        // Without IfMissing::Defaults a missing path is an error, as the tests below show; with
        // it, built-in SQLite defaults come back.
        const AppSettings s = AppSettings::load(dir.filePath("missing.ini"), AppSettings::IfMissing::Defaults);
        QCOMPARE(s.main.driver, DriverKind::Sqlite);
        QVERIFY(s.main.database.endsWith("tamberlo.db"));
        QVERIFY(s.hospital.database.endsWith("tamberlo-hospital.db"));
        QVERIFY(s.main.password.isEmpty());
        QVERIFY(s.worksheetPassword.isEmpty());
        QVERIFY(!s.exportFolder.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("missing.ini"))); // reading writes nothing
        // With no file setting it, the lock timeout is 10 seconds.
        QCOMPARE(s.main.lockTimeoutSeconds, 10);
    }

    // Workbooks go where the operator finds them: the documents folder, or the
    // home folder without one; never the hidden data folder.
    void exportFolderDefaultsToDocuments()
    {
        QTemporaryDir home;
        // HOME is pointed at an empty temporary folder so the export folder is worked out from it;
        // the scope guard restores the variables even when a check fails and returns early.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_CONFIG_HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            if (!oldConfig.isNull())
                qputenv("XDG_CONFIG_HOME", oldConfig);
        });
        const QString missing = dir.filePath("missing.ini");
        // Without a Documents folder the home folder itself is expected; once one is created, the
        // next load returns it instead.
        QCOMPARE(AppSettings::load(missing, AppSettings::IfMissing::Defaults).exportFolder, home.path());
        QVERIFY(QDir(home.path()).mkdir("Documents"));
        QCOMPARE(AppSettings::load(missing, AppSettings::IfMissing::Defaults).exportFolder, home.filePath("Documents"));
        // ScreenContext's export folder is expected to agree with the settings default.
        QCOMPARE(ScreenContext{}.exportFolder(), home.filePath("Documents"));
    }

    // A file named by the operator (--settings, TAMBERLO_SETTINGS) that cannot
    // serve is an error naming the file; nothing falls back to a default database.
    void aNamedFileThatCannotServeIsAnError_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << "missing.ini" << "does not exist";
        QTest::newRow("a folder") << "folder.ini" << "is not a file";
        QTest::newRow("unreadable") << "locked.ini" << "cannot be read";
        QTest::newRow("binary") << "binary.ini" << "is not a settings file";
        QTest::newRow("prose") << "prose.ini" << "is not a settings file: line 2";
        QTest::newRow("key outside a section") << "bare.ini" << "is not a settings file: line 1";
        QTest::newRow("unclosed quote") << "quote.ini" << "is not a settings file: line 2";
    }
    void aNamedFileThatCannotServeIsAnError()
    {
        QFETCH(QString, file);
        QFETCH(QString, why);
        const QString path = dir.filePath(file);
        const auto put = [&](const QByteArray &text) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        if (file == "folder.ini") {
            QVERIFY(QDir(dir.path()).mkpath(file));
        } else if (file == "locked.ini") {
            // The superuser could read the file despite its permissions, so this case could not
            // fail as intended.
            if (geteuid() == 0)
                QSKIP("the superuser reads any file");
            put("[main]\n");
            // Only owner write permission is left, so opening the file for reading fails.
            QFile::setPermissions(path, QFile::WriteOwner);
        } else if (file == "binary.ini") {
            put(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        } else if (file == "prose.ini") {
            put("[main]\nThe database is on the server in the office.\n");
        } else if (file == "bare.ini") {
            put("password=topsecret\n[main]\n");
        } else if (file == "quote.ini") {
            put("[main]\npassword=\"topsecret\n");
        }
        try {
            AppSettings::load(path);
            QFAIL("accepted");
        } catch (const SettingsError &e) {
            const QString msg = QString::fromUtf8(e.what());
            // The path is compared in native separators, the form the message is expected to use.
            QVERIFY2(msg.contains(QDir::toNativeSeparators(path)), qPrintable(msg));
            QVERIFY2(msg.contains(why), qPrintable(msg));
            // topsecret appears in two of the files, and the message must not echo it.
            QVERIFY(!msg.contains("topsecret"));
        }
    }

    // The usual file may be missing; a file named by the variable may not.
    void theVariableNamesTheFile()
    {
        const QString missing = dir.filePath("named-but-missing.ini");
        qputenv("TAMBERLO_SETTINGS", missing.toLocal8Bit());
        // The variable names a missing file, and load with no arguments throws instead of falling
        // back to defaults.
        QVERIFY_THROWS_EXCEPTION(SettingsError, AppSettings::load());
        qputenv("TAMBERLO_SETTINGS", write("[main]\ndatabase=/x/main.db\n").toLocal8Bit());
        QCOMPARE(AppSettings::load().main.database, QString("/x/main.db"));
        // The variable is unset again so that later slots do not pick up this file.
        qunsetenv("TAMBERLO_SETTINGS");
    }

    // Passwords are read whole, as typed: commas, semicolons, quotes, blanks
    // inside, and a comment after a blank.
    void valuesAreReadAsTyped_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("password");
        QTest::newRow("comma") << QByteArray("password=se,cret") << "se,cret";
        // Blanks around the key and at both ends of the value are trimmed, while blanks after a
        // comma inside the value are kept.
        QTest::newRow("commas and blanks") << QByteArray("password = a, b,c ") << "a, b,c";
        QTest::newRow("semicolon inside") << QByteArray("password=se;cret") << "se;cret";
        QTest::newRow("quoted semicolon") << QByteArray("password=\"se;cret\"") << "se;cret";
        QTest::newRow("quoted blank semicolon") << QByteArray("password=\"se ;cret\"") << "se ;cret";
        QTest::newRow("quoted comma and brace") << QByteArray("password=\"se,cr}et\"") << "se,cr}et";
        QTest::newRow("quoted blanks kept") << QByteArray("password=\"  pw  \"") << "  pw  ";
        QTest::newRow("escaped quote") << QByteArray("password=\"a\\\"b\\\\c\"") << "a\"b\\c";
        // A semicolon starts a comment only after a blank, so 'se;cret' and ';pw' keep theirs.
        QTest::newRow("comment after") << QByteArray("password=pw   ; the main one") << "pw";
        QTest::newRow("only a comment") << QByteArray("password=     ; none yet") << "";
        QTest::newRow("semicolon first") << QByteArray("password=;pw") << ";pw";
        QTest::newRow("comment after quoted") << QByteArray("password=\"p;w\" ; note") << "p;w";
        QTest::newRow("equals sign") << QByteArray("password=a=b") << "a=b";
        QTest::newRow("hash inside") << QByteArray("password=a#b") << "a#b";
        QTest::newRow("Indian script") << QByteArray("password=राहुल,1") << QString::fromUtf8("राहुल,1");
        QTest::newRow("key in capitals") << QByteArray("PASSWORD=Pw,1") << "Pw,1";
    }
    void valuesAreReadAsTyped()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, password);
        // The value sits under [Main] with CRLF endings, after comment lines, so section names
        // must match without regard to case and both line endings must read; the hospital section
        // has no password and is expected to take the main one's.
        const AppSettings s = AppSettings::load(write("; comment\n# comment\r\n[Main]\r\ndriver=odbc\r\n"
                                                      + line + "\r\n[hospital]\ndriver=odbc\n"));
        QCOMPARE(s.main.password, password);
        QCOMPARE(s.hospital.password, password);
    }

    // The layout the README shows, with comments after sections and values.
    void aCommentedFileReads()
    {
        const AppSettings s = AppSettings::load(write(
            "[main]                 ; the screening database\n"
            "driver=postgres        ; sqlite | postgres | odbc\n"
            "host=db.local\n"
            "port=5433\n"
            "database=tamberlo\n"
            "login=operator\n"
            "password=\"a ;b\"        ; quoted\n"
            "\n"
            "[general]\n"
            "WorksheetPassword=     ; none\n"
            "LockTimeout=3\n"));
        QCOMPARE(s.main.driver, DriverKind::Postgres);
        QCOMPARE(s.main.host, QString("db.local"));
        QCOMPARE(s.main.port, 5433);
        QCOMPARE(s.main.database, QString("tamberlo"));
        QCOMPARE(s.main.login, QString("operator"));
        QCOMPARE(s.main.password, QString("a ;b"));
        // A value that is only a comment reads as empty, not as the comment text.
        QCOMPARE(s.worksheetPassword, QString());
        QCOMPARE(s.main.lockTimeoutSeconds, 3);
        // LockTimeout under [general] applies to both connections.
        QCOMPARE(s.hospital.lockTimeoutSeconds, 3);
    }

    // A file as Qt's own INI writer leaves it (tools and older versions wrote
    // the file that way) reads the same.
    void aFileWrittenByQSettingsReads()
    {
        const QString path = dir.filePath("qsettings.ini");
        // The password holds ';', '}', ',', a quote and a backslash, which QSettings quotes and
        // escapes in its own way.
        const QString pw = "a;x}y, \"z\"\\";
        {
            // The QSettings object writes the file when it is destroyed at the end of this block.
            QSettings ini(path, QSettings::IniFormat);
            ini.setValue("main/driver", "odbc");
            ini.setValue("main/password", pw);
            ini.setValue("general/ExportFolder", "/tmp/exports");
        }
        const AppSettings s = AppSettings::load(path);
        QCOMPARE(s.main.password, pw);
        QCOMPARE(s.exportFolder, QString("/tmp/exports"));
    }

    void legacyTextWithBracedPassword()
    {
        const AppSettings s = AppSettings::load(
            write("[main]\nconnection=\"DSN=Tavrin;user ID=sa;pwd={se;c,r}}et};\"\n"));
        QCOMPARE(s.main.password, QString("se;c,r}et"));
        QCOMPARE(s.main.odbcConnectString(), QString("Tavrin;UID=sa;PWD={se;c,r}}et}"));
    }

    void odbcDefaultsNameTheDataSources()
    {
        const AppSettings s = AppSettings::load(write("[main]\ndriver=odbc\npassword=\"se;cr}et\"\n"
                                                      "[hospital]\ndriver=odbc\n"));
        // With driver=odbc and no dsn or login, the main section defaults to Tavrin and the
        // hospital section to Melvo, both with login sa.
        QCOMPARE(s.main.dsn, QString("Tavrin"));
        QCOMPARE(s.hospital.dsn, QString("Melvo"));
        QCOMPARE(s.main.login, QString("sa"));
        QCOMPARE(s.hospital.login, QString("sa"));
        QCOMPARE(s.hospital.password, QString("se;cr}et")); // follows the main one's
        QCOMPARE(s.main.odbcConnectString(), QString("Tavrin;UID=sa;PWD={se;cr}}et}"));
        // describe() must leave the password out.
        QVERIFY(!s.main.describe().contains("se;cr"));
    }

    void legacyConnectionString()
    {
        const AppSettings s = AppSettings::load(
            write("[main]\nconnection=\"DSN=Tavrin;user ID=sa;pwd=k3y;\"\n"));
        // A connection line alone makes the driver ODBC and supplies the data source, login and
        // password.
        QCOMPARE(s.main.driver, DriverKind::Odbc);
        QCOMPARE(s.main.dsn, QString("Tavrin"));
        QCOMPARE(s.main.login, QString("sa"));
        QCOMPARE(s.main.password, QString("k3y"));
        // A password with no ';' or '}' is written without braces, so k3y stays PWD=k3y.
        QCOMPARE(s.main.odbcConnectString(), QString("Tavrin;UID=sa;PWD=k3y"));
    }

    void badValuesNameTheSetting_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("named");
        // A mistyped value may be a password typed into the wrong line.
        QTest::newRow("driver") << QByteArray("[main]\ndriver=sqlitesecret\n") << "main/driver";
        QTest::newRow("port") << QByteArray("[hospital]\ndriver=postgres\ndatabase=x\nport=5432secret\n")
                              << "hospital/port";
        QTest::newRow("pg without database") << QByteArray("[main]\ndriver=postgres\n") << "main/database";
        // A dsn holding ';' would add keys of its own to the connection text, so it is refused.
        QTest::newRow("dsn with keys") << QByteArray("[main]\ndriver=odbc\ndsn=\"X;DRIVER=y\"\n") << "main/dsn";
        QTest::newRow("legacy unknown key")
            << QByteArray("[main]\nconnection=\"DSN=a;Server=b;\"\n") << "main/connection";
        QTest::newRow("legacy without dsn") << QByteArray("[main]\nconnection=\"user ID=sa;\"\n")
                                            << "main/connection";
        // A password holding ";" without braces: the rest reads as a key, and
        // the message names neither it nor the password.
        QTest::newRow("legacy password cut at a semicolon")
            << QByteArray("[main]\nconnection=\"DSN=a;pwd=top;secret=x;\"\n") << "main/connection";
        QTest::newRow("legacy unclosed brace")
            << QByteArray("[main]\nconnection=\"DSN=a;pwd={topsecret;\"\n") << "main/connection";
        // The whole value must be a number; a leading 10 is not enough.
        QTest::newRow("lock timeout") << QByteArray("[general]\nLockTimeout=10secret\n") << "general/LockTimeout";
        // The workbook's protection stores one byte per character.
        QTest::newRow("worksheet password outside ASCII")
            << QByteArray("[general]\nWorksheetPassword=pässwort\n") << "general/WorksheetPassword";
    }
    void badValuesNameTheSetting()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, named);
        // A password line is appended to the last section of each case, so every case has
        // something that must stay hidden.
        const QString path = write(ini + "password=topsecret\n");
        // Nothing of any value may show: neither the password of the file nor
        // what surrounds it in the connection text.
        const QStringList values{"topsecret", "top", "secret", "pässwort"};
        try {
            AppSettings::load(path);
            QFAIL("accepted");
        } catch (const SettingsError &e) {
            const QString msg = QString::fromUtf8(e.what());
            QVERIFY2(msg.contains(named), qPrintable(msg));
            for (const QString &v : values)
                QVERIFY2(!msg.contains(v, Qt::CaseInsensitive), qPrintable(msg));
        }
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
