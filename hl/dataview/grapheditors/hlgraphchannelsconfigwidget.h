#ifndef HLGRAPHCHANNELSCONFIGWIDGET_H
#define HLGRAPHCHANNELSCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

#include <QString>

#include <memory>

class HLConfigInput;
class HLGraphChannelConfigModel;
class HLInputChannelRefConfigWidget;
class TableParamsView;

// The input of a graph of kind Graph; null for an element of another kind.
template <class Graph> HLConfigInput *hlGraphInput(const HLConfigDataviewVisualElement *element)
{
    const auto *graph = qobject_cast<const Graph *>(element);
    return graph ? graph->input() : nullptr;
}

// The channel reference of a graph's input, from one stored form to the other; after undo and redo the "Channels"
// page shows with no row selected. An element of another kind fails with the visual element not found. Never merges.
class HLGraphConfigOpChangeInputRef : public HLDataviewElementConfigOp
{
public:
    using InputOf = HLConfigInput *(*)(const HLConfigDataviewVisualElement *element);

    // Takes change. The undo text ('%1' the element's name) is text translated in context.
    HLGraphConfigOpChangeInputRef(const HLConfigDataviewVisualElement *config, HLChannelsRefChangeJson *change,
                                  InputOf inputOf, const char *context, const char *text);
    ~HLGraphConfigOpChangeInputRef() override;

    QString description() const override;

protected:
    void execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) override;
    void undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) override;

private:
    void apply(HLConfigDataviewVisualElement *config, bool after, AcqError &err);

    std::unique_ptr<HLChannelsRefChangeJson> m_change;
    InputOf m_inputOf;
    const char *m_context;
    const char *m_text;
};

// "Channels" of a graph's editor: the input's channel reference above the table of the plotted channels. The
// table's state is kept in the settings group named as the widget. GUI thread only.
class HLGraphChannelsConfigWidget : public HLBaseConfigWidget, public HLInputConfigRefChangeOpExecutor
{
    Q_OBJECT
public:
    // Saves the table's state.
    ~HLGraphChannelsConfigWidget() override;

    bool execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change) override;
    // Selects the channel's row (instance 0) and focuses the table; no such row clears the selection.
    void selectChannel(const QString &channelKey);

    HLInputChannelRefConfigWidget *inputRefEditor() const { return m_inputRef; }
    TableParamsView *channelsView() const { return m_view; }

    void editEnabledChanged(bool enabled) override;

protected:
    // Takes model; name is the object name and the settings group.
    HLGraphChannelsConfigWidget(QWidget *parent, HLConfigDataviewVisualElement *config,
                                HLGraphConfigOpChangeInputRef::InputOf inputOf, HLGraphChannelConfigModel *model,
                                const QString &name, bool editEnabled);

    HLGraphChannelConfigModel *channelsModel() const { return m_model.get(); }
    // The edit of the input's reference; takes change.
    virtual HLConfigModificationOp *inputRefOp(HLChannelsRefChangeJson *change) const = 0;

private:
    HLConfigInput *input() const;

    HLGraphConfigOpChangeInputRef::InputOf m_inputOf;
    std::unique_ptr<HLGraphChannelConfigModel> m_model;
    HLInputChannelRefConfigWidget *m_inputRef;
    TableParamsView *m_view;
};

#endif // HLGRAPHCHANNELSCONFIGWIDGET_H
