#pragma once

#include <QString>
#include <QWidget>

class QListWidget;

namespace tvx::masterdata {

class PhotoBox;

// The photo page of the goods editor: the colours of one goods (those of its colour group
// and any that kept a photo) with the picture of the chosen colour, changed on the spot.
class GoodsPhotoPage : public QWidget {
    Q_OBJECT

public:
    explicit GoodsPhotoPage(QWidget *parent = nullptr);

    // Shows the colours of a saved goods; an empty number (a goods not saved yet) shows none.
    void setGoods(const QString &goodsNo);

    QListWidget *lstColors() const { return m_colors; }
    PhotoBox *photoBox() const { return m_photo; }

private:
    void colorChosen(int row);

    QString m_goodsNo;
    QListWidget *m_colors;
    PhotoBox *m_photo;
};

} // namespace tvx::masterdata
