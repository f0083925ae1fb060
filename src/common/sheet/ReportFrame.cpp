#include "common/sheet/ReportFrame.h"

#include "common/Dates.h"
#include "common/Seams.h"
#include "common/Widgets.h"
#include "common/db/Connection.h"
#include "common/sheet/SheetMetrics.h"
#include "common/sheet/SheetPrinter.h"
#include "common/sheet/XlsWriter.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>

#include <optional>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamberlo::sheet {

// The window sees every key press before the control with the focus does (the
// control still gets it): a filter on the window and on each control in it.
// An ignored key travels up to the parents; it is handled once, where it arrived.
class KeyPreview final : public QObject
{
public:
    explicit KeyPreview(ReportFrame *frame) : QObject(frame), frame_(frame) { watch(frame); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
                watch(child);
            break;
        case QEvent::KeyPress: {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (event == last_ && receiver_ && widget && widget != receiver_ && widget->isAncestorOf(receiver_))
                break; // the same press on its way up
            last_ = event;
            receiver_ = widget;
            frame_->keyDown(static_cast<QKeyEvent *>(event));
            break;
        }
        case QEvent::KeyRelease:
            last_ = nullptr;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void watch(QWidget *w)
    {
        w->installEventFilter(this);
        for (QWidget *child : w->findChildren<QWidget *>())
            child->installEventFilter(this);
    }

    ReportFrame *frame_;
    const QEvent *last_ = nullptr;
    QPointer<QWidget> receiver_;
};

namespace {

// The hourglass while a report runs; the normal pointer again however it ends.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

ReportFrame::ReportFrame(const ScreenContext &context, const QString &formName, ReportConfig config,
                         QWidget *parent)
    : QWidget(parent), context_(context), config_(std::move(config))
{
    setObjectName(formName);
    setWindowTitle(config_.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // The report font is looked up while the screen opens, not during the first Get.
    metrics::TextMeasure::of(CellFont{ReportFont, 10});

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    F1Book1 = new SheetView(Frame2);
    F1Book1->setObjectName(QStringLiteral("F1Book1"));
    auto *sheetLayout = new QVBoxLayout(Frame2);
    sheetLayout->setContentsMargins(4, 4, 4, 4);
    sheetLayout->addWidget(F1Book1);

    Command1 = button(Frame1, "Command1", QStringLiteral("&Get"));
    Command2 = button(Frame1, "Command2", QStringLiteral("&Print"));
    Command3 = button(Frame1, "Command3", QStringLiteral("&Close"));
    Command4 = button(Frame1, "Command4", config_.exportCaption);
    // A click on Close does not take the focus, so the rules of a box that is
    // left do not stand in the way of closing.
    Command3->setFocusPolicy(Qt::TabFocus);
    Command2->setEnabled(config_.printEnabledAtOpening);
    Command4->setVisible(config_.exportShownAtOpening);
    connect(Command1, &QPushButton::clicked, this, &ReportFrame::Get);
    connect(Command2, &QPushButton::clicked, this, &ReportFrame::PrintReport);
    connect(Command3, &QPushButton::clicked, this, &ReportFrame::Close);
    connect(Command4, &QPushButton::clicked, this, &ReportFrame::ExportSheet);

    if (config_.datePickers) {
        const QDate today = Clock::current().today();
        DTPicker1 = widgets::datePicker(QStringLiteral("DTPicker1"), Frame1);
        DTPicker2 = widgets::datePicker(QStringLiteral("DTPicker2"), Frame1);
        DTPicker1->setDate(today);
        DTPicker2->setDate(today);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);

    if (config_.keyPreview)
        new KeyPreview(this);
}

ReportFrame::~ReportFrame() = default;

QHBoxLayout *ReportFrame::buttonRow()
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : {Command4, Command1, Command2, Command3})
        row->addWidget(b);
    return row;
}

QString ReportFrame::DateRangeTitle(const QString &title, const QDate &from, const QDate &to,
                                    const QString &toSeparator)
{
    return title + QStringLiteral(" From : ") + shortDateText(from) + toSeparator
        + shortDateText(to);
}

QString ReportFrame::stagingPath(const QString &fileName) const
{
    // The staging file has a fixed name and is replaced at every Print, even
    // one cancelled in the print dialog: in the export folder it would replace
    // the operator's own workbook of that name. It is the program's file, kept
    // beside the databases, readable by the user alone.
    makePrivateFolders(context_.dataFolder);
    return QDir(context_.dataFolder).filePath(fileName);
}

bool ReportFrame::guarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const AppError &e) {
        showError(this, e);
    }
    return false;
}

bool ReportFrame::runReport(const std::function<void()> &action)
{
    std::optional<AppError> failure;
    {
        BusyCursor busy;
        try {
            action();
        } catch (const AppError &e) {
            failure = e;
        }
    }
    F1Book1->sync();
    if (failure)
        showError(this, *failure);
    return !failure;
}

void ReportFrame::showNotice(const Notice &notice)
{
    msgBox(this, notice.text, notice.title, notice.icon);
}

void ReportFrame::printtitleinsheet()
{
    writeTitleRows(sheet(), reportTitle(), config_.titleRows);
    titleRowExtras();
}

void ReportFrame::Get()
{
    if (!checkBeforeGet())
        return;
    std::optional<Notice> notice;
    runReport([&] {
        printtitleinsheet();
        if (const QString name = sheetNameForGet(); !name.isEmpty())
            sheet().SetSheetName(1, name);
        const ReportResult result = GetRpt();
        notice = result.notice;
        if (config_.enablePrintAfterGet && (result.rows > 0 || !config_.enablePrintOnlyWithRows))
            Command2->setEnabled(true);
        if (const QString name = sheetNameAfterGet(); !name.isEmpty())
            sheet().SetSheetName(1, name);
    });
    if (notice)
        showNotice(*notice);
}

void ReportFrame::PrintReport()
{
    if (!config_.printAction)
        return;
    guarded([&] {
        Sheet &s = sheet();
        if (!config_.stagingFile.isEmpty()) {
            BusyCursor busy;
            WriteFile(s, stagingPath(config_.stagingFile), 4);
        }
        s.SetPrintGridLines(false);
        s.SetPrintLandscape(config_.landscape);
        if (config_.printSettings)
            config_.printSettings(s);
        PrintSheet(s, true, this);
    });
}

void ReportFrame::ExportSheet()
{
    if (!config_.exportAction)
        return;
    QString start = lastExportName_;
    if (start.isEmpty()) {
        start = context_.exportFolder();
        QDir().mkpath(start);
    }
    QString name = FileDialogs::current().saveFileName(this, QStringLiteral("Save As"), start,
                                                       QStringLiteral("Excel Files (*.xls)"));
    // Cancel ends the export; nothing is written.
    if (name.isEmpty())
        return;
    // What is written is a workbook: a name typed without its extension gets it.
    if (!name.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        name += QLatin1String(".xls");
    lastExportName_ = name;
    runReport([&] { WriteFile(sheet(), name, 4); });
}

void ReportFrame::Close()
{
    close();
}

void ReportFrame::keyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_F8 || !Command2->isEnabled())
        return;
    Command4->setVisible(Command4->isHidden());
}

} // namespace tamberlo::sheet
