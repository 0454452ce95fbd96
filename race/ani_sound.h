#pragma once
// Ani_Sound: a sound hook for animation events. The animation on the same object calls it
// through the event "Sound" with an int argument: 100 "SE_BOX_01", 101 "SE_itembox_01",
// anything else "SE_truckwarn".
#include "engine/component.h"

class Ani_Sound : public engine::Component {
public:
    static constexpr const char* EVENT = "Sound";

    void Sound(int Index);

protected:
    void on_created() override;
};
