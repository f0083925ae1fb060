/*
 * Tests the admin tool by running it as a separate process and checking its exit code, its printed
 * text and what it stored in the database. Input reaches the tool in one of two ways: run pipes it
 * through QProcess, and Terminal puts the tool on a pseudo-terminal so prompts and echo can be
 * seen. init gives every test, and every data row, a new settings file and database in one
 * temporary folder. storedPassword opens its own connection named "check" to read the hash back.
 */
#include "session/PasswordHash.h"
#include "common/db/Connection.h"
#include "common/db/Schema.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tamberlo;

namespace {

const QString Tool = QStringLiteral(TAMBERLO_ADMIN_TOOL);

// The tool on a pseudo-terminal of its own, as an administrator at a terminal
// runs it: what it writes to the terminal is read back, echo included.
class Terminal
{
public:
    explicit Terminal(const QStringList &arguments)
    {
        // The byte arrays are built before forkpty, so the child only takes pointers into memory
        // it already holds.
        QList<QByteArray> args{QFile::encodeName(Tool)};
        for (const QString &a : arguments)
            args << a.toLocal8Bit();
        // The parent gets the master end in master_. The child runs with the new terminal as its
        // controlling terminal and standard streams. On failure pid_ stays negative, which
        // started() reports.
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            // With TAMBERLO_ADMIN_PASSWORD unset, add-user has to ask on the terminal. Neither
            // inherited variable reaches the tool.
            unsetenv("TAMBERLO_ADMIN_PASSWORD");
            unsetenv("TAMBERLO_SETTINGS");
            std::vector<char *> argv;
            for (QByteArray &a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Exit code 127 marks a failed execv. _exit leaves the copied parent's exit handlers
            // and destructors unrun.
            _exit(127);
        }
    }
    ~Terminal()
    {
        // Only a child that finish has not yet reaped is killed and waited for, so a test that
        // fails early leaves no process behind.
        if (pid_ > 0 && !finished_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0)
            close(master_);
    }

    bool started() const { return pid_ > 0; }

    // Reads until text has appeared since the last call; false when the tool
    // ended or nothing came for twenty seconds.
    bool waitFor(const QByteArray &text)
    {
        while (true) {
            // Each search starts after the previous match. A prompt the tool repeats is therefore
            // matched once per call, and waiting twice needs two copies in the output.
            const qsizetype at = output_.indexOf(text, seen_);
            if (at >= 0) {
                seen_ = at + text.size();
                return true;
            }
            if (!readSome())
                return false;
        }
    }

    void type(const QByteArray &line)
    {
        const QByteArray bytes = line + "\n";
        // On a short write, QCOMPARE records the failure and returns from type only, so the
        // calling test carries on to its next wait.
        QCOMPARE(write(master_, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    }

    // Reads to the end and returns the exit code.
    int finish()
    {
        // Reading stops on a twenty-second silence or when read fails once the tool has closed its
        // end. Only then is the child reaped.
        while (readSome()) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        finished_ = true;
        // A tool ended by a signal gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const QByteArray &output() const { return output_; }

private:
    bool readSome()
    {
        pollfd p{master_, POLLIN, 0};
        // A result of zero is a timeout and a negative one is an error. Both end reading.
        if (poll(&p, 1, 20000) <= 0)
            return false;
        char buf[512];
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0)
            return false; // EIO: the tool closed the terminal
        output_.append(buf, n);
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool finished_ = false;
    QByteArray output_;
    // Offset in output_ where the next waitFor search begins.
    qsizetype seen_ = 0;
};

} // namespace

class TestAdmin : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString settings;
    QString database;

    // Input is written and the channel closed, so a tool reading a missing line sees end of input.
    // Standard output is followed by standard error, so their relative order is lost. The result
    // is -1 after sixty seconds without exit, or after a crash.
    int run(const QStringList &arguments, QByteArray *out = nullptr, const QByteArray &input = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("TAMBERLO_ADMIN_PASSWORD");
        p.setProcessEnvironment(env);
        p.start(Tool, QStringList{"--settings", settings} + arguments);
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            return -1;
        if (out)
            *out = p.readAllStandardOutput() + p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QString storedPassword(const QString &user)
    {
        ConnectionSettings s;
        s.database = database;
        const Db db = openConnection(s, "check");
        const auto v = db.scalar("SELECT Password FROM User_Master WHERE User_Name = ?", {user});
        // A user with no row gives an empty string, which the tests expect verifyHash to reject.
        const QString out = v ? v->toString() : QString();
        closeConnection("check");
        return out;
    }

private Q_SLOTS:
    void init()
    {
        // The static counter lasts across tests and data rows, giving main1.db with s1.ini, then
        // main2.db with s2.ini. The hospital database is only named in the settings.
        static int n = 0;
        database = dir.filePath(QString("main%1.db").arg(++n));
        settings = dir.filePath(QString("s%1.ini").arg(n));
        QFile f(settings);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QString("[main]\ndatabase=%1\n[hospital]\ndatabase=%2\n")
                    .arg(database, dir.filePath(QString("hospital%1.db").arg(n)))
                    .toUtf8());
    }

    // Two runs of the upgrade at once on one new database: both succeed, and
    // the tables and installation data are there once.
    void twoUpgradesAtOnce()
    {
        // Both processes start before either is waited on, so the two upgrades run at the same
        // time.
        QProcess a, b;
        for (QProcess *p : {&a, &b})
            p->start(Tool, {"--settings", settings, "upgrade"});
        for (QProcess *p : {&a, &b}) {
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitCode(), 0);
            QVERIFY(p->readAllStandardOutput().contains("schema version"));
        }
        ConnectionSettings s;
        s.database = database;
        const Db db = openConnection(s, "check");
        QCOMPARE(schema::installedVersion(db), schema::currentVersion(schema::Kind::Screening));
        // The check expects six rows; installation data written by both runs would raise the
        // count.
        QCOMPARE(db.requiredScalar("SELECT COUNT(*) FROM Running_Number").toInt(), 6);
        closeConnection("check");
    }

