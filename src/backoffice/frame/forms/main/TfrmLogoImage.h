#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

class QLabel;

namespace tvx::frame {

// Holds the edition's branding pictures: the product logo of the login page, the welcome
// picture of the splash and the background of the main window. Never shown itself. The
// pictures are drawn by the program on first use, so nothing outside it is needed; the
// welcome picture and the background are drawn at the size they are shown in (and again
// when that changes), since scaling a drawn picture costs more than drawing it.
class TfrmLogoImage : public QObject {
    Q_OBJECT

public:
    explicit TfrmLogoImage(QObject *parent = nullptr);

    const QPixmap &imgZorv_ClothingManagementSoftware();
    const QPixmap &imgZorv_Welcome(const QSize &size);
    const QPixmap &imgZorv_Background(const QSize &size);

    // Gives `image` the product logo when the software name is this edition's; any other
    // name leaves the picture as it is.
    void LoadImage(const QString &strSoftwareName, QLabel *image);

private:
    QPixmap m_logo;
    QPixmap m_welcome;
    QPixmap m_background;
};

// The program-wide holder, made on first use.
TfrmLogoImage &frmLogoImage();

} // namespace tvx::frame
