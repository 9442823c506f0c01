#include "tools/lookup_window.h"

#include "page/data_control.h"
#include "platform/app_paths.h"
#include "platform/data/record_source.h"
#include "platform/seams.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace velmora::tools {

using platform::AppPaths;
using platform::RecordSource;

LookupWindow::LookupWindow(const QString& name, const QString& list, const QStringList& names,
                           const QString& dataControl, const QString& keyField)
    : page::Page(name),
      list_(control<QListWidget>(list)),
      select_(control<QLabel>("lblSelect")),
      data_(control<page::DataControl>(dataControl)),
      source_(new RecordSource(this)),
      keyField_(keyField) {
    // The list keeps the order it is given: it is the program's list, not the table's.
    list_->setSortingEnabled(false);
    list_->addItems(names);
    data_->setSource(source_);

    // A pick in the list (mouse or keyboard) presses the hidden GoTo button.
    auto* goToButton = control<QPushButton>("cmdGoTo");
    on(list, [goToButton] { goToButton->click(); });
    on("cmdGoTo", [this] { goTo(); });
}

void LookupWindow::openTable(const QString& database, const platform::TableShape& shape, const QString& what,
                             const QString& overlay) {
    const Result<QString> edits = overlay.isEmpty() ? Result<QString>(QString()) : AppPaths::userFile(overlay);
    source_->open(AppPaths::programFile(database), shape, edits ? *edits : QString());
    QString problem = source_->problem();
    // Without a place for them, changes cannot be made: the boxes stay read-only.
    if (problem.isEmpty() && !edits)
        problem = QStringLiteral("%1. Your changes cannot be kept, so none can be made now.").arg(edits.error());
    if (!problem.isEmpty())
        platform::seams().message(this, QStringLiteral("%1: %2").arg(what, problem));
}

void LookupWindow::goTo() {
    const QList<QListWidgetItem*> lines = list_->selectedItems();
    if (lines.isEmpty())
        return;
    const QString picked = lines.first()->text();
    const QString before = select_->text();
    select_->setText(picked);
    if (data_->find(keyField_, picked.trimmed()) || source_->find(keyField_, picked.trimmed()) < 0)
        return;
    // The user stayed on the record to keep a change that could not be saved: the label
    // and the list go back to it, so that the click that follows the change of selection
    // finds nothing to do, and picking the line again asks again.
    select_->setText(before);
    const QSignalBlocker quiet(list_);
    list_->clearSelection();
    const QList<QListWidgetItem*> shown = list_->findItems(before, Qt::MatchExactly);
    if (!shown.isEmpty())
        shown.first()->setSelected(true);
}

}  // namespace velmora::tools
