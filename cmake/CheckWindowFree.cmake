# cmake -D TARGET=<name> -D SOURCES_FILE=<file> -D STAMP=<file> -P CheckWindowFree.cmake
# Fails when a source of a window-free target includes a header of Qt's widget modules or of
# one of this program's window libraries. Qt's root include folder comes with Qt Core, so the
# compiler alone lets <QtWidgets/QWidget> through even where Qt Widgets is not linked.
set(_qt_modules "QtWidgets|QtPrintSupport|QtCharts")
set(_qt_classes "QAbstract(Button|ItemDelegate|ItemView|ScrollArea|SpinBox)|QApplication|QBoxLayout|QButtonGroup"
    "|QChart|QChartView|QCheckBox|QComboBox|QDateEdit|QDateTimeEdit|QDialog|QDialogButtonBox|QDockWidget"
    "|QDoubleSpinBox|QFileDialog|QFormLayout|QFrame|QGridLayout|QGroupBox|QHBoxLayout|QHeaderView|QInputDialog"
    "|QLabel|QLayout|QLineEdit|QListView|QListWidget|QMainWindow|QMdiArea|QMdiSubWindow|QMenu|QMenuBar"
    "|QMessageBox|QPlainTextEdit|QPrintDialog|QPrintPreviewDialog|QPrintPreviewWidget|QPrinter|QProgressBar"
    "|QProgressDialog|QPushButton|QRadioButton|QScrollArea|QSpinBox|QSplashScreen|QSplitter|QStackedWidget"
    "|QStatusBar|QStyledItemDelegate|QTabWidget|QTableView|QTableWidget|QTextEdit|QToolBar|QToolButton|QTreeView"
    "|QTreeWidget|QVBoxLayout|QWidget")
string(CONCAT _qt_classes ${_qt_classes})
set(_own_windows "platform/ui/|platform/report/widgets/|backoffice/[a-z]+/forms/|backoffice/app/")
set(_include "^[ \t]*#[ \t]*include[ \t]*[<\"]")
set(_widget_header "${_include}((${_qt_modules})/|(${_qt_classes})[>\"]|(${_own_windows}))")

file(STRINGS ${SOURCES_FILE} _sources)
set(_found)
foreach(_source ${_sources})
  file(STRINGS ${_source} _lines REGEX "${_include}")
  foreach(_line ${_lines})
    if(_line MATCHES "${_widget_header}")
      string(STRIP "${_line}" _line)
      list(APPEND _found "  ${_source}: ${_line}")
    endif()
  endforeach()
endforeach()
if(_found)
  list(JOIN _found "\n" _found)
  message(FATAL_ERROR "${TARGET} holds no windows, but these sources include a widget header:\n${_found}")
endif()
file(TOUCH ${STAMP})
