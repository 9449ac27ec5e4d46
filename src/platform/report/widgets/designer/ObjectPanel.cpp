/*
 * Turns a report object into form fields and the fields back into a whole object. showObject keeps
 * a copy of the object and fills the fields from it; an edit runs apply, which lays the field
 * values over that copy and emits changed if the result differs. The designer gives the result to
 * its document and calls showObject again, so the fields end up showing what the document made of
 * the edit. m_showing breaks that circle while fields are being filled. Picture bytes have no
 * field, so loading and clearing change the kept copy directly.
 */
#include "platform/report/widgets/designer/ObjectPanel.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tvx::report {

namespace {

// The largest picture a template keeps in itself.
constexpr qint64 MaxPictureBytes = 4 * 1024 * 1024;

// Setting a text moves the cursor to the end even if the text is the same, so an equal text is
// left alone.
void setText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

QString colorText(const QColor &color) { return color.isValid() ? color.name() : QString(); }

// The colour of an edit; empty gives an invalid colour, which means "none" where allowed.
QColor colorOf(const QLineEdit *edit, const QColor &fallback)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return {};
    // Text that names no colour, such as "#12", gives the fallback, so a half-typed value does not
    // wipe the earlier colour.
    const QColor c = QColor::fromString(text);
    return c.isValid() ? c : fallback;
}

} // namespace

