/*
 * Declares a QObject whose channel source can be replaced at run time, so followers can stay
 * connected to one object.
 */
#ifndef HLCONFIGCHANNELSSOURCEPTR_H
#define HLCONFIGCHANNELSSOURCEPTR_H

#include <QObject>
#include <QPointer>

class HLConfigChannelsSource;

// A switchable pointer to a channel source (not owned).
class HLConfigChannelsSourcePtr : public QObject
{
    Q_OBJECT
public:
    explicit HLConfigChannelsSourcePtr(QObject *parent = nullptr);
    ~HLConfigChannelsSourcePtr() override;

    HLConfigChannelsSource *channelsSource() const;

signals:
    void channelsSourceChanged(HLConfigChannelsSource *src);

public slots:
    void setChannelsSource(HLConfigChannelsSource *src);

private:
    // QPointer turns null by itself when the source is destroyed; channelsSourceChanged is not
    // emitted then, so check channelsSource() for null.
    QPointer<HLConfigChannelsSource> m_source;
};

#endif // HLCONFIGCHANNELSSOURCEPTR_H
