#pragma once

#include "platform/db/Result.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/widgets/designer/DesignDocument.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QStackedWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace tvx::report {

class BandPanel;
class DesignCanvas;
class ObjectPanel;

// The report designer: a modal window over one template. Bands are added, ordered, bound to
// a data set and sized; objects are placed on them, moved and sized with the mouse or the
// arrow keys, and their text and properties edited beside the view. The data sets and
// variables of the printing window are listed; a double click puts a reference to one into
// the selected object's text.
//
// "Save" hands the template to the save handler (the template manager stores it in its
// row); without one it writes the template's file. "Save to file..." and "Open file..."
// write and read .frf files of our format; a file that holds no template of ours, or a
// damaged one, is refused with its reason and the design stays as it was.
class ReportDesigner : public QDialog {
    Q_OBJECT

public:
    struct DataSource {
        QString name;
        QStringList fields;
    };
    using SaveHandler = std::function<Status(const ReportTemplate &report)>;

    explicit ReportDesigner(QWidget *parent = nullptr);
    ~ReportDesigner() override;

    void setReport(const ReportTemplate &report);
    const ReportTemplate &report() const { return m_document.report(); }
    // The name shown in the title, and the file "Save" writes without a save handler.
    void setReportName(const QString &name);
    void setFileName(const QString &fileName);
    void setDataSources(const QList<DataSource> &sources);
    void setVariables(const QStringList &names);
    void setSaveHandler(SaveHandler handler) { m_saveHandler = std::move(handler); }

    bool save();
    bool saveToFile(const QString &fileName);
    bool openFile(const QString &fileName);

    DesignDocument &document() { return m_document; }
    DesignCanvas *canvas() const { return m_canvas; }
    ObjectPanel *objectPanel() const { return m_objectPanel; }
    BandPanel *bandPanel() const { return m_bandPanel; }
    QAction *action(const QString &objectName) const;
    // The last message of the status line.
    QString statusText() const;

signals:
    void saved();

public slots:
    void done(int result) override;

private:
    QToolBar *buildToolbar();
    QAction *makeAction(const QString &name, const QString &text, const QKeySequence &key,
                        const std::function<void()> &run = nullptr);
    void chooseSaveFile();
    void chooseOpenFile();
    void pageSetup();
    void showSelection();
    void documentChanged();
    void insertReference(QTreeWidgetItem *item);
    void tell(const QString &text);
    void refuse(const QString &text);
    void updateTitle();

    DesignDocument m_document;
    SaveHandler m_saveHandler;
    QString m_reportName;
    QString m_fileName;
    QList<DataSource> m_sources;
    QStringList m_variables;
    DesignCanvas *m_canvas;
    ObjectPanel *m_objectPanel;
    BandPanel *m_bandPanel;
    QStackedWidget *m_properties;
    QTreeWidget *m_dataTree;
    QLabel *m_status;
    QList<QAction *> m_toolActions;
};

} // namespace tvx::report
