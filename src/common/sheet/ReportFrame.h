#pragma once

#include "common/ScreenContext.h"
#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"
#include "common/sheet/Sheet.h"
#include "common/sheet/SheetView.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QSqlQuery;

namespace tamberlo::sheet {

// What a report screen sets on the frame.
struct ReportConfig
{
    QString caption;                // the window's title
    TitleRows titleRows;            // where the title rows differ from the usual
    bool datePickers = false;       // DTPicker1 (from) and DTPicker2 (to), set to today

    // Print: nothing, or the staging workbook (when named; it goes to the
    // program's data folder) and then the printout in the given orientation.
    bool printAction = false;
    QString stagingFile;
    bool landscape = false;
    std::function<void(Sheet &)> printSettings; // further settings before printing
    bool printEnabledAtOpening = true;
    bool enablePrintAfterGet = false;      // Print enabled once a Get has run...
    bool enablePrintOnlyWithRows = false;  // ...and only when it listed rows

    QString exportCaption = QStringLiteral("&Export in Excel");
    bool exportShownAtOpening = false;
    bool exportAction = true;

    bool keyPreview = true;         // the window sees keys before its controls
};

// The frame every report screen stands on: the sheet `F1Book1`, the buttons Get
// (`Command1`), Print (`Command2`), Export (`Command4`) and Close (`Command3`),
// optional date pickers, the title rows, the list body layout, printing and
// exporting, and the F8 key that shows and hides Export while Print is enabled.
// A screen puts its selection boxes into `Frame1`, supplies the title and the
// body, and configures the rest. The body reads the screen's boxes and calls a
// builder (a plain function over the database and the sheet); the frame shows
// the builder's notice, the hourglass while it runs and any failure in the
// standard error box.
class ReportFrame : public QWidget
{
    Q_OBJECT

public:
    ReportFrame(const ScreenContext &context, const QString &formName, ReportConfig config,
                QWidget *parent = nullptr);
    ~ReportFrame() override;

    Sheet &sheet() { return F1Book1->sheet(); }
    const ReportConfig &config() const { return config_; }
    const ScreenContext &context() const { return context_; }

    // Controls, named as the screens name them.
    QGroupBox *Frame1;
    QGroupBox *Frame2;
    SheetView *F1Book1;
    QPushButton *Command1; // &Get
    QPushButton *Command2; // &Print
    QPushButton *Command3; // &Close
    QPushButton *Command4; // Export
    QDateEdit *DTPicker1 = nullptr;
    QDateEdit *DTPicker2 = nullptr;

    // Clears the whole sheet and writes the title rows: the hospital name in row
    // 1, the screen's title in row 3.
    void printtitleinsheet();

    // A title with a date range: "<title> From : <from> To :<to>", the dates in
    // the system's short date form.
    static QString DateRangeTitle(const QString &title, const QDate &from, const QDate &to,
                                  const QString &toSeparator = QStringLiteral(" To :"));

    // The workbook file that Print writes first, in the program's data folder
    // (made, private to the user, when missing).
    QString stagingPath(const QString &fileName) const;

public Q_SLOTS:
    void Get();
    void PrintReport();
    void ExportSheet();
    void Close();

protected:
    // The screen's title in row 3.
    virtual QString reportTitle() const = 0;
    // What a screen adds to the title rows (a subtitle, a width, an alignment).
    virtual void titleRowExtras() {}
    // Required choices; false (after the screen's message) ends Get.
    virtual bool checkBeforeGet() { return true; }
    // A name for the sheet's tab once the title rows are written; empty keeps it.
    virtual QString sheetNameForGet() const { return {}; }
    // A name for the sheet's tab once the body is written; empty keeps it.
    virtual QString sheetNameAfterGet() const { return {}; }
    // The report body: reads the screen's choices and fills rows 5 on through its
    // builder. The frame shows the notice the result carries.
    virtual ReportResult GetRpt() = 0;
    // Keys seen by the window before its controls: F8 here; screens add theirs.
    virtual void keyDown(QKeyEvent *event);

    // The statements of the screen run here.
    const Db &db() const { return context_.MainConnection(); }

    // Export, Get, Print and Close in one row, for the screen's layout.
    QHBoxLayout *buttonRow();

    // Every report button runs its work through here: the hourglass while it runs,
    // a database or file failure in the standard error box, the normal pointer
    // again however it ends, the sheet's view brought up to date. False when the
    // action failed.
    bool runReport(const std::function<void()> &action);
    // Runs an action without the hourglass, reporting a failure the same way.
    bool guarded(const std::function<void()> &action);
    // Shows a builder's notice.
    void showNotice(const Notice &notice);

private:
    friend class KeyPreview;
    ScreenContext context_;
    ReportConfig config_;
    QString lastExportName_;
};

} // namespace tamberlo::sheet
