#pragma once

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QWidget;

namespace tamberlo {

// Input rules of the entry boxes. Each installs itself on the box (the box owns it).

// Each typed letter becomes its capital; every other key passes unchanged.
void UpperCaseKey(QLineEdit *box);

// Only the digits, Backspace, Enter and "." may be typed. Any other character key
// (Escape and control combinations such as the paste keys included) shows
// "Enter Number Only" (critical, title "Wrong Entry"), is dropped, and the focus
// stays in the box. Pasting by menu, mouse or drop is not possible either.
void NumberOnlyKey(QLineEdit *box);

// Typed characters in a pick box are discarded (the list is picked from, or the
// text emptied or shortened with Delete).
void NoTypingKey(QComboBox *box);

// The options of a group (its radio buttons, in the order they were made): an
// arrow key moves to the option before (Left, Up) or after (Right, Down), round
// the group, and chooses it as a click does, also from an option not chosen.
// The group is one stop of the tab order: Tab enters it on its chosen option, or
// on the first while none is chosen.
void OptionKeys(QWidget *group);

// A grid or sheet is one stop of the tab order: Tab and Shift+Tab leave it for
// the next or previous control, while the arrow, Home, End and Page keys move
// its current cell. The focus arriving in the grid or leaving it moves no cell
// and reports no move (a grid with no current cell shows the focus on its
// first), so that a screen that shows the current row of its grid in its boxes
// is never made to show one by the operator passing through.
void GridKeys(QAbstractItemView *grid);

// Return or Enter on a push button of the window presses it, as Space does; a
// key held down presses once. Only the window's own buttons: a dialog is a
// window of its own and keeps its rule (Return presses its default button).
// It also brings in HeldKeysPressNothing.
void ReturnPressesButtons(QWidget *window);

// A key held down presses a button once, in any window of the program: the
// first press of a held key opens a question ("Are You Sure Want to Save
// it"), and its repeats must not answer it. A repeated Return or Enter presses
// no button, answers no message box or other dialog and confirms no entry box.
// Space presses a push button, check box or option when it goes down, with
// any modifiers, and its repeats and its release press nothing. Where the
// press of Space or Return moved the focus (Add to the name box, a message
// box closed back onto its box), the key's repeats and its release do
// nothing at all there. Only a fresh press acts; held in an entry box, Space
// goes on typing. Installed once for the whole program; a second call puts it
// before the filters installed since.
void HeldKeysPressNothing();

// When the box loses the focus its text is trimmed, and turned into capitals
// when capitals is true.
void TrimOnLeave(QLineEdit *box, bool capitals = false);

// The box takes no more than a number of characters, counted as the stores and
// the databases count them: a character beyond the Basic Multilingual Plane is
// one, not two. A text put in that would not fit is cut at a whole character.
void LengthLimit(QLineEdit *box, int characters);

} // namespace tamberlo
