#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tvx::grid {

class DataGrid;

// The grid's "Find" dialog: a text looked for in every shown column or in one, with or
// without regard to letter case; "Find Next" moves the grid to the next row that holds it.
class GridFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit GridFindDialog(DataGrid &grid);

    // "Find Next"; false when no row holds the text (the dialog then says so).
    bool findNext();

private:
    DataGrid &m_grid;
    QLineEdit *m_text;
    QComboBox *m_column;  // "All columns", then the shown columns by their fields
    QCheckBox *m_matchCase;
    QLabel *m_outcome;
};

} // namespace tvx::grid
