#pragma once

#include "backoffice/masterdata/rules/ColorSizeTables.h"
#include "backoffice/masterdata/rules/GoodsSaving.h"

#include <QWidget>

namespace tvx::masterdata {

class ColorSizeMemberLists;

// "Color&&Size": the colours and sizes of one goods, chosen directly between two lists each;
// the goods save turns them into groups of its own. A colour or size the goods holds stock in
// stays on its chosen list.
class GoodsColorSizePage : public QWidget {
    Q_OBJECT

public:
    explicit GoodsColorSizePage(QWidget *parent = nullptr);

    // Loads the lists for the goods' groups; `goodsNo` empty for a goods not saved yet.
    void OpenGoodsColorSizeLists(const QString &goodsNo, const QString &colorGroupNo, const QString &sizeGroupNo);
    void setEditable(bool editable);
    OwnColorsSizes chosen() const;

    ColorSizeMemberLists *colorLists() const { return m_colors; }
    ColorSizeMemberLists *sizeLists() const { return m_sizes; }

private:
    QWidget *groupBox(ColorSizeKind kind, ColorSizeMemberLists *lists);
    void addColorOrSize(ColorSizeKind kind);
    void reopen();

    QString m_goodsNo;
    QString m_colorGroupNo;
    QString m_sizeGroupNo;
    bool m_editable = true;
    ColorSizeMemberLists *m_colors;
    ColorSizeMemberLists *m_sizes;
};

} // namespace tvx::masterdata
