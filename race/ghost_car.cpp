/*
 * Picks a recorded run for the day, builds a faint, untouchable copy of its car and moves that
 * copy to wherever the run was at the tape's current frame. The choice is made at the start and
 * again when the count of arrived leaders changes, until the result is shown. Because the position
 * depends on the frame number alone, a replaced ghost needs no catching up. At the result phase
 * the two scores are compared once, and the name tag gives way to the result text.
 */
#include "race/ghost_car.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/common.hpp>

#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/log.h"
#include "engine/render_data.h"
#include "engine/runtime.h"
#include "localisation/language_mgr.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/camera_ctr.h"
#include "race/run_store.h"
#include "race/run_tape.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace {

constexpr const char* GHOST_NAME = "Ghost_Car";
constexpr const char* GHOST_TAG = "Ghost";

std::string Text_Of(Text_Row row) { return Language_MGR::Instance ? Language_MGR::Instance->Get_Text(row) : ""; }

// Every material of the model drawn see-through.
void Make_Translucent(engine::SceneObject& root) {
    // An explicit stack visits the root and all its descendants, so wheels and other child parts
    // fade too.
    std::vector<engine::Transform*> open{&root.transform()};
    while (!open.empty()) {
        engine::Transform* at = open.back();
        open.pop_back();
        if (auto* renderer = at->object().get<engine::MeshRenderer>()) {
            renderer->casts_shadow = false;
            for (auto& material : renderer->materials) {
                if (!material) continue;
                // Materials are held by shared pointers, so the change goes into a copy; editing
                // the original would also fade any other car that uses it.
                auto faint = std::make_shared<engine::Material>(*material);
                // With TINT and ALPHA as set, pure red (1, 0, 0) ends as (0.8, 0.425, 0.5) at
                // alpha 0.45, whatever its alpha was before.
                faint->transparent = true;
                // Towards a pale blue, so a ghost reads as one even over a car of its colour.
                faint->color =
                    engine::Vec4(glm::mix(engine::Vec3(faint->color), Ghost_Car::TINT, 0.5f), Ghost_Car::ALPHA);
                material = std::move(faint);
            }
        }
        for (engine::Transform* child : at->children()) open.push_back(child);
    }
}

}  // namespace

void Ghost_Car::on_start() {
    for (ui::Text* text : {m_Parts.Tag, m_Parts.Result})
        if (text) text->object().set_active(false);
    Choose_Run();
}

bool Ghost_Car::Choose_Run() {
    const Run_Tape* tape = runtime().find_service<Run_Tape>();
    if (!tape || tape->Playing() || tape->Daily_Date() == 0 || runtime().data_folder().root().empty()) return false;
    // Noted before the store is read, so a choice that changes nothing is not tried again on every
    // frame, only after another arrival.
    m_Leader_Arrivals = runtime().service<Leader_Arrivals>().Count;
    bool own = false;
    std::optional<Run> chosen = Run_Store(runtime().data_folder().root()).Ghost(tape->Daily_Date(), own);
    if (!chosen || chosen->Track.empty()) return false;
    // The same run chosen again keeps its model instead of rebuilding it.
    if (m_Run && m_Run->End == chosen->End && m_Own == own) return false;
    m_Run = std::move(chosen);
    m_Own = own;
    if (m_Model) runtime().destroy(*m_Model);
    // Cleared because Make_Model can return without a model; on_frame then stops early instead of
    // using the destroyed one.
    m_Model = nullptr;
    Make_Model();
    if (const auto* camera = runtime().find_component<Camera_Ctr>()) m_Camera = camera->get<engine::Camera>();
    if (m_Parts.Tag) {
        m_Parts.Tag->text =
            m_Own || m_Run->Start.Player_Name.empty() ? Text_Of(text_row::Ghost_You) : m_Run->Start.Player_Name;
        m_Parts.Tag->object().set_active(m_Model != nullptr);
    }
    engine::log::info("===>> [GHOST] {} run of {} points drives beside the player", m_Own ? "own" : "leader's",
                      m_Run->End.Score);
    return true;
}

