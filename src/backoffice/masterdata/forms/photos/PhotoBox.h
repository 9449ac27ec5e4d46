#pragma once

#include <QByteArray>
#include <QFileDialog>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tvx::masterdata {

// The picture of one goods and colour with "Add", "Delete" and "Save as". Changes are stored
// at once; photoChanged tells the window that shows the row.
class PhotoBox : public QWidget {
    Q_OBJECT

public:
    explicit PhotoBox(QWidget *parent = nullptr);

    // The goods and colour shown, and their JPEG data (empty: none). Without a goods the
    // buttons are off.
    void setPhoto(const QString &goodsNo, const QString &colorNo, const QByteArray &jpeg);
    const QByteArray &jpeg() const { return m_jpeg; }

    void Add();
    void Delete();
    void SaveAs();

    QLabel *imgPhoto() const { return m_picture; }
    QFileDialog *dlgOpen() const { return m_open; }
    QFileDialog *dlgSave() const { return m_save; }

signals:
    void photoChanged(const QByteArray &jpeg);

private:
    void store(const QByteArray &jpeg);
    void showPicture();

    QString m_goodsNo;
    QString m_colorNo;
    QByteArray m_jpeg;
    QLabel *m_picture;
    QPushButton *m_add;
    QPushButton *m_delete;
    QPushButton *m_saveAs;
    QFileDialog *m_open;
    QFileDialog *m_save;
};

} // namespace tvx::masterdata
