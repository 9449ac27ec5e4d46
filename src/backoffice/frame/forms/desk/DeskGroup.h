#pragma once

#include <QColor>
#include <QWidget>

class QToolButton;

namespace tvx::frame {

// A titled group of the desktop that the operator collapses and opens again by its title.
class DeskGroup : public QWidget {
    Q_OBJECT

public:
    // The colour of the desktop's group titles and of its chart.
    static QColor colour() { return {255, 157, 111}; }

    DeskGroup(const QString &title, QWidget *parent = nullptr);

    // The group's controls go here.
    QWidget *body() const { return m_body; }
    bool isExpanded() const;
    void setExpanded(bool expanded);

private:
    QToolButton *m_title;
    QWidget *m_body;
};

} // namespace tvx::frame
