/*
 * Filters rows by comparing their parent with the folder last given to SetRoot.
 */
#include "tools/filesonlymodel.h"

#include <QFileSystemModel>

namespace quenby {

TFilesOnlyModel::TFilesOnlyModel(QFileSystemModel& files, QObject* parent)
    : QSortFilterProxyModel(parent), files_(files) {
  setSourceModel(&files);
}

QModelIndex TFilesOnlyModel::SetRoot(const QModelIndex& folder) {
  root_ = folder;
  // Must follow the change of root_, which filterAcceptsRow reads, and precede the mapping, so
  // that the answer belongs to the new rows.
  invalidateRowsFilter();
  return mapFromSource(folder);
}

QString TFilesOnlyModel::FilePath(const QModelIndex& row) const {
  return files_.filePath(mapToSource(row));
}

bool TFilesOnlyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (sourceParent != root_) return true;
  return !files_.isDir(files_.index(sourceRow, 0, sourceParent));
}

}  // namespace quenby
