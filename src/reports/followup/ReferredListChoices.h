#pragma once

#include "common/db/Db.h"
#include "reports/followup/ReferredList.h"

#include <QObject>
#include <QString>

class QComboBox;
class QDate;
class QLabel;
class QRadioButton;
class QTabBar;
class QWidget;

namespace tamberlo::followup {

// The choices the referred-children and spectacle-prescribed lists are made
// from: the "Block Wise" and "State Wise" tabs with the block or the state, the
// centre type, the date labels and the two camp options. The controls are made
// here as children of the screen's selection frame; the screen lays them out and
// keeps them under its own names. Each tab keeps its pick while the other is
// shown.
class ReferredListChoices final : public QObject
{
    Q_OBJECT

public:
    ReferredListChoices(QWidget *screen, QWidget *frame, const QString &hospitalCaption,
                        const QString &campCaption);

    QTabBar *TabStrip1;
    QLabel *Label1; // Select Date
    QLabel *Label2; // From
    QLabel *Label3; // To
    QLabel *Label4; // Select Block
    QLabel *Label5; // Select State
    QLabel *Label6; // Select Center Type
    QComboBox *Combo1; // blocks
    QComboBox *Combo2; // states
    QComboBox *Combo4; // centre types
    QRadioButton *Option1; // the hospital's examinations
    QRadioButton *Option2; // the outreach camps'

    // Blocks, states and centre types, in this order; nothing chosen after.
    void fill(const Db &db);

    // The key of the chosen tab: "block" or "state".
    QString tabKey() const;
    // The box of the chosen tab must have a pick, then the centre type: false
    // after the message, with the focus on the box concerned.
    bool check() const;
    // The trimmed name of the chosen centre type.
    QString centreTypeName() const;
    // The picked rows and the camp; a box of the chosen tab with nothing picked
    // throws DbError (no current record).
    ExamListSelection selection(const QDate &from, const QDate &to) const;

private:
    void showTab();

    QWidget *screen_;
};

} // namespace tamberlo::followup
