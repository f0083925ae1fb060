#include "Bench.h"

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>

namespace tamberlo::bench {

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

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
