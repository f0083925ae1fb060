/*
 * Builds and runs the user master screen. It has an idle state with New, Edit and Change Password
 * buttons, a User tab holding the name box and password, and a Rights tab of three check-box
 * arrays (m1, m2, m3). A mode button sets one of NewMode, EditMode or ChangeMode through
 * startMode, fills the name box from the database and enables Ok. cmdok_Click then dispatches on
 * that flag to newOk, changeOk or editOk, and returns to idle unless an empty field, a failed
 * check or a caught AppError stops it. Each box's right text comes from rights::text with its
 * array name and index, and tickedRights and showRights use that same pairing to write and read
 * rights.
 */
#include "app/frmuser.h"

#include "session/Installer.h"
#include "app/PasswordBox.h"
#include "app/Rights.h"
#include "app/Users.h"
#include "common/Messages.h"
#include "common/KeyFilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace tamberlo {

namespace {

// The lines are joined with newlines into one text, which the constructor shows read-only in
// Text1. The tab characters line up against Text1's 32-pixel tab stops.
const QString HelpText = QStringList{
    QStringLiteral("Creating Users and Assigning User Access Rights : "),
    QString(),
    QStringLiteral("To create a new user :"),
    QStringLiteral("\t1) Click the New User Button."),
    QStringLiteral("\t2) Enter User Name."),
    QStringLiteral("\t    ( maximum upto 30 characters)"),
    QStringLiteral("\t3) Enter a password."),
    QStringLiteral("\t    ( maximum upto 10 characters)"),
    QString(),
    QStringLiteral("To assign Rights to user for particular Menu :"),
    QStringLiteral("\t 1) Click on \"Rights\" Tab."),
    QStringLiteral("\t 2) Check Menu right's checkbox. "),
    QStringLiteral("\t 3) Click Ok."),
    QStringLiteral("          "),
    QStringLiteral("To Change Password :"),
    QStringLiteral("\t1) Click Change Password Button."),
    QStringLiteral("\t2) Select Username."),
    QStringLiteral("\t3) Enter New  Password."),
    QStringLiteral("\t4) Click Ok."),
    QString(),
    QStringLiteral("To Edit User's Rights :"),
    QStringLiteral("\t1) Click on Edit Button."),
    QStringLiteral("\t2) Select User Name whose rights have"),
    QStringLiteral("\t    to be change."),
    QStringLiteral("\t3) Click on \"Rights\" Tab."),
    QStringLiteral("\t4) Change that User's Rights."),
    QStringLiteral("\t5) Click on OK Button."),
    QString(),
    QStringLiteral(" To Cancel operation Click on Cancel Button."),
    QString(),
    QStringLiteral(" Click On Exit to come out of User Master."),
}.join(QLatin1Char('\n'));

// The user name box takes no more than the User_Name column holds.
constexpr int NameLength = installer::UserNameLength;
// Caps the password box at the length the installer uses for the stored password, in the same way
// as NameLength does for the name.
constexpr int PasswordLength = installer::PasswordLength;

// Creates a parentless button with an object name. It gets its parent once a layout holding it is
// installed on a widget.
QPushButton *button(const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Shows an error box, titled with the program's title unless a title is given. eventFilter passes
// its own title.
void critical(QWidget *parent, const QString &text, const QString &title = AppTitle)
{
    msgBox(parent, text, title, Icon::Critical);
}

// Shows a success message. It is used after each completed New, Change Password or Edit.
void information(QWidget *parent, const QString &text)
{
    msgBox(parent, text, AppTitle, Icon::Information);
}

} // namespace

// Builds both tab pages, the side buttons and the connections, then leaves the screen idle. The
// Rights boxes are blank and disabled, the name box is disabled, the password is hidden and Ok is
// off until a mode button is pressed.
frmuser::frmuser(const ScreenContext &context, QWidget *parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("frmuser"));
    setWindowTitle(QStringLiteral("User Master"));

