#ifndef HLDATAEXPORTDIALOG_H
#define HLDATAEXPORTDIALOG_H

#include "hl/storage/hlstoragedatareader.h"
#include "hl/widgets/hldialog.h"

#include <memory>

class HLConfig;
class HLConfigDataExport;
class HLDataExportConfigWidget;
class HLDataExportJob;
class HLDataExportStoredData;
class HLOpTypeDescription;
class QDialogButtonBox;

// The modal "Data Export" dialog of a recording: the export settings in their editor; OK asks for the target
// file or directory, prepares it and runs the export in the background with a cancellable progress window. The
// settings and the last choices of target and filter are kept in the UI state between runs. GUI thread only.
class HLDataExportDialog : public HLDialog
{
    Q_OBJECT
public:
    // config is the recording's configuration; data and channels (the stored channels by channel key) are not
    // owned and outlive the dialog.
    HLDataExportDialog(QWidget *parent, HLConfig *config, HLDataExportStoredData *data,
                       const HLStorageSourceTable &channels);
    // Keeps the dialog's size and the export settings, whether an export ran or not.
    ~HLDataExportDialog() override;

    HLConfigDataExport *exportConfig() const { return m_settings.get(); }
    HLDataExportConfigWidget *configWidget() const { return m_editor; }

    static QString settingsGroup();
    static QString exportOpId();
    static const HLOpTypeDescription *exportOpType();

    void retranslateUi() override;

public slots:
    // Runs the export; the dialog closes only after one that succeeded.
    void accept() override;

private:
    // The target the user chose (empty: none) and the filter it was chosen with.
    QString askTarget(bool directory, const QStringList &filters, const QString &startDir,
                      const QString &preselected, QString &chosenFilter);

    std::unique_ptr<HLConfigDataExport> m_settings;
    HLDataExportStoredData *m_data;
    HLStorageSourceTable m_channels;
    std::unique_ptr<HLDataExportJob> m_job;
    HLDataExportConfigWidget *m_editor;
    QDialogButtonBox *m_buttons;
};

#endif // HLDATAEXPORTDIALOG_H
