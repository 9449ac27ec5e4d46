/*
 * Lets the operator pick receivers and send them an internal message. Two data sets with the same
 * columns back the two grids, and choosing a receiver moves a row from m_source to m_dest. Send
 * checks the text and the receivers, passes the numbers in m_dest to SendOfficeMessage and, once
 * that succeeds, resets the dialog by loading the lists again.
 */
#include "backoffice/frame/forms/desk/TfrmOASend.h"

#include "backoffice/frame/routines/desk/OfficeMessages.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QDateTime>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

// The operators' numbers, codes and names; their passwords stay out of the lists.
const QString OperatorsSql = QStringLiteral("SELECT UserNo, UserCode, UserName FROM JBUser %1 ORDER BY UserCode");

grid::DataGrid *operatorGrid(const char *name, db::DataSet *rows, QWidget *parent)
{
    auto *grid = new grid::DataGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setReadOnly(true);
    grid->setRowSelect(true);
    grid->setColumns({{QStringLiteral("UserCode"), QStringLiteral("Operator code"), 85},
                      {QStringLiteral("UserName"), QStringLiteral("Operator name"), 100}});
    // The grid works on a data set that belongs to the dialog, so it has to be detached before
    // that set goes away.
    grid->setDataSet(rows);
    return grid;
}

QPushButton *button(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps Enter from pressing a button while the subject is being typed.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmOASend::TfrmOASend(QWidget *parent)
    : TfrmRootDialog(parent), m_sourceGrid(operatorGrid("DBGSource", &m_source, this)),
      m_destGrid(operatorGrid("DBGDst", &m_dest, this)), m_subject(new QLineEdit(this)), m_text(new QTextEdit(this))
{
    setWindowTitle(QStringLiteral("OA Msg"));
    m_subject->setObjectName(QStringLiteral("edtSubject"));
    m_text->setObjectName(QStringLiteral("EdtMsg"));

    QPushButton *moveOne = button(QStringLiteral(">"), "suiBtMoveleft", this);
    QPushButton *moveAllTo = button(QStringLiteral(">>"), "suiBtMoveleftAll", this);
    QPushButton *moveBack = button(QStringLiteral("<"), "suiBtMoveright", this);
    QPushButton *moveAllBack = button(QStringLiteral("<<"), "suiBtMoverightAll", this);
    QPushButton *send = button(QStringLiteral("Send"), "suiButton1", this);
    QPushButton *exit = button(QStringLiteral("Exit"), "suiButton2", this);
    // One pair of functions serves both directions; only the order of the two sets differs. A
    // double click on a row does the same as the single-arrow button on its side.
    connect(moveOne, &QPushButton::clicked, this, [this] { MoveDts(m_source, m_dest); });
    connect(moveAllTo, &QPushButton::clicked, this, [this] { moveAll(m_source, m_dest); });
    connect(moveBack, &QPushButton::clicked, this, [this] { MoveDts(m_dest, m_source); });
    connect(moveAllBack, &QPushButton::clicked, this, [this] { moveAll(m_dest, m_source); });
    connect(m_sourceGrid, &grid::DataGrid::rowDoubleClicked, this, [this] { MoveDts(m_source, m_dest); });
    connect(m_destGrid, &grid::DataGrid::rowDoubleClicked, this, [this] { MoveDts(m_dest, m_source); });
    connect(send, &QPushButton::clicked, this, &TfrmOASend::Send);
    connect(exit, &QPushButton::clicked, this, &TfrmOASend::close);

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton *b : {moveOne, moveAllTo, moveBack, moveAllBack})
        moves->addWidget(b);
    moves->addStretch();

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Operator list:"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Receive operator"), this), 0, 2);
    layout->addWidget(m_sourceGrid, 1, 0);
    layout->addLayout(moves, 1, 1);
    layout->addWidget(m_destGrid, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Them:"), this), 2, 0, 1, 3);
    layout->addWidget(m_subject, 3, 0, 1, 3);
    layout->addWidget(m_text, 4, 0, 1, 3);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Send: Ctrl+Enter"), this));
    bottom->addStretch();
    bottom->addWidget(send);
    bottom->addWidget(exit);
    layout->addLayout(bottom, 5, 0, 1, 3);
    resize(520, 480);
}

