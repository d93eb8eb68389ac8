#ifndef HLDATAEXPORTCONFIGWIDGET_H
#define HLDATAEXPORTCONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

class HLChannelsFreqConfigWidget;
class HLConfigDataExport;
class HLDataExportChannelsConfigWidget;
class HLDataExportFormatConfigWidget;
class HLDataExportIntervalConfigWidget;
class HLDataExportStoredData;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The body of the data export dialog: interval, export frequency, column headers, file format with its options and
// the exported channels with their custom names. It writes the export settings directly; they keep no undo
// history. The dialog calls setConfig once, then setStoredData. GUI thread only.
class HLDataExportConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLDataExportConfigWidget(QWidget *parent = nullptr);
    // Keeps the frequency editor's chosen unit.
    ~HLDataExportConfigWidget() override;

    // Binds settings (not owned, outliving this editor); without edit nothing reaches them.
    void setConfig(HLConfigDataExport *settings, bool editEnabled);
    // The recording to export from: limits the interval.
    void setStoredData(const HLDataExportStoredData &data);
    HLConfigDataExport *exportConfig() const;

    HLDataExportIntervalConfigWidget *intervalWidget() const { return m_interval; }
    HLChannelsFreqConfigWidget *freqWidget() const { return m_freq; }
    QWidget *headersWidget() const { return m_headersWidget; }
    QCheckBox *columnHeadersBox() const { return m_columnHeaders; }
    QLineEdit *timeColumnHeaderEdit() const { return m_timeColumnHeader; }
    HLDataExportFormatConfigWidget *formatWidget() const { return m_format; }
    HLDataExportChannelsConfigWidget *channelsWidget() const { return m_channels; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setColumnHeadersEnabled();
    void setColumnTimeHeaderText();

private:
    HLDataExportIntervalConfigWidget *m_interval;
    QGroupBox *m_freqGroup;
    HLChannelsFreqConfigWidget *m_freq;
    QWidget *m_headersWidget;
    QLabel *m_columnHeadersLabel;
    QCheckBox *m_columnHeaders;
    QLabel *m_timeColumnHeaderLabel;
    QLineEdit *m_timeColumnHeader;
    HLDataExportFormatConfigWidget *m_format;
    HLDataExportChannelsConfigWidget *m_channels;
    bool m_uiStateRestored = false;
};

#endif // HLDATAEXPORTCONFIGWIDGET_H
