#ifndef HLADDNEWDATACONVERTERDIALOG_H
#define HLADDNEWDATACONVERTERDIALOG_H

#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/widgets/hldialog.h"

#include <QMetaType>

class HLConfigChannelDataDescr;
class HLConfigDataConverterContext;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QSplitter;
class QTextEdit;

Q_DECLARE_METATYPE(const HLDataConverterPlugin *)

// Offers the converter kinds that may stand where a chain's values are input (in registry order) and returns
// the chosen one. Remembers its size, splitter and the kind chosen last, also when cancelled. GUI thread only.
class HLAddNewDataConverterDialog : public HLDialog
{
    Q_OBJECT
public:
    HLAddNewDataConverterDialog(QWidget *parent, const HLConfigChannelDataDescr *input,
                                const HLConfigDataConverterContext *context);
    ~HLAddNewDataConverterDialog() override;

    // Null when no kind is selected.
    const HLDataConverterPlugin *selectedPlugin() const;
    // The kinds offered, in list order.
    HLDataConverterPlugin::Family::List offeredPlugins() const;

    void retranslateUi() override;

public slots:
    void updateCurrentItem();

private:
    QSplitter *m_splitter;
    QLabel *m_label;
    QListWidget *m_list;
    QLabel *m_label2;
    QTextEdit *m_description;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLADDNEWDATACONVERTERDIALOG_H
