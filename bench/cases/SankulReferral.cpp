// The sankul-wise referral workbook of the bench's first sankul over the bench
// year, started from its button on the consolidated-report screen. The
// workbook is written as the operator gets it; opening it is left out.
#include "../Bench.h"
#include "../Generator.h"
#include "BenchScreens.h"

#include "common/Seams.h"
#include "reports/consolidated/frmconsolidation.h"
#include "reports/followup/SankulReferral.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace tamberlo::bench {

namespace {

// Looked up to its ID for the filter, and picked by this name on the screen.
const QString Sankul = QStringLiteral("SANKUL 1-1-1");

// Takes the place of the desktop's spreadsheet program.
class NoLauncher final : public Launcher
{
public:
    // Both calls report success without starting anything, so the button's launch of the workbook
    // opens no program.
    bool startDetached(const QString &, const QStringList &) override { return true; }
    bool openFile(const QString &) override { return true; }
};

followup::SankulReferralFilter filter(const ScreenContext &context)
{
    const QVariant sankul = context.MainConnection().requiredScalar(
        QStringLiteral("SELECT Sankul_ID FROM Sankul_Master WHERE Sankul_Name = ?"), {Sankul});
    // Carries both the sankul's ID and its name, with the letter V and the whole bench year.
    return {QStringLiteral("V"), sankul, Sankul, QDate(Year, 1, 1), QDate(Year, 12, 31)};
}

const bool sankulReferralStatement = addOperation({
    QStringLiteral("sankul-wise referral list: bare statement"),
    [](const ScreenContext &context) -> std::function<qint64()> {
        // The filter's ID lookup runs once in setup; each timed call runs only the statement.
        const followup::SankulReferralFilter f = filter(context);
        return [context, f] {
            QSqlQuery q = followup::sankulReferrals(context.MainConnection(), f);
            return fetchAll(q);
        };
    },
    0,
    QString(),
});

const bool sankulReferralWorkbook = addOperation({
    QStringLiteral("sankul-wise referral workbook, button"),
    [](const ScreenContext &context) -> std::function<qint64()> {
        // Static, so the installed pointer stays valid after setup returns. It is installed before
        // the screen is built.
        static NoLauncher launcher;
        Launcher::install(&launcher);
        auto folder = std::make_shared<QTemporaryDir>();
        // A copy of the context whose export folder is the temporary directory, so the workbook is
        // written there. The closure holds the folder so that it outlives every click.
        ScreenContext own = context;
        own.settings.exportFolder = folder->path();
        auto screen = std::make_shared<frmconsolidation>(own);
        screen->DTPicker1->setDate(QDate(Year, 1, 1));
        screen->DTPicker2->setDate(QDate(Year, 12, 31));
        pickEntry(screen->Combo1, QStringLiteral("VISION CENTER"));
        pickEntry(screen->Combo2, Sankul);
        sheet::Sheet counted;
        // The rows are counted once on a throwaway sheet. With zero rows the case is skipped with
        // the message below.
        const qint64 rows = followup::SankulReferralSheet(context.MainConnection(), filter(context), counted).rows;
        if (rows == 0)
            return {};
        return [screen, folder, rows] {
            // The timed step: clicking the button writes the workbook each time.
            screen->Command5->click();
            return rows;
        };
    },
    0,
    QStringLiteral("skipped: the sankul has no referral in the bench year"),
});

} // namespace

} // namespace tamberlo::bench
