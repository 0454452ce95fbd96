#pragma once
// Someone told of every effect clip the game starts, by its index in the game manager's clip
// table (the race's subtitles write a caption for the sounds that carry news).

class Sound_Listener {
public:
    // Called for each clip a caller starts, also while the effects are switched off: a player
    // who cannot hear them is the one who reads the captions.
    virtual void Sound_Started(int Clip) = 0;

protected:
    ~Sound_Listener() = default;
};
