// The file list's view of a QFileSystemModel: the files of one folder, never its sub-folders.
//
// The file-system model lets every folder on the way to a root path it was given into the rows
// of that folder's parent, whatever its filter says. A file list whose root was once a
// sub-folder would show that sub-folder among the parent's files, and choosing it would show
// nothing.
#pragma once

#include <QSortFilterProxyModel>

class QFileSystemModel;

namespace quenby {

// Drops the folders among the rows of the root folder; every other row passes, so the root
// and the folders above it keep their rows.
class TFilesOnlyModel : public QSortFilterProxyModel {
 public:
  TFilesOnlyModel(QFileSystemModel& files, QObject* parent);

  // Makes `folder` (an index of the file-system model) the folder whose files are listed, and
  // answers its index here: the root index for the view.
  QModelIndex SetRoot(const QModelIndex& folder);
  // The path of a row of this model.
  QString FilePath(const QModelIndex& row) const;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  QFileSystemModel& files_;
  QPersistentModelIndex root_;
};

}  // namespace quenby
