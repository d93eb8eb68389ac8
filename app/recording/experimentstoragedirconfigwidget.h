#ifndef EXPERIMENTSTORAGEDIRCONFIGWIDGET_H
#define EXPERIMENTSTORAGEDIRCONFIGWIDGET_H

#include "hl/widgets/values/fileselectionwidget.h"

// The base directory of an experiment's data, typed or chosen from a directory dialog. GUI thread only.
class ExperimentStorageDirConfigWidget : public FileSelectionWidget
{
    Q_OBJECT
public:
    explicit ExperimentStorageDirConfigWidget(QWidget *parent);

protected:
    QString selectFileName(QWidget *dialogParent, const QString &currentName) override;
};

#endif // EXPERIMENTSTORAGEDIRCONFIGWIDGET_H
