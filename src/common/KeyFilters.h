#pragma once

class QComboBox;
class QLineEdit;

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

// When the box loses the focus its text is trimmed, and turned into capitals
// when capitals is true.
void TrimOnLeave(QLineEdit *box, bool capitals = false);

} // namespace tamberlo