void Ghost_Car::Make_Model() {
    const Game_MGR* game = Game_MGR::Instance;
    const Run_Start& start = m_Run->Start;
    // A recorded car number outside the array takes the skin of the nearest entry, which keeps the
    // index in range.
    const int skin =
        start.Cars[static_cast<std::size_t>(std::clamp(start.Select_Car, 0, Run_Start::CARS - 1))].Select_Skin;
    const engine::Template* model = game ? game->Get_Car_GO(start.Select_Car, skin) : nullptr;
    if (!model) {
        engine::log::warn("===>> [GHOST] no model for car {}: the ghost stays away", start.Select_Car);
        return;
    }
    m_Model = runtime().instantiate(*model, Position_At(0));
    m_Model->set_name(GHOST_NAME);
    m_Model->set_tag(GHOST_TAG);
    // Seen, never touched.
    if (auto* collider = m_Model->get<physics::BoxCollider>()) collider->set_enabled(false);
    if (auto* body = m_Model->get<physics::Rigidbody>()) body->set_enabled(false);
    Game_MGR::Instance->Change_Car_Skin(*m_Model, start.Select_Car, skin);
    // Done after the skin change, so the materials that are copied and tinted are the ones the car
    // ends up with.
    Make_Translucent(*m_Model);
}

// The track holds one point per TRACK_STEP frames, in centimetres, and frames between two points
// are blended linearly. Halfway from X_Cm 100 to 300, t is 0.5 and x becomes 2.0 units. Height
// stays 0.
engine::Vec3 Ghost_Car::Position_At(std::uint32_t frame) const {
    if (!m_Run || m_Run->Track.empty()) return engine::Vec3(0.0f);
    const std::vector<Run_Track_Point>& track = m_Run->Track;
    const std::size_t at = frame / Run_Track_Point::TRACK_STEP;
    // Covers the last point, a track of one point and frames past the end: the ghost waits where
    // its run finished.
    if (at + 1 >= track.size()) return engine::Vec3(track.back().X_Cm * 0.01f, 0.0f, track.back().Z_Cm * 0.01f);
    // The cast keeps this from being an integer division, which would give 0 and make the ghost
    // jump from point to point.
    const float t = static_cast<float>(frame % Run_Track_Point::TRACK_STEP) / Run_Track_Point::TRACK_STEP;
    const Run_Track_Point& a = track[at];
    const Run_Track_Point& b = track[at + 1];
    return engine::Vec3((a.X_Cm + (b.X_Cm - a.X_Cm) * t) * 0.01f, 0.0f, (a.Z_Cm + (b.Z_Cm - a.Z_Cm) * t) * 0.01f);
}

void Ghost_Car::on_frame() {
    // A leader fetched after the start takes over: the track is by frame, so it drives on from
    // where it stands now, on the same traffic.
    if (!m_Result_Shown && m_Leader_Arrivals != runtime().service<Leader_Arrivals>().Count) Choose_Run();
    if (!m_Run || !m_Model) return;
    const Run_Tape& tape = runtime().service<Run_Tape>();
    // Needs both the tape's end record and the result phase. It runs ahead of the tag code below,
    // so the tag is hidden in the same frame.
    if (tape.Last_End() && Game_MGR::Instance && Game_MGR::Instance->m_State == RACE_PHASE::RESULT && !m_Result_Shown)
        Show_Result(tape.Last_End()->Score);
    const engine::Vec3 at = Position_At(tape.Frame());
    m_Model->transform().set_position(at);
    if (m_Parts.Tag && m_Camera) {
        const engine::Vec3 screen = m_Camera->world_to_screen(at + engine::Vec3(0.0f, TAG_HEIGHT, 0.0f));
        // Behind the camera the tag would show mirrored: hide it there.
        m_Parts.Tag->object().set_active(screen.z > 0.0f && !m_Result_Shown);
        if (auto* rect = m_Parts.Tag->object().get<ui::Rect>()) rect->set_screen_position(engine::Vec2(screen));
    }
}

void Ghost_Car::Show_Result(int score) {
    // Set before the text is checked, so even without a result text the comparison runs once, and
    // no later leader can replace the run it was made against.
    m_Result_Shown = true;
    // A run of 1500 against a ghost of 1380 beats it by 120; equal scores count as not beaten and
    // show 0.
    const int margin = score - m_Run->End.Score;
    const bool beaten = margin > 0;
    engine::log::info("===>> [GHOST] {} by {} points", beaten ? "beaten" : "not beaten", std::abs(margin));
    if (!m_Parts.Result) return;
    m_Parts.Result->text =
        Text_Of(beaten ? text_row::Ghost_Beaten : text_row::Ghost_Ahead) + " " + std::to_string(std::abs(margin));
    m_Parts.Result->object().set_active(true);
}
