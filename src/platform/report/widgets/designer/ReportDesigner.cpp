/*
 * Runs the design window around one document that the canvas, the panels and the toolbar share.
 * Edits from toolbar and panels go into the document first, then documentChanged redraws the
 * canvas, refills the property panel from the current selection and renews the title; canvas edits
 * arrive at the same method by signal. Saving goes through the save handler if there is one,
 * otherwise to a .frf file, and the document's modified flag decides whether closing asks first.
 * Data sources and variables fill a tree whose leaves carry the reference text that a double click
 * inserts.
 */
#include "platform/report/widgets/designer/ReportDesigner.h"

#include "platform/report/widgets/designer/BandPanel.h"
#include "platform/report/widgets/designer/DesignCanvas.h"
#include "platform/report/widgets/designer/ObjectPanel.h"
#include "platform/report/widgets/designer/PageSetupDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tvx::report {

namespace {

const QString FileFilter = QStringLiteral("Print report(*.frf)");

// Roles of the data list's items: the reference a double click inserts.
constexpr int ReferenceRole = Qt::UserRole + 1;

struct BandChoice {
    BandKind kind;
    const char *text;
};

constexpr BandChoice BandChoices[] = {
    {BandKind::ReportTitle, "Report title"}, {BandKind::PageHeader, "Page header"},
    {BandKind::MasterData, "Master data"},   {BandKind::DetailData, "Detail data"},
    {BandKind::GroupHeader, "Group header"}, {BandKind::GroupFooter, "Group footer"},
    {BandKind::Summary, "Summary"},          {BandKind::PageFooter, "Page footer"}};

struct ToolChoice {
    ObjectKind kind;
    const char *name;
    const char *text;
};

constexpr ToolChoice ToolChoices[] = {{ObjectKind::Text, "actInsertText", "Text"},
                                      {ObjectKind::Line, "actInsertLine", "Line"},
                                      {ObjectKind::Frame, "actInsertFrame", "Frame"},
                                      {ObjectKind::Picture, "actInsertPicture", "Picture"},
                                      {ObjectKind::Barcode, "actInsertBarcode", "Barcode"}};

} // namespace

ReportDesigner::ReportDesigner(QWidget *parent)
    : QDialog(parent), m_canvas(new DesignCanvas(m_document, this)), m_objectPanel(new ObjectPanel(this)),
      m_bandPanel(new BandPanel(this)), m_properties(new QStackedWidget(this)), m_dataTree(new QTreeWidget(this)),
      m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(buildToolbar());

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrDesign"));
    scroll->setWidget(m_canvas);
    scroll->setBackgroundRole(QPalette::Dark);

    // The hint must be the first page added, as showSelection goes back to it by index 0.
    auto *none = new QLabel(tr("Select a band or an object."), m_properties);
    none->setAlignment(Qt::AlignCenter);
    m_properties->addWidget(none);
    m_properties->addWidget(m_bandPanel);
    m_properties->addWidget(m_objectPanel);

    m_dataTree->setObjectName(QStringLiteral("treData"));
    m_dataTree->setHeaderLabel(tr("Data (double click to insert)"));
    connect(m_dataTree, &QTreeWidget::itemDoubleClicked, this, &ReportDesigner::insertReference);

    auto *side = new QSplitter(Qt::Vertical, this);
    side->addWidget(m_properties);
    side->addWidget(m_dataTree);
    side->setStretchFactor(0, 3);
    side->setStretchFactor(1, 2);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(scroll);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 1);
    layout->addWidget(splitter, 1);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    layout->addWidget(m_status);

    connect(m_canvas, &DesignCanvas::selectionChanged, this, &ReportDesigner::showSelection);
    connect(m_canvas, &DesignCanvas::documentChanged, this, &ReportDesigner::documentChanged);
    connect(m_canvas, &DesignCanvas::objectActivated, m_objectPanel, &ObjectPanel::editText);
    // When the canvas reports another tool, the buttons follow: the one of the current kind is
    // checked, and with no tool all are unchecked.
    connect(m_canvas, &DesignCanvas::insertToolChanged, this, [this] {
        for (QAction *a : m_toolActions)
            a->setChecked(m_canvas->insertTool() && ObjectKind(a->data().toInt()) == *m_canvas->insertTool());
    });
    connect(m_objectPanel, &ObjectPanel::refused, this, &ReportDesigner::refuse);
    connect(m_objectPanel, &ObjectPanel::changed, this, [this](const ReportObject &o) {
        // documentChanged runs after a refusal too, so the panel goes back to what the document
        // holds; after a success it shows, for example, the rectangle as fitted into the band. The
        // reason goes to the status line, as edits can come with each keystroke and a message box
        // would interrupt typing.
        const Status st = m_document.setObjectProperties(m_document.currentBand(), m_document.currentObject(), o);
        if (!st)
            tell(st.error());
        documentChanged();
    });
    connect(m_bandPanel, &BandPanel::changed, this, [this](const ReportBand &b) {
        const Status st = m_document.setBandProperties(m_document.currentBand(), b);
        if (!st)
            tell(st.error());
        documentChanged();
    });
    resize(1100, 720);
    showSelection();
    updateTitle();
}

