#pragma once

#include "platform/report/ReportObject.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;

namespace tvx::report {

// The properties of the selected object, each edit handed on at once as the whole object.
// Only the rows that count for the object's kind are shown.
class ObjectPanel : public QWidget {
    Q_OBJECT

public:
    explicit ObjectPanel(QWidget *parent = nullptr);

    // Shows the object's properties; fields the operator is typing in keep their cursor.
    void showObject(const ReportObject &object);
    // Puts `text` (a field or variable reference) into the object's text at the cursor.
    void insertText(const QString &text);
    // Moves the focus to the text of the object.
    void editText();

    QPlainTextEdit *textEdit() const { return m_text; }

signals:
    void changed(const ReportObject &object);
    // An edit that could not be taken, with its reason.
    void refused(const QString &reason);

private:
    QDoubleSpinBox *millimetres(double maximum);
    QComboBox *choices(const QStringList &items);
    void pickColor(QLineEdit *edit, bool allowNone);
    void loadPicture();
    void apply();
    void showRows(ObjectKind kind);

    ReportObject m_object;
    QString m_shownFamily;
    bool m_showing = false;
    QFormLayout *m_form;
    QLineEdit *m_name;
    QPlainTextEdit *m_text;
    QDoubleSpinBox *m_x;
    QDoubleSpinBox *m_y;
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_height;
    QLineEdit *m_format;
    QFontComboBox *m_family;
    QDoubleSpinBox *m_size;
    QCheckBox *m_bold;
    QCheckBox *m_italic;
    QCheckBox *m_underline;
    QComboBox *m_hAlign;
    QComboBox *m_vAlign;
    QCheckBox *m_wordWrap;
    QLineEdit *m_color;
    QLineEdit *m_fill;
    QDoubleSpinBox *m_lineWidth;
    QCheckBox *m_borders[4];
    QWidget *m_bordersRow;
    QWidget *m_fontRow;
    QWidget *m_pictureRow;
    QCheckBox *m_keepAspect;
    QComboBox *m_barcode;
    QCheckBox *m_showText;
};

} // namespace tvx::report