ObjectPanel::ObjectPanel(QWidget *parent) : QWidget(parent), m_form(new QFormLayout(this))
{
    setObjectName(QStringLiteral("ObjectPanel"));
    m_form->setContentsMargins(4, 4, 4, 4);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtObjectName"));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("memObjectText"));
    m_text->setTabChangesFocus(true);
    m_text->setMaximumHeight(90);
    m_x = millimetres(10000);
    m_y = millimetres(10000);
    m_width = millimetres(10000);
    m_height = millimetres(10000);
    m_x->setObjectName(QStringLiteral("spnObjectX"));
    m_y->setObjectName(QStringLiteral("spnObjectY"));
    m_width->setObjectName(QStringLiteral("spnObjectWidth"));
    m_height->setObjectName(QStringLiteral("spnObjectHeight"));
    m_format = new QLineEdit(this);
    m_format->setObjectName(QStringLiteral("edtObjectFormat"));
    m_format->setPlaceholderText(QStringLiteral("#,##0.00  yyyy-MM-dd"));

    m_fontRow = new QWidget(this);
    auto *fontLine = new QHBoxLayout(m_fontRow);
    fontLine->setContentsMargins(0, 0, 0, 0);
    m_family = new QFontComboBox(m_fontRow);
    m_size = new QDoubleSpinBox(m_fontRow);
    m_size->setRange(1, 200);
    m_size->setDecimals(1);
    m_bold = new QCheckBox(tr("B"), m_fontRow);
    m_italic = new QCheckBox(tr("I"), m_fontRow);
    m_underline = new QCheckBox(tr("U"), m_fontRow);
    for (QWidget *w : std::initializer_list<QWidget *>{m_family, m_size, m_bold, m_italic, m_underline})
        fontLine->addWidget(w);

    // The entries must stand in the order of the enumerators, as showObject and apply cast between
    // index and enum value; the same holds for the vertical list and the barcode types.
    m_hAlign = choices({tr("Left"), tr("Center"), tr("Right")});
    m_vAlign = choices({tr("Top"), tr("Center"), tr("Bottom")});
    m_wordWrap = new QCheckBox(tr("Word wrap"), this);
    m_color = new QLineEdit(this);
    m_fill = new QLineEdit(this);
    m_fill->setPlaceholderText(tr("none"));
    m_lineWidth = millimetres(10);
    m_lineWidth->setSingleStep(0.1);

    m_bordersRow = new QWidget(this);
    auto *borderLine = new QHBoxLayout(m_bordersRow);
    borderLine->setContentsMargins(0, 0, 0, 0);
    const QStringList sides{tr("Left"), tr("Top"), tr("Right"), tr("Bottom")};
    for (int i = 0; i < 4; ++i) {
        m_borders[i] = new QCheckBox(sides.at(i), m_bordersRow);
        borderLine->addWidget(m_borders[i]);
        connect(m_borders[i], &QCheckBox::toggled, this, &ObjectPanel::apply);
    }

    m_pictureRow = new QWidget(this);
    auto *pictureLine = new QHBoxLayout(m_pictureRow);
    pictureLine->setContentsMargins(0, 0, 0, 0);
    auto *load = new QPushButton(tr("Load picture..."), m_pictureRow);
    auto *clear = new QPushButton(tr("Clear"), m_pictureRow);
    m_keepAspect = new QCheckBox(tr("Keep aspect"), m_pictureRow);
    pictureLine->addWidget(load);
    pictureLine->addWidget(clear);
    pictureLine->addWidget(m_keepAspect);
    connect(load, &QPushButton::clicked, this, &ObjectPanel::loadPicture);
    connect(clear, &QPushButton::clicked, this, [this] {
        // No field holds the picture, so apply would not notice the change; the kept copy is
        // altered and sent directly.
        m_object.image.clear();
        emit changed(m_object);
    });

    m_barcode = choices({QStringLiteral("Code 128"), QStringLiteral("EAN-13"), QStringLiteral("Code 39"),
                         QStringLiteral("QR Code")});
    m_showText = new QCheckBox(tr("Show text"), this);

    // Puts the edit and its colour button into one row widget. The edit becomes a child of that
    // row, which is why showRows reaches the form row through parentWidget().
    const auto withButton = [this](QLineEdit *edit, bool allowNone) {
        auto *row = new QWidget(this);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto *pick = new QPushButton(QStringLiteral("..."), row);
        pick->setMaximumWidth(28);
        line->addWidget(edit);
        line->addWidget(pick);
        connect(pick, &QPushButton::clicked, this, [this, edit, allowNone] { pickColor(edit, allowNone); });
        return row;
    };
    m_form->addRow(tr("Name"), m_name);
    m_form->addRow(tr("Text"), m_text);
    m_form->addRow(tr("Left"), m_x);
    m_form->addRow(tr("Top"), m_y);
    m_form->addRow(tr("Width"), m_width);
    m_form->addRow(tr("Height"), m_height);
    m_form->addRow(tr("Format"), m_format);
    m_form->addRow(tr("Font"), m_fontRow);
    m_form->addRow(tr("Horizontal"), m_hAlign);
    m_form->addRow(tr("Vertical"), m_vAlign);
    m_form->addRow(QString(), m_wordWrap);
    m_form->addRow(tr("Colour"), withButton(m_color, false));
    m_form->addRow(tr("Fill"), withButton(m_fill, true));
    m_form->addRow(tr("Line width"), m_lineWidth);
    m_form->addRow(tr("Borders"), m_bordersRow);
    m_form->addRow(tr("Picture"), m_pictureRow);
    m_form->addRow(tr("Barcode"), m_barcode);
    m_form->addRow(QString(), m_showText);

    // These report when Enter is pressed or the focus leaves, so a half-typed name or colour is
    // not applied; the text box below applies at each change.
    for (QLineEdit *edit : {m_name, m_format, m_color, m_fill})
        connect(edit, &QLineEdit::editingFinished, this, &ObjectPanel::apply);
    connect(m_text, &QPlainTextEdit::textChanged, this, &ObjectPanel::apply);
    for (QDoubleSpinBox *spin : {m_x, m_y, m_width, m_height, m_size, m_lineWidth})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &ObjectPanel::apply);
    for (QCheckBox *box : {m_bold, m_italic, m_underline, m_wordWrap, m_keepAspect, m_showText})
        connect(box, &QCheckBox::toggled, this, &ObjectPanel::apply);
    for (QComboBox *combo : {m_hAlign, m_vAlign, m_barcode})
        connect(combo, &QComboBox::currentIndexChanged, this, &ObjectPanel::apply);
    connect(m_family, &QFontComboBox::currentFontChanged, this, &ObjectPanel::apply);
}

