#pragma once
// What an alpha track drives. A picture or text component implements this so that clips can
// fade it without this library knowing the user-interface types.
namespace anim {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual void set_alpha(float alpha) = 0;
};

}  // namespace anim
