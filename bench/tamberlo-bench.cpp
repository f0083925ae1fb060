// Data generator and timings of the reports and saves, run by hand:
//   tamberlo-bench [--settings FILE] generate [--children N] [--replace]
//   tamberlo-bench [--settings FILE] run [--repeat N] [--only TEXT]
// Both use the main connection of the settings; see README.md.
#include "Bench.h"
#include "Generator.h"

#include "common/ScreenContext.h"
#include "common/Settings.h"
#include "common/db/Connection.h"
#include "common/db/Schema.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace tamberlo;

namespace {

int usage()
{
    std::fputs("usage: tamberlo-bench [--settings FILE] generate [--children N] [--replace]\n"
               "       tamberlo-bench [--settings FILE] run [--repeat N] [--only TEXT]\n",
               stderr);
    return 2;
}

void printLine(const QString &what, qint64 rows, const bench::Timing &t, const QString &goal)
{
    std::printf("%-46s %9lld %8.3f %8.3f %8.3f %8.3f  %s\n", qPrintable(what), rows, t.first(), t.median(),
                t.fastest(), t.cpuMedian(), qPrintable(goal));
}

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("NOT met");
}

int run(const ScreenContext &context, int repeat, const QString &only)
{
    std::printf("\nTimings on %s, %d runs each: seconds of the first run, the median, the fastest,\n"
                "and the median CPU time of this process\n\n",
                qPrintable(dialectName(context.MainConnection().dialect())), std::max(1, repeat));
    std::printf("%-46s %9s %8s %8s %8s %8s  %s\n", "measure", "rows", "first", "median", "fastest", "cpu",
                "goal");
    int failures = 0;
    for (const bench::ReportCase &c : bench::reports()) {
        if (!only.isEmpty() && !c.name.contains(only, Qt::CaseInsensitive))
            continue;
        qint64 bareRows = 0;
        const bench::Timing bare = bench::measure(repeat, [&] { bareRows = c.bare(context); });
        printLine(c.name + QStringLiteral(": bare statements"), bareRows, bare, QString());
        const std::function<qint64()> get = c.open(context);
        qint64 rows = 0;
        const bench::Timing got = bench::measure(repeat, [&] { rows = get(); });
        const double first = got.first() / bare.median();
        const double median = got.median() / bare.median();
        printLine(c.name + QStringLiteral(": Get"), rows, got,
                  QStringLiteral("first %1x, median %2x the bare median (within %3x): %4")
                      .arg(first, 0, 'f', 2)
                      .arg(median, 0, 'f', 2)
                      .arg(c.goal, 0, 'f', 1)
                      .arg(verdict(first <= c.goal && median <= c.goal)));
        if (rows != bareRows) {
            std::fprintf(stderr, "%s: the Get listed %lld rows, the bare statements %lld.\n", qPrintable(c.name),
                         rows, bareRows);
            ++failures;
        }
    }
    for (const bench::OperationCase &c : bench::operations()) {
        if (!only.isEmpty() && !c.name.contains(only, Qt::CaseInsensitive))
            continue;
        const std::function<qint64()> op = c.prepare(context);
        if (!op) {
            std::printf("%-46s %9s  %s\n", qPrintable(c.name), "-", qPrintable(c.skipped));
            continue;
        }
        qint64 rows = 0;
        const bench::Timing t = bench::measure(repeat, [&] { rows = op(); });
        QString goal = c.goalSeconds > 0 ? QStringLiteral("median under %1 s: %2")
                                               .arg(c.goalSeconds)
                                               .arg(verdict(t.median() < c.goalSeconds))
                                         : QString();
        if (c.remark) {
            const QString r = c.remark();
            goal = goal.isEmpty() ? r : goal + QStringLiteral("; ") + r;
        }
        printLine(c.name, rows, t, goal);
    }
    std::printf("\n");
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The screen is built and filled without being shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString settingsPath = AppSettings::namedPath();
    if (args.size() >= 2 && args.first() == QLatin1String("--settings")) {
        settingsPath = args.at(1);
        args = args.mid(2);
    }
    // Only the usual file may be missing (the defaults then hold).
    const auto ifMissing = settingsPath.isEmpty() ? AppSettings::IfMissing::Defaults
                                                  : AppSettings::IfMissing::Error;
    if (settingsPath.isEmpty())
        settingsPath = AppSettings::defaultPath();
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    auto option = [&](const QString &name, int fallback) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
    };

    try {
        const AppSettings settings = AppSettings::load(settingsPath, ifMissing);
        const Db db = openConnection(settings.main, QStringLiteral("bench"));
        schema::upgrade(db, schema::Kind::Screening);
        // The hospital's records only go where the settings name a place for them.
        Db hospital;
        const auto named = bench::namedHospital(settingsPath);
        if (named) {
            hospital = openConnection(*named, QStringLiteral("bench_hospital"));
            schema::upgrade(hospital, schema::Kind::HospitalRecords);
        }

        if (command == QLatin1String("generate")) {
            const int children = option(QStringLiteral("--children"), 200000);
            if (children <= 0)
                return usage();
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
        if (command == QLatin1String("run")) {
            // Without a place named for them, the reports read an empty set of
            // hospital records.
            if (!named) {
                ConnectionSettings empty;
                empty.database = QStringLiteral(":memory:");
                hospital = openConnection(empty, QStringLiteral("bench_hospital"));
                schema::upgrade(hospital, schema::Kind::HospitalRecords);
            }
            const ScreenContext context{db, hospital, settings, QString()};
            const qsizetype o = args.indexOf(QStringLiteral("--only"));
            return run(context, std::max(1, option(QStringLiteral("--repeat"), 5)),
                       o >= 0 && o + 1 < args.size() ? args.at(o + 1) : QString());
        }
        return usage();
    } catch (const SettingsError &e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
    }
    return 1;
}
