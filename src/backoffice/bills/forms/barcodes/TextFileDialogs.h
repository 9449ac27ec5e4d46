#pragma once

#include <QString>

class QWidget;

namespace tvx::bills {

// The file dialogs of the barcode files and worksheets, Qt's own so that they look alike on
// every desktop. Empty when cancelled.
QString AskOpenFileName(QWidget *parent, const QString &filter);
// A name typed without ".txt" gets it, as the scan files always had.
QString AskSaveTextFileName(QWidget *parent, const QString &filter);

} // namespace tvx::bills
