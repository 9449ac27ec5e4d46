#pragma once

#include "platform/report/ReportTemplate.h"

#include <QObject>
#include <QString>

namespace tvx::report {

// A template being edited, as a designer edits it: every change goes through here and is
// announced, so views of the bands and a property editor can follow. Objects and bands get
// names unique in the template ("Memo1", "MasterData1") when given none. Edits with an index
// out of range, or that would give two objects or two bands the same name, change nothing
// and answer false.
class ReportDocument : public QObject {
    Q_OBJECT
public:
    explicit ReportDocument(QObject *parent = nullptr);

    const ReportTemplate &reportTemplate() const { return m_template; }
    // Starts over on another template (as loaded: not modified).
    void setTemplate(const ReportTemplate &report);
    bool isModified() const { return m_modified; }
    // A designer clears the mark once it has saved.
    void setModified(bool modified);

    void setPage(const ReportPage &page);
    void setVariables(const QList<ReportVariable> &variables);

    int bandCount() const { return int(m_template.bands.size()); }
    const ReportBand &band(int index) const { return m_template.bands.at(index); }
    // Answers the new band's index, -1 when refused.
    int insertBand(int at, ReportBand band);
    bool removeBand(int index);
    bool moveBand(int from, int to);
    // Everything of the band but its objects.
    bool setBandProperties(int index, const ReportBand &properties);

    // Answers the new object's index on the band, -1 when refused.
    int addObject(int band, ReportObject object);
    bool removeObject(int band, int object);
    bool setObject(int band, int object, const ReportObject &properties);

signals:
    void reset();
    void pageChanged();
    void variablesChanged();
    void bandInserted(int band);
    void bandRemoved(int band);
    void bandMoved(int from, int to);
    void bandChanged(int band);
    void objectInserted(int band, int object);
    void objectRemoved(int band, int object);
    void objectChanged(int band, int object);
    void modifiedChanged(bool modified);

private:
    bool validBand(int index) const { return index >= 0 && index < m_template.bands.size(); }
    bool validObject(int band, int object) const;
    bool bandNameTaken(const QString &name, int except) const;
    bool objectNameTaken(const QString &name, int exceptBand, int exceptObject) const;
    QString freeName(const QString &prefix, bool forBand) const;
    void changed();

    ReportTemplate m_template;
    bool m_modified = false;
};

} // namespace tvx::report
