#pragma once

class QLineEdit;

namespace tvx::pos {

// Lets a touch user fill a text field without a keyboard: a double click on `field` opens the
// "Key input" pad; "Sure" puts the pad's text into the field, "Close" leaves the field as it
// was.
void OpenKeyInputOnDoubleClick(QLineEdit &field);

// The pad run once on `field`, as a double click runs it.
void EditWithKeyInput(QLineEdit &field);

} // namespace tvx::pos
