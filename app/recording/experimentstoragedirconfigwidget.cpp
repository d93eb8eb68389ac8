/*
 * Supplies the directory chooser for the base class's file selection field.
 */
#include "app/recording/experimentstoragedirconfigwidget.h"

#include <QFileDialog>

ExperimentStorageDirConfigWidget::ExperimentStorageDirConfigWidget(QWidget *parent)
    : FileSelectionWidget(parent)
{}

QString ExperimentStorageDirConfigWidget::selectFileName(QWidget *dialogParent, const QString &currentName)
{
    // Cancelling returns a null string. With an empty currentName the starting path is "/", the
    // root.
    return QFileDialog::getExistingDirectory(dialogParent, tr("Select directory to store experiment data"),
                                             currentName + QLatin1Char('/'), QFileDialog::ShowDirsOnly);
}
