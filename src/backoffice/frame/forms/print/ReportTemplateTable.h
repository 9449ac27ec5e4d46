#pragma once

#include "backoffice/frame/routines/printing/ReportTemplates.h"

#include <QList>
#include <QPair>
#include <QString>

class QTableWidget;
class QWidget;

namespace tvx::frame {

// The template lists of the manager and of the model picker: read-only, whole rows
// selected, a column per title at its width in pixels.
QTableWidget *NewReportTable(QWidget *parent, const QString &objectName, const QList<QPair<QString, int>> &columns);

// The templates of `moduleNo` in the book the program works on: none without a book, none
// after showing the error when they cannot be read.
QList<ReportTemplateRow> ReadModuleReports(const QString &moduleNo);

// One line per row: its name and its default flag as `yes` or `no`; the first line current.
void ShowReportRows(QTableWidget &table, const QList<ReportTemplateRow> &rows, const QString &yes, const QString &no);

} // namespace tvx::frame