// The data sets are destroyed as members right after this body, while the grids live on until the
// base class deletes its child widgets. Detaching them here keeps the grids from reaching into
// destroyed sets.
TfrmOASend::~TfrmOASend()
{
    m_sourceGrid->setDataSet(nullptr);
    m_destGrid->setDataSet(nullptr);
}

void TfrmOASend::IniForm()
{
    TfrmRootDialog::IniForm();
    // When OpNoViewRight() returns true, both lists stay empty.
    if (!OpNoViewRight())
        loadLists();
}

void TfrmOASend::loadLists()
{
    if (!DMFM().hasConnection())
        return;
    db::Connection &connection = DMFM().PADOConnetion1();
    auto all = connection.query(OperatorsSql.arg(QString()));
    // The condition matches no row, but the result still has the three columns, so MoveDts can
    // append to it.
    auto none = connection.query(OperatorsSql.arg(QStringLiteral("WHERE 1=2")));
    // Both results are checked before either is used, so a failure leaves the two lists as they
    // were.
    if (!all || !none) {
        ShowErrorBox(!all ? all.error() : none.error());
        return;
    }
    // Assigned into the existing members, because the grids hold their addresses.
    m_source = std::move(*all);
    m_dest = std::move(*none);
    // Makes the first operator the current row, which MoveDts needs.
    m_source.first();
}

// Copies the current row of source to dest and only then deletes it from source. If appending or
// posting fails, the operator is still in source and so is not lost from both lists. Without a
// current row nothing happens.
void TfrmOASend::MoveDts(db::DataSet &source, db::DataSet &dest)
{
    if (source.currentRow() < 0)
        return;
    if (!dest.append())
        return;
    for (const char *field : {"UserNo", "UserCode", "UserName"})
        dest.setValue(QString::fromLatin1(field), source.value(QString::fromLatin1(field)));
    if (!dest.post())
        return;
    source.deleteCurrent();
}

void TfrmOASend::moveAll(db::DataSet &source, db::DataSet &dest)
{
    // The number of passes is fixed beforehand, so a move that fails cannot keep the loop running:
    // three rows mean at most three attempts. Each pass returns to the first row, as the rows
    // moved before it are gone.
    for (int left = source.rowCount(); left > 0 && source.first(); --left)
        MoveDts(source, dest);
}

void TfrmOASend::Send()
{
    const QString text = m_text->toPlainText();
    // Trimming serves only this test; the text is sent with its blanks and line breaks as typed.
    if (text.trimmed().isEmpty()) {
        ShowHintBox(QStringLiteral("Plese input contents!!"));
        m_text->setFocus();
        return;
    }
    if (m_dest.isEmpty()) {
        ShowHintBox(QStringLiteral("Please chosoe the receive operator!"));
        return;
    }
    if (!DMFM().hasConnection())
        return;
    QStringList receivers;
    // Reads by row number, which leaves the current row of the receiver list alone.
    for (int r = 0; r < m_dest.rowCount(); ++r)
        receivers << m_dest.value(r, QStringLiteral("UserNo")).toString();
    // The sending time is taken from the workstation's clock.
    const Status sent =
        SendOfficeMessage(DMFM().PADOConnetion1(), context().CurrentUserNo, receivers, m_subject->text(), text,
                          QDateTime::currentDateTime());
    if (!sent) {
        ShowErrorBox(sent.error());
        return;
    }
    ShowHintBox(QStringLiteral("Sending the OA msg has succeeded!!"));
    // Reached only after success: all operators return to the left list and the receivers are
    // emptied. After an error, text and receivers stay in place for another try.
    loadLists();
    m_subject->clear();
    m_text->clear();
}

bool TfrmOASend::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The Enter key of the numeric keypad carries KeypadModifier, so that flag is masked out. Ctrl
    // must then be the only modifier: Ctrl+Shift+Enter goes on to the base class, as does
    // Ctrl+Enter outside the message text.
    if (enter && focus == m_text && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        Send();
        return true;
    }
    return TfrmRootDialog::FormKeyDown(event, focus);
}

} // namespace tvx::frame