ReportDesigner::~ReportDesigner() = default;

// Creates an action owned by the dialog. run may be empty when the action works through a menu or
// its toggled signal instead.
QAction *ReportDesigner::makeAction(const QString &name, const QString &text, const QKeySequence &key,
                                    const std::function<void()> &run)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    if (run)
        connect(a, &QAction::triggered, this, run);
    // A shortcut works only for an action added to a widget; adding it to the dialog itself makes
    // the key independent of the toolbar.
    QWidget::addAction(a);
    return a;
}

QToolBar *ReportDesigner::buildToolbar()
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbDesigner"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    bar->addAction(makeAction(QStringLiteral("actSave"), tr("Save"), QKeySequence::Save, [this] { save(); }));
    bar->addAction(makeAction(QStringLiteral("actSaveFile"), tr("Save to file..."), {}, [this] { chooseSaveFile(); }));
    bar->addAction(makeAction(QStringLiteral("actOpenFile"), tr("Open file..."), {}, [this] { chooseOpenFile(); }));
    bar->addAction(makeAction(QStringLiteral("actPageSetup"), tr("Page setup..."), {}, [this] { pageSetup(); }));
    bar->addSeparator();

    auto *bands = new QMenu(this);
    for (const BandChoice &choice : BandChoices) {
        QAction *a = bands->addAction(tr(choice.text));
        a->setObjectName(QStringLiteral("actBand%1").arg(int(choice.kind)));
        const BandKind kind = choice.kind;
        connect(a, &QAction::triggered, this, [this, kind] {
            m_document.addBand(kind);
            documentChanged();
            showSelection();
        });
    }
    QAction *addBand = makeAction(QStringLiteral("actAddBand"), tr("Add band"), {});
    addBand->setMenu(bands);
    bar->addAction(addBand);
    // Without this a plain click would trigger the action, which has nothing to run, instead of
    // opening the menu. The button exists only once the bar has been given the action.
    static_cast<QToolButton *>(bar->widgetForAction(addBand))->setPopupMode(QToolButton::InstantPopup);
    // The buttons below take a copy of this lambda, since it ends with this method while they live
    // on. When moveBand gives false, nothing is redrawn.
    const auto bandStep = [this](int step) {
        if (m_document.moveBand(m_document.currentBand(), step))
            documentChanged();
    };
    bar->addAction(makeAction(QStringLiteral("actDeleteBand"), tr("Delete band"), {}, [this] {
        if (m_document.removeBand(m_document.currentBand())) {
            documentChanged();
            showSelection();
        }
    }));
    bar->addAction(makeAction(QStringLiteral("actBandUp"), tr("Band up"), {}, [bandStep] { bandStep(-1); }));
    bar->addAction(makeAction(QStringLiteral("actBandDown"), tr("Band down"), {}, [bandStep] { bandStep(1); }));
    bar->addSeparator();

    auto *tools = new QActionGroup(this);
    // At most one tool is on, and a click on the active one turns it off.
    tools->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const ToolChoice &choice : ToolChoices) {
        const ObjectKind kind = choice.kind;
        QAction *a = makeAction(QString::fromLatin1(choice.name), tr(choice.text), {});
        a->setCheckable(true);
        a->setData(int(kind));
        tools->addAction(a);
        connect(a, &QAction::toggled, this, [this, kind](bool on) {
            if (on)
                m_canvas->setInsertTool(kind);
            else if (m_canvas->insertTool() == kind)
                m_canvas->setInsertTool(std::nullopt);
        });
        m_toolActions.append(a);
        bar->addAction(a);
    }
    bar->addAction(makeAction(QStringLiteral("actDeleteObject"), tr("Delete object"), {}, [this] {
        if (m_document.removeObject(m_document.currentBand(), m_document.currentObject())) {
            documentChanged();
            showSelection();
        }
    }));
    bar->addSeparator();
    bar->addAction(makeAction(QStringLiteral("actZoomIn"), tr("Zoom in"), QKeySequence::ZoomIn,
                              [this] { m_canvas->setZoom(m_canvas->zoom() * 1.25); }));
    bar->addAction(makeAction(QStringLiteral("actZoomOut"), tr("Zoom out"), QKeySequence::ZoomOut,
                              [this] { m_canvas->setZoom(m_canvas->zoom() / 1.25); }));
    bar->addSeparator();
    bar->addAction(makeAction(QStringLiteral("actClose"), tr("Close"), {}, [this] { reject(); }));
    return bar;
}

