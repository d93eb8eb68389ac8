#ifndef HLMODELROWCHANNELPROVIDER_H
#define HLMODELROWCHANNELPROVIDER_H

class HLConfigChannel;

// What views, delegates and proxies ask of a channel table: the channel a row stands for.
class HLModelRowChannelProvider
{
public:
    virtual ~HLModelRowChannelProvider() = default;

    // The channel of a valid row, or null when the row stands for none. GUI thread.
    virtual const HLConfigChannel *rowChannel(int row) const = 0;
};

#endif // HLMODELROWCHANNELPROVIDER_H
