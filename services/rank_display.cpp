/*
 * Plays the rank panel in steps that the animation's events set off. Creation binds four handlers;
 * Ani_Up copies the ranks and deltas from the game manager into the members and starts the
 * counters, and the two later handlers take their numbers from those copies. The counters
 * therefore run twice, first to the old ranks and then on to the new ones. The last handler
 * reveals the deltas, or "NEW" the first time, and unlocks the button.
 */
#include "services/rank_display.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "anim/animation.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "localisation/tutorial_mgr.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/text.h"

namespace {

// Clips of the game manager's table, played as one-shots on the effects channel.
constexpr int SOUND_CHANNEL = 1;
constexpr int SE_Sector = 12;
constexpr int SE_Slide_Popup = 20;

constexpr const char* FLAG_PATH = "Sprite/Flag/";
constexpr const char* FLAG_UNKNOWN = "Sprite/Flag/none";

const engine::Vec4 UP_COLOR{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Vec4 DOWN_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

void Play(int Clip) {
    if (Game_MGR::Instance) Game_MGR::Instance->Play_Sound(SOUND_CHANNEL, Clip, false, false);
}

void Count_To(const Rank_Counter& Counter, int Num) {
    // Calling an empty std::function throws, so a counter that was never filled is passed over.
    if (Counter.Set_Num_Target) Counter.Set_Num_Target(Num, Rank_Display::COUNT_TIME);
}

void Set_Active(engine::Component* Part, bool bActive) {
    if (Part) Part->object().set_active(bActive);
}

void Set_Color(ui::Image* Arrow, ui::Text* Text, engine::Vec4 Color) {
    if (Arrow) Arrow->color = Color;
    if (Text) Text->color = Color;
}

}  // namespace

void Rank_Display::on_created() {
    auto* animation = object().get<anim::Animation>();
    if (!animation) {
        engine::log::warn("===>> [RANK_DISPLAY] missing: the animation on {}", object().name());
        return;
    }
    animation->on_event("Ani_In", [this] { Ani_In(); });
    animation->on_event("Ani_Up", [this] { Ani_Up(); });
    animation->on_event("Ani_White", [this] { Ani_White(); });
    animation->on_event("Ani_Finish", [this] { Ani_Finish(); });
}

void Rank_Display::Ani_In() { Play(SE_Sector); }

void Rank_Display::Ani_Up() {
    const Game_MGR& game = *Game_MGR::Instance;
    // Taken once: an upload answer that arrives later changes the game manager's ranks, but not
    // the numbers of this showing.
    m_Rank_Delta_Country = game.Rank_Country_Delta();
    m_Rank_Delta_World = game.Rank_World_Delta();
    m_Rank_Country = game.Rank_Country();
    m_Rank_World = game.Rank_World();

    if (m_IMG_Country) {
        engine::Resources& resources = runtime().resources();
        std::shared_ptr<engine::Sprite> flag = resources.load<engine::Sprite>(FLAG_PATH + Game_MGR::COUNTRY);
        m_IMG_Country->sprite = flag ? flag : resources.load<engine::Sprite>(FLAG_UNKNOWN);
    }
    // The sign is left to the arrow and the colour: -3 is written as 3.
    if (m_Text_Rank_Delta_Country) m_Text_Rank_Delta_Country->text = std::to_string(std::abs(m_Rank_Delta_Country));
    if (m_Text_Rank_Delta_World) m_Text_Rank_Delta_World->text = std::to_string(std::abs(m_Rank_Delta_World));
    Play(SE_Slide_Popup);

    engine::Random& random = runtime().random();
    for (auto [counter, old_rank] :
         {std::pair{&m_TC_Country, game.Rank_Country_Old()}, std::pair{&m_TC_World, game.Rank_World_Old()}}) {
        // Starts at, say, 93417 and then counts to an old rank of 120 within COUNT_TIME, one
        // second.
        if (counter->Set_Num_) counter->Set_Num_(random.range(COUNT_FROM_MIN, COUNT_FROM_MAX));
        Count_To(*counter, old_rank);
    }
}

void Rank_Display::Ani_White() {
    Play(SE_Sector);
    Count_To(m_TC_Country, m_Rank_Country);
    Count_To(m_TC_World, m_Rank_World);
}

void Rank_Display::Ani_Finish() {
    engine::log::info("===>> [RANK_DISPLAY] : Ani_Finish() : m_Rank_Delta_Country : {}", m_Rank_Delta_Country);
    if (m_Text_Explain) m_Text_Explain->set_active(true);
    // These parts are switched on first, so the code below has just to hide an arrow that does not
    // apply. The list's type is spelled out because the pointers are of different classes.
    for (engine::Component* part : std::initializer_list<engine::Component*>{
             m_IMG_Delta_Country, m_IMG_Delta_World, m_Text_Rank_Delta_Country, m_Text_Rank_Delta_World})
        Set_Active(part, true);
    if (m_Btn_Able) m_Btn_Able->set_interactable(true);

    // The first rank panel ever shows both ranks as new; a run without the tutorial has none to show.
    Tutorial_MGR* tutorial = Tutorial_MGR::Instance;
    if (tutorial && tutorial->Tuto_Rank() == 0) {
        // Marked and saved at once, so the next panel takes the delta path below.
        tutorial->Tuto_Rank(1);
        tutorial->Save();
        for (auto [arrow, text] : {std::pair{m_IMG_Delta_Country, m_Text_Rank_Delta_Country},
                                   std::pair{m_IMG_Delta_World, m_Text_Rank_Delta_World}}) {
            Set_Color(arrow, text, UP_COLOR);
            Set_Active(arrow, false);
            if (text) text->text = "NEW";
        }
        // Going on would let Show_Delta colour the texts by their deltas, which could turn "NEW"
        // red.
        return;
    }
    Show_Delta(m_IMG_Delta_Country, m_Text_Rank_Delta_Country, m_Rank_Delta_Country);
    Show_Delta(m_IMG_Delta_World, m_Text_Rank_Delta_World, m_Rank_Delta_World);
}

void Rank_Display::Show_Delta(ui::Image* Arrow, ui::Text* Text, int Delta) {
    // A negative delta: the rank number grew, the player fell back, and the arrow points down.
    if (Arrow) Arrow->transform().set_local_euler(engine::Vec3(0.0f, 0.0f, Delta < 0 ? 180.0f : 0.0f));
    // From rank 120 to 100 the delta is 20, green and upright; from 100 to 120 it is -20, red and
    // turned.
    Set_Color(Arrow, Text, Delta < 0 ? DOWN_COLOR : UP_COLOR);
    // An unchanged rank keeps its text, a green 0, without an arrow.
    if (Delta == 0) Set_Active(Arrow, false);
}
