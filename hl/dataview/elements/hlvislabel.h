#ifndef HLVISLABEL_H
#define HLVISLABEL_H

#include "hl/dataview/elements/hlviseventvariants.h"
#include "hl/dataview/runtime/hldataviewvisualitem.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class HLEventSelector;
class HLVisLabelConfig;
class QLabel;

// The text label at run time: the default text and look, or the text of the event its text selector picks and the
// look of the one its appearance selector picks (the most severe active event, the first among equals). With
// events its minimum size fits every text in every look from the start. GUI thread.
class HLVisLabel : public QObject, public HLDataviewVisualElement, public HLDataviewTimeElement
{
    Q_OBJECT
public:
    explicit HLVisLabel(const HLVisLabelConfig &config);
    ~HLVisLabel() override;

    QLabel *label() const;
    // Null without listed events.
    HLEventSelector *textSelector() const;
    HLEventSelector *appearSelector() const;

    void init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui) override;
    void cleanup() override;
    QWidget *widget() override;
    void setTimeInterval(const HLRelTimeInterval &interval) override;

public slots:
    // Below 0: the default text / look.
    void selectTextVariant(int idx);
    void selectAppearVariant(int idx);

private:
    struct Look
    {
        QString styleSheet;
        Qt::Alignment alignment;
        QFont font;
    };
    void apply(const Look &look);
    void fixMinimumSize();

    Look m_defaultLook;
    QList<Look> m_looks;
    QString m_defaultText;
    QStringList m_texts;
    HLVisEventVariants m_variants;
    QPointer<QLabel> m_label;
};

#endif // HLVISLABEL_H
