#pragma once

#include "common/ScreenContext.h"

#include <QList>
#include <QString>

#include <functional>

// The benchmark's measures. Each report (and each save) adds its own case in a
// file under cases/, registered at start-up; the program runs them all on the
// generated district and prints one table.
namespace tamberlo::bench {

// Wall-clock and CPU seconds of repeated runs of one operation: the first run
// (what an operator meets on a fresh screen), the median and the fastest.
struct Timing
{
    QList<double> wall, cpu; // in run order
    double first() const { return wall.value(0); }
    double median() const;
    double fastest() const;
    double cpuMedian() const;
};

// Runs the operation `repeat` times (at least once) and times each run.
Timing measure(int repeat, const std::function<void()> &run);

// Resident memory of the process in bytes, after handing freed memory back.
qint64 residentBytes();
// How far the resident memory rose above its level before the run while it ran,
// in bytes: the peak of what the run held at once.
qint64 peakGrowth(const std::function<void()> &run);

// A report: its bare statements (run and every row fetched, nothing else) and
// its Get as the operator starts it. open() makes the screen with the report's
// choices made and returns the Get; the first call is the first Get on the
// fresh screen. Both return the number of rows listed, which must agree.
struct ReportCase
{
    QString name;
    std::function<qint64(const ScreenContext &)> bare;
    std::function<std::function<qint64()>(const ScreenContext &)> open;
    double goal = 1.5; // the Get's first run and median within this many times the bare median
};

// An operation timed on its own (a save, a workbook write), with a goal for its
// median in seconds (0: none). prepare() returns the operation, which returns
// the rows or items it handled; an empty operation skips the case with the
// text of `skipped`.
struct OperationCase
{
    QString name;
    std::function<std::function<qint64()>(const ScreenContext &)> prepare;
    double goalSeconds = 0;
    QString skipped;
    // A further finding to print with the case, asked after its runs (a
    // percentile measured inside the case, a size); empty for none.
    std::function<QString()> remark = {};
};

// Registration, from a static object in each case file:
//   static const bool registered = bench::addReport({...});
bool addReport(ReportCase c);
bool addOperation(OperationCase c);

const QList<ReportCase> &reports();
const QList<OperationCase> &operations();

} // namespace tamberlo::bench
