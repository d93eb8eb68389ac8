#ifndef HLCONFIGREF_H
#define HLCONFIGREF_H

class HLConfig;

// The root of the configuration an item belongs to; fixed at construction and handed down to children.
class HLConfigRef
{
public:
    explicit HLConfigRef(HLConfig *root)
        : m_root(root)
    {}

    HLConfig *root() const { return m_root; }

private:
    HLConfig *m_root;
};

#endif // HLCONFIGREF_H
