/*
 * Turns the scene into the flat lists one frame is drawn from. A build picks the camera and sun,
 * then turns each renderer in view into items, one per drawable submesh, plus a footprint if it
 * casts a shadow. Sorting puts equal items side by side, so one pass can emit batches and their
 * model matrices; footprints are merged per tree root into ellipses. The order matters: collecting
 * needs the camera, and batches and blobs need what was collected.
 */
#include "render/draw_list.h"

#include <algorithm>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/runtime.h"
#include "engine/scene_object.h"

namespace render {

namespace {

bool alive(const engine::SceneObject& object) {
    return !object.marked_for_destruction() && object.active_in_hierarchy();
}

// The largest stretch the matrix gives any direction, so that a bounding sphere stays around.
float max_scale(const engine::Mat4& m) {
    return std::max(
        {glm::length(engine::Vec3(m[0])), glm::length(engine::Vec3(m[1])), glm::length(engine::Vec3(m[2]))});
}

// The fields that must match for two neighbouring items to share a draw. Depth and model are left
// out because they differ per instance.
auto batch_key(const auto& item) {
    return std::tie(item.material, item.mesh, item.first_index, item.index_count, item.culling);
}

bool cheap(const engine::Material* m) { return m->cheap; }

}  // namespace

void DrawList::build(const engine::Runtime& runtime, float aspect, const ShadowLook& shadow,
                     const DrawOptions& options) {
    items_.clear();
    batches_.clear();
    instances_.clear();
    shadow_parts_.clear();
    blobs_.clear();
    transparent_begin_ = 0;
    visible_renderers_ = culled_renderers_ = 0;

    find_camera_and_sun(runtime);
    if (!camera_) return;
    const engine::Transform& eye = camera_->transform();
    camera_position_ = eye.position();
    camera_forward_ = eye.forward();
    view_projection_ = camera_->projection_matrix(aspect) * camera_->view_matrix();

    collect(runtime, options.cull_closed_meshes);
    make_batches(options.front_to_back);
    make_blobs(shadow);
}

// Takes the first enabled camera and the first enabled directional light in object order. The scan
// can't stop early, because a tagged camera may come after an untagged one and still replaces it
// at the end.
void DrawList::find_camera_and_sun(const engine::Runtime& runtime) {
    camera_ = nullptr;
    sun_ = nullptr;
    const engine::Camera* tagged = nullptr;
    for (const auto& object : runtime.objects()) {
        if (!alive(*object)) continue;
        for (const auto& component : object->components()) {
            if (!component->enabled()) continue;
            if (auto* camera = dynamic_cast<const engine::Camera*>(component.get())) {
                if (!camera_) camera_ = camera;
                if (!tagged && object->compare_tag("MainCamera")) tagged = camera;
            } else if (auto* light = dynamic_cast<const engine::Light*>(component.get())) {
                if (!sun_ && light->kind == engine::Light::Kind::Directional) sun_ = light;
            }
        }
    }
    if (tagged) camera_ = tagged;
}

void DrawList::collect(const engine::Runtime& runtime, bool cull_closed_meshes) {
    const Frustum frustum(view_projection_);
    for (const auto& object : runtime.objects()) {
        if (!alive(*object)) continue;
        for (const auto& component : object->components())
            if (auto* renderer = dynamic_cast<const engine::MeshRenderer*>(component.get());
                renderer && renderer->enabled() && renderer->mesh)
                add_renderer(*renderer, frustum, cull_closed_meshes);
    }
}

// Tests one world-space sphere around the mesh's box, so all submeshes of a renderer are kept or
// dropped together and share one depth.
void DrawList::add_renderer(const engine::MeshRenderer& renderer, const Frustum& frustum, bool cull_closed_meshes) {
    const engine::Mesh& mesh = *renderer.mesh;
    const Box& box = boxes_.get(renderer.mesh, [](const engine::Mesh& m) { return bounds_of(m); });
    const engine::Mat4 model = renderer.transform().world_matrix();
    const engine::Vec3 centre(model * engine::Vec4(box.centre(), 1.0f));
    const float radius = glm::length(box.half_size()) * max_scale(model);
    if (!frustum.sees(centre, radius)) {
        ++culled_renderers_;
        return;
    }
    ++visible_renderers_;

    // Submesh i is drawn with material i; a mesh without ranges is one range.
    const auto whole = static_cast<std::uint32_t>(mesh.indices.size());
    const std::size_t ranges = mesh.submeshes.empty() ? 1 : mesh.submeshes.size();
    const float depth = glm::dot(centre - camera_position_, camera_forward_);
    const std::size_t items_before = items_.size();
    // An eye within the mesh's bounding sphere may be inside the surface, where only its back
    // faces show.
    const std::vector<FaceCulling>* cullings = nullptr;
    if (cull_closed_meshes && glm::length(camera_position_ - centre) > radius)
        cullings = &cullings_.get(renderer.mesh, [](const engine::Mesh& m) { return submesh_culling(m); });
    // A scale of (-1, 1, 1) has determinant -1 and turns the winding round; mirroring two axes
    // gives +1 and does not.
    const bool mirroring = glm::determinant(glm::mat3(model)) < 0.0f;
    for (std::size_t i = 0; i < ranges && i < renderer.materials.size(); ++i) {
        const engine::Material* material = renderer.materials[i].get();
        auto [first, count] =
            mesh.submeshes.empty() ? std::pair<std::uint32_t, std::uint32_t>{0, whole} : mesh.submeshes[i];
        if (!material || first >= whole) continue;
        // With 300 indices in the mesh, a range of 60 from 270 is cut to 30. The subtraction can't
        // wrap, since first is below whole here.
        count = std::min(count, whole - first);
        if (count == 0) continue;
        FaceCulling culling = cullings && i < cullings->size() ? (*cullings)[i] : FaceCulling::None;
        if (material->transparent) culling = FaceCulling::None;  // its far side shows through
        if (mirroring) culling = mirrored(culling);
        items_.push_back({&renderer, &mesh, material, first, count, culling, depth, model});
    }
    // Only what is drawn casts a shadow.
    if (renderer.casts_shadow && items_.size() > items_before) add_shadow_part(renderer, model, box);
}

// Measures the box's eight world corners along the ground axes of the tree's root. Parts of one
// tree then share a frame, and make_blobs can merge them by plain min and max.
void DrawList::add_shadow_part(const engine::MeshRenderer& renderer, const engine::Mat4& model, const Box& box) {
    const engine::Transform& root = renderer.transform().root();
    const engine::Vec3 root_position = root.position();
    engine::Vec2 forward(root.forward().x, root.forward().z);
    // A root facing straight up or down has no ground direction to normalize, so world z stands
    // in.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : engine::Vec2(0.0f, 1.0f);
    const engine::Vec2 right(forward.y, -forward.x);

    ShadowPart part{&root, {root_position.x, root_position.z}, forward, engine::Vec2(1e30f), engine::Vec2(-1e30f),
                    1e30f};
    // Each bit of the corner number picks max or min on one axis: 5 is binary 101, so max x, min
    // y, max z.
    for (int corner = 0; corner < 8; ++corner) {
        engine::Vec3 local((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                           (corner & 4) ? box.max.z : box.min.z);
        engine::Vec3 world(model * engine::Vec4(local, 1.0f));
        engine::Vec2 offset = engine::Vec2(world.x, world.z) - part.root_position;
        engine::Vec2 in_root(glm::dot(offset, right), glm::dot(offset, forward));
        part.min = glm::min(part.min, in_root);
        part.max = glm::max(part.max, in_root);
        part.bottom = std::min(part.bottom, world.y);
    }
    shadow_parts_.push_back(part);
}

void DrawList::make_batches(bool front_to_back) {
    // Opaque first, grouped into batches with their instances near to far; transparent after,
    // far to near.
    auto split =
        std::partition(items_.begin(), items_.end(), [](const Item& item) { return !item.material->transparent; });
    // Depth comes last, so it orders only items with the same batch key; the first item of a batch
    // is its nearest and gives the batch its depth. False sorts before true, so materials not
    // marked cheap come first.
    std::sort(items_.begin(), split, [](const Item& a, const Item& b) {
        return std::tuple(cheap(a.material), a.material, a.mesh, a.first_index, a.index_count, a.culling, a.depth) <
               std::tuple(cheap(b.material), b.material, b.mesh, b.first_index, b.index_count, b.culling, b.depth);
    });
    std::sort(split, items_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    const auto opaque_count = static_cast<std::size_t>(split - items_.begin());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        const bool starts_transparent = i == opaque_count;
        if (starts_transparent) transparent_begin_ = batches_.size();
        // Opaque items A, A, B and a transparent T give batches A (first instance 0, count 2), B
        // (2, 1) and T (3, 1), with transparent_begin_ at 2. The empty check comes first, which
        // keeps items_[i - 1] from being read at i = 0.
        if (batches_.empty() || starts_transparent || batch_key(item) != batch_key(items_[i - 1])) {
            batches_.push_back({item.renderer, item.material, item.first_index, item.index_count,
                                static_cast<std::uint32_t>(instances_.size()), 0, item.culling, item.depth});
        }
        ++batches_.back().instance_count;
        instances_.push_back(item.model);
    }
    // Without transparent items the loop never reaches opaque_count, so the boundary is set to the
    // end here.
    if (opaque_count == items_.size()) transparent_begin_ = batches_.size();
    // Nearest batch first: what it covers fails the depth test before it is shaded.
    if (front_to_back)
        std::sort(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(transparent_begin_),
                  [](const DrawBatch& a, const DrawBatch& b) {
                      // Only the batches move: each still finds its matrices by first_instance,
                      // which also settles ties in depth.
                      return std::tie(a.depth, a.first_instance) < std::tie(b.depth, b.first_instance);
                  });
}

void DrawList::make_blobs(const ShadowLook& shadow) {
    // Puts the parts of a tree next to each other for the merge below. std::less gives unrelated
    // pointers a consistent order, which a bare < doesn't promise.
    std::sort(shadow_parts_.begin(), shadow_parts_.end(),
              [](const ShadowPart& a, const ShadowPart& b) { return std::less<>()(a.root, b.root); });
    for (std::size_t begin = 0; begin < shadow_parts_.size();) {
        ShadowPart tree = shadow_parts_[begin];
        std::size_t end = begin + 1;
        for (; end < shadow_parts_.size() && shadow_parts_[end].root == tree.root; ++end) {
            tree.min = glm::min(tree.min, shadow_parts_[end].min);
            tree.max = glm::max(tree.max, shadow_parts_[end].max);
            tree.bottom = std::min(tree.bottom, shadow_parts_[end].bottom);
        }
        begin = end;

        const engine::Vec2 half = (tree.max - tree.min) * 0.5f * shadow.margin;
        // An object reaching below the ground counts as standing on it and gets shadow.darkness,
        // not more. With the default look, a height of 1.5 gives 0.55 * (1 - 1.5 / 3) = 0.275.
        const float height = std::max(0.0f, tree.bottom - shadow.ground_height);
        const float darkness = shadow.darkness * (1.0f - height / shadow.fade_height);
        if (darkness <= 0.0f || std::max(half.x, half.y) > shadow.max_half_size) continue;
        const engine::Vec2 mid = (tree.min + tree.max) * 0.5f;
        const engine::Vec2 right(tree.root_forward.y, -tree.root_forward.x);
        const engine::Vec2 centre = tree.root_position + right * mid.x + tree.root_forward * mid.y;
        blobs_.push_back({{centre, half}, {tree.root_forward, darkness, 0.0f}});
    }
}

}  // namespace render