    // add-user at a terminal: the password is asked twice and never shows; the
    // user master's rules hold (at most ten characters, not empty, both the same).
    void addUserAsksTwiceWithoutEcho()
    {
        QCOMPARE(run({"upgrade"}), 0);
        Terminal t({"--settings", settings, "add-user", "RAVI"});
        QVERIFY(t.started());
        const QByteArray prompt = "Password (at most 10 characters): ";
        const QByteArray again = "Password again: ";
        // Each pair is refused and the prompt returns. "toolongpass1" has twelve characters, over
        // the limit of ten. The second pair differs, and the third is spaces only, which the tool
        // reports as empty.
        const QList<QPair<QByteArray, QByteArray>> refused = {
            {"toolongpass1", "toolongpass1"},
            {"se,cret;1", "different"},
            {"   ", "   "},
        };
        for (const auto &[first, second] : refused) {
            QVERIFY2(t.waitFor(prompt), t.output().constData());
            t.type(first);
            QVERIFY2(t.waitFor(again), t.output().constData());
            t.type(second);
        }
        QVERIFY2(t.waitFor(prompt), t.output().constData());
        t.type("se,cret;1");
        QVERIFY2(t.waitFor(again), t.output().constData());
        t.type("se,cret;1");
        QCOMPARE(t.finish(), 0);

        const QByteArray shown = t.output();
        QVERIFY(shown.contains("The password has more than 10 characters."));
        QVERIFY(shown.contains("The two passwords differ."));
        QVERIFY(shown.contains("The password is empty."));
        QVERIFY(shown.contains("user RAVI added"));
        // The terminal echoes unless told otherwise, so none of the typed passwords appearing
        // shows that echo was off for both reads.
        for (const char *secret : {"toolongpass1", "se,cret;1", "different"})
            QVERIFY2(!shown.contains(secret), shown.constData());
        const QString stored = storedPassword("RAVI");
        QVERIFY(password::isHashForm(stored));
        QVERIFY(password::verifyHash(stored, "se,cret;1"));
    }

    // Without a terminal the two answers come as two lines; a name the user
    // master would refuse, or input that ends early, adds no one.
    void addUserFromPlainInput_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("two lines") << "ASHA" << QByteArray("pw;1\npw;1\n") << 0 << "user ASHA added";
        // With one line, the second prompt is printed before input runs out, and the tool exits
        // with 1.
        QTest::newRow("input ends") << "ASHA" << QByteArray("pw;1\n") << 1 << "Password again";
        // Fifty-one characters, one over the limit of fifty.
        QTest::newRow("name too long") << QString(51, 'N') << QByteArray("pw\npw\n") << 1
                                       << "The user name has more than 50 characters.";
        // Counted as the database counts characters, one for each beyond the BMP.
        QTest::newRow("fifty characters beyond the BMP")
            << QString::fromUcs4(U"\U0002070E").repeated(50) << QByteArray("pw;1\npw;1\n") << 0 << "added";
        // A name of spaces trims to empty.
        QTest::newRow("blank name") << "  " << QByteArray("pw\npw\n") << 1 << "The user name is empty.";
    }
    void addUserFromPlainInput()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QCOMPARE(run({"upgrade"}), 0);
        QByteArray out;
        QCOMPARE(run({"add-user", name}, &out, input), exitCode);
        QVERIFY2(out.contains(said.toUtf8()), out.constData());
        QVERIFY(!out.contains("pw;1"));
        // The lookup uses the trimmed name, as the tool's message does. The hash verifies only in
        // rows where the user was added.
        const QString stored = storedPassword(name.trimmed());
        QCOMPARE(password::verifyHash(stored, "pw;1"), exitCode == 0);
    }
};

QTEST_GUILESS_MAIN(TestAdmin)
#include "tst_admin.moc"
