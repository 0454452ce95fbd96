/*
 * Copies the nickname from each car's tag in the world to a label on the canvas and moves that
 * label to the tag's screen point. Players and labels are paired by index: the slot a Net_Player
 * takes in Add decides which label shows its name. The labels are built once in on_start and then
 * only shown, hidden and moved, so a car may come or go without any label being created or
 * destroyed.
 */
#include "battle/net_name_tags.h"

#include "battle/net_player.h"
#include "engine/render_data.h"
#include "engine/runtime.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace {
constexpr engine::Vec2 LABEL_SIZE{200.0f, 38.0f};
constexpr engine::Vec4 LABEL_BACK{0.0f, 0.0f, 0.0f, 0.5f};
constexpr const char* TAG_NAME = "Net_Name(Clone)";
}  // namespace

void Net_Name_Tags::Add(Net_Player& Player) {
    // Takes the first slot that is free or already holds this player; when other players hold both
    // slots, nothing changes.
    for (Net_Player*& slot : m_Players)
        if (!slot || slot == &Player) {
            slot = &Player;
            return;
        }
}

void Net_Name_Tags::Remove(const Net_Player& Player) {
    for (Net_Player*& slot : m_Players)
        if (slot == &Player) slot = nullptr;
}

void Net_Name_Tags::on_start() {
    if (engine::SceneObject* camera = runtime().find("Main Camera")) m_Camera = camera->get<engine::Camera>();
    for (Label& label : m_Labels) {
        label.object = &runtime().create_object("Name_Tag", &transform());
        label.rect = &label.object->add<ui::Rect>();
        label.rect->set_anchor(engine::Vec2(0.0f));
        label.rect->size_delta = LABEL_SIZE;
        auto& back = label.object->add<ui::Image>();
        back.color = LABEL_BACK;
        back.raycast_target = false;
        engine::SceneObject& text = runtime().create_object("Text", &label.object->transform());
        auto& rect = text.add<ui::Rect>();
        rect.set_anchor(engine::Vec2(0.5f));
        rect.size_delta = LABEL_SIZE;
        label.text = &text.add<ui::Text>();
        label.text->font_size = 26;
        label.text->raycast_target = false;
        label.object->set_active(false);
    }
}

void Net_Name_Tags::on_late_frame() {
    const engine::Camera* camera = m_Camera;
    for (std::size_t i = 0; i < m_Labels.size(); ++i) {
        Label& label = m_Labels[i];
        engine::Transform* tag = m_Players[i] ? m_Players[i]->transform().find(TAG_NAME) : nullptr;
        engine::Transform* name = tag ? tag->child(0) : nullptr;
        const ui::Text* source = name ? name->object().get<ui::Text>() : nullptr;
        // The z of -1 stands for "nothing to show": a missing camera, player, tag or text then
        // fails the same test as a point behind the camera.
        const engine::Vec3 screen =
            camera && source ? camera->world_to_screen(tag->position()) : engine::Vec3(0.0f, 0.0f, -1.0f);
        // A z above 0 implies that source is not null, so the order of these two conditions
        // matters.
        const bool shown = screen.z > 0.0f && !source->text.empty();
        if (label.object->active_self() != shown) label.object->set_active(shown);
        if (!shown) continue;
        // The name can arrive or change after the label exists, so it is compared every frame and
        // copied only when different.
        if (label.text->text != source->text) label.text->text = source->text;
        label.rect->set_screen_position(engine::Vec2(screen.x, screen.y));
    }
}
