#pragma once

#include "common/ScreenContext.h"
#include "common/Selection.h"
#include "common/db/Db.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tamberlo::masters {

// The actions after which the frame sets which controls are enabled.
enum class Act { Open, Add, AfterSave, Cancel, View, Pick };
// What an action does to a control: enable it, disable it, or leave it as it is.
enum class En { On, Off, Keep };
using States = std::array<En, 6>; // indexed by Act

// An entry control: on at Add, off at opening, Cancel, View and a pick; Save
// leaves it as Add made it.
inline constexpr States EntryControl{En::Off, En::On, En::Keep, En::Off, En::Off, En::Off};
inline constexpr States AlwaysOn{En::On, En::On, En::On, En::On, En::On, En::On};
inline constexpr States AlwaysOff{En::Off, En::Off, En::Off, En::Off, En::Off, En::Off};

// One labelled control of the entry area, top to bottom.
struct Field
{
    enum class Kind { Text, Combo, Gender };
    enum class Leave { None, Trim, TrimCaps };

    Kind kind = Kind::Text;
    QString name;  // member and object name: Text2, Combo1, Frame3
    QString label;
    States states = EntryControl;

    // Text boxes.
    bool upperCase = false; // each typed letter becomes a capital
    bool numberOnly = false;
    Leave leave = Leave::None;
    int maxLength = 0;

    // Pick lists: the list that Add fills (in the order of the fields).
    std::function<selection::Choices(const Db &)> fillOnAdd;
    // Choosing an item refills the list named fills with what fill gives for the
    // chosen item's identifier; nullopt leaves that list as it is.
    QString fills;
    std::function<std::optional<selection::Choices>(const Db &, const QVariant &)> fill;
    bool keptByEmptyBox = false;

    // Grid pick: the column of the picked row that the control shows (a list
    // gets it as its only item); -1 for none. A list with no column is emptied
    // when pickEmpties is set, and left alone otherwise.
    int pickColumn = -1;
    bool pickEmpties = false;
};

struct MasterConfig
{
    QString formName{};
    QString caption{}; // window caption
    QString heading{}; // title band
    // The country master numbers Add, Save, View, Close, Cancel; every other
    // master Add, Cancel, Save, View, Close.
    bool countryButtons = false;
    QList<Field> fields{};
    // Tested in this order at Save: control name and the message when it is empty.
    QList<QPair<QString, QString>> required{};
    QString focusOnAdd = QStringLiteral("Text2");
    // Tab order: the entry, the grid, then Add, Cancel, Save, View, Close; or,
    // on the centre and school masters, Add first and then the rest.
    bool addFirstInTabOrder = false;

    QStringList headers{}; // grid headings, with the blanks that set the widths
    bool gridBold = false;
    QString viewSql{};     // one grid row per result row, cells trimmed
    bool viewOnlyRefills = false; // View leaves the entry and buttons as they are

    QString duplicateSql{}; // counts the rows that duplicateKey() matches
    QString insertSql{};    // takes the counter's code (if any) and then rowValues()
    QString counter{};      // running number that makes the key; empty when the database does
};

// The add-and-list screen that every reference master is: Add, Cancel, Save,
// View and Close, a grid that lists the table on request and shows a picked row
// in the boxes. Each master configures it and supplies its duplicate key and the
// values of its new row.
class MasterFrame : public QWidget
{
    Q_OBJECT

public:
    MasterFrame(const ScreenContext &context, MasterConfig config, QWidget *parent = nullptr);
    ~MasterFrame() override;

    // The controls, named as on every master; null where a screen has none.
    QLabel *Label4 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    QComboBox *Combo3 = nullptr;
    QComboBox *Combo4 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QTableWidget *MSFlexGrid1 = nullptr;

    // Empties the boxes and the lists (except those a screen keeps).
    void EmptyBox();
    // Lists the table in the grid.
    void View();
    // True when a row with the entered name (and parent) exists already.
    bool CheckPairacy();

public Q_SLOTS:
    void Add();
    void Cancel();
    void Save();
    void ViewClicked();
    void pick(int row);

protected:
    // The values the duplicate test binds: the trimmed name by default.
    virtual QVariantList duplicateKey();
    // The values of the new row after its key, gathered before the question.
    virtual QVariantList rowValues() = 0;
    // True when a required control counts as empty.
    virtual bool missing(QWidget *control) const;
    // Shows a grid row in the boxes; throws DbError when a lookup fails.
    virtual void pickRow(int row);
    // True when a required field is missing (after showing its message).
    bool ValidateEntry();

    const Db &db() const;
    QString name() const; // the trimmed name box
    QString cell(int row, int column) const;
    // The identifier of the item chosen in a list, read back from its table by
    // keyColumn; a list with nothing chosen, or an item whose row is gone, fails
    // as reading an empty result does.
    QVariant chosenKey(const QComboBox *combo, const QString &table, const QString &keyColumn) const;
    // The same, but empty text where nothing is chosen or the row is gone.
    QString chosenKeyOrEmpty(const QComboBox *combo, const QString &table,
                             const QString &keyColumn) const;
    // Makes text the only item of a list and chooses it.
    static void showOnly(QComboBox *combo, const QString &text);
    void applyStates(Act act);

private:
    void build();
    QWidget *control(const QString &name) const;
    void choose(const Field &field);
    void fillGrid(const QList<QStringList> &rows);
    QString insertTable() const;
    // Writes the new row (with its counter code) unless a duplicate has appeared
    // since the first test; false then, and nothing is written.
    bool insertRow(QVariantList values);

    ScreenContext context_;
    MasterConfig config_;
    QPushButton *add_ = nullptr, *cancel_ = nullptr, *save_ = nullptr, *view_ = nullptr,
                *close_ = nullptr;
    bool filling_ = false;
    int pressedRow_ = -1, pressedColumn_ = -1;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tamberlo::masters
