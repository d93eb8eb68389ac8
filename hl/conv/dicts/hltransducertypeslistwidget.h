#ifndef HLTRANSDUCERTYPESLISTWIDGET_H
#define HLTRANSDUCERTYPESLISTWIDGET_H

#include "hl/conv/dicts/hldictionarylistwidget.h"
#include "hl/conv/dicts/hltransducertypesmodel.h"

// The transducer types of a dictionary as a one-column table, optionally limited to the types a converter context
// may use on an input. Reports selection changes and double clicks. GUI thread only.
class HLTransducerTypesListWidget : public HLDictionaryListWidget
{
    Q_OBJECT
public:
    explicit HLTransducerTypesListWidget(QWidget *parent = nullptr);
    ~HLTransducerTypesListWidget() override;

    // types is not owned; context and input (not owned, may be null) limit the rows only when both are given.
    // Without editEnabled the names cannot be edited in place.
    void setConfig(HLConfigTransducerTypes *types, bool editEnabled, const HLConfigDataConverterContext *context,
                   const HLConfigChannelDataDescr *input);

    HLConfigTransducerType *currentType() const;
    HLConfigInstanceIDNamedObject *currentItem() const override;
    // Selects the type's row when the list shows it.
    void selectType(const HLConfigTransducerType *type);

    HLTransducerTypesModel *model() { return &m_model; }
    HLTransducerTypesContextFilterModel *filter() { return &m_filter; }

signals:
    void currentTypeChanged();

private:
    HLTransducerTypesModel m_model;
    HLTransducerTypesContextFilterModel m_filter;
};

#endif // HLTRANSDUCERTYPESLISTWIDGET_H