QDoubleSpinBox *ObjectPanel::millimetres(double maximum)
{
    auto *spin = new QDoubleSpinBox(this);
    spin->setRange(0, maximum);
    spin->setDecimals(1);
    spin->setSingleStep(0.5);
    spin->setSuffix(QStringLiteral(" mm"));
    // Typing 120 reports 120 once it is finished, not 1 and 12 on the way, which would resize the
    // object in between.
    spin->setKeyboardTracking(false);
    return spin;
}

QComboBox *ObjectPanel::choices(const QStringList &items)
{
    auto *combo = new QComboBox(this);
    combo->addItems(items);
    return combo;
}

// Rows not named here (name, place and size) stay visible for all kinds. A frame, for example,
// adds colour, fill and line width to them, a picture adds its text and the picture row.
void ObjectPanel::showRows(ObjectKind kind)
{
    const bool text = kind == ObjectKind::Text;
    const bool barcode = kind == ObjectKind::Barcode;
    const bool picture = kind == ObjectKind::Picture;
    const auto show = [this](QWidget *field, bool visible) { m_form->setRowVisible(field, visible); };
    show(m_text, kind != ObjectKind::Line && kind != ObjectKind::Frame);
    show(m_format, text);
    show(m_fontRow, text || barcode);
    show(m_hAlign, text);
    show(m_vAlign, text);
    show(m_wordWrap, text);
    show(m_color->parentWidget(), !picture);
    show(m_fill->parentWidget(), text || kind == ObjectKind::Frame);
    show(m_lineWidth, text || kind == ObjectKind::Line || kind == ObjectKind::Frame);
    show(m_bordersRow, text);
    show(m_pictureRow, picture);
    show(m_barcode, barcode);
    show(m_showText, barcode);
}

void ObjectPanel::showObject(const ReportObject &o)
{
    // The setters below emit the signals apply listens to. Without the flag the first one would
    // run apply while the other fields still show the previous object, and a mixed object would go
    // out.
    m_showing = true;
    m_object = o;
    showRows(o.kind);
    setText(m_name, o.name);
    // Replacing the text puts the cursor back to the start. As each keystroke comes back here by
    // way of the designer, the cursor would otherwise jump after one letter.
    if (m_text->toPlainText() != o.text)
        m_text->setPlainText(o.text);
    m_x->setValue(o.rect.x());
    m_y->setValue(o.rect.y());
    m_width->setValue(o.rect.width());
    m_height->setValue(o.rect.height());
    setText(m_format, o.format);
    m_family->setCurrentFont(QFont(o.font.family));
    // What the list really shows, which may differ from o.font.family when that font is not
    // installed; apply compares with this to tell whether the operator chose another family.
    m_shownFamily = m_family->currentFont().family();
    m_size->setValue(o.font.size);
    m_bold->setChecked(o.font.bold);
    m_italic->setChecked(o.font.italic);
    m_underline->setChecked(o.font.underline);
    m_hAlign->setCurrentIndex(int(o.hAlign));
    m_vAlign->setCurrentIndex(int(o.vAlign));
    m_wordWrap->setChecked(o.wordWrap);
    setText(m_color, colorText(o.color));
    setText(m_fill, colorText(o.fill));
    m_lineWidth->setValue(o.lineWidth);
    const bool sides[4] = {o.borderLeft, o.borderTop, o.borderRight, o.borderBottom};
    for (int i = 0; i < 4; ++i)
        m_borders[i]->setChecked(sides[i]);
    m_keepAspect->setChecked(o.keepAspect);
    m_barcode->setCurrentIndex(int(o.barcode));
    m_showText->setChecked(o.showText);
    m_showing = false;
}

