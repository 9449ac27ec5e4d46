#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace tvx::ui {

enum class GradientMode { Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal };

// One style item of the navigation bar: a two-colour gradient (each colour with its own
// opacity, 0 to 255) and the font of the texts drawn on it.
struct NavBarStyle {
    QColor backColor;
    QColor backColor2;
    int alpha = 255;
    int alpha2 = 255;
    GradientMode gradient = GradientMode::Vertical;
    QFont font;
    QColor fontColor = Qt::black;
};

// The style sheet declarations (background and font) that draw `style`.
QString StyleSheetOf(const NavBarStyle &style);

} // namespace tvx::ui
