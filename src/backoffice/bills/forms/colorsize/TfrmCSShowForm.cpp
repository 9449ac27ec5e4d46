/*
 * Shows the quantities of one bill line as a colour by size grid, with an optional stock grid and
 * colour photo, and hands back the edited total. The caller passes a CSShowSetup, runs LoadMatrix,
 * then exec, and reads blnOK and dblTotalQty afterwards. The cells live in m_matrix and m_stock,
 * each shown through its own model, and a matrix is replaced or transposed only inside that
 * model's reset so the view follows. Both grids share one current cell, so the two matrices are
 * built from the same colours and sizes and turned together. The caller's rows are written in
 * btnOKClick alone.
 */
#include "backoffice/bills/forms/colorsize/TfrmCSShowForm.h"

#include "backoffice/bills/forms/colorsize/CSMatrixModel.h"
#include "backoffice/bills/rules/colorsize/DetailShow.h"
#include "backoffice/bills/rules/colorsize/GoodsColorSizes.h"
#include "backoffice/masterdata/rules/GoodsPhotos.h"
#include "platform/db/DataSet.h"
#include "shared/routines/MessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace tvx::bills {

namespace {

constexpr int RowHeight = 22;
constexpr int HeightWithoutStock = 236;
constexpr int HeightStockShown = 419;
constexpr int HeightStockHidden = 242;
const QString HideStockText = QStringLiteral("Hide the list of stock ");
const QString ShowStockText = QStringLiteral("Show the list of stock ");

// Cells take digits, "." and "-" only; every other character is dropped as it is typed.
class QuantityCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Qt's default delegate makes a line edit for text but a spin box for numeric values; only
        // a line edit gets the filter and the live commit.
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            // The pattern limits the characters, not their order: "1.-2" passes here, and
            // btnOKClick runs the matrix's own check before saving. The validator belongs to the
            // line edit and goes with it.
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.]*")), line));
            // The totals follow every keystroke, not only the end of the edit. createEditor is
            // const, the signal is not.
            auto *self = const_cast<QuantityCellDelegate *>(this);
            // textEdited fires for the user's changes only, not for setText, so a refresh of the
            // editor from the model can not start another commit.
            connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
        }
        return editor;
    }
};

QTableView *makeGrid(QWidget *parent, const QString &name, QAbstractItemModel *model)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    // Setting the model also creates the selection model the constructor connects to. Setting
    // another model later would bring a new selection model without those connections.
    grid->setModel(model);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(true);
    return grid;
}

} // namespace

// The matrices are declared ahead of the models that receive them, and the models ahead of the
// grids, so each exists when it is needed. The stock grid is made in the body because its parent
// panel is declared after it.
TfrmCSShowForm::TfrmCSShowForm(db::Connection &connection, const frame::LoginContext &login, CSShowSetup setup,
                               QWidget *parent)
    : TfrmRootDialog(parent), m_connection(connection), m_login(login), m_setup(std::move(setup)),
      m_matrixModel(new CSMatrixModel(m_matrix, this)), m_stockModel(new CSMatrixModel(m_stock, this)),
      m_grdEditQty(makeGrid(this, QStringLiteral("grdEditQty"), m_matrixModel)), m_pnlStock(new QWidget(this)),
      m_pnlPhoto(new QWidget(this)), m_image1(new QLabel(m_pnlPhoto)),
      m_chkSizeHor(new QCheckBox(QStringLiteral("Size Horizontal Row, Color Vertical Row"), this)),
      m_checkBox1(new QCheckBox(HideStockText, this)), m_checkBox2(new QCheckBox(QStringLiteral("Show photo"), this)),
      m_btnOK(new QPushButton(QStringLiteral("OK [F5]"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Cancel [Esc]"), this))
{
    if (m_setup.strFieldName.isEmpty())
        m_setup.strFieldName = QLatin1String(QuantityFieldName);
    m_grdStock = makeGrid(m_pnlStock, QStringLiteral("grdStock"), m_stockModel);
    m_grdStock->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not take ownership of its delegate, so the grid is also made its parent.
    m_grdEditQty->setItemDelegate(new QuantityCellDelegate(m_grdEditQty));
    // Typing starts an edit; moving to a cell does not, so keys move from cell to cell.
    m_grdEditQty->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                  | QAbstractItemView::EditKeyPressed);
    m_pnlStock->setObjectName(QStringLiteral("pnlStock"));
    m_pnlPhoto->setObjectName(QStringLiteral("pnlPhoto"));
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setScaledContents(true);
    m_image1->setMinimumSize(160, 160);
    m_chkSizeHor->setObjectName(QStringLiteral("chkSizeHor"));
    m_checkBox1->setObjectName(QStringLiteral("CheckBox1"));
    m_checkBox2->setObjectName(QStringLiteral("CheckBox2"));
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel->setObjectName(QStringLiteral("suiButton2"));
    // The boxes get their starting state before the signals are connected, so no toggle handler
    // runs while the form is still being built.
    m_chkSizeHor->setChecked(true);
    m_checkBox1->setChecked(true);
    m_pnlPhoto->hide();

    (new QVBoxLayout(m_pnlPhoto))->addWidget(m_image1);
    auto *stockLayout = new QVBoxLayout(m_pnlStock);
    stockLayout->setContentsMargins(0, 0, 0, 0);
    stockLayout->addWidget(m_grdStock);
    auto *top = new QHBoxLayout;
    top->addWidget(m_grdEditQty, 1);
    top->addWidget(m_pnlPhoto);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_chkSizeHor);
    buttons->addWidget(m_checkBox1);
    buttons->addWidget(m_checkBox2);
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_pnlStock, 1);
    layout->addLayout(buttons);
    resize(640, HeightStockShown);

    connect(m_btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_chkSizeHor, &QCheckBox::toggled, this, [this] { chkSizeHorClick(); });
    connect(m_checkBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(m_checkBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    // The two matrices keep one current cell.
    connect(m_grdEditQty->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (m_setup.blnStockVisible)
                    m_grdStock->setCurrentIndex(m_stockModel->index(current.row(), current.column()));
                ShowColorPhoto();
            });
    connect(m_grdStock->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                m_grdEditQty->setCurrentIndex(m_matrixModel->index(current.row(), current.column()));
            });
}