void ObjectPanel::apply()
{
    if (m_showing)
        return;
    // Starting from the copy keeps what no field holds, such as the kind and the picture bytes.
    // Hidden fields are read too; showObject filled them, so they carry values of this object and
    // not of an earlier one.
    ReportObject o = m_object;
    o.name = m_name->text();
    o.text = m_text->toPlainText();
    o.rect = QRectF(m_x->value(), m_y->value(), m_width->value(), m_height->value());
    o.format = m_format->text().trimmed();
    // The family list holds the installed fonts; a template's family that is missing here
    // stays as it was rather than becoming the list's first entry.
    if (m_family->currentFont().family() != m_shownFamily)
        o.font.family = m_family->currentFont().family();
    o.font.size = m_size->value();
    o.font.bold = m_bold->isChecked();
    o.font.italic = m_italic->isChecked();
    o.font.underline = m_underline->isChecked();
    o.hAlign = HAlign(m_hAlign->currentIndex());
    o.vAlign = VAlign(m_vAlign->currentIndex());
    o.wordWrap = m_wordWrap->isChecked();
    // An emptied colour edit gives an invalid colour, and the object keeps its previous one; for
    // the fill below, the same invalid colour is stored and means no fill.
    const QColor color = colorOf(m_color, m_object.color);
    o.color = color.isValid() ? color : m_object.color;
    o.fill = colorOf(m_fill, m_object.fill);
    o.lineWidth = m_lineWidth->value();
    o.borderLeft = m_borders[0]->isChecked();
    o.borderTop = m_borders[1]->isChecked();
    o.borderRight = m_borders[2]->isChecked();
    o.borderBottom = m_borders[3]->isChecked();
    o.keepAspect = m_keepAspect->isChecked();
    o.barcode = BarcodeType(m_barcode->currentIndex());
    o.showText = m_showText->isChecked();
    // Leaving a field without editing it also ends up here; with nothing changed, no signal goes
    // out.
    if (o == m_object)
        return;
    // The copy is updated before the signal, since the receiver may call showObject during it and
    // put the document's version into m_object; the local o is not affected by that.
    m_object = o;
    emit changed(o);
}

// The dialog opens on the edit's colour, on black if its text is unreadable and on white if it is
// empty.
void ObjectPanel::pickColor(QLineEdit *edit, bool allowNone)
{
    const QColor current = colorOf(edit, Qt::black);
    const QColor chosen = QColorDialog::getColor(current.isValid() ? current : Qt::white, this);
    if (!chosen.isValid() && !allowNone)
        return;
    if (chosen.isValid())
        edit->setText(chosen.name());
    // Setting the text by code does not emit editingFinished, so the new colour is applied here.
    apply();
}

void ObjectPanel::loadPicture()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Picture"), QString(),
                                                      tr("Pictures (*.png *.jpg *.jpeg *.bmp)"));
    if (file.isEmpty())
        return;
    QFile in(file);
    // Checked before reading, so a huge file is not loaded into memory. The limit is 4194304
    // bytes; a file of exactly that size passes, and the message gives the limit as 4 MB.
    if (in.size() > MaxPictureBytes) {
        emit refused(tr("The picture is larger than %1 MB.").arg(MaxPictureBytes / (1024 * 1024)));
        return;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        emit refused(tr("The picture cannot be read: %1").arg(in.errorString()));
        return;
    }
    const QByteArray bytes = in.readAll();
    // Decoding serves as a test; the object gets the file's bytes as they are, so a JPEG stays a
    // JPEG.
    if (QImage::fromData(bytes).isNull()) {
        emit refused(tr("The file holds no picture."));
        return;
    }
    m_object.image = bytes;
    emit changed(m_object);
}

// Does nothing when the panel is disabled or the object is a line or frame, whose text row is
// hidden. Otherwise the text replaces a selection or goes in at the cursor, and textChanged then
// runs apply, so no signal is emitted here.
void ObjectPanel::insertText(const QString &text)
{
    if (!isEnabled() || !m_form->isRowVisible(m_text))
        return;
    m_text->insertPlainText(text);
    m_text->setFocus();
}

void ObjectPanel::editText()
{
    if (m_form->isRowVisible(m_text)) {
        m_text->setFocus();
        m_text->selectAll();
    }
}

} // namespace tvx::report