// Searches all children by object name and gives null for an unknown one; band menu entries are
// found as well, since the menu belongs to the dialog.
QAction *ReportDesigner::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

// The document counts as unmodified after this, unlike after openFile, so closing at once asks
// nothing.
void ReportDesigner::setReport(const ReportTemplate &report)
{
    m_document.setReport(report);
    m_canvas->refresh();
    showSelection();
    updateTitle();
}

void ReportDesigner::setReportName(const QString &name)
{
    m_reportName = name;
    updateTitle();
}

// Where save writes when there is no save handler, and the name the save dialog suggests.
void ReportDesigner::setFileName(const QString &fileName) { m_fileName = fileName; }

void ReportDesigner::setDataSources(const QList<DataSource> &sources)
{
    m_sources = sources;
    QStringList names;
    // This also removes the variables node, which is why setVariables runs again at the end.
    m_dataTree->clear();
    for (const DataSource &source : sources) {
        names << source.name;
        auto *set = new QTreeWidgetItem(m_dataTree, {source.name});
        for (const QString &field : source.fields) {
            auto *item = new QTreeWidgetItem(set, {field});
            // A field Total of the source Orders gives [Orders."Total"]. Both names are filled in
            // with one call, so a %2 inside a source name is not taken for a place marker.
            item->setData(0, ReferenceRole, QStringLiteral("[%1.\"%2\"]").arg(source.name, field));
        }
    }
    m_bandPanel->setDataSets(names);
    setVariables(m_variables);
}

void ReportDesigner::setVariables(const QStringList &names)
{
    m_variables = names;
    // Going backwards keeps the remaining indexes valid while nodes are taken out. The node to
    // remove is known by the true flag under Qt::UserRole, which source nodes lack; deleting it
    // deletes its children.
    for (int i = m_dataTree->topLevelItemCount() - 1; i >= 0; --i)
        if (m_dataTree->topLevelItem(i)->data(0, Qt::UserRole).toBool())
            delete m_dataTree->takeTopLevelItem(i);
    if (names.isEmpty())
        return;
    auto *variables = new QTreeWidgetItem(m_dataTree, {tr("Variables")});
    variables->setData(0, Qt::UserRole, true);
    for (const QString &name : names) {
        auto *item = new QTreeWidgetItem(variables, {name});
        item->setData(0, ReferenceRole, QStringLiteral("[%1]").arg(name));
    }
}

void ReportDesigner::insertReference(QTreeWidgetItem *item)
{
    // Source nodes and the variables node carry no reference, so a double click on them inserts
    // nothing.
    const QString reference = item ? item->data(0, ReferenceRole).toString() : QString();
    if (reference.isEmpty())
        return;
    if (!m_document.object(m_document.currentBand(), m_document.currentObject())) {
        tell(tr("Select the object whose text gets %1.").arg(reference));
        return;
    }
    m_objectPanel->insertText(reference);
}

// A current object wins over its band; with neither, the hint on page 0 is shown. Refilling the
// object panel sends no new edit, as it ignores its own field signals meanwhile.
void ReportDesigner::showSelection()
{
    const int b = m_document.currentBand();
    if (const ReportObject *o = m_document.object(b, m_document.currentObject())) {
        m_objectPanel->showObject(*o);
        m_properties->setCurrentWidget(m_objectPanel);
    } else if (const ReportBand *band = m_document.band(b)) {
        m_bandPanel->showBand(*band);
        m_properties->setCurrentWidget(m_bandPanel);
    } else {
        m_properties->setCurrentIndex(0);
    }
}

