// The popups of the race HUD, all hidden until UI_Main opens them: pause (with the control
// settings), the resume countdown, the result with its counters and reward, and the rank popup.
// Each lies over a dark backdrop that catches the pointer, so the controls below rest.
#include <string>

#include "anim/animation.h"
#include "race/text_count.h"
#include "scenes/hud_canvas.h"
#include "scenes/hud_canvas_parts.h"
#include "services/rank_display.h"
#include "ui/button.h"

namespace scenes::hud {

namespace {

// Builds four popup subtrees under the HUD canvas once, so that opening one later only has to show
// its root. Each build function starts with a full-size root, lays a centred panel or plain texts
// on it and then adds the controls. The small helpers above the build functions make the repeated
// pieces: backdrop, settings button, result row and counter. Texts with fixed wording are tied to
// a language row through local(), while values start as "0", "3" or empty. The rank popup goes
// further: it wires a Rank_Display to the parts it has just built, so those parts must exist
// first.
constexpr Vec2 kSettingSize{340.0f, 80.0f};
constexpr Vec2 kRowSize{640.0f, 44.0f};

// The backdrop image sits on the root itself, so the first child a caller adds is child 0.
// build_resume_popup does without this helper and makes the backdrop a child of its own, which
// moves its texts up by one.
engine::SceneObject& popup(engine::SceneObject& canvas, const char* name) {
    engine::SceneObject& made = hidden(cover(canvas, name));
    image(made, kPopupBack, true);
    return made;
}

// A settings button whose children the pause popup fills: an icon first, then a text.
engine::SceneObject& setting_button(engine::SceneObject& pause, const char* name, Vec2 offset) {
    // No label is passed, because the texts differ in kind: some are fixed and localised, others
    // start empty and are written later.
    return button(pause, name, {kCentre, offset, kSettingSize}, "btn_wide_blue").object();
}

// Rows hang from the top of the centre panel, each one row height below the last: row 0 at y 0,
// row 1 at -44, row 4 at -176. The three columns are measured from the left edge: label 10 to 250,
// value 260 to 480, bonus 500 to 630 of the 640 available.
void result_row(engine::SceneObject& center, const char* name, int row, const char* label, Text_Row label_key,
                bool with_bonus) {
    engine::SceneObject& line =
        node(center, name, {kTop, Vec2(0.0f, -kRowSize.y * static_cast<float>(row)), kRowSize, kTop});
    local(text(node(line, "Label", {Vec2(0.0f, 0.5f), Vec2(10.0f, 0.0f), Vec2(240.0f, 40.0f), Vec2(0.0f, 0.5f)}), label,
               26, ui::TextAlign::MiddleLeft, kGold),
          label_key);
    text(node(line, "Text_Value", {Vec2(0.0f, 0.5f), Vec2(260.0f, 0.0f), Vec2(220.0f, 40.0f), Vec2(0.0f, 0.5f)}), "0",
         30, ui::TextAlign::MiddleRight);
    // Rows built without a bonus have no Text_Bonus child at all, so a lookup by that name has a
    // result just for the distance and item rows.
    if (with_bonus)
        text(node(line, "Text_Bonus", {Vec2(0.0f, 0.5f), Vec2(500.0f, 0.0f), Vec2(130.0f, 40.0f), Vec2(0.0f, 0.5f)}),
             "", 24, ui::TextAlign::MiddleLeft, kGreen);
}

// A number that counts up to its target: "Text_Reward_Count", whose first child is the counter.
void counter(engine::SceneObject& parent, const Place& place, const char* counter_name, int font_size, Vec4 color) {
    // The result popup holds two objects of this name, one in Row_Reward and one directly in the
    // panel. A search by name has to start from the right parent to tell the gold from the total.
    engine::SceneObject& holder = node(parent, "Text_Reward_Count", place);
    engine::SceneObject& number = cover(holder, counter_name);
    text(number, "0", font_size, ui::TextAlign::MiddleRight, color);
    number.add<Text_Count>();
}

}  // namespace

// The settings fill two columns centred at -195 and 195. With buttons 340 wide, the left one spans
// -365 to -25, which leaves 50 between the columns. Rows lie 90 apart for a height of 80, so a
// taller button would close the gap of 10.
void build_pause_popup(engine::SceneObject& canvas) {
    engine::SceneObject& pause = popup(canvas, "UI_Pause");
    sprite(node(pause, "IMG_Panel", {kCentre, Vec2(0.0f), Vec2(840.0f, 560.0f)}), "panel_popup");
    local(text(node(pause, "Text_Title", {kCentre, Vec2(0.0f, 230.0f), Vec2(400.0f, 60.0f)}), "PAUSE", 48,
               ui::TextAlign::MiddleCenter, kGold),
          text_row::Pause_Title);

    for (const char* name : {"Btn_Music", "Btn_Sound"}) {
        // The name is turned into a string because == on two const char pointers would compare
        // addresses, not letters.
        const bool music = std::string(name) == "Btn_Music";
        engine::SceneObject& toggle = setting_button(pause, name, Vec2(music ? -195.0f : 195.0f, 140.0f));
        // The icon gets a white image but no sprite here. It is added before the label to stay the
        // first child.
        image(node(toggle, "IMG_Icon", {Vec2(0.0f, 0.5f), Vec2(40.0f, 0.0f), Vec2(50.0f)}), kWhite);
        local(text(cover(toggle, "Label"), music ? "MUSIC" : "SOUND", 26),
              music ? text_row::Pause_Music : text_row::Pause_Sound);
    }
    // The acceleration and tilt texts start empty and have no language row, since they show the
    // current setting and not a fixed word.
    engine::SceneObject& accel = setting_button(pause, "Btn_Accel", Vec2(-195.0f, 50.0f));
    text(cover(accel, "Text_Setting_Accel"), "", 26);
    engine::SceneObject& tilt = setting_button(pause, "Btn_Tilt", Vec2(195.0f, 50.0f));
    // The text is 260 wide and shifted right by 40, so it spans -90 to 170 and ends at the
    // button's edge. The space on the left is for the icons, which are 50 wide but just 25 apart
    // and therefore overlap by half when both show.
    text(node(tilt, "Text_Setting_Tilt", {kCentre, Vec2(40.0f, 0.0f), Vec2(260.0f, 60.0f)}), "", 26);
    image(node(tilt, "IMG_Setting_Tilt_1", {kCentre, Vec2(-103.0f, 0.0f), Vec2(50.0f)}), kWhite);
    // The second pad's icon, shown beside the first in the two-pad scheme.
    sprite(hidden(node(tilt, "IMG_Setting_Tilt_2", {kCentre, Vec2(-78.0f, 0.0f), Vec2(50.0f)})), "icon_control_pad2");
    engine::SceneObject& sensitivity = setting_button(pause, "Btn_Sensitivity", Vec2(0.0f, -40.0f));
    ui::Image& level = sprite(
        node(sensitivity, "IMG_Level", {Vec2(0.5f, 0.0f), Vec2(0.0f, 8.0f), Vec2(320.0f, 10.0f), Vec2(0.5f, 0.0f)}),
        "bar_fill_green");
    // Horizontal fill lets the sensitivity show as a part of the bar's width, without resizing the
    // object.
    level.fill_method = ui::FillMethod::Horizontal;
    text(cover(sensitivity, "Text_Sensitivity"), "", 26);

    local(button(pause, "Btn_Continue", {kCentre, Vec2(-260.0f, -180.0f), Vec2(240.0f, 84.0f)}, "btn_wide_green",
                 "CONTINUE", 26),
          text_row::Pause_Continue);
    local(button(pause, "Btn_Restart", {kCentre, Vec2(0.0f, -180.0f), Vec2(240.0f, 84.0f)}, "btn_wide_blue", "RESTART",
                 26),
          text_row::Pause_Restart);
    local(
        button(pause, "Btn_Exit", {kCentre, Vec2(260.0f, -180.0f), Vec2(240.0f, 84.0f)}, "btn_wide_orange", "EXIT", 26),
        text_row::Pause_Leave);
}

void build_resume_popup(engine::SceneObject& canvas) {
    engine::SceneObject& resume = hidden(cover(canvas, "UI_Resume"));
    // The backdrop takes child index 0 and the title index 1, which is what puts the count at
    // index 2. Adding a child before the count would shift it.
    image(cover(resume, "IMG_Back"), kPopupBack, true);
    local(text(node(resume, "Text_Title", {kCentre, Vec2(0.0f, 120.0f), Vec2(500.0f, 60.0f)}), "GET READY", 44,
               ui::TextAlign::MiddleCenter, kGold),
          text_row::Resume_Title);
    text(node(resume, "Text_Count", {kCentre, Vec2(0.0f), Vec2(300.0f, 200.0f)}), "3", 140);  // the third child
}

// The parts are stacked with little slack in a panel 640 high. Measured down from its top, the
// centre ends at 376, the total runs from 382 to 442, the best label from 444 to 490, and the
// buttons from 496 to 584. Making one part taller means moving those below it.
void build_result_popup(engine::SceneObject& canvas) {
    engine::SceneObject& result = popup(canvas, "UI_Result");
    engine::SceneObject& panel = node(result, "Panel_Result", {kCentre, Vec2(0.0f), Vec2(760.0f, 640.0f)});
    sprite(panel, "panel_popup");
    local(text(node(panel, "Text_Title", {kTop, Vec2(0.0f, -14.0f), Vec2(400.0f, 56.0f), kTop}), "RESULT", 46,
               ui::TextAlign::MiddleCenter, kGold),
          text_row::Result_Title);

    // The height covers six rows, 6 x 44 = 264: the five result rows and the reward row.
    engine::SceneObject& center =
        node(panel, "Panel_Center", {kTop, Vec2(0.0f, -112.0f), Vec2(kRowSize.x, kRowSize.y * 6.0f), kTop});
    result_row(center, "Row_Distance", 0, "DISTANCE", text_row::Result_Distance, true);
    result_row(center, "Row_Item", 1, "ITEMS", text_row::Result_Items, true);
    result_row(center, "Row_Overtake", 2, "OVERTAKES", text_row::Result_Overtakes, false);
    result_row(center, "Row_Sector", 3, "SECTORS", text_row::Result_Sectors, false);
    result_row(center, "Row_Star", 4, "STARS", text_row::Result_Stars, false);
    // The reward row is placed by hand at index 5, y -220, because its value is a counter and not
    // the plain text that result_row makes.
    engine::SceneObject& reward = node(center, "Row_Reward", {kTop, Vec2(0.0f, -kRowSize.y * 5.0f), kRowSize, kTop});
    local(text(node(reward, "Label", {Vec2(0.0f, 0.5f), Vec2(10.0f, 0.0f), Vec2(240.0f, 40.0f), Vec2(0.0f, 0.5f)}),
               "GOLD", 26, ui::TextAlign::MiddleLeft, kGold),
          text_row::Gold);
    // Same place as Text_Value in result_row, so the gold lines up with the numbers above it.
    counter(reward, {Vec2(0.0f, 0.5f), Vec2(260.0f, 0.0f), Vec2(220.0f, 40.0f), Vec2(0.0f, 0.5f)}, "Text_Gold", 32,
            kGold);

    local(text(node(panel, "Label_Total", {kTop, Vec2(-150.0f, -382.0f), Vec2(240.0f, 60.0f), kTop}), "TOTAL", 34,
               ui::TextAlign::MiddleLeft, kGold),
          text_row::Result_Total);
    counter(panel, {kTop, Vec2(90.0f, -382.0f), Vec2(300.0f, 60.0f), kTop}, "Text_Total", 48, kWhite);
    engine::SceneObject& best =
        hidden(node(panel, "Text_Best_Ani", {kTop, Vec2(0.0f, -444.0f), Vec2(400.0f, 46.0f), kTop}));
    local(text(best, "NEW BEST!", 36, ui::TextAlign::MiddleCenter, kGreen), text_row::Result_New_Best);
    // The animation sits on the label itself, and looping keeps it pulsing for as long as the
    // label shows.
    auto& pulse = best.add<anim::Animation>();
    pulse.wrap_mode = anim::WrapMode::Loop;
    pulse.add_clip(pulse_clip("Best_Pulse", 0.6f));

    // Hidden from the start, so the double-gold offer has to be shown explicitly. The collect
    // button keeps its place at x 150 either way and does not move to the middle.
    hidden(local(button(panel, "Btn_AD", {kBottom, Vec2(-150.0f, 56.0f), Vec2(256.0f, 88.0f), kBottom},
                        "btn_wide_violet", "GOLD x2 (AD)", 24),
                 text_row::Result_Double_Gold)
               .object());
    local(button(panel, "Btn_Reward", {kBottom, Vec2(150.0f, 56.0f), Vec2(256.0f, 88.0f), kBottom}, "btn_wide_green",
                 "COLLECT", 26),
          text_row::Mission_Collect);
    local(text(hidden(node(panel, "Text_Get_Reward", {kBottom, Vec2(0.0f, 14.0f), Vec2(600.0f, 36.0f), kBottom})),
               "Tap COLLECT to take your gold", 24, ui::TextAlign::MiddleCenter, kGold),
          text_row::Result_Collect_Hint);
}

// One rank line of the rank popup: a label, a counter that runs to the rank, an arrow and the
// change since the last upload.
struct Rank_Line {
    // These pointers refer to components owned by their scene objects. They stay valid just as
    // long as the popup does.
    Text_Count* counter;
    ui::Image* arrow;
    ui::Text* change;
};

// Builds the line from left to right in a width of 560: label 40 to 220, rank 220 to 390, arrow
// 410 to 446, change 455 to 555. It returns the parts that vary, so the caller can hand them to
// the display without searching by name.
Rank_Line rank_line(engine::SceneObject& panel, const char* name, float y, const char* label, Text_Row label_key) {
    const Vec2 left{0.0f, 0.5f};
    engine::SceneObject& line = node(panel, name, {kCentre, Vec2(0.0f, y), Vec2(560.0f, 56.0f)});
    local(text(node(line, "Label", {left, Vec2(40.0f, 0.0f), Vec2(180.0f, 48.0f), left}), label, 26,
               ui::TextAlign::MiddleLeft, kGold),
          label_key);
    engine::SceneObject& number = node(line, "Text_Rank", {left, Vec2(220.0f, 0.0f), Vec2(170.0f, 48.0f), left});
    text(number, "0", 36, ui::TextAlign::MiddleRight);
    // The arrow's object is hidden, while the change text is visible but empty. Setting the
    // image's colour or sprite is therefore not enough to make the arrow appear.
    engine::SceneObject& arrow = hidden(node(line, "IMG_Delta", {left, Vec2(410.0f, 0.0f), Vec2(36.0f, 36.0f), left}));
    ui::Image& arrow_image = image(arrow, kGreen);
    ui::Text& change = text(node(line, "Text_Delta", {left, Vec2(455.0f, 0.0f), Vec2(100.0f, 48.0f), left}), "", 26,
                            ui::TextAlign::MiddleLeft, kGreen);
    return {&number.add<Text_Count>(), &arrow_image, &change};
}

void build_rank_popup(engine::SceneObject& canvas) {
    engine::SceneObject& rank = popup(canvas, "UI_Rank");
    // Tall enough that the OK button sits below the explanation, not over it.
    engine::SceneObject& panel = node(rank, "Panel_Rank", {kCentre, Vec2(0.0f), Vec2(640.0f, 480.0f)});
    sprite(panel, "panel_popup");
    local(text(node(panel, "Text_Title", {kTop, Vec2(0.0f, -8.0f), Vec2(560.0f, 56.0f), kTop}), "NEW BEST SCORE!", 42,
               ui::TextAlign::MiddleCenter, kGold),
          text_row::Rank_Title);
    ui::Image& flag = image(node(panel, "IMG_Flag", {kTop, Vec2(-240.0f, -110.0f), Vec2(64.0f, 42.0f), kTop}), kWhite);
    const Rank_Line country = rank_line(panel, "Line_Country", 40.0f, "COUNTRY", text_row::Rank_Country);
    const Rank_Line world = rank_line(panel, "Line_World", -30.0f, "WORLD", text_row::Rank_World);
    // Measured from the panel's centre, this text ends at -115 and the OK button's top is at -122,
    // so just 7 units part them.
    engine::SceneObject& explain = hidden(node(panel, "Text_Info", {kCentre, Vec2(0.0f, -90.0f), Vec2(560.0f, 50.0f)}));
    local(text(explain, "Your best score is on the ranking.", 24), text_row::Rank_Uploaded);
    ui::Button& ok = local(
        button(panel, "Btn_Rank", {kBottom, Vec2(0.0f, 30.0f), Vec2(256.0f, 88.0f), kBottom}, "btn_wide_blue", "OK"),
        text_row::Language_Confirm);
    ok.set_interactable(false);  // the display enables it once the ranks have counted

    // The popup slides in, then its events run the rank counters in order.
    auto clip = std::make_shared<anim::Clip>("Rank_In", 3.2f);
    // The slide ends at 0.35 s, shortly before the first event at 0.4 s. It moves the panel, which
    // carries the animation, while the backdrop on the popup root stays still.
    clip->position("", {{0.0f, Vec3(0.0f, -600.0f, 0.0f)}, {0.35f, Vec3(0.0f)}});
    // The first three events are 1.2 s apart, which is the time each step has before the next
    // begins. The last one falls exactly on the clip's length of 3.2 s, so a shorter clip would
    // end before reaching it.
    clip->event(0.4f, "Ani_In").event(1.6f, "Ani_Up").event(2.8f, "Ani_White").event(3.2f, "Ani_Finish");
    panel.add<anim::Animation>().add_clip(clip);

    // The display shares the panel with the animation that times it. It is filled last, because it
    // takes pointers to the counters, arrows, texts and button built above.
    auto& display = panel.add<Rank_Display>();
    display.m_TC_Country = Rank_Counter::Of(*country.counter);
    display.m_TC_World = Rank_Counter::Of(*world.counter);
    display.m_IMG_Country = &flag;
    display.m_Text_Explain = &explain;
    display.m_IMG_Delta_Country = country.arrow;
    display.m_IMG_Delta_World = world.arrow;
    display.m_Text_Rank_Delta_Country = country.change;
    display.m_Text_Rank_Delta_World = world.change;
    display.m_Btn_Able = &ok;
}

}  // namespace scenes::hud