    TabStrip1 = new QTabBar;
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("User"));
    // The tab data, not the caption, is what TabStrip1_Click tests to tell the User tab ("Create")
    // from the Rights tab.
    TabStrip1->setTabData(0, QStringLiteral("Create"));
    TabStrip1->addTab(QStringLiteral("Rights"));
    TabStrip1->setTabData(1, QStringLiteral("Assign"));
    TabStrip1->setExpanding(false);
    TabStrip1->setDrawBase(false);

    // The User tab.
    Frame1 = new QGroupBox(QStringLiteral("Create User"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new QLabel(QStringLiteral("User Name"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox;
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // A new name is typed as it is: completing it into an existing user's name
    // ("ad" into "admin") would turn a new user into a duplicate. Existing
    // names are picked from the list.
    Combo1->setCompleter(nullptr);
    LengthLimit(Combo1->lineEdit(), NameLength);
    Combo1->setMinimumWidth(260);
    // The filter is installed on both the combo and its line edit, because typed keys reach the
    // line edit rather than the combo itself.
    Combo1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);
    Label1->setBuddy(Combo1);
    Label2 = new QLabel(QStringLiteral("Password"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Text2 = new QLineEdit;
    Text2->setObjectName(QStringLiteral("Text2"));
    LengthLimit(Text2, PasswordLength);
    setPasswordMask(Text2, QLatin1Char('&'));
    Label2->setBuddy(Text2);
    Text1 = new QPlainTextEdit(HelpText);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setTabStopDistance(32);
    Text1->setMinimumWidth(360);
    cmdnew = button("cmdnew", QStringLiteral("&New"));
    cmdchange = button("cmdchange", QStringLiteral("Change Password"));
    cmdedit = button("cmdedit", QStringLiteral("&Edit"));

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Combo1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Text2, 1, 1);
    fields->setVerticalSpacing(12);
    auto *modes = new QHBoxLayout;
    modes->addWidget(cmdnew);
    modes->addWidget(cmdchange);
    modes->addWidget(cmdedit);
    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addSpacing(16);
    left->addLayout(modes);
    left->addStretch();
    auto *frame1 = new QHBoxLayout(Frame1);
    frame1->addLayout(left);
    frame1->addSpacing(16);
    frame1->addWidget(Text1, 1);

    // The Rights tab.
    Frame2 = new QGroupBox(QStringLiteral("User Rights"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // rightsFrame fills m1 and sets Command9 through its reference parameters. The three calls
    // must come before the connect calls below that use Command9, Command1 and Command7, or those
    // connects would get null senders.
    Frame3 = rightsFrame(QStringLiteral("Frame3"), QStringLiteral("Data Entry"), QStringLiteral("m1"),
                         {QStringLiteral("Enrolled Child"), QStringLiteral("Screened Child"),
                          QStringLiteral("Child Record"), QStringLiteral("Screened School"),
                          QStringLiteral("OS Camp")},
                         m1, Command9, QStringLiteral("Command9"));
    Frame4 = rightsFrame(QStringLiteral("Frame4"), QStringLiteral("Report"), QStringLiteral("m2"),
                         {QStringLiteral("List of Trained Person"), QStringLiteral("Referred Children"),
                          QStringLiteral("Spectacle Prescribed"), QStringLiteral("Enroll Report"),
                          QStringLiteral("Defected Children"), QStringLiteral("Consolidation Report"),
                          QStringLiteral("Enroll Child List"), QStringLiteral("Screened Child List"),
                          QStringLiteral("Spectacle Power"), QStringLiteral("Sankul Wise Report"),
                          QStringLiteral("Missed Child")},
                         m2, Command1, QStringLiteral("Command1"));
    Frame5 = rightsFrame(QStringLiteral("Frame5"), QStringLiteral("Master"), QStringLiteral("m3"),
                         {QStringLiteral("Country Master"), QStringLiteral("State Master"),
                          QStringLiteral("District Master"), QStringLiteral("Block Master"),
                          QStringLiteral("Screening Center"), QStringLiteral("Trained Person"),
                          QStringLiteral("Diagnosis Master"), QStringLiteral("User Master"),
                          QStringLiteral("Vision Center"), QStringLiteral("Anganwadi Center"),
                          QStringLiteral("School Master"), QStringLiteral("Sankul Master")},
                         m3, Command7, QStringLiteral("Command7"));
    // Select All Rights and the Admin preset both tick every box; see Command8_Click.
    Command8 = button("Command8", QStringLiteral("&Select All Rights"));
    Frame6 = new QGroupBox(QStringLiteral("Authority Level"));
    Frame6->setObjectName(QStringLiteral("Frame6"));
    Command2 = button("Command2", QStringLiteral("&Admin"));
    Command3 = button("Command3", QStringLiteral("&Guest"));
    auto *levels = new QHBoxLayout(Frame6);
    levels->addWidget(Command2);
    levels->addWidget(Command3);

    auto *arrays = new QHBoxLayout;
    arrays->addWidget(Frame3, 0, Qt::AlignTop);
    arrays->addWidget(Frame4, 0, Qt::AlignTop);
    arrays->addWidget(Frame5, 0, Qt::AlignTop);
    arrays->addStretch();
    auto *presets = new QHBoxLayout;
    presets->addWidget(Command8, 0, Qt::AlignBottom);
    presets->addSpacing(16);
    presets->addWidget(Frame6);
    presets->addStretch();
    auto *frame2 = new QVBoxLayout(Frame2);
    frame2->addLayout(arrays);
    frame2->addSpacing(8);
    frame2->addLayout(presets);
    frame2->addStretch();

    // The two frames lie over each other; the tab decides which shows.
    auto *pages = new QGridLayout;
    pages->setContentsMargins(0, 0, 0, 0);
    pages->addWidget(Frame1, 0, 0);
    pages->addWidget(Frame2, 0, 0);
    auto *tabs = new QVBoxLayout;
    tabs->setSpacing(0);
    tabs->addWidget(TabStrip1, 0, Qt::AlignLeft);
    tabs->addLayout(pages, 1);

    cmdok = button("cmdok", QStringLiteral("&Ok"));
    cmdcancel = button("cmdcancel", QStringLiteral("Ca&ncel"));
    cmdexit = button("cmdexit", QStringLiteral("&Exit"));
    auto *side = new QVBoxLayout;
    // The spacing equals the tab bar's height, so Ok, Cancel and Exit start level with the pages
    // under the tabs.
    side->addSpacing(TabStrip1->sizeHint().height());
    for (QPushButton *b : {cmdok, cmdcancel, cmdexit}) {
        b->setMinimumWidth(110);
        side->addWidget(b);
    }
    side->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(tabs, 1);
    layout->addSpacing(8);
    layout->addLayout(side);

    connect(cmdnew, &QPushButton::clicked, this, &frmuser::cmdnew_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmuser::cmdedit_Click);
    connect(cmdchange, &QPushButton::clicked, this, &frmuser::cmdchange_Click);
    connect(cmdok, &QPushButton::clicked, this, &frmuser::cmdok_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &frmuser::cmdcancel_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmuser::cmdexit_Click);
    connect(Command2, &QPushButton::clicked, this, &frmuser::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmuser::Command3_Click);
    connect(Command8, &QPushButton::clicked, this, &frmuser::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &frmuser::Command9_Click);
    connect(Command1, &QPushButton::clicked, this, &frmuser::Command1_Click);
    connect(Command7, &QPushButton::clicked, this, &frmuser::Command7_Click);
    // A click on a tab, also on the one already chosen, or a change of tab by
    // the keyboard.
    connect(TabStrip1, &QTabBar::currentChanged, this, &frmuser::TabStrip1_Click);
    // currentChanged does not fire when the tab already chosen is clicked again. This handler
    // covers only that case, so a click on a different tab still runs TabStrip1_Click once rather
    // than twice.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index == TabStrip1->currentIndex())
            TabStrip1_Click();
    });

    // Load.
    showFrame(false);
    setBoxes(false, false);
    setSelectionButtons(false);
    Combo1->setEnabled(false);
    Label2->hide();
    Text2->hide();
    Text2->clear();
    cmdok->setEnabled(false);
}

// Builds one group box of check boxes, one per caption, plus an All button on the row under the
// last box. Boxes are appended to the list in caption order, so a box's position in the list
// equals the index given to rights::text. That pairing is what tickedRights and showRights rely
// on. The All button is returned through the reference so the caller's member points at it.
QGroupBox *frmuser::rightsFrame(const QString &name, const QString &title, const QString &array,
                                const QStringList &captions, QList<QCheckBox *> &boxes,
                                QPushButton *&all, const QString &allName)
{
    auto *frame = new QGroupBox(title);
    frame->setObjectName(name);
    auto *grid = new QGridLayout(frame);
    const int count = int(captions.size());
    for (int i = 0; i < count; ++i) {
        auto *box = new QCheckBox(captions.at(i));
        box->setObjectName(rights::text(array, i));
        grid->addWidget(box, i, 0);
        boxes << box;
    }
    all = new QPushButton(QStringLiteral("All"));
    all->setObjectName(allName);
    grid->addWidget(all, count, 0, Qt::AlignLeft);
    return frame;
}

QStringList frmuser::tickedRights() const
{
    QStringList out;
    // The arrays are listed in the order m1, m2, m3, which fixes the order of the rights passed to
    // addUser and replaceRights.
    const struct { const char *array; const QList<QCheckBox *> *boxes; } arrays[] = {
        {"m1", &m1}, {"m2", &m2}, {"m3", &m3}};
    for (const auto &a : arrays)
        for (int i = 0; i < a.boxes->size(); ++i)
            if (a.boxes->at(i)->isChecked())
                out << rights::text(QLatin1String(a.array), i);
    return out;
}

QString frmuser::userName() const
{
    // Surrounding spaces are dropped, so a name of only spaces counts as empty in every check that
    // uses it.
    return Combo1->currentText().trimmed();
}

// Loads the names of existing users into the list and leaves no name chosen. When the database
// returns no names, the list is left as it was.
void frmuser::FillUserNames()
{
    const QStringList names = users::names(context_.MainConnection());
    if (names.isEmpty())
        return;
    emptyUserBox();
    Combo1->addItems(names);
    // Index -1 and an empty edit text mean nothing is chosen, so the operator must pick or type a
    // name.
    Combo1->setCurrentIndex(-1);
    Combo1->clearEditText();
}

QString frmuser::GetSelectedUserCode() const
{
    // Looks up the code by the trimmed name shown in the box. An empty result is treated by editOk
    // and showRights as an unknown user.
    return users::codeOf(context_.MainConnection(), userName());
}

// Removes both the listed names and any typed text.
void frmuser::emptyUserBox()
{
    Combo1->clear();
    Combo1->clearEditText();
}

// Frame1 and Frame2 share one grid cell, so exactly one of them is visible after each call.
void frmuser::showFrame(bool rights)
{
    Frame1->setVisible(!rights);
    Frame2->setVisible(rights);
}

// Used both to reset every right to unticked and disabled, and to open all boxes blank for a new
// user or an edit.
void frmuser::setBoxes(bool enabled, bool ticked)
{
    for (const QList<QCheckBox *> *boxes : {&m1, &m2, &m3})
        for (QCheckBox *b : *boxes) {
            b->setChecked(ticked);
            b->setEnabled(enabled);
        }
}

// Covers the three All buttons and Select All Rights. The Admin and Guest buttons are not switched
// by this.
void frmuser::setSelectionButtons(bool enabled)
{
    for (QPushButton *b : {Command9, Command1, Command7, Command8})
        b->setEnabled(enabled);
}

void frmuser::tick(const QList<QCheckBox *> &boxes, bool ticked)
{
    for (QCheckBox *b : boxes)
        b->setChecked(ticked);
}

// Receives the member flag by reference, so each mode button sets exactly its own flag. It
// disables the three mode buttons until Ok or Cancel ends the mode. A failure while loading names
// is reported, but the mode still starts with whatever the list holds.
void frmuser::startMode(bool &flag, bool password)
{
    flag = true;
    for (QPushButton *b : {cmdnew, cmdedit, cmdchange})
        b->setEnabled(false);
    cmdok->setEnabled(true);
    Combo1->setEnabled(true);
    Label2->setVisible(password);
    Text2->setVisible(password);
    try {
        FillUserNames();
    } catch (const AppError &e) {
        showError(this, e);
    }
    // Focus goes to the name box, which is the first field each mode needs.
    Combo1->setFocus();
}

void frmuser::cmdnew_Click()
{
    startMode(NewMode, true);
}

void frmuser::cmdedit_Click()
{
    // Edit mode takes no password, so any leftover text is cleared before the field is hidden.
    Text2->clear();
    startMode(EditMode, false);
}

void frmuser::cmdchange_Click()
{
    Text2->clear();
    startMode(ChangeMode, true);
}

// Restores the idle buttons after a completed Ok. The Rights boxes keep their state, and the next
// switch to the Rights tab resets them.
void frmuser::backToIdle()
{
    for (QPushButton *b : {cmdnew, cmdedit, cmdchange})
        b->setEnabled(true);
    cmdok->setEnabled(false);
    Label2->hide();
    Text2->clear();
    Text2->hide();
    NewMode = EditMode = ChangeMode = false;
    emptyUserBox();
    TabStrip1->setFocus();
}

// Returns true when it has already shown a message and moved focus. Example: a name of "  " and
// any password stops at "Enter User Name" with focus in the name box.
bool frmuser::refuseEmpty()
{
    if (userName().isEmpty()) {
        critical(this, QStringLiteral("Enter User Name"));
        Combo1->setFocus();
        return true;
    }
    if (Text2->text().trimmed().isEmpty()) {
        critical(this, QStringLiteral("Enter Password"));
        Text2->setFocus();
        return true;
    }
    return false;
}

// First checks that the name is free. installer::addUser can still reject the name if it was taken
// after that check, which is why DuplicateUser is also caught. In both cases the message is shown
// and cmdok_Click still returns to idle, because this method reports nothing back.
void frmuser::newOk()
{
    const Db &db = context_.MainConnection();
    const auto duplicate = [this] {
        msgBox(this, QStringLiteral("This User Already Exists"), QStringLiteral("Duplicate User !"),
               Icon::Exclamation);
    };
    if (users::exists(db, userName())) {
        duplicate();
        return;
    }
    try {
        // The user and its rights are written together or not at all.
        installer::addUser(db, userName(), Text2->text(), tickedRights());
    } catch (const installer::DuplicateUser &) {
        duplicate(); // another operator took the name a moment ago
        return;
    }
    information(this, QStringLiteral("New User Created !"));
}

bool frmuser::changeOk()
{
    // A result of zero is taken to mean that no user had that name. The mode then stays open so
    // the operator can pick again.
    if (users::changePassword(context_.MainConnection(), userName(), Text2->text()) == 0) {
        critical(this, QStringLiteral("Not Valid User !"));
        Combo1->setFocus();
        return false;
    }
    information(this, QStringLiteral("Password Successfully Changed !"));
    return true;
}

// Edit requires an existing user. The rights written are the boxes as ticked now, which replace
// everything stored for that code.
bool frmuser::editOk()
{
    if (userName().isEmpty()) {
        critical(this, QStringLiteral("Select User !!!"));
        Combo1->setFocus();
        return false;
    }
    const QString code = GetSelectedUserCode();
    if (code.isEmpty()) {
        critical(this, QStringLiteral("Not Valid User !"));
        Combo1->setFocus();
        return false;
    }
    users::replaceRights(context_.MainConnection(), code, tickedRights());
    information(this, QStringLiteral("User Rights Successfully Updated !"));
    return true;
}

// Dispatches on the one mode flag set by startMode. In change mode, changeOk runs only after
// refuseEmpty has passed. Any AppError from the database is shown and leaves the mode open, and
// only a completed step reaches backToIdle.
void frmuser::cmdok_Click()
{
    try {
        if (NewMode) {
            if (refuseEmpty())
                return;
            newOk();
        } else if (ChangeMode) {
            if (refuseEmpty() || !changeOk())
                return;
        } else if (EditMode) {
            if (!editOk())
                return;
        }
    } catch (const AppError &e) {
        showError(this, e);
        return;
    }
    backToIdle();
}

// Unlike backToIdle, this also disables the name box and clears and disables every right. The
// screen ends up in the same state the constructor leaves it in.
void frmuser::cmdcancel_Click()
{
    for (QPushButton *b : {cmdnew, cmdedit, cmdchange})
        b->setEnabled(true);
    Label2->hide();
    Text2->clear();
    Text2->hide();
    NewMode = EditMode = ChangeMode = false;
    emptyUserBox();
    Combo1->setEnabled(false);
    cmdok->setEnabled(false);
    setBoxes(false, false);
    setSelectionButtons(false);
}

void frmuser::cmdexit_Click()
{
    close();
}

// Runs for every arrival on a tab, including a click on the tab already chosen. In new mode the
// Rights tab opens only when a name and a password have been entered; otherwise the User frame
// stays shown.
void frmuser::TabStrip1_Click()
{
    if (TabStrip1->tabData(TabStrip1->currentIndex()).toString() == QLatin1String("Create")) {
        showFrame(false);
        return;
    }
    if (NewMode && userName().isEmpty()) {
        critical(this, QStringLiteral("Enter User Name"));
        showFrame(false);
        Combo1->setFocus();
        return;
    }
    if (NewMode && Text2->text().trimmed().isEmpty()) {
        critical(this, QStringLiteral("Enter Password"));
        showFrame(false);
        Text2->setFocus();
        return;
    }
    showFrame(true);
    // Every arrival on the Rights tab starts from blank, disabled boxes. New mode then opens them
    // blank, so ticks made before leaving the tab are lost. Edit mode reloads the stored rights,
    // and change mode or idle leaves them disabled.
    setBoxes(false, false);
    setSelectionButtons(false);
    if (NewMode) {
        setBoxes(true, false);
        setSelectionButtons(true);
    }
    if (EditMode)
        showRights();
}

// Opens all boxes blank, then ticks each stored right of the chosen user. Any failure with the
// name or code cancels the whole mode through cmdcancel_Click.
void frmuser::showRights()
{
    if (userName().isEmpty()) {
        critical(this, QStringLiteral("Select Username Name First !"));
        cmdcancel_Click();
        return;
    }
    setBoxes(true, false);
    setSelectionButtons(true);
    try {
        const QString code = GetSelectedUserCode();
        if (code.isEmpty()) {
            setBoxes(false, false);
            cmdok->setEnabled(false);
            setSelectionButtons(false);
            critical(this, QStringLiteral("Not Valid User !"));
            cmdcancel_Click();
            return;
        }
        const QList<QCheckBox *> *arrays[] = {&m1, &m2, &m3};
        for (const QString &text : users::rightsOf(context_.MainConnection(), code)) {
            // Stored texts that rights::parse rejects are skipped, as are texts naming a menu
            // other than m1 to m3 or an index past the end of that array. The screen therefore
            // shows only the rights it has boxes for.
            const auto right = rights::parse(text);
            if (!right)
                continue;
            for (int a = 0; a < 3; ++a) {
                // The array is found by comparing the parsed menu with "m1", "m2" and "m3" in
                // turn. Example: a right whose menu is "m2" and whose index is 3 ticks the fourth
                // box of the Report array.
                if (right->menu == QStringLiteral("m%1").arg(a + 1) && right->index < arrays[a]->size()) {
                    QCheckBox *box = arrays[a]->at(right->index);
                    box->setEnabled(true);
                    box->setChecked(true);
                }
            }
        }
    } catch (const AppError &e) {
        showError(this, e);
    }
}

// The Admin preset ticks every right in all three arrays.
void frmuser::Command2_Click()
{
    tick(m1, true);
    tick(m2, true);
    tick(m3, true);
}

void frmuser::Command8_Click()
{
    Command2_Click();
}

// The Guest preset keeps only the Report rights. Data Entry and Master boxes are cleared.
void frmuser::Command3_Click()
{
    tick(m1, false);
    tick(m2, true);
    tick(m3, false);
}

// Each All button ticks only its own array and never unticks anything.
void frmuser::Command9_Click() { tick(m1, true); }
void frmuser::Command1_Click() { tick(m2, true); }
void frmuser::Command7_Click() { tick(m3, true); }

// Only key presses in the name box while in Edit or Change Password mode are checked. In New mode
// the name must be typed, so every key passes. Returning true swallows the key, so the box text
// stays unchanged.
bool frmuser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress
        || (watched != Combo1 && watched != Combo1->lineEdit()))
        return false;
    if (!EditMode && !ChangeMode)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Names are picked from the list only: every key that would type or delete
    // is refused; moving through the list and leaving the box still work.
    const bool edits = key->key() == Qt::Key_Delete
        || (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab);
    if (!edits)
        return false;
    critical(this, QStringLiteral("Select One User"), QStringLiteral("Select Only !"));
    return true;
}

} // namespace tamberlo
