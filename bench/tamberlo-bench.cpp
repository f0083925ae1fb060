// Data generator and timings of the report sheet, run by hand:
//   tamberlo-bench [--settings FILE] generate [--children N] [--replace]
//   tamberlo-bench [--settings FILE] run [--repeat N]
// Both use the main connection of the settings; see README.md.
#include "Generator.h"

#include "app/Session.h"
#include "common/Selection.h"
#include "common/Settings.h"
#include "common/db/Connection.h"
#include "common/db/Schema.h"
#include "common/sheet/Sheet.h"
#include "reports/lists/EnrolledList.h"
#include "reports/lists/frmenrolllist.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace tamberlo;

namespace {

int usage()
{
    std::fputs("usage: tamberlo-bench [--settings FILE] generate [--children N] [--replace]\n"
               "       tamberlo-bench [--settings FILE] run [--repeat N]\n",
               stderr);
    return 2;
}

// The best of several runs, in seconds.
double best(int repeat, const std::function<void()> &run)
{
    double fastest = 1e9;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        fastest = std::min(fastest, t.nsecsElapsed() / 1e9);
    }
    return fastest;
}

struct Line
{
    QString what;
    qint64 rows;
    double seconds;
    QString goal;
};

void printTable(const QString &backend, const QList<Line> &lines)
{
    std::printf("\nReport sheet timings on %s (best of the runs)\n\n", qPrintable(backend));
    std::printf("%-44s %8s %10s  %s\n", "measure", "rows", "seconds", "goal");
    for (const Line &l : lines)
        std::printf("%-44s %8lld %10.3f  %s\n", qPrintable(l.what), l.rows, l.seconds, qPrintable(l.goal));
    std::printf("\n");
}

int run(const Db &db, int repeat)
{
    lists::EnrolledListFilter filter;
    filter.letter = QStringLiteral("V");
    filter.centreId = bench::BigCentre;
    filter.from = QDate(bench::Year, 1, 1);
    filter.to = QDate(bench::Year, 12, 31);

    qint64 rows = 0;
    const double bare = best(repeat, [&] {
        QSqlQuery q = lists::enrolledChildren(db, filter);
        const int fields = q.record().count();
        rows = 0;
        qsizetype chars = 0;
        while (q.next()) {
            for (int f = 0; f < fields; ++f)
                chars += q.value(f).toString().size();
            ++rows;
        }
        Q_UNUSED(chars);
    });
    if (rows == 0) {
        std::fputs("The database holds no enrolments at the bench centre: run generate first.\n", stderr);
        return 1;
    }

    frmenrolllist screen;
    screen.DTPicker1->setDate(filter.from);
    screen.DTPicker2->setDate(filter.to);
    // The type and centre picked as the operator picks them.
    const auto pick = [](QComboBox *box, const QString &name) {
        box->setCurrentIndex(box->findText(name));
        Q_EMIT box->activated(box->currentIndex());
    };
    pick(screen.Combo1, QStringLiteral("VISION CENTER"));
    pick(screen.Combo2, bench::BigCentreName);
    screen.Combo3->setCurrentIndex(-1);
    screen.Combo3->setEditText(QString());
    const double get = best(repeat, [&] { screen.Get(); });
    const sheet::Sheet &listed = screen.sheet();
    if (listed.lastRow() - 5 != rows) {
        std::fprintf(stderr, "The Get listed %d rows, the statement %lld.\n", listed.lastRow() - 5, rows);
        return 1;
    }

    QTemporaryDir dir;
    const double writeList = best(repeat, [&] { listed.WriteFile(dir.filePath(QStringLiteral("list.xls"))); });

    // A sheet of 60,000 rows by 8 columns in the list's fonts and borders.
    sheet::Sheet big;
    constexpr int BigRows = 60000;
    for (int r = 1; r <= BigRows; ++r)
        for (int c = 1; c <= 8; ++c)
            big.SetCellText(r, c, QStringLiteral("R%1 C%2 TEXT").arg(r).arg(c));
    big.SetSelection(1, 1, BigRows, 8);
    big.SetFont(sheet::ReportFont, 10, false, false, false, false, sheet::Blue);
    big.SetBorder(1, 1, 1, 1, 1, 1, sheet::Blue, sheet::Blue, sheet::Blue, sheet::Blue, sheet::Blue);
    const double writeBig = best(repeat, [&] { big.WriteFile(dir.filePath(QStringLiteral("big.xls"))); });

    const double ratio = get / bare;
    printTable(dialectName(db.dialect()),
               {{QStringLiteral("enrolled list: bare statement, run and fetch"), rows, bare, QString()},
                {QStringLiteral("enrolled list: Get"), rows, get,
                 QStringLiteral("within 2 x the bare statement: %1 x %2")
                     .arg(ratio, 0, 'f', 2)
                     .arg(ratio <= 2 ? QStringLiteral("(met)") : QStringLiteral("(NOT met)"))},
                {QStringLiteral(".xls write of the Get's sheet"), rows, writeList, QString()},
                {QStringLiteral(".xls write, 60,000 rows x 8 columns"), BigRows, writeBig,
                 writeBig < 1 ? QStringLiteral("under 1 s (met)") : QStringLiteral("under 1 s (NOT met)")}});
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The screen is built and filled without being shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString settingsPath = AppSettings::defaultPath();
    if (args.size() >= 2 && args.first() == QLatin1String("--settings")) {
        settingsPath = args.at(1);
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    auto option = [&](const QString &name, int fallback) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
    };

    try {
        const AppSettings settings = AppSettings::load(settingsPath);
        const Db db = openConnection(settings.main, QStringLiteral("bench"));
        schema::upgrade(db, schema::Kind::Screening);
        Session::instance().setConnections(db, Db());
        Session::instance().setSettings(settings);

        if (command == QLatin1String("generate")) {
            const int children = option(QStringLiteral("--children"), 200000);
            if (children <= 0)
                return usage();
            // The hospital's records only go where the settings name a place for them.
            Db hospital;
            if (const auto named = bench::namedHospital(settingsPath)) {
                hospital = openConnection(*named, QStringLiteral("bench_hospital"));
                schema::upgrade(hospital, schema::Kind::HospitalRecords);
            }
            if (bench::hasData(db)) {
                if (!args.contains(QStringLiteral("--replace"))) {
                    std::fputs("The database already holds enrolments or centres; --replace empties "
                               "those tables first.\n", stderr);
                    return 1;
                }
                bench::clear(db, hospital);
            }
            QElapsedTimer t;
            t.start();
            bench::generate(db, children, hospital);
            std::printf("%d children generated on %s in %.1f s\n", children, qPrintable(dialectName(db.dialect())),
                        t.elapsed() / 1000.0);
            return 0;
        }
        if (command == QLatin1String("run"))
            return run(db, std::max(1, option(QStringLiteral("--repeat"), 3)));
        return usage();
    } catch (const SettingsError &e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
    }
    return 1;
}
