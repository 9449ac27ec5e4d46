#pragma once

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace tvx::frame {

// A named dialog button. Enter never presses it by default:
// the windows move the focus with Enter and press buttons themselves where they should.
QPushButton *DialogButton(const QString &caption, const char *objectName, QWidget *parent);

// The buttons in a row at the right.
QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons);

} // namespace tvx::frame