TfrmCSShowForm::~TfrmCSShowForm() = default;

// All reads are finished before a matrix is replaced, so a failure returns with the form's
// matrices unchanged.
Status TfrmCSShowForm::LoadMatrix()
{
    if (!m_setup.dtsCSDetail)
        return Status::failure(QStringLiteral("The line has no colour/size rows to show."));
    auto members = ReadGoodsColorSizes(m_connection, m_setup.strGoodsNo);
    if (!members)
        return Status::failure(members.error());
    auto masked = IsCostFieldMasked(m_connection, m_login, m_setup.strFieldName);
    if (!masked)
        return Status::failure(masked.error());
    db::DataSet stockRows;
    if (m_setup.blnStockVisible) {
        auto stock = ReadGoodsStock(m_connection, m_setup.strGoodsNo, m_setup.strStoreNo);
        if (!stock)
            return Status::failure(stock.error());
        stockRows = std::move(*stock);
    }
    m_matrixModel->reset([&] {
        m_matrix = CSQuantityMatrix(members->colors, members->sizes);
        m_matrix.load(*m_setup.dtsCSDetail, m_setup.strFieldName, m_setup.intSerailNo);
    });
    m_stockModel->reset([&] {
        // With the stock hidden, stockRows is empty, yet m_stock still gets the same colours and
        // sizes. An index valid in one grid is then valid in the other, which moveBoth relies on.
        m_stock = CSQuantityMatrix(members->colors, members->sizes);
        m_stock.load(stockRows, QLatin1String(QuantityFieldName), 0);
    });
    m_matrixModel->setMasked(*masked);
    // In state 0 the disabled OK button also blocks F5, because btnOKClick tests the button before
    // it does anything.
    const bool editable = m_setup.intState != 0;
    m_matrixModel->setEditable(editable);
    m_btnOK->setEnabled(editable);
    if (!m_setup.blnStockVisible) {
        m_pnlStock->hide();
        m_checkBox1->hide();
        resize(width(), HeightWithoutStock);
    }
    // A model reset clears the view's current cell, so it is set again after both resets. Row 1,
    // column 1 is the first cell the keys can reach.
    moveBoth(1, 1);
    m_grdEditQty->setFocus();
    return {};
}

void TfrmCSShowForm::btnOKClick()
{
    // F5 calls this method directly, not through the button, so the disabled state has to be
    // tested here.
    if (!m_btnOK->isEnabled())
        return;
    // A cell still being typed in counts as typed.
    if (QWidget *editor = QApplication::focusWidget(); editor && editor != m_grdEditQty && m_grdEditQty->isAncestorOf(editor))
        emit m_grdEditQty->itemDelegate()->commitData(editor);
    const CSLineTarget line{m_setup.strOrderNo, m_setup.intSerailNo, m_setup.strGoodsNo, m_setup.strFieldName};
    // Checked before saving, so a refused entry leaves the caller's rows untouched and the dialog
    // open for correction.
    if (Status st = m_matrix.check(); !st) {
        frame::ShowHintBox(st.error());
        return;
    }
    auto total = m_matrix.save(*m_setup.dtsCSDetail, line);
    if (!total) {
        frame::ShowErrorBox(total.error());
        return;
    }
    m_total = *total;
    // Set only once the rows were saved; after Cancel, Esc or a failure the caller finds blnOK
    // false and ignores the total.
    m_ok = true;
    accept();
}

