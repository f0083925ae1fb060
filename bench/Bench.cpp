/*
 * Times and sizes benchmark runs and holds the registries of cases. measure() collects wall and
 * process CPU seconds per run for Timing to summarise, and residentBytes() and peakGrowth() read
 * the process's memory from /proc. Case files append through addReport and addOperation; reports()
 * and operations() hand the lists out read-only.
 */
#include "Bench.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <ctime>
#include <malloc.h>
#include <unistd.h>

namespace tamberlo::bench {

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Takes the list by value so sorting leaves Timing's run order intact. An odd count gives the
// middle value, so {3,1,2} gives 2. An even count gives the mean of the two middle values, so
// {4,1,3,2} gives 2.5. Empty gives 0.
double medianOf(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QList<ReportCase> &reportList()
{
    // Built on first use, so cases registered from static objects in other files find the list
    // constructed, whatever the order of static initialisation.
    static QList<ReportCase> list;
    return list;
}

QList<OperationCase> &operationList()
{
    static QList<OperationCase> list;
    return list;
}

} // namespace

double Timing::median() const
{
    return medianOf(wall);
}

double Timing::fastest() const
{
    return wall.isEmpty() ? 0 : *std::min_element(wall.begin(), wall.end());
}

double Timing::cpuMedian() const
{
    return medianOf(cpu);
}

Timing measure(int repeat, const std::function<void()> &run)
{
    Timing t;
    // A repeat of zero or less still gives one run.
    for (int i = 0; i < std::max(1, repeat); ++i) {
        const double cpu0 = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        run();
        t.wall << wall.nsecsElapsed() / 1e9;
        t.cpu << cpuSeconds() - cpu0;
    }
    return t;
}

qint64 residentBytes()
{
    // Gives freed heap back to the system first, so the figure counts what is held and not what
    // malloc keeps cached.
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is the resident size in pages; a missing field reads as 0.
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

namespace {

// The highest resident memory of the process since it was last reset, in bytes.
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

} // namespace

qint64 peakGrowth(const std::function<void()> &run)
{
    const qint64 before = residentBytes();
    // Starts the peak afresh at the present level.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    refs.close();
    run();
    return std::max<qint64>(0, peakResidentBytes() - before);
}

bool addReport(ReportCase c)
{
    reportList().append(std::move(c));
    return true;
}

bool addOperation(OperationCase c)
{
    operationList().append(std::move(c));
    return true;
}

const QList<ReportCase> &reports()
{
    return reportList();
}

const QList<OperationCase> &operations()
{
    return operationList();
}

} // namespace tamberlo::bench
