#pragma once

#include <QWidget>

class QLabel;

namespace tvx::pos {

// The splash of the point of sale: a frameless box with a line of text, shown while the
// program waits for something it cannot hurry (the central book answering).
class TfrmSplash : public QWidget {
    Q_OBJECT

public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    // Shows the text and paints it at once: the wait that follows blocks the event loop.
    void showText(const QString &text);

private:
    QLabel *m_text;
};

} // namespace tvx::pos
