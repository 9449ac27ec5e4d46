#pragma once

#include "backoffice/crm/rules/ImportRun.h"
#include "backoffice/frame/forms/base/TfrmRootSui.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace tvx::crm {

// "Import  Base Data": a wizard that reads one table of a workbook, an Access file or another
// account book, lets the operator map its columns onto a master table of this book and
// imports its rows in one run (see RunImport). The Access tools take no password, so the
// Access page asks for none.
class TfrmImportBaseInfo : public frame::TfrmRootSui {
    Q_OBJECT

public:
    explicit TfrmImportBaseInfo(QWidget *parent = nullptr);
    ~TfrmImportBaseInfo() override;

    // Opening a source from the page of its kind; true when page 4 is shown.
    bool OpenSource();
    void ChooseSourceTable(const QString &table);
    void ChooseTarget(int index);
    void Import();

    QStackedWidget *pages() const { return m_pages; }
    QRadioButton *sourceKind(int kind) const;
    QLineEdit *excelPath() const { return m_excelPath; }
    QLineEdit *accessPath() const { return m_accessPath; }
    QComboBox *exteriorTable() const { return m_exterior; }
    QComboBox *objectiveTable() const { return m_objective; }
    QTableWidget *mappingGrid() const { return m_mapping; }
    QPlainTextEdit *resultBox() const { return m_result; }
    // The destination chosen for a source column (its column name); empty: not imported.
    void setDestination(int row, const QString &column);

private:
    QWidget *sourcePage();
    QWidget *excelPage();
    QWidget *accessPage();
    QWidget *bookPage();
    QWidget *fieldPage();
    QWidget *buttons(const QList<std::pair<QString, std::function<void()>>> &list);
    QList<ImportMapping> mapping() const;
    void fillMapping(const QList<ImportMapping> &rows);

    QStackedWidget *m_pages;
    QList<QRadioButton *> m_kinds;
    QLineEdit *m_excelPath = nullptr;
    QLineEdit *m_accessPath = nullptr;
    QLineEdit *m_server = nullptr;
    QLineEdit *m_login = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_database = nullptr;
    QComboBox *m_exterior = nullptr;
    QComboBox *m_objective = nullptr;
    QTableWidget *m_mapping = nullptr;
    QPlainTextEdit *m_result = nullptr;
    std::unique_ptr<ImportSource> m_source;
    QList<ImportDestination> m_destinations;
    QString m_table;
};

} // namespace tvx::crm
