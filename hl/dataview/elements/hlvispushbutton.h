#ifndef HLVISPUSHBUTTON_H
#define HLVISPUSHBUTTON_H

#include "hl/dataview/elements/hlviseventvariants.h"
#include "hl/dataview/elements/hlvisoperatorcontrol.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class HLVisPushButtonConfig;
class QPushButton;

// The push button at run time. A click in a live run raises the button's event: on at the execution time of the
// click in whole milliseconds and off one tick later (a click in the millisecond of the previous one raises no new
// on). The disable input greys it out while its channel is on. Its caption and text style follow their own
// events; with events its minimum size fits every caption in every look. GUI thread.
class HLVisPushButton : public HLVisOperatorControl, public HLDataviewTimeElement
{
    Q_OBJECT
public:
    HLVisPushButton(const HLVisPushButtonConfig &config, const HLExecMode &mode);
    ~HLVisPushButton() override;

    QPushButton *button() const;
    // The caption's and the look's selectors.
    const HLVisEventVariants &variants() const { return m_variants; }

    void init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui) override;
    void cleanup() override;
    QWidget *widget() override;
    void setTimeInterval(const HLRelTimeInterval &interval) override;

public slots:
    // Below 0: the default look / caption.
    void selectAppearVariant(int idx);
    void selectTextVariant(int idx);
    void onClick();
    void onDisableStateChanged(bool state);

protected:
    QWidget *control() const override;

private:
    void fixMinimumSize(const QList<QFont> &fonts);

    QPointer<QPushButton> m_button;
    QString m_defaultStyle;
    QStringList m_styles;
    QString m_defaultText;
    QStringList m_texts;
    HLVisEventVariants m_variants;
};

#endif // HLVISPUSHBUTTON_H