// The common last step of edits from the canvas, the panels and the toolbar. It does not set the
// modified flag itself but shows it in the title.
void ReportDesigner::documentChanged()
{
    m_canvas->refresh();
    showSelection();
    updateTitle();
}

void ReportDesigner::updateTitle()
{
    QString title = tr("Report designer");
    if (!m_reportName.isEmpty())
        title += QStringLiteral(" - ") + m_reportName;
    if (m_document.isModified())
        title += QStringLiteral(" *");
    setWindowTitle(title);
}

void ReportDesigner::tell(const QString &text) { m_status->setText(text); }

// The text also goes to the status line, where statusText still gives it after the box is closed.
void ReportDesigner::refuse(const QString &text)
{
    tell(text);
    QMessageBox::warning(this, tr("Report designer"), text);
}

QString ReportDesigner::statusText() const { return m_status->text(); }

// With a handler the template goes there and saved() is emitted; without one it goes to the known
// file or to one chosen in the dialog, and saved() is not emitted.
bool ReportDesigner::save()
{
    if (!m_saveHandler) {
        if (m_fileName.isEmpty()) {
            chooseSaveFile();
            // chooseSaveFile gives no result, so the flag tells: a cancelled dialog or a failed
            // write leaves a modified design modified, and the answer is false.
            return !m_document.isModified();
        }
        return saveToFile(m_fileName);
    }
    const Status st = m_saveHandler(m_document.report());
    if (!st) {
        refuse(st.error());
        return false;
    }
    m_document.setModified(false);
    tell(tr("Saved."));
    updateTitle();
    emit saved();
    return true;
}

bool ReportDesigner::saveToFile(const QString &fileName)
{
    // The suffix is compared without regard to case: a.FRF stays, a.txt becomes a.txt.frf.
    const QString target = fileName.endsWith(QLatin1String(".frf"), Qt::CaseInsensitive)
        ? fileName : fileName + QStringLiteral(".frf");
    const Status st = m_document.report().saveFile(target);
    if (!st) {
        refuse(st.error());
        return false;
    }
    // Saved to a file only, the design is still unsaved where the save handler keeps it.
    if (!m_saveHandler) {
        m_fileName = target;
        m_document.setModified(false);
        updateTitle();
    }
    tell(tr("Saved to %1.").arg(target));
    return true;
}

// A file that cannot be loaded leaves the current design as it was, since the document is replaced
// only after success. m_fileName is not changed, so a later save does not go to the opened file
// because of this call.
bool ReportDesigner::openFile(const QString &fileName)
{
    const auto loaded = ReportTemplate::loadFile(fileName);
    if (!loaded) {
        refuse(loaded.error());
        return false;
    }
    m_document.setReport(*loaded);
    // What was read still has to be saved where the design belongs.
    m_document.setModified(true);
    documentChanged();
    tell(tr("Opened %1.").arg(fileName));
    return true;
}

void ReportDesigner::chooseSaveFile()
{
    QFileDialog dialog(this, tr("Save to file"), m_fileName.isEmpty() ? m_reportName : m_fileName, FileFilter);
    dialog.setObjectName(QStringLiteral("dlgSaveFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        saveToFile(dialog.selectedFiles().constFirst());
}

void ReportDesigner::chooseOpenFile()
{
    QFileDialog dialog(this, tr("Open file"), QString(), FileFilter);
    dialog.setObjectName(QStringLiteral("dlgOpenFile"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        openFile(dialog.selectedFiles().constFirst());
}

void ReportDesigner::pageSetup()
{
    PageSetupDialog dialog(m_document.report().page, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog worked on its own values, so this is where the page first reaches the document;
    // after a refusal the view is still refreshed from what the document holds.
    const Status st = m_document.setPage(dialog.page());
    if (!st)
        refuse(st.error());
    documentChanged();
}

// Accepting, rejecting, Escape and the window's close button all end here, so the question is
// asked in one place. Returning early keeps the dialog open: on Cancel, or on Yes when saving
// failed.
void ReportDesigner::done(int result)
{
    if (m_document.isModified()) {
        const auto answer = QMessageBox::question(this, tr("Report designer"), tr("Save the changes to the template?"),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                  QMessageBox::Yes);
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !save()))
            return;
        // After No the changes are given up, and clearing the flag keeps a later done from asking
        // again.
        m_document.setModified(false);
    }
    QDialog::done(result);
}

} // namespace tvx::report