void TfrmCSShowForm::chkSizeHorClick()
{
    // Transposing is a toggle, so each matrix is first compared with the box: one already lying
    // the wanted way would otherwise be turned back.
    m_matrixModel->reset([this] {
        if (m_matrix.sizesAcross() != m_chkSizeHor->isChecked())
            m_matrix.transpose();
    });
    m_stockModel->reset([this] {
        if (m_stock.sizesAcross() != m_chkSizeHor->isChecked())
            m_stock.transpose();
    });
    // The resets cleared the current cell, and after the turn an old row and column would mean
    // another colour and size.
    moveBoth(1, 1);
    m_grdEditQty->setFocus();
}

void TfrmCSShowForm::CheckBox1Click()
{
    const bool shown = m_checkBox1->isChecked();
    m_pnlStock->setVisible(shown);
    m_checkBox1->setText(shown ? HideStockText : ShowStockText);
    // Only the height follows the stock panel; the width stays as the user left it.
    resize(width(), shown ? HeightStockShown : HeightStockHidden);
}

void TfrmCSShowForm::CheckBox2Click()
{
    m_pnlPhoto->setVisible(m_checkBox2->isChecked());
    ShowColorPhoto();
}

// Takes the column first, while the models' index() takes the row first. It sets both grids itself
// because the link from the quantity grid skips the stock grid when stock is not shown.
void TfrmCSShowForm::moveBoth(int column, int row)
{
    m_grdEditQty->setCurrentIndex(m_matrixModel->index(row, column));
    m_grdStock->setCurrentIndex(m_stockModel->index(row, column));
}

// Moves the shared cell and returns false for a key it does not handle, so that the caller can
// pass it on. Movement stops at the edges without wrapping: with a columnCount of 5 the last
// column is 4, and Enter there stays at 4, just as Left stays at 1.
bool TfrmCSShowForm::moveByKey(QTableView *grid, int key)
{
    const QModelIndex current = grid->currentIndex();
    const int lastColumn = grid->model()->columnCount() - 1;
    const int lastRow = grid->model()->rowCount() - 1;
    // Without a current cell Qt reports -1 for row and column. Raising them to 1 happens before
    // the step, so Right then goes from 1 to column 2, if there is one.
    int column = std::max(current.column(), 1);
    int row = std::max(current.row(), 1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        column = std::min(column + 1, lastColumn);
        break;
    case Qt::Key_Left:
        column = std::max(column - 1, 1);
        break;
    case Qt::Key_Up:
        row = std::max(row - 1, 1);
        break;
    case Qt::Key_Down:
        row = std::min(row + 1, lastRow);
        break;
    default:
        return false;
    }
    moveBoth(column, row);
    return true;
}

// F5 works wherever the focus is; the other keys are tried on the grid that holds the focus, and
// what is left goes to the base dialog.
bool TfrmCSShowForm::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    if (event->key() == Qt::Key_F5) {
        btnOKClick();
        return true;
    }
    for (QTableView *grid : {m_grdEditQty, m_grdStock}) {
        if (focus != grid && !grid->isAncestorOf(focus))
            continue;
        // Inside a cell being typed in, Left and Right move the caret.
        const bool typing = focus != grid;
        const int key = event->key();
        if (typing && (key == Qt::Key_Left || key == Qt::Key_Right))
            return false;
        if (moveByKey(grid, key))
            return true;
    }
    return TfrmRootDialog::FormKeyDown(event, focus);
}

void TfrmCSShowForm::ShowColorPhoto()
{
    // No photo is read while the box is off, although this runs at each change of the current
    // cell.
    if (!m_checkBox2->isChecked())
        return;
    const QModelIndex current = m_grdEditQty->currentIndex();
    // The matrix translates the position in its present orientation, so the photo follows the
    // colour whether colours run down or across.
    const auto member = m_matrix.memberAt(current.column(), current.row());
    if (!member || m_setup.strGoodsNo.isEmpty()) {
        m_image1->clear();
        return;
    }
    auto jpeg = masterdata::LoadPhoto(m_connection, m_setup.strGoodsNo, m_matrix.colors().at(member->color).no);
    if (!jpeg) {
        m_image1->clear();
        frame::ShowErrorBox(jpeg.error());
        return;
    }
    QPixmap picture;
    // A colour without a photo gives empty data, which is no error: the image is cleared without a
    // message, as it is for data that can not be decoded.
    if (jpeg->isEmpty() || !picture.loadFromData(*jpeg, "JPEG"))
        m_image1->clear();
    else
        m_image1->setPixmap(picture);
}

} // namespace tvx::bills
